#pragma once

#include "modules/fx/chorus_flanger_phaser/royal_electro/BbdFlangerEngine.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/RoyalElectroStages.h"

#include <array>

// The Electro flanger's voice: the input plus 1.4 times the last mix,
// through the Feedback pre-emphasis, passes the dry pre-emphasis; a copy
// goes through the line. Dry and delayed are mixed by Mix and de-emphasised:
// that is both the next regenerated sample (so Feedback colours the sound
// even at Mix 0) and the output, times 1.57.
class ElectroVoice
{
public:
    static constexpr const char* dspName = "ElectroFlanger";
    static constexpr float outputGain = 1.57f;

    std::array<ModuleBase*, 3> stages() { return { &dryPreEmphasis, &feedbackPreEmphasis, &dryDeEmphasis }; }
    // The trim shorted: its 100 kOhm out of the loop.
    void setUp() { feedbackPreEmphasis.setFeedbackTrim (1.0f); }
    void setFeedback (float value) { feedbackPreEmphasis.setFeedback (value); }
    void calcFeedback() { feedbackPreEmphasis.calc(); }

    template <int N, class Delayed>
    FlangerLanes<N> step (FlangerLanes<N> x, FlangerLanes<N>& fb, double wet, double dry, const Delayed& delayed)
    {
        pass (feedbackPreEmphasis, fb);
        x = x + fb * 1.4;
        pass (dryPreEmphasis, x);
        const FlangerLanes<N> d = delayed (x);
        FlangerLanes<N> y = x * dry + d * wet;
        pass (dryDeEmphasis, y);
        fb = y;
        return y;
    }

private:
    ElectroDryPreEmphasis dryPreEmphasis;
    ElectroFeedbackPreEmphasis feedbackPreEmphasis;
    ElectroDryDeEmphasis dryDeEmphasis;
};

using ElectroFlangerEngine = BbdFlangerEngine<ElectroVoice>;
// The Electro flanger's DSP class.
using ElectroFlanger = FxFrame<ModulationCore<ElectroFlangerEngine>>;

extern template class BbdFlangerEngine<ElectroVoice>;
extern template class FxFrame<ModulationCore<ElectroFlangerEngine>>;
