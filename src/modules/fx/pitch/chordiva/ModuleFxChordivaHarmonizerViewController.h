#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/pitch/chordiva/ModuleFxChordivaHarmonizerModel.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexIndexKnob.h"
#include "ui/widgets/TolvexSliders.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>
#include <memory>

// A voice's interval, a row of the index-knob design: 49 positions, "-24"
// to "+24", listed from "+24" at the top down to "-24".
namespace ChordivaKnobRows
{
extern const IndexKnobRow semiTone;
} // namespace ChordivaKnobRows

struct TolvexPitchSemiToneKnob49 : TolvexIndexKnob
{
    explicit TolvexPitchSemiToneKnob49 (const juce::String& name) : TolvexIndexKnob (name, ChordivaKnobRows::semiTone) {}
};

// The envelope's rise time in its bubble.
struct TolvexChordivaAttackKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::rise4000ms>
{
    using ValueTextSlider::ValueTextSlider;
};

// The Chordiva's settings pop-over: the dry and voice pans, the dry-align and
// envelope-link switches, and the close switch where the panel's settings
// button lies. It holds and lays out its widgets; the panel names them,
// hears them and shows or hides it.
class ChordivaModuleSettingComponent : public PanelPopOver
{
public:
    enum Knob
    {
        dryPanning,
        pitch1Panning,
        pitch2Panning,
        pitch3Panning,
        pitch4Panning,
        knobCount
    };

    ChordivaModuleSettingComponent (juce::Component* editor, const juce::String& name);
    ~ChordivaModuleSettingComponent() override;

    // The cover with a frame around the panning section.
    void paint (juce::Graphics& g) override;

    TolvexKnobLR& getKnob (Knob k) { return knobs[(size_t) k]; }
    Tolvex2StateButton& getDryAlignSwitch() { return dryAlignSwitch; }
    Tolvex2StateButton& getEnvelopeLinkSwitch() { return envelopeLinkSwitch; }
    Tolvex3StateButton& getCloseSwitch() { return closeSwitch; }

    static inline const juce::Rectangle<int> panningFrame { 100, 28, 200, 83 };

private:
    std::array<std::unique_ptr<juce::Label>, 8> labels;
    std::array<TolvexKnobLR, knobCount> knobs { TolvexKnobLR { {} }, TolvexKnobLR { {} }, TolvexKnobLR { {} },
                                                TolvexKnobLR { {} }, TolvexKnobLR { {} } };
    Tolvex2StateButton dryAlignSwitch { {} };
    Tolvex2StateButton envelopeLinkSwitch { {} };
    Tolvex3StateButton closeSwitch { "closeSwitch_" };
};

// The Chordiva Harmonizer's panel: the dry, voice and output level sliders,
// each voice's semitone window with its step buttons, the detune, envelope
// and low-pass switches and knobs, the power button and the settings button
// that opens the pop-over.
class ModuleFxChordivaHarmonizerViewController final : public FxPanel
{
public:
    ModuleFxChordivaHarmonizerViewController (ModuleFxChordivaHarmonizerModel* model, juce::Component* editor,
                                              const juce::String& name);
    ~ModuleFxChordivaHarmonizerViewController() override;

    using P = ChordivaParameters::Index;
    static const char* nameOf (int parameter) { return ChordivaParameters::table.name (parameter); }
    static constexpr int voiceCount = 4;

    Tolvex2StateButtonMI powerButton { nameOf (P::onBypass) };
    TolvexLog15SliderMI drySlider { nameOf (P::dryLevel) };
    std::array<TolvexLog15SliderMI, voiceCount> voiceSliders {
        TolvexLog15SliderMI { nameOf (P::pitch1Level) }, TolvexLog15SliderMI { nameOf (P::pitch2Level) },
        TolvexLog15SliderMI { nameOf (P::pitch3Level) }, TolvexLog15SliderMI { nameOf (P::pitch4Level) }
    };
    TolvexLog15SliderMI outputSlider { nameOf (P::level) };
    std::array<TolvexPitchSemiToneKnob49, voiceCount> semiToneKnobs {
        TolvexPitchSemiToneKnob49 { nameOf (P::pitch1SemiTone) }, TolvexPitchSemiToneKnob49 { nameOf (P::pitch2SemiTone) },
        TolvexPitchSemiToneKnob49 { nameOf (P::pitch3SemiTone) }, TolvexPitchSemiToneKnob49 { nameOf (P::pitch4SemiTone) }
    };
    std::array<Tolvex2StateKickButtonFreeImageSize, voiceCount> upButtons {
        Tolvex2StateKickButtonFreeImageSize { {} }, Tolvex2StateKickButtonFreeImageSize { {} },
        Tolvex2StateKickButtonFreeImageSize { {} }, Tolvex2StateKickButtonFreeImageSize { {} }
    };
    std::array<Tolvex2StateKickButtonFreeImageSize, voiceCount> downButtons {
        Tolvex2StateKickButtonFreeImageSize { {} }, Tolvex2StateKickButtonFreeImageSize { {} },
        Tolvex2StateKickButtonFreeImageSize { {} }, Tolvex2StateKickButtonFreeImageSize { {} }
    };
    Tolvex2StateButton detuneDrySwitch { nameOf (P::detuneDryIn) };
    Tolvex2StateButton detuneP1P2Switch { nameOf (P::detuneP1P2In) };
    Tolvex2StateButton detuneP3P4Switch { nameOf (P::detuneP3P4In) };
    Tolvex2StateButton envelopeDrySwitch { nameOf (P::envelopeDryIn) };
    Tolvex2StateButton lowpassDrySwitch { nameOf (P::lowpassDryIn) };
    TolvexKnobPlusMin50Int detuneKnob { nameOf (P::detuneCent) };
    TolvexKnob10MI detuneLevelKnob { nameOf (P::detuneLevel) };
    TolvexKnob10MI envelopeSensitivityKnob { nameOf (P::envelopeSensitivity) };
    TolvexChordivaAttackKnobMI envelopeAttackKnob { nameOf (P::envelopeAttack) };
    TolvexKnob10MI lowpassQKnob { nameOf (P::lowpassQ) };
    TolvexFreq100To20000LogPotKnobMI lowpassFreqKnob { nameOf (P::lowpassFreq) };
    Tolvex3StateButton prefButton { "prefButton_" };
    ChordivaModuleSettingComponent settings;
};
