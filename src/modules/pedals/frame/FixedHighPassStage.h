#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/core/DspCommon.h"
#include "dsp/filters/OnePoleLowpass.h"

#include <array>

// One-pole high-passes in series at fixed corners, then a fixed gain: a
// pedal's buffer stage, per sample in double at the host rate. The corners
// are constants: a reset clears the coefficients and the next calc tunes
// them again.
namespace FixedHighPassGain
{
inline constexpr double unity = 1.0;
}

// The gain is named by reference: a double template argument is not taken by
// every compiler we build with.
template <const auto& corners, const double& gain = FixedHighPassGain::unity>
class FixedHighPassStage : public FxModuleBase
{
public:
    static constexpr int count = (int) corners.size();

    FixedHighPassStage() { reset(); }

    void setSampleRate (float fs) override
    {
        FxModuleBase::setSampleRate (fs);
        for (auto& f : filters)
            f.setSampleRate (fs);
    }
    void resetBuffer() override
    {
        for (auto& f : filters)
            f.resetBuffer();
    }
    void resetCoeffs() override
    {
        for (auto& f : filters)
            f.resetCoeffs();
    }
    void calc() override
    {
        for (int k = 0; k < count; ++k)
        {
            filters[(size_t) k].setFrequency ((float) dsp::designFrequency ((double) corners[(size_t) k], (double) sampleRate));
            filters[(size_t) k].calc();
        }
    }
    void process (float* block, int n) override
    {
        for (int i = 0; i < n; ++i)
        {
            double v = (double) block[i];
            for (auto& f : filters)
                f.process (v);
            block[i] = (float) (v * gain);
        }
    }
    void process (float* left, float* right, int n) override
    {
        for (int i = 0; i < n; ++i)
        {
            double l = (double) left[i], r = (double) right[i];
            for (auto& f : filters)
                f.process (l, r);
            left[i] = (float) (l * gain);
            right[i] = (float) (r * gain);
        }
    }

    const OnePoleHighpass& getHighPass (int index) const { return filters[(size_t) index]; }

private:
    std::array<OnePoleHighpass, corners.size()> filters;
};
