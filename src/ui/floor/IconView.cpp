/*
 * Draws the tile of a module and turns a left press on it into a drag whose description carries
 * the drag tag and the module id. setIconData fills the fields that painting and dragging read
 * later. The three mouse handlers share dragGesture, which is started, asked and released in that
 * order, and tell the action listeners about the drag on the way.
 */
#include "ui/floor/IconView.h"

#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

#include <cmath>

namespace
{
// Nearest integer, an exact half to the even neighbour.
int nearest (double x)
{
    return (int) std::nearbyint (x);
}
} // namespace

IconView::IconView (const juce::String& name)
    : juce::Component (name)
{
    setSize (defaultWidth, defaultHeight);
}

IconView::~IconView()
{
    pluginEditor = nullptr;
}

void IconView::setIconData (const char* pngData, int pngSize, const juce::String& name, const juce::String& description,
                            int id)
{
    iconImage = juce::ImageCache::getFromMemory (pngData, pngSize);
    // Data that does not decode leaves the present size alone, and paint then draws the "FX"
    // placeholder.
    if (iconImage.isValid())
        setSize (iconImage.getWidth(), iconImage.getHeight());
    moduleName = name;
    moduleDescription = description;
    moduleId = id;
    setTooltip (moduleName);
}

int IconView::getIconHeight()
{
    return iconImage.isValid() ? iconImage.getHeight() : defaultHeight;
}

int IconView::getIconWidth()
{
    return iconImage.isValid() ? iconImage.getWidth() : defaultWidth;
}

//==============================================================================
void IconView::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    if (! iconImage.isValid())
    {
        g.fillAll (juce::Colour (35, 35, 35).withAlpha (0.75f));
        g.setOpacity (1.0f);
        g.setColour (juce::Colours::black);
        g.setFont (TolvexFonts::arial (15.0f));
        g.drawFittedText ("FX", getLocalBounds(), juce::Justification::centred, 1);
        return;
    }

    const int iw = iconImage.getWidth();
    if (vertical)
    {
        // The picture is centred in a column 100 pixels wide: a width of 73 gives 13.5 and so x =
        // 14, a width of 75 gives 12.5 and so x = 12.
        g.drawImageAt (iconImage, nearest ((100 - iw) * 0.5), 0);
        g.setColour (TolvexColours::accent);
        g.setFont (TolvexFonts::arial (12.0f));
        g.drawFittedText (moduleName, 103, 0, w - 106, nearest (h * 0.3), juce::Justification::centredLeft, 2, 1.0f);
        g.setFont (TolvexFonts::arial (11.0f));
        g.setColour (TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
        // Name and description share the height 30 to 70, so a tile 40 high gives them 12 and 28
        // pixels.
        g.drawFittedText (moduleDescription, 103, nearest (h * 0.3), w - 106, nearest (h * 0.7),
                          juce::Justification::centredLeft, 5, 1.0f);
        return;
    }

    g.drawImageAt (iconImage, 0, 0);
    g.setColour (TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    g.setFont (TolvexFonts::arial (12.0f));
    g.drawFittedText (getHorizontalLabel(), iw + 3, 0, w - iw - 6, h, juce::Justification::centred, 5, 1.0f);
}

//==============================================================================
void IconView::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;
    const auto picture = iconImage.isValid() ? DragImageSettings::makeDragImage (iconImage, pluginEditor, { 0.6f }, 1.0f, false)
                                             : juce::ScaledImage();
    // A drop target reads the module id back out of this description.
    dragGesture.start (*this, *this, DragDescription::make (dragTag, moduleId), picture);
}

void IconView::mouseDrag (const juce::MouseEvent&)
{
    if (dragGesture.dragged())
        sendActionMessage ("IconView mouseDrag");
}

void IconView::mouseUp (const juce::MouseEvent&)
{
    // Sent on release of whichever button, even when mouseDown started no gesture.
    sendActionMessage ("IconView mouseUp");
    dragGesture.released (*this);
}
