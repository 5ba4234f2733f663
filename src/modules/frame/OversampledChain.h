#pragma once

#include "modules/frame/OversampledStage.h"
#include "modules/frame/SubSampleBlock.h"

#include <tuple>

// An oversampled object described once, by its chain: the derived class
// gives its steps in processing order as a group, `steps()` (see through
// (Stages, ...); a side branch keeps its values in a SideBranch of the
// derived class), and all the rest follows from the stage objects in it.
// Table readers (what has setOversampling) keep the host rate and take the
// oversampling power at a rebuild; every other stage moves to the
// oversampled rate.
//
// A chain that is no group (a feedback from one sub-sample to the next)
// lists its stage objects in parts() instead, writes chain itself and says
// walksRuns = false.
//
// Hooks with empty defaults: sendValues (the stored knob values to the
// stages), fixedSetup (fixed corners, at every calc), onSampleRate, onRate
// (the rebuild's oversampled rate), onResetBuffer, onCalc, onBlockStart; and
// the object's gains and output form (inputGain 1, outputGain 1, addsInput
// false: OversampledStage.h).
template <class Derived>
class OversampledChain : public OversampledStage<Derived>
{
public:
    // Defined with the walks (ChainWalk.h): compiled once per object.
    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    void recalcOversamplingCoeffs() override { this->rebuildOversampling(); }

    // The stages' block start: pending coefficient sets begin to ramp.
    void fillCoeffs()
    {
        forEachPart (
            [] (auto& p)
            {
                if constexpr (requires { p.fillCoeffs(); })
                    p.fillCoeffs();
            });
        self().onBlockStart();
    }

    double inputGain() const { return 1.0; }
    float outputGain() const { return 1.0f; }
    static constexpr bool addsInput = false;

    // Called by the rebuild at the oversampled rate.
    void configureForRate (float rate, int power);

    // One sample, a pair or runs of them: the group walked (ChainWalk.h).
    template <class... X>
    void chain (X&... x);

    static constexpr bool walksRuns = true;

    // Every stage object of the chain, each once per place it holds.
    template <class F>
    void forEachPart (F&& f)
    {
        if constexpr (requires (Derived& d) { d.parts(); })
        {
            std::apply ([&f] (auto&... p) { (f (p), ...); }, self().parts());
        }
        else
        {
            auto group = self().steps();
            forEachStageOf (group, f);
        }
    }

    // The table readers, and every other stage.
    template <class F>
    void forEachReader (F&& f)
    {
        forEachPart (
            [&f] (auto& p)
            {
                if constexpr (isReader<decltype (p)>)
                    f (p);
            });
    }
    template <class F>
    void forEachFilter (F&& f)
    {
        forEachPart (
            [&f] (auto& p)
            {
                if constexpr (! isReader<decltype (p)>)
                    f (p);
            });
    }

    void sendValues() {}
    void fixedSetup() {}
    void onSampleRate (float) {}
    void onRate (float) {}
    void onResetBuffer() {}
    void onCalc() {}
    void onBlockStart() {}

private:
    Derived& self() { return static_cast<Derived&> (*this); }

    template <class Part>
    static constexpr bool isReader = requires (Part& p) { p.setOversampling (0); };
};

// An object compiled once, in its family's source file (QORBIT_CHAIN_OBJECT
// of ChainWalk.h); its family's header declares it with this, so that no
// other file compiles it again.
#define QORBIT_EXTERN_CHAIN_OBJECT(Object)                                                         \
    extern template class OversampledStage<Object>;                                                \
    extern template class OversampledChain<Object>;
