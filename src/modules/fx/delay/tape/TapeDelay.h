#pragma once

#include "dsp/delay/ModulatingTapeDelayLine.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/GaussianNoise.h"
#include "modules/fx/delay/DelayCore.h"

#include <array>
#include <cmath>

// The tape echo's fixed settings.
namespace TapeDelayDesigns
{
inline constexpr float emphasisHz = 2150.0f;
inline constexpr float emphasisQ = 0.37f;
inline constexpr float preEmphasisDb = 18.0f;
inline constexpr float deEmphasisDb = -18.0f;
} // namespace TapeDelayDesigns

// A cookbook high shelf at the emphasis corner: the +18 dB and -18 dB ones
// multiply to 1, so small signals leave the pair as they came.
template <const float& gainDb>
class TapeDelayEmphasisFilter : public BiquadFilter
{
public:
    TapeDelayEmphasisFilter() { setCoeffs (highShelf, TapeDelayDesigns::emphasisHz, TapeDelayDesigns::emphasisQ, gainDb); }
};

using TapeDelayPreEmphasisFilter = TapeDelayEmphasisFilter<TapeDelayDesigns::preEmphasisDb>;
using TapeDelayDeEmphasisFilter = TapeDelayEmphasisFilter<TapeDelayDesigns::deEmphasisDb>;

// The record head's band: a 60 Hz high-pass, then a 2000 Hz low-pass.
class TapeDelayPreTapeFilter : public ModuleBase
{
public:
    TapeDelayPreTapeFilter();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    void process (double& x) override
    {
        highpass.processHP (x);
        lowpass.processLP (x);
    }

    void process (double& l, double& r) override
    {
        highpass.processHP (l, r);
        lowpass.processLP (l, r);
    }

private:
    OnePole lowpass, highpass;
};

// The playback head's 5500 Hz low-pass.
class TapeDelayPostTapeFilter : public OnePole
{
public:
    TapeDelayPostTapeFilter() { setFrequency (5500.0f); }
};

// A tape echo: the +18 dB shelf, the feedback sum, the record band and erf's
// saturation before a line whose time wanders with smoothed Gaussian wow;
// the playback low-pass after it, whose output times 0.935 is fed back, and
// the inverse shelf.
class TapeDelayCircuit : public CircuitStages<TapeDelayCircuit>
{
public:
    static constexpr const char* dspName = "TapeDelay";
    using Line = ModulatingTapeDelayLine;
    static constexpr DelayCircuitTraits traits { .delay = true, .feedback = true };

    void setFixed() {}

    template <class... X>
    void input (X&... x)
    {
        preEmphasis.process (x...);
    }

    template <class... X>
    void toLine (X&... x)
    {
        preTape.process (x...);
        ((x = std::erf (x)), ...);
    }

    // One wow value a sample, whatever the settings, for both channels.
    void delay (Line& line, double& x, double& tap, float m) { line.process (x, tap, m, wow.getNoise()); }

    void delay (Line& line, double& l, double& r, double& tapL, double& tapR, float mL, float mR)
    {
        line.process (l, r, tapL, tapR, mL, mR, wow.getNoise());
    }

    template <class... X>
    void fromLine (X&... x)
    {
        postTape.process (x...);
    }

    template <class... X>
    void feedback (X&... tap)
    {
        ((tap *= (double) 0.935f), ...);
    }

    template <class... X>
    void output (X&... x)
    {
        deEmphasis.process (x...);
    }

private:
    friend class CircuitStages<TapeDelayCircuit>;
    std::array<ModuleBase*, 4> stages();

    TapeDelayPreEmphasisFilter preEmphasis;
    TapeDelayDeEmphasisFilter deEmphasis;
    TapeDelayPreTapeFilter preTape;
    TapeDelayPostTapeFilter postTape;
    // The instance's own wow sequence: never reseeded, so every instance
    // plays the same one from its construction.
    GaussianNoise wow;
};

// The Tape Delay's DSP class: the effect frame on the delay core around the circuit.
using TapeDelay = FxFrame<DelayCore<TapeDelayCircuit>>;

extern template class DelayCore<TapeDelayCircuit>;
extern template class FxFrame<DelayCore<TapeDelayCircuit>>;
