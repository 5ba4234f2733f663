#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/core/LinearRamp.h"
#include "dsp/core/ModuleBase.h"

#include <atomic>

// A per-sample gain that glides to its target over the rate band's ramp
// length. The owner starts each ramp with calc() after setValue(); the first
// calc() after construction or a reset jumps straight to the target.
class SmoothVolume : public CommonBase
{
public:
    SmoothVolume() = default;

    void setSampleRate (float rate) override;
    // Gain 0, target kept; the next calc() jumps.
    void reset() override { ramp.clear(); }

    void process (double& sample) override { sample *= ramp.advance (targetValue); }

    // One step of the ramp for the pair.
    void process (double& left, double& right) override
    {
        const double gain = ramp.advance (targetValue);
        left *= gain;
        right *= gain;
    }

    void resetBuffer() {}
    void resetCoeffs() { reset(); }
    // Stores the target only; a non-finite value is ignored. May be called
    // from another thread: a running ramp ends on the target held then.
    void setValue (float value);
    void calc() { ramp.start (targetValue.load (std::memory_order_relaxed)); }

protected:
    double advance() { return ramp.advance (targetValue); }

private:
    LinearRamp<double> ramp;
    std::atomic<double> targetValue { 0.0 };
};

// The same ramp as a cross-fade amount m between two signals: 0 gives the
// first only, 1 the second only.
class SmoothMix : public SmoothVolume
{
public:
    using SmoothVolume::process;

    // out = (1 - m) a + m b; a and b are left as they are.
    void process (double& a, double& b, double& out)
    {
        const double m = advance();
        out = mix (a, b, m);
    }

    // Two channels, one step of the ramp.
    void process (double& a1, double& b1, double& out1, double& a2, double& b2, double& out2)
    {
        const double m = advance();
        out1 = mix (a1, b1, m);
        out2 = mix (a2, b2, m);
    }

private:
    static double mix (double a, double b, double m) { return (1.0 - m) * a + m * b; }
};

// A SmoothVolume whose ramps start at a block start: calc() from the thread
// that changes parameters only asks, and fillCoeffs() on the audio thread
// starts the ramp toward the target held then.
class BlockStartVolume : public SmoothVolume
{
public:
    void calc() { requested.store (true, std::memory_order_release); }

    static constexpr StageHooks stageHooks { .fillCoeffs = true };
    void fillCoeffs()
    {
        if (requested.exchange (false, std::memory_order_acq_rel))
            SmoothVolume::calc();
    }

private:
    std::atomic<bool> requested { false };
};
