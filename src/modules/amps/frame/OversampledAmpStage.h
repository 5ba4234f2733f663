#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/oversampling/OversamplingBase2.h"

// A preamp or power amp that runs its chain per sub-sample at 2^p times the
// host rate: each host sample, times 2^p, is the first of 2^p sub-samples
// (the others zeros); the interpolation filter heads the chain, the
// decimation filter ends it and only the first sub-sample's result returns.
//
// Derived supplies chain(double&), chain(double&, double&), fillCoeffs() (the
// ramping stages' block start) and outputGain().
template <class Derived>
class OversampledAmpStage : public FxModuleBase, public OversamplingBase2
{
public:
    void process (float* x, int n) override
    {
        self().fillCoeffs();
        const int p = activePower;
        if (p < 0 || p > 3)
            return;
        const float gain = self().outputGain();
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
        if (active)
            x = Oversampling::filterZero (coeffs, interpolationLeft);
        self().chain (x);
        postProcessFilter (x);
    }

    void processZeroDsp (double& left, double& right)
    {
        if (active)
        {
            left = Oversampling::filterZero (coeffs, interpolationLeft);
            right = Oversampling::filterZero (coeffs, interpolationRight);
        }
        self().chain (left, right);
        postProcessFilter (left, right);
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

    void subSamplesOfZeros (int p)
    {
        for (int k = 1; k < (1 << p); ++k)
        {
            double l = 0.0, r = 0.0;
            processZeroDsp (l, r);
        }
    }
};
