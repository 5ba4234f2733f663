/*
 * Turns the chosen view scale into a transform on the scaled children and into a size for the
 * window, which itself is not transformed. A menu choice or an applied custom size goes through
 * setViewScale, which stores the scale, and then resizeTransformSize, which redraws the children,
 * resets the limits and sizes the window. The minimum and maximum height are set equal, so the
 * user can drag only the width.
 */
#include "editor/WindowScale.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/ActionRoutes.h"
#include "editor/EditorLayout.h"

using EditorLayout::roundHalfEven;

namespace
{
// Indexed by view size type. The order matters to storeCustomSizes, which reads each value up to
// the next key.
constexpr const char* viewSizeKeys[] = { " newViewSize1:", " newViewSize2:", " newViewSize3:", " newViewSize4:" };
} // namespace

WindowScale::WindowScale (juce::AudioProcessorEditor& w, EditorSettingsFile& file, juce::ActionListener& a,
                          std::vector<juce::Component*> children)
    : window (w),
      settingsFile (file),
      settings (file.values()),
      answers (a),
      scaled (std::move (children)),
      viewScale (settings.viewScale())
{
    // The model name must match exactly: "Apple M1 Pro" gives false.
    appleM1Host = juce::SystemStats::getCpuModel() == "Apple M1"
                  && (juce::PluginHostType().isLogic() || juce::PluginHostType().isGarageBand()
                      || juce::PluginHostType().isMainStage());
}

WindowScale::~WindowScale() = default;

int WindowScale::baseHeight() const
{
    return EditorLayout::baseHeight (settings.running.moduleListViewType, settings.running.macroParameterViewType);
}

void WindowScale::openAtStoredSize()
{
    // Taken first: every layout pass records the size it found.
    const int storedWidth = settings.running.width;
    const int minW = roundHalfEven (EditorLayout::baseWidth * viewScale);
    const int h = roundHalfEven (baseHeight() * viewScale);
    window.setResizable (true, true);
    window.setResizeLimits (minW, h, EditorLayout::maxWindowSize, h);
    window.setSize (juce::jlimit (minW, EditorLayout::maxWindowSize, storedWidth), h);
}

void WindowScale::transformSize (float scale)
{
    currentTransform = scale;
    const auto t = juce::AffineTransform::scale (scale);
    for (auto* c : scaled)
        c->setTransform (t);
}

void WindowScale::setViewScale (double scale)
{
    // Measured against the old scale, so this line and the next must run before viewScale changes.
    const bool force = window.getHeight() == roundHalfEven (baseHeight() * viewScale);
    const int layoutWidth = EditorLayout::layoutWidth (window.getWidth(), viewScale);
    viewScale = scale;
    resizeTransformSize ((float) viewScale, force, layoutWidth);
}

void WindowScale::resizeTransformSize (float scale, bool force, int layoutWidth)
{
    transformSize (scale);
    // The sizes come from viewScale in double precision; the float parameter serves the transform
    // alone, so the caller has to store the new scale first.
    const double s = viewScale;
    const int minW = roundHalfEven (EditorLayout::baseWidth * s);
    const int h = roundHalfEven (baseHeight() * s);
    // A layout width of 1000 at scale 1.5 asks for 1500 pixels, before the limits are applied.
    const int targetW = juce::jlimit (minW, EditorLayout::maxWindowSize, roundHalfEven (layoutWidth * s));
    // Limits first, so the new size is not held to the old ones.
    window.setResizeLimits (minW, h, EditorLayout::maxWindowSize, h);
    // A setSize to the present size triggers no layout, so when nothing changes but the scale,
    // resized() is called directly.
    if (window.getHeight() != h || force)
        window.setSize (targetW, h);
    else if (window.getWidth() == targetW)
        window.resized();
    else
        window.setSize (targetW, window.getHeight());
}

void WindowScale::chooseViewSize (int type)
{
    if (type < 0 || type > 3)
        return;
    settings.running.viewSizeType = type;
    setViewScale (settings.viewScale());
}

void WindowScale::followPlacement()
{
    const double s = viewScale;
    const int m = roundHalfEven (baseHeight() * s);
    // Limits first, so the new height is not held to the old ones.
    window.setResizeLimits (roundHalfEven (EditorLayout::baseWidth * s), m, EditorLayout::maxWindowSize, m);
    // A placement can change while the height stays the same; the children still need a new layout
    // then.
    if (window.getHeight() != m)
        window.setSize (window.getWidth(), m);
    else
        window.resized();
}

void WindowScale::openCustomSizeWindow()
{
    // Replaces and destroys a custom size window made earlier.
    customSizeComponent = std::make_unique<CustomSizeComponent> ("Tolvex Custom Size Window", false);
    customSizeComponent->needChangeParentModal (false);
    customSizeComponent->addActionListener (&answers);
    DialogSupport::placeOver (*customSizeComponent, &window, CustomSizeComponent::width, CustomSizeComponent::height);
    const auto& sizes = settings.viewSizes;
    customSizeComponent->show ({}, sizes[0], sizes[1], sizes[2], sizes[3]);
    customSizeComponent->toFront (false);
}

bool WindowScale::answer (const juce::String& message)
{
    static const ActionRoute<WindowScale> routes[] = {
        { "CustomSizeComponent applyButtonClicked", &WindowScale::applyCustomSize },
        { "CustomSizeComponent closeButtonClicked", &WindowScale::storeCustomSizes },
    };
    return routeAction (routes, *this, message);
}

void WindowScale::applyCustomSize (const juce::String& message)
{
    // The apply message holds one size (a search of the arguments once the
    // route has matched); without any, the scale is 1.0 and no stored size
    // changes.
    int percent = 100;
    for (int k = 0; k < 4; ++k)
    {
        if (! message.contains (viewSizeKeys[k]))
            continue;
        MessageFieldReader fields (message);
        percent = fields.restInteger (viewSizeKeys[k]);
        settings.running.viewSizeType = k;
        settings.setViewSize (k, percent);
        break;
    }
    // 150 percent gives 1.5; 20 is held to 0.5 and 500 to 4.0.
    setViewScale (juce::jlimit (0.5, 4.0, percent / 100.0));
}

void WindowScale::storeCustomSizes (const juce::String& message)
{
    MessageFieldReader fields (message);
    // The first three values each end where the next key begins; the fourth has no key after it
    // and takes the rest.
    for (int k = 0; k < 3; ++k)
        settings.setViewSize (k, fields.integer (viewSizeKeys[k], viewSizeKeys[k + 1]));
    settings.setViewSize (3, fields.restInteger (viewSizeKeys[3]));
    settingsFile.write();
}
