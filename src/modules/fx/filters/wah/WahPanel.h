#pragma once

#include "modules/fx/filters/wah/ModuleFxWahModels.h"
#include "modules/fx/frame/FxPanel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>

// The envelope times as the follower takes them, one decimal, " ms" ("0.5 ms"
// at 0, where the follower's floor holds).
namespace WahValueTexts
{
juce::String attack (double v);
juce::String release (double v);
} // namespace WahValueTexts

struct WahAttackKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, WahValueTexts::attack>
{
    using ValueTextSlider::ValueTextSlider;
};
struct WahReleaseKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, WahValueTexts::release>
{
    using ValueTextSlider::ValueTextSlider;
};

// The panel of the three wahs: one layout, a face per kind. The on switch,
// PedalPos, Range, Q and Level in a row, the envelope's Amount, Attack and
// Release below, and the option menu with "Sweep Down" and "LR Envelope
// Link".
class WahPanel : public FxPanel
{
public:
    struct Look
    {
        juce::Image background, optionStrip;
        // Where the wah parameters sit in the module's table: `shift` further
        // past the on switch (a selector of its own before them).
        int shift = 0;
        // The envelope row: the first knob's left edge (44 apart) and the
        // knobs' height.
        int envelopeLeft = 36, envelopeHeight = 48;
    };
    // The faces of the wah kinds.
    static Look cbLook();
    static Look axLook();
    static Look vgLook();

    // The knobs in the order they are placed.
    static constexpr std::array<int, 7> knobParameters { WahParameters::pedalPos, WahParameters::range,
                                                         WahParameters::q,        WahParameters::level,
                                                         WahParameters::envAmount, WahParameters::envAttack,
                                                         WahParameters::envRelease };

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    // The knob of wah parameter knobParameters[k].
    TolvexKnobMI& getKnob (int k) { return *knobs[(size_t) k]; }
    Tolvex3StateButton& getOptionButton() { return optionButton; }

protected:
    WahPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    Tolvex2StateButtonMI onSwitch;
    // The knobs that read 0..10, then the envelope's times.
    std::array<TolvexKnob10MI, knobParameters.size() - 2> tenths;
    WahAttackKnobMI attackKnob;
    WahReleaseKnobMI releaseKnob;
    std::array<TolvexKnobMI*, knobParameters.size()> knobs;
    Tolvex3StateButton optionButton { "prefButton_" };
};

using ModuleFxCBWahFilterViewController = KindPanel<WahPanel, ModuleFxCBWahFilterModel, WahPanel::cbLook>;
using ModuleFxAXWahFilterViewController = KindPanel<WahPanel, ModuleFxAXWahFilterModel, WahPanel::axLook>;
using ModuleFxVGWahFilterViewController = KindPanel<WahPanel, ModuleFxVGWahFilterModel, WahPanel::vgLook>;
