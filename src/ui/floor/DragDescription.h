#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

// The text a drag carries: "<tag> moduleId:<id>". Browser icons drag
// "IconFxView" or "IconContainerView", panels "ModuleFxViewController" or
// "ModuleContainerViewController"; receivers test the tags by substring.
namespace DragDescription
{
inline constexpr const char* iconTag = "IconFxView";
inline constexpr const char* containerIconTag = "IconContainerView";
inline constexpr const char* panelTag = "ModuleFxViewController";
inline constexpr const char* containerPanelTag = "ModuleContainerViewController";

juce::var make (const juce::String& tag, int moduleId);

bool isIcon (const juce::var& description);
bool isContainerIcon (const juce::var& description);
// A module panel or a container panel.
bool isPanel (const juce::var& description);
bool isContainerPanel (const juce::var& description);

// The integer after the first " moduleId:" (case ignored), 0 when none.
int moduleId (const juce::var& description);

// The amplifier kinds, the ones a Shift drop pairs with a cabinet.
bool isAmp (int moduleId);

// Exactly Shift held: no other key and no mouse button.
bool onlyShiftHeld();

// Drags start and end inside one plug-in window: a source in another
// window (another instance of the plug-in in the same host) is refused, as
// is a source that no longer exists.
bool isFromSameWindow (const juce::DragAndDropTarget::SourceDetails& details, const juce::Component& target);
} // namespace DragDescription

// The drag messages of a gesture that starts a drag on the press: the first
// drag event after the press is swallowed, the next one is reported once,
// every release is reported. The drag's image is taken away at the release.
class DragGesture
{
public:
    // Starts the container's drag of source (within the plug-in's windows),
    // then notes the drag's image window, the newest of the desktop's
    // windows that ignore the mouse (none when no drag started).
    void start (juce::DragAndDropContainer& container, juce::Component& source, const juce::var& description,
                const juce::ScaledImage& picture);
    // True for the one drag event to report.
    bool dragged()
    {
        if (std::exchange (justStarted, false))
            return false;
        return ! std::exchange (reported, true);
    }
    // At the source's release, which comes before the toolkit's own drop
    // handling: the image is hidden at once and the window below repainted
    // where it lay. Left visible, the toolkit fades a snapshot of it out on
    // a timer, a picture that stays at the drop point while the drop's work
    // (an amplifier's or a cabinet's insertion) holds the message thread.
    void released (juce::Component& source);

private:
    bool justStarted = false;
    bool reported = false;
    juce::Component::SafePointer<juce::Component> image;
};

// What a dragged panel tells the drop targets about itself.
class DraggedPanel
{
public:
    virtual ~DraggedPanel() = default;
    virtual int getFloorId() = 0;
    virtual int getColumn() = 0;
};

// The plug-in window's view scale and host check, which the drag images
// follow (panels and icons look for it on the window they are given).
class DragImageSettings
{
public:
    virtual ~DragImageSettings() = default;
    // 1.0 at the base size.
    virtual float getTransformSize() = 0;
    virtual bool isAppleM1Host() = 0;

    // The drag image of a picture: at the window's view scale, translucent
    // (alpha multiplied by each factor in turn), or opaque on the floor
    // colour for an Apple M1 host (scale m1Scale / view scale; flattened to
    // RGB first when asked). Without a window: view scale 1, translucent.
    static juce::ScaledImage makeDragImage (juce::Image picture, juce::Component* editor,
                                            std::initializer_list<float> alphaFactors, float m1Scale,
                                            bool flattenForM1);
};
