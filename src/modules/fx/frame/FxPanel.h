#pragma once

#include "modules/frame/ModulePanel.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/TolvexIndexKnob.h"
#include "ui/widgets/TolvexKnob.h"
#include "ui/widgets/TolvexSliders.h"

#include <initializer_list>

#include <vector>

// The panel of an effect: a module panel with the effect's on switch at
// (width - 33, 7), the option button "prefButton_" whose menu switches the
// module's options that have no widget, and free and synced controls sharing
// a place (a rate, a delay time), and step buttons beside an index knob. A
// family's panel places its widgets.
class FxPanel : public ModulePanel
{
public:
    // One item of the option menu: its text and the switch it toggles.
    struct Option
    {
        const char* text;
        int parameter;
        // A separator above the item.
        bool startsGroup = false;
    };
    // When the option button opens its menu: on the press (the effects'
    // usual way) or when the click completes.
    enum class OptionsOpen
    {
        onPress,
        onRelease
    };

    // The widgets from the model, and the rate control the sync switch shows.
    void loadParameterState() override;
    void buttonClicked (juce::Button* button) override;

protected:
    FxPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const juce::Image& background);
    // An effect on the module frame: the data-file warning when its curves did not load.
    FxPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& background);

    // A knob of a film strip at (x, y), 40 x 48 unless its box says otherwise.
    struct KnobPlace
    {
        TolvexKnobMI* knob;
        int parameter, x, y;
        const juce::Image& strip;
        int frames;
        int width = 40, height = 48;
    };
    // The knobs set up in order (a later one lies above an earlier one).
    void setUpKnobs (std::initializer_list<KnobPlace> knobs);

    // The slider row of the 400 x 244 effect panels: column k at x 59 + 43 k,
    // y 18, 24 x 141, every slider of the call with the one handle picture.
    // Free and synced rates on one column are paired with pairRates.
    struct SliderPlace
    {
        TolvexVerticalSliderMI* slider;
        int parameter, column;
    };
    static juce::Rectangle<int> sliderRowBounds (int column) { return { 59 + 43 * column, 18, 24, 141 }; }
    void setUpSliderRow (const juce::Image& handle, std::initializer_list<SliderPlace> sliders);
    // The slider row panels' on switch and option (or settings) button.
    static constexpr juce::Point<int> sliderRowOnSwitch { 344, 7 }, sliderRowOptions { 28, 8 };

    // Parameter 0's switch, the black and red lamp, at (width - 33, top), or
    // with its top left corner at a place of the panel's own.
    void setUpOnSwitch (Tolvex2StateButtonMI& button, int top = 7);
    void setUpOnSwitch (Tolvex2StateButtonMI& button, juce::Point<int> topLeft);
    // Two controls set up on one place: the synced one shows while the sync
    // switch is on, the free one otherwise. Loading a state and the menu's
    // sync item swap them; automation never does. Each call adds a place.
    void pairRates (juce::Component& freeRate, juce::Component& syncedRate, int syncSwitch);
    // The places' free or synced controls as their switches stand now (a
    // sync switch outside the option menu).
    void showSyncedRates() { showRates(); }
    // The option button at (8, 8) (or at topLeft), 17 x 17, fired on the
    // press (or on the release) and never toggling, and its menu's items in
    // order (ids 1, 2, ...).
    void setUpOptions (Tolvex3StateButton& button, const juce::Image& strip, std::vector<Option> items,
                       OptionsOpen opens = OptionsOpen::onPress, juce::Point<int> topLeft = { 8, 8 });

    // A button that moves an index knob, set up on the parameter, one step up
    // (+1) or down (-1) from the index it shows: the parameter is written even
    // at an end, the knob shows it, and only a new index is reported, as the
    // knob reports ("TolvexKnob ... oldValue:<b> curValue:<c>"); it never
    // wraps. The frame is drawn at its natural size, moved by the offset.
    void setUpIndexStep (Tolvex2StateKickButtonFreeImageSize& button, TolvexIndexKnob& knob, int parameter, int direction,
                         const juce::Image& strip, juce::Point<int> imageOffset, juce::Rectangle<int> bounds);

private:
    // An asynchronous menu, each item ticked as its switch stands now; the
    // answer writes the opposite of what the menu showed and reports
    // "PopupMenuBool paramName:<name> oldValue:<old> curValue:<new>".
    void showOptions();
    void optionChosen (int result, const std::vector<bool>& shown);
    void showRates();

    // The free and the synced control of a place, and its switch.
    struct SharedPlace
    {
        juce::Component* free;
        juce::Component* synced;
        int syncParameter;
    };

    struct IndexStep
    {
        juce::Button* button;
        TolvexIndexKnob* knob;
        int parameter, direction;
    };
    void step (const IndexStep& s);

    Tolvex3StateButton* optionButton = nullptr;
    std::vector<Option> options;
    std::vector<SharedPlace> places;
    std::vector<IndexStep> indexSteps;
};
