#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "modules/frame/SubSampleBlock.h"

#include <algorithm>
#include <utility>

// The optional hooks an oversampled chain defines and the values of its
// form, declared by the chain as `chainTraits` with designated initialisers
// (none for a chain with none): a misspelt field does not compile, and
// OversampledChain refuses a hook declared and not defined or defined and not
// declared, so a misspelt hook cannot leave the default in place.
struct OversampledChainTraits
{
    bool sendValues = false;
    bool fixedSetup = false;
    bool onSampleRate = false;
    bool onRate = false;
    bool onResetBuffer = false;
    bool onCalc = false;
    bool onBlockStart = false;
    bool inputGain = false;
    bool outputGain = false;
    // The output is the host sample plus the chain's result (the sum in
    // single precision), not the result alone.
    bool addsInput = false;
    // The chain also takes runs of sub-samples (SubSampleBlock), its stages
    // walking them as a group; a chain whose stages feed back into earlier
    // ones from one sub-sample to the next cannot.
    bool walksRuns = true;
};

// An oversampled object (a preamp, a power amp, a clipper, all the stages of
// a pedal) that runs its chain per sub-sample at 2^p times the host rate:
// each host sample, times 2^p, is the first of 2^p sub-samples (the others
// zeros); the interpolation filter heads the chain, the decimation filter
// ends it and only the first sub-sample's result returns.
//
// Derived supplies chain(double&), chain(double&, double&), fillCoeffs() (the
// ramping stages' block start) and, where its chainTraits declare them,
// inputGain() (a gain in double on the first sub-sample, before the
// interpolation filter, else 1) and outputGain() (else 1).
template <class Derived>
class OversampledStage : public FxModuleBase, public OversamplingBase2
{
public:
    // The block walks and the warm-up are compiled once per object, in the
    // family's source file that instantiates its chains (ChainWalk.h).
    void process (float* x, int n) override;
    void process (float* left, float* right, int n) override;

    // One host sample pair of a warm-up: no output gain, no ramp started.
    void dummyProcess (double& left, double& right);

    // One sub-sample of a host sample (x is one sample or a pair).
    template <class... X>
    void processDsp (X&... x)
    {
        preProcessFilter (x...);
        self().chain (x...);
        postProcessFilter (x...);
    }

    // A sub-sample whose input is an inserted zero: the interpolation filter
    // skips the input term.
    template <class... X>
    void processZeroDsp (X&... x)
    {
        processZeroInput (x...);
        self().chain (x...);
        postProcessFilter (x...);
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

    // Derived's declared hooks and form.
    static constexpr OversampledChainTraits hooks()
    {
        if constexpr (requires { Derived::chainTraits; })
            return Derived::chainTraits;
        else
            return {};
    }

    // The gains the block walk applies: the declared hook's, else 1.
    double inputGainOf()
    {
        if constexpr (hooks().inputGain)
            return self().inputGain();
        else
            return 1.0;
    }
    float outputGainOf()
    {
        if constexpr (hooks().outputGain)
            return self().outputGain();
        else
            return 1.0f;
    }

protected:
    // The common rebuild: the rate capped, the derived's stages moved to the
    // oversampled rate, the filters loaded, then resetBuffer and calc.
    void rebuildOversampling();

private:
    Derived& self() { return static_cast<Derived&> (*this); }

    SubSampleBlock runs[2];

    // A block of one channel or two, in place, in runs of sub-samples: the
    // chain walks each run as a group (walksRuns) or sample by sample.
    template <class... F>
    void processBlock (int n, F*... x);

    template <int channels>
    void subSamplesOfZeros (int p);
};
