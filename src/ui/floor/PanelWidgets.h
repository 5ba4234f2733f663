#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstddef>
#include <memory>

class Tolvex3StateButton;

// Set-ups the module panels share for their widgets.
namespace PanelWidgets
{
// A knob or slider of a panel: no mouse wheel, the value bubble while
// dragging and on hover (2 s) inside the plug-in window (when there is
// one), and a double click
// or an alt-click returning it to resetValue.
void setUpValueControl (juce::Slider& control, juce::Component* pluginEditor, double resetValue);

// The dark cover a panel lays over itself (live switch editor, settings
// pop-overs): black at 0.75 with rounded corners and a thin white frame.
void paintCover (juce::Graphics& g, juce::Rectangle<int> area);
} // namespace PanelWidgets

// A settings pop-over laid over a whole panel: drawn as the dark cover over
// the panel's own face (its background, never its controls, which would show
// through the cover), and presses, drags and releases on its own surface go
// on to the panel, so the panel can still be dragged by it.
class PanelPopOver : public juce::Component
{
public:
    using juce::Component::Component;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    // Where a label stands: its name, text and box.
    struct LabelPlace
    {
        const char* name;
        const char* text;
        juce::Rectangle<int> box;
    };

protected:
    // A white, centred label in the Arial face of `height`, made into slot.
    void addCoverLabel (std::unique_ptr<juce::Label>& slot, const char* name, const char* text, juce::Rectangle<int> box,
                        float height);
    // One label per place, in order.
    template <std::size_t n>
    void addCoverLabels (std::array<std::unique_ptr<juce::Label>, n>& slots, const LabelPlace (&places)[n], float height)
    {
        for (std::size_t i = 0; i < n; ++i)
            addCoverLabel (slots[i], places[i].name, places[i].text, places[i].box, height);
    }
    // The close switch at (8, 8), 17 x 17, where the panel's settings button
    // lies: the settings picture with its frame order swapped, never toggling.
    void placeCloseSwitch (Tolvex3StateButton& button);
};

// Shows and hides a panel's settings pop-over: the button that opened it
// closes it again, as does its close switch. Shown, the pop-over lies above
// every other child of the panel, and the opener above the pop-over unless
// the close switch covers the opener's spot.
class PopOverToggle
{
public:
    // The pop-over is a child of the opener's parent, over its whole area.
    void attach (juce::Button& opener, juce::Component& popOver, juce::Button& closeSwitch);
    // For a click on the opener or the close switch: shows or hides the
    // pop-over and returns true; false for any other button.
    bool toggledBy (const juce::Button* button);
    bool isShown() const { return popOver != nullptr && popOver->isVisible(); }

private:
    void show (bool shown);

    juce::Button* opener = nullptr;
    juce::Component* popOver = nullptr;
    juce::Button* closeSwitch = nullptr;
};
