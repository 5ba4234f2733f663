/*
 * Writes and reads the text a floor drag carries, makes the picture that follows the mouse, and
 * looks after one drag from press to release. The text from make() travels as the drag's
 * description, and the tag tests and moduleId() take it apart again at the receiving end.
 * DragGesture remembers the picture's window from start() until released(), which hides it and
 * then forgets it.
 */
#include "ui/floor/DragDescription.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/ActionRoutes.h"
#include "plugin/floor/ModuleCatalogue.h"

#include <cmath>
#include <cstring>

namespace DragDescription
{
juce::var make (const juce::String& tag, int id)
{
    return tag + " moduleId:" + juce::String (id);
}

namespace
{
bool holds (const juce::var& description, const char* tag)
{
    return leadsWith (description.toString(), tag);
}
} // namespace

bool isIcon (const juce::var& d) { return holds (d, iconTag); }
bool isContainerIcon (const juce::var& d) { return holds (d, containerIconTag); }
bool isPanel (const juce::var& d) { return holds (d, panelTag) || holds (d, containerPanelTag); }
bool isContainerPanel (const juce::var& d) { return holds (d, containerPanelTag); }

// In "IconFxView moduleId:12" the marker is found at 10 and is itself 10 characters long, so the
// number is read from position 20 and gives 12.
int moduleId (const juce::var& description)
{
    const auto text = description.toString();
    const int at = text.indexOfIgnoreCase (" moduleId:");
    if (at < 0)
        return 0;
    return MessageFieldReader::toInteger (text.substring (at + (int) std::strlen (" moduleId:")));
}

bool isAmp (int id)
{
    return ModuleCatalogue::isAmp (id);
}

bool onlyShiftHeld()
{
    return juce::ModifierKeys::currentModifiers.getRawFlags() == juce::ModifierKeys::shiftModifier;
}

bool isFromSameWindow (const juce::DragAndDropTarget::SourceDetails& details, const juce::Component& target)
{
    // The drag holds its source weakly, so a source deleted in mid-drag reads as null here and is
    // refused.
    auto* source = details.sourceComponent.get();
    return source != nullptr && source->getTopLevelComponent() == target.getTopLevelComponent();
}
} // namespace DragDescription

juce::ScaledImage DragImageSettings::makeDragImage (juce::Image picture, juce::Component* editor,
                                                    std::initializer_list<float> alphaFactors, float m1Scale,
                                                    bool flattenForM1)
{
    auto* settings = dynamic_cast<DragImageSettings*> (editor);
    const float viewScale = settings != nullptr ? settings->getTransformSize() : 1.0f;
    // A broken scale must not make an infinite image scale.
    const float scale = std::isfinite (viewScale) && viewScale > 0.0f ? viewScale : 1.0f;

    if (settings != nullptr && settings->isAppleM1Host())
    {
        // The opaque picture starts as a filled rectangle, so translucent pixels blend into the
        // floor colour. The alpha factors are not applied on this path.
        juce::Image opaque (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
        juce::Graphics g (opaque);
        g.fillAll (juce::Colour (18, 16, 17));
        g.drawImageAt (flattenForM1 ? picture.convertedToFormat (juce::Image::RGB) : picture, 0, 0);
        return { opaque, m1Scale / scale };
    }
    // Images share their pixels when assigned, so fading without a copy would also fade the
    // caller's picture. The factors multiply: 0.5 and 0.5 leave a quarter of the alpha.
    auto copy = picture.createCopy();
    for (const float factor : alphaFactors)
        copy.multiplyAllAlphas (factor);
    // ScaledImage divides by its scale, hence the reciprocal: a picture 100 pixels wide at view
    // scale 1.5 is shown 150 wide.
    return { copy, 1.0f / scale };
}

void DragGesture::start (juce::DragAndDropContainer& container, juce::Component& source, const juce::var& description,
                         const juce::ScaledImage& picture)
{
    // Passing true lets the drag leave its own window, which puts the picture in a desktop window
    // that the search below can find.
    container.startDragging (description, &source, picture, true, nullptr, nullptr);
    justStarted = true;
    image = nullptr;
    if (! container.isDragAndDropActive())
        return;
    constexpr int imageWindow = juce::ComponentPeer::windowIgnoresMouseClicks | juce::ComponentPeer::windowIsTemporary;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* peer = desktop.getComponent (i)->getPeer(); peer != nullptr && (peer->getStyleFlags() & imageWindow) == imageWindow)
        {
            image = &peer->getComponent();
            return;
        }
}

void DragGesture::released (juce::Component& source)
{
    reported = false;
    // The pointer has become null if the toolkit has already deleted the picture, and there is
    // then nothing to hide.
    auto* shown = image.getComponent();
    image = nullptr;
    if (shown == nullptr || ! shown->isVisible())
        return;
    const auto area = shown->getScreenBounds();
    shown->setVisible (false);
    if (auto* window = source.getTopLevelComponent())
        window->repaint (window->getLocalArea (nullptr, area));
}
