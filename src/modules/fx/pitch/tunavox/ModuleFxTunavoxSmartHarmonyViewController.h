#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyModel.h"
#include "modules/fx/pitch/tunavox/TunavoxKnobs.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>
#include <memory>

// The Tunavox's settings pop-over: the three pans, the two voice delays, the
// reference frequency, the low-pass dry-in and link switches, and the close
// switch where the panel's settings button lies. It holds and lays out its
// widgets; the panel names them, hears them and shows or hides it.
class TunavoxModuleSettingComponent : public PanelPopOver
{
public:
    enum Knob
    {
        dryPanning,
        harmony1Panning,
        harmony2Panning,
        referenceFrequency,
        harmony1Delay,
        harmony2Delay,
        knobCount
    };

    TunavoxModuleSettingComponent (juce::Component* editor, const juce::String& name);
    ~TunavoxModuleSettingComponent() override;

    // The cover with a frame around each voice's column.
    void paint (juce::Graphics& g) override;

    ReportingSlider& getKnob (Knob k) { return *knobs[(size_t) k]; }
    Tolvex2StateButton& getLowpassDryInSwitch() { return lowpassDryInSwitch; }
    Tolvex2StateButton& getLinkSwitch() { return linkSwitch; }
    Tolvex3StateButton& getCloseSwitch() { return closeSwitch; }

    // The frames around the H 1 and H 2 columns.
    static inline const juce::Rectangle<int> voiceColumns[] { { 70, 40, 60, 106 }, { 134, 40, 60, 106 } };

private:
    std::array<std::unique_ptr<juce::Label>, 11> labels;
    std::array<std::unique_ptr<TolvexKnob>, knobCount> knobs;
    Tolvex2StateButton lowpassDryInSwitch { {} };
    Tolvex2StateButton linkSwitch { {} };
    Tolvex3StateButton closeSwitch { "closeSwitch_" };
};

// The Tunavox Smart Harmony's panel: the key knob ringed by its twelve note
// names (invisible buttons over them select a key at once), the scale window
// with its two arrows, the two voices' interval windows with theirs, the dry,
// voice and output levels, the low-pass knob, the power button and the
// settings button that opens the pop-over.
class ModuleFxTunavoxSmartHarmonyViewController final : public FxPanel
{
public:
    ModuleFxTunavoxSmartHarmonyViewController (ModuleFxTunavoxSmartHarmonyModel* model, juce::Component* editor,
                                               const juce::String& name);
    ~ModuleFxTunavoxSmartHarmonyViewController() override;

    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    // The top-left corners of the note buttons, C to B (clockwise from the
    // lower left of the key knob).
    static constexpr juce::Point<int> notePlaces[12] { { 14, 77 }, { 6, 70 },  { 3, 60 },  { 4, 50 },
                                                       { 11, 42 }, { 20, 37 }, { 30, 37 }, { 40, 42 },
                                                       { 45, 50 }, { 47, 60 }, { 43, 70 }, { 35, 77 } };

    using P = TunavoxParameters::Index;
    static const char* nameOf (int parameter) { return TunavoxParameters::table.name (parameter); }

    Tolvex2StateButtonMI powerButton { nameOf (P::onBypass) };
    TolvexTunavoxKeyKnob keyKnob { nameOf (P::key) };
    std::array<std::unique_ptr<Tolvex2StateButton>, 12> noteButtons;
    TolvexTunavoxScaleKnob scaleKnob { nameOf (P::scale) };
    Tolvex2StateKickButtonFreeImageSize scaleRight { {} }, scaleLeft { {} };
    TolvexKnob10MI dryLevelKnob { nameOf (P::dryLevel) };
    TolvexKnob10MI harmony1LevelKnob { nameOf (P::harmony1Level) };
    TolvexKnob10MI harmony2LevelKnob { nameOf (P::harmony2Level) };
    TolvexFreq100To20000LogPotKnobMI lowpassKnob { nameOf (P::lowpassFreq) };
    TolvexKnob10MI levelKnob { nameOf (P::level) };
    TolvexTunavoxNoteKnob16 harmony1NoteKnob { nameOf (P::harmony1Note) };
    TolvexTunavoxNoteKnob16 harmony2NoteKnob { nameOf (P::harmony2Note) };
    Tolvex2StateKickButtonFreeImageSize harmony1Up { {} }, harmony2Up { {} }, harmony1Down { {} }, harmony2Down { {} };
    Tolvex3StateButton prefButton { "prefButton_" };
    TunavoxModuleSettingComponent settings;

private:
    // The note buttons from the model's Key: the one of its index on.
    void showNoteButtons();
};
