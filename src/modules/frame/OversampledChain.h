#pragma once

#include "dsp/core/StageHooks.h"
#include "modules/frame/OversampledStage.h"
#include "modules/frame/SubSampleBlock.h"

#include <tuple>
#include <type_traits>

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
// .walksRuns = false in its chainTraits; a chain whose steps hold a stage
// inside another lists them in parts() too. A stage's own hooks are its
// StageHooks (StageHooks.h).
//
// Optional hooks, each defined exactly where the chain's chainTraits (an
// OversampledChainTraits, OversampledStage.h) declare it, else nothing:
// sendValues (the stored knob values to the stages), fixedSetup (fixed
// corners, at every calc), onSampleRate, onRate (the rebuild's oversampled
// rate), onResetBuffer, onCalc, onBlockStart; and the object's gains
// (inputGain, outputGain, else 1) and output form (addsInput).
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
                if constexpr (hooksOf<decltype (p)>().fillCoeffs)
                    p.fillCoeffs();
            });
        if constexpr (hooks().onBlockStart)
            self().onBlockStart();
    }

    using OversampledStage<Derived>::hooks;

    // Called by the rebuild at the oversampled rate.
    void configureForRate (float rate, int power);

    // One sample, a pair or runs of them: the group walked (ChainWalk.h).
    template <class... X>
    void chain (X&... x);

    // Every stage object of the chain, each once per place it holds.
    template <class F>
    void forEachPart (F&& f)
    {
        static_assert (hooks().walksRuns || requires (Derived& d) { d.parts(); },
                       "a chain whose traits say .walksRuns = false lists its parts()");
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

private:
    Derived& self() { return static_cast<Derived&> (*this); }

    // A hook is defined exactly where the chain's traits declare it.
    static consteval bool hooksAsDeclared()
    {
        constexpr OversampledChainTraits t = hooks();
        static_assert (t.sendValues == requires (Derived& d) { d.sendValues(); },
                       "sendValues(): declared in the chain's traits and defined, or neither");
        static_assert (t.fixedSetup == requires (Derived& d) { d.fixedSetup(); },
                       "fixedSetup(): declared in the chain's traits and defined, or neither");
        static_assert (t.onSampleRate == requires (Derived& d) { d.onSampleRate (0.0f); },
                       "onSampleRate (fs): declared in the chain's traits and defined, or neither");
        static_assert (t.onRate == requires (Derived& d) { d.onRate (0.0f); },
                       "onRate (rate): declared in the chain's traits and defined, or neither");
        static_assert (t.onResetBuffer == requires (Derived& d) { d.onResetBuffer(); },
                       "onResetBuffer(): declared in the chain's traits and defined, or neither");
        static_assert (t.onCalc == requires (Derived& d) { d.onCalc(); },
                       "onCalc(): declared in the chain's traits and defined, or neither");
        static_assert (t.onBlockStart == requires (Derived& d) { d.onBlockStart(); },
                       "onBlockStart(): declared in the chain's traits and defined, or neither");
        static_assert (t.inputGain == requires (const Derived& d) { d.inputGain(); },
                       "inputGain(): declared in the chain's traits and defined, or neither");
        static_assert (t.outputGain == requires (const Derived& d) { d.outputGain(); },
                       "outputGain(): declared in the chain's traits and defined, or neither");
        static_assert (! requires { Derived::addsInput; } && ! requires { Derived::walksRuns; },
                       "addsInput and walksRuns are the chain's traits");
        return true;
    }

    template <class Part>
    static constexpr StageHooks hooksOf()
    {
        using Stage = std::remove_cvref_t<Part>;
        static_assert (stageHooksAsDeclared<Stage>());
        return stageHooksOf<Stage>();
    }
    template <class Part>
    static constexpr bool isReader = hooksOf<Part>().setOversampling;
};

// An object compiled once, in its family's source file (QORBIT_CHAIN_OBJECT
// of ChainWalk.h); its family's header declares it with this, so that no
// other file compiles it again.
#define QORBIT_EXTERN_CHAIN_OBJECT(Object)                                                         \
    extern template class OversampledStage<Object>;                                                \
    extern template class OversampledChain<Object>;
