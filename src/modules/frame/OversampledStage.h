#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "modules/frame/SubSampleBlock.h"

#include <algorithm>

// An oversampled object (a preamp, a power amp, a clipper, all the stages of
// a pedal) that runs its chain per sub-sample at 2^p times the host rate:
// each host sample, times 2^p, is the first of 2^p sub-samples (the others
// zeros); the interpolation filter heads the chain, the decimation filter
// ends it and only the first sub-sample's result returns.
//
// Derived supplies chain(double&), chain(double&, double&), fillCoeffs() (the
// ramping stages' block start) and outputGain().
template <class Derived>
class OversampledStage : public FxModuleBase, public OversamplingBase2
{
public:
    void process (float* x, int n) override
    {
        self().fillCoeffs();
        const int p = activePower;
        if (p < 0 || p > 3)
            return;
        const float gain = self().outputGain();
        if constexpr (Derived::walksRuns)
        {
            walkRuns (p, gain, n, x, nullptr);
            return;
        }
        for (int i = 0; i < n; ++i)
        {
            double v = (double) x[i] * (double) (1 << p);
            processDsp (v);
            x[i] = (float) v * gain;
            for (int k = 1; k < (1 << p); ++k)
            {
                double zero = 0.0;
                processZeroDsp (zero);
            }
        }
    }

    void process (float* left, float* right, int n) override
    {
        self().fillCoeffs();
        const int p = activePower;
        if (p < 0 || p > 3)
            return;
        const float gain = self().outputGain();
        if constexpr (Derived::walksRuns)
        {
            walkRuns (p, gain, n, left, right);
            return;
        }
        for (int i = 0; i < n; ++i)
        {
            double l = (double) left[i] * (double) (1 << p);
            double r = (double) right[i] * (double) (1 << p);
            processDsp (l, r);
            left[i] = (float) l * gain;
            right[i] = (float) r * gain;
            subSamplesOfZeros (p);
        }
    }

    // One host sample pair of a warm-up: no output gain, no ramp started.
    void dummyProcess (double& left, double& right)
    {
        const int p = activePower;
        if (p < 0 || p > 3)
            return;
        left *= (double) (1 << p);
        right *= (double) (1 << p);
        processDsp (left, right);
        subSamplesOfZeros (p);
    }

    void processDsp (double& x)
    {
        preProcessFilter (x);
        self().chain (x);
        postProcessFilter (x);
    }

    void processDsp (double& left, double& right)
    {
        preProcessFilter (left, right);
        self().chain (left, right);
        postProcessFilter (left, right);
    }

    // A sub-sample whose input is an inserted zero: the interpolation filter
    // skips the input term.
    void processZeroDsp (double& x)
    {
        processZeroInput (x);
        self().chain (x);
        postProcessFilter (x);
    }

    void processZeroDsp (double& left, double& right)
    {
        processZeroInput (left, right);
        self().chain (left, right);
        postProcessFilter (left, right);
    }

    // The interpolation filter's step for an inserted zero.
    void processZeroInput (double& x)
    {
        if (active)
            x = Oversampling::filterZero (coeffs, this->interpolation)[0];
    }
    void processZeroInput (double& left, double& right)
    {
        if (active)
            dsp::split (Oversampling::filterZero (coeffs, this->interpolation), left, right);
    }

    // Coefficients from scratch: the rebuild's set applies at once.
    void forceCalcParams()
    {
        this->resetCoeffs();
        this->recalcOversamplingCoeffs();
    }

    // Oversampling power 0..3 that the next rebuild installs.
    void rebuildAt (int power)
    {
        setNumOfOversampling (power);
        this->recalcOversamplingCoeffs();
    }

    // Whether Derived's chain also takes runs of sub-samples (SubSampleBlock),
    // its stages walking them as a group; a chain whose stages feed back into
    // earlier ones from one sub-sample to the next cannot.
    static constexpr bool walksRuns = false;

protected:
    // The common rebuild: the rate capped, the derived's stages moved to the
    // oversampled rate, the filters loaded, then resetBuffer and calc.
    void rebuildOversampling()
    {
        calcOversampling();
        self().configureForRate (oversampledRate, requestedPower);
        OversamplingBase2::recalcOversamplingCoeffs();
        this->resetBuffer();
        this->calc();
    }

private:
    Derived& self() { return static_cast<Derived&> (*this); }

    SubSampleBlock runs[2];

    // The host samples in pieces of one run per channel (right is null for
    // mono): the interpolation filter fills the runs (each host sample, then
    // its inserted zeros), the chain walks them, the decimation filter takes
    // every sub-sample, and the first of each host sample's is the output.
    void walkRuns (int p, float gain, int n, float* left, float* right)
    {
        const int factor = 1 << p;
        const int piece = SubSampleBlock::capacity / factor;
        auto& l = runs[0];
        auto& r = runs[1];
        for (int start = 0; start < n; start += piece)
        {
            const int count = std::min (piece, n - start);
            l.n = r.n = count * factor;
            for (int i = 0; i < count; ++i)
            {
                double* a = l.v + i * factor;
                double* b = r.v + i * factor;
                a[0] = (double) left[start + i] * (double) factor;
                if (right != nullptr)
                {
                    b[0] = (double) right[start + i] * (double) factor;
                    preProcessFilter (a[0], b[0]);
                }
                else
                {
                    preProcessFilter (a[0]);
                }
                for (int k = 1; k < factor; ++k)
                {
                    a[k] = b[k] = 0.0;
                    if (right != nullptr)
                        processZeroInput (a[k], b[k]);
                    else
                        processZeroInput (a[k]);
                }
            }
            if (right != nullptr)
            {
                self().chain (l, r);
                perSample ([this] (double& u, double& w) { postProcessFilter (u, w); }, l, r);
            }
            else
            {
                self().chain (l);
                perSample ([this] (double& u) { postProcessFilter (u); }, l);
            }
            for (int i = 0; i < count; ++i)
            {
                left[start + i] = (float) l.v[i * factor] * gain;
                if (right != nullptr)
                    right[start + i] = (float) r.v[i * factor] * gain;
            }
        }
    }

    void subSamplesOfZeros (int p)
    {
        for (int k = 1; k < (1 << p); ++k)
        {
            double l = 0.0, r = 0.0;
            processZeroDsp (l, r);
        }
    }
};
