#pragma once

#include "modules/fx/chorus_flanger_phaser/royal_electro/BbdFlangerEngine.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/RoyalElectroStages.h"

#include <array>

// The Royal flanger's voice: the input filter and pre-emphasis A condition
// the input; twice its difference from the last regenerated sample enters
// the line; the delayed signal, band-passed by the Feedback network and
// pre-emphasised again (B), is the next regenerated sample. Through the wet
// high-pass it is mixed at 0.75 Mix with the conditioned dry signal, and the
// sum passes an 800 Hz low-pass; the output gain -0.667 inverts.
class RoyalVoice
{
public:
    static constexpr const char* dspName = "RoyalFlanger";
    static constexpr float outputGain = -0.667f;

    std::array<ModuleBase*, 6> stages()
    {
        return { &preEmphasisA, &preEmphasisB, &feedbackFilter, &inputFilter, &wetFilter, &outputLowPass };
    }
    void setUp() { outputLowPass.setFrequency (800.0f); }
    void setFeedback (float value) { feedbackFilter.setFeedback (value); }
    void calcFeedback() { feedbackFilter.calc(); }

    template <int N, class Delayed>
    FlangerLanes<N> step (FlangerLanes<N> x, FlangerLanes<N>& fb, double wet, double dry, const Delayed& delayed)
    {
        pass (inputFilter, x);
        pass (preEmphasisA, x);
        FlangerLanes<N> d = delayed ((x - fb) * 2.0);
        fb = d;
        pass (feedbackFilter, fb);
        pass (preEmphasisB, fb);
        pass (wetFilter, d);
        FlangerLanes<N> y = x * dry + d * wet * 0.75;
        pass (outputLowPass, y);
        return y;
    }

private:
    RoyalPreEmphasis preEmphasisA, preEmphasisB;
    RoyalFeedbackFilter feedbackFilter;
    RoyalInputFilter inputFilter;
    RoyalWetFilter wetFilter;
    OnePole outputLowPass;
};

using RoyalFlangerEngine = BbdFlangerEngine<RoyalVoice>;
// The Royal flanger's DSP class.
using RoyalFlanger = FxFrame<ModulationCore<RoyalFlangerEngine>>;

extern template class BbdFlangerEngine<RoyalVoice>;
extern template class FxFrame<ModulationCore<RoyalFlangerEngine>>;
