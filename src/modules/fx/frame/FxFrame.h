#pragma once

#include "modules/frame/ModuleBypassFrame.h"
#include "modules/fx/frame/FxBlockStart.h"
#include "modules/fx/frame/FxPathSwitches.h"
#include "modules/frame/ParameterTable.h"
#include "modules/fx/frame/FxStereoSwitch.h"

#include <cmath>
#include <optional>
#include <span>
#include <utility>

template <class Core>
class FxFrame;

// What a core has beyond what every core gives, declared by name (see
// FxFrame): a misspelt field does not compile, and the frame checks that the
// core defines exactly the hooks it declares.
struct FxTraits
{
    bool requestWork = false;
    bool apply = false;
    bool forceCalc = false;
    bool beginBlock = false;
    bool sizeScratch = false;
    bool clearOnAudioThread = false;
    bool alwaysTwoOutputs = false;
    bool stereoFromMono = false;
    std::span<const int> pathSwitches {};
};

// What an effect's core stands on: the module, its parameter values and what
// the frame lets it read of the bypass. Parameter 0 is the on switch.
class FxCore : public ModuleModel
{
protected:
    bool isOn (int index) const { return ParameterTable::isOn (getParameter (index)); }
    // Audio thread (or while no block runs): the on switch as last applied.
    bool isOnApplied() const { return onApplied; }
    // Audio thread, from beginBlock on: the block plays the processed signal alone.
    bool isFullyOn() const { return bypass.isFullyOn(); }
    // Audio thread, from beginBlock on: the block plays some of the processed signal.
    bool isHeard() const { return ! bypass.isOff(); }
    // Audio thread, from beginBlock on: the block began with the steady start
    // forceCalcParams asked for (no fade).
    bool startedSteady() const { return steadyStart; }
    // A parameter of the core's pathSwitches as its path plays it (taken at
    // the bottom of a dip, FxPathSwitches); any other as set.
    float pathValue (int index) const { return paths.valueOf (index, getParameter (index)); }
    bool pathOn (int index) const { return ParameterTable::isOn (pathValue (index)); }

private:
    template <class Core>
    friend class FxFrame;

    ModuleBypassFrame bypass;
    FxBlockStart blockStart;
    FxPathSwitches paths;
    bool onApplied = true;
    bool steadyStart = false;
};

// The one effect frame: the module glue every effect family shares, around a
// core that says what the effect does. The core derives from FxCore and
// gives
//
//   static dspName                the module's own name
//   static parameters             its ParameterTable (parameter 0: on)
//   static stereoSwitches         the switches that make a mono input stereo
//                                 (none: the module follows its inputs)
//   static traits                 an FxTraits naming what it has of the rest
//                                 ({} for none), e.g.
//                                 { .apply = true, .beginBlock = true }
//   setSampleRate, resetBuffer, resetCoeffs, calc
//                                 as any DSP object; resetBuffer is also the
//                                 clear at the end of a fade-out, on the
//                                 audio thread, unless the core gives
//                                 clearOnAudioThread
//   processMono (x, n), processStereo (l, r, n)
//                                 the effect, in the bypass fade's wet
//                                 callback, in slices of the prepared size
//
// and, where it has work for them, the hooks its traits declare (a hook
// declared and not defined, or defined and not declared, does not compile;
// one left out does nothing, or calc, or resetBuffer):
//
//   requestWork (index)           calcParameter's part on the caller's thread,
//                                 before the mark: a loader's build on the
//                                 message thread, or a flag for its service
//                                 timer; never what the audio thread owns
//   apply (index)                 the audio thread's work for a parameter at
//                                 the block start after its calcParameter
//   forceCalc()                   its part of forceCalcParams: everything
//                                 computed while no block runs (else calc)
//   beginBlock (n)                per host block, after the bypass has taken
//                                 the on switch
//   sizeScratch (n)               arrays of its own for slices of n samples,
//                                 sized with the frame's (preparation only)
//   clearOnAudioThread()          the clear at the end of a fade-out, when
//                                 resetBuffer is too slow for the audio thread
//                                 (lines that forget in constant time)
//
// and, for an effect that delivers two channels whatever it receives (no
// stereo switch then):
//
//   .alwaysTwoOutputs = true      a mono input is copied to the right and both
//                                 channels are processed; two outputs
//
// or, for an effect whose own state makes a mono input stereo (a loaded
// stereo response), in place of stereo switches:
//
//   .stereoFromMono = true        with a public bool stereoFromMono() const:
//                                 while true, one input leaves as two
//                                 outputs, both channels processed
//
// and, for switches or selectors that change the signal path:
//
//   .pathSwitches                 their indices: a change dips the processed
//                                 signal to the dry one and is taken there
//                                 (FxPathSwitches); the core reads them with
//                                 pathValue or pathOn, and its apply (index)
//                                 runs when the change is taken
//
// The frame stores
// parameters clamped, marks them for the next block start, fades the bypass,
// routes mono and stereo and runs the stereo switch.
template <class Core>
class FxFrame : public Core
{
public:
    // Large enough for a host's usual block: longer ones run in slices.
    static constexpr int initialCapacity = 512;

    template <class... CoreArguments>
    explicit FxFrame (CoreArguments&&... coreArguments) : Core (std::forward<CoreArguments> (coreArguments)...)
    {
        static_assert (hooksAsDeclared());
        if constexpr (hasStereoSwitch)
            stereo.emplace (*this, Core::stereoSwitches);
        this->name = Core::dspName;
        this->allocateParameters (Core::parameters.size());
        this->applyDefaultParameters();
        this->onApplied = this->isOn (0);
        this->bypass.setCapacity (initialCapacity);
        this->paths.setIndices (traits.pathSwitches);
        this->paths.setCapacity (initialCapacity);
        sizeScratch (initialCapacity);
        this->reset();
    }

    void setSampleRate (float fs) override
    {
        if (! (fs > 0.0f) || ! std::isfinite (fs))
            return;
        Core::setSampleRate (fs);
        this->bypass.setSampleRate (fs);
        this->paths.setSampleRate (fs);
    }

    void resetCoeffs() override
    {
        this->blockStart.unsettle();
        Core::resetCoeffs();
    }

    void calc() override
    {
        this->onApplied = this->isOn (0);
        Core::calc();
    }

    void setParameter (int index, float value) override
    {
        if (! this->storeAcceptedParameter (index, value))
            return;
        if constexpr (hasStereoSwitch)
            stereo->parameterSet (index);
    }

    // Marks the parameter: the audio thread applies it at its next block start.
    void calcParameter (int index) override
    {
        if constexpr (traits.requestWork)
            Core::requestWork (index);
        this->requestCalcParameter (index);
    }
    float getDefaultParameter (int index) override { return Core::parameters.defaultValue (index); }
    const char* getParameterName (int index) override { return Core::parameters.name (index); }

    void changeBufferSize (int n, bool reallocate) override
    {
        if (reallocate)
        {
            this->bypass.setCapacity (n);
            this->paths.setCapacity (n);
            sizeScratch (n);
        }
        this->bypass.clearCapacity();
    }

    void forceCalcParams() override
    {
        this->onApplied = this->isOn (0);
        this->bypass.requestSteady (this->onApplied);
        if constexpr (hasStereoSwitch)
            stereo->check();
        this->paths.settle (*this);
        if constexpr (traits.forceCalc)
            Core::forceCalc();
        else
            this->calc();
        this->blockStart.settle();
    }

    void processBlock (float* left, float* right, int n) override
    {
        if (! this->blockStart.begin (*this, [this] (int index) { apply (index); }))
            return;
        if constexpr (hasStereoSwitch)
            stereo->route (left, right, n);
        else
            ModuleBypassFrame::route (*this, routesMonoAsStereo(), left, right, n);
    }

    int getOutputsUsed() const override
    {
        if constexpr (hasStereoSwitch)
            return stereo->outputsUsed();
        else if constexpr (deliversTwoOutputs)
            return 2;
        else if constexpr (hasOwnStereo)
            return this->getInputsUsed() == 1 && Core::stereoFromMono() ? 2 : ModuleModel::getOutputsUsed();
        else
            return ModuleModel::getOutputsUsed();
    }

    // A stored state's channel counts cannot take a two-output effect's second
    // output away.
    void setOutputsUsed (int n) override { ModuleModel::setOutputsUsed (deliversTwoOutputs ? 2 : n); }

    void process (float* block, int n) override { process (block, nullptr, n); }

    void process (float* left, float* right, int n) override
    {
        if (n < 1)
            return;
        this->steadyStart = this->bypass.startBlock (this->onApplied);
        this->paths.begin (
            *this, ! this->bypass.isOff(),
            [] (int index, float value) { return Core::parameters.settingOf (index, value); },
            [this] (int index) { applyToCore (index); });
        if constexpr (traits.beginBlock)
            Core::beginBlock (n);
        this->bypass.process (
            left, right, n,
            [this] (float* l, float* r, int m) {
                this->paths.run (l, r, m,
                                 [this] (float* pl, float* pr, int pm)
                                 {
                                     if (pr == nullptr)
                                         Core::processMono (pl, pm);
                                     else
                                         Core::processStereo (pl, pr, pm);
                                 });
            },
            [this]
            {
                if constexpr (traits.clearOnAudioThread)
                    Core::clearOnAudioThread();
                else
                    this->resetBuffer();
            });
    }

    // Message thread: a channel announcement asked for on another thread.
    void serviceRequests()
    {
        if constexpr (hasStereoSwitch)
            stereo->serviceRequests();
    }

private:
    static constexpr FxTraits traits = Core::traits;
    static constexpr bool hasStereoSwitch = ! Core::stereoSwitches.empty();
    static constexpr bool deliversTwoOutputs = traits.alwaysTwoOutputs;
    static constexpr bool hasOwnStereo = traits.stereoFromMono;
    static_assert ((int) hasStereoSwitch + (int) deliversTwoOutputs + (int) hasOwnStereo <= 1,
                   "two outputs always, a stereo switch or the core's own stereo");

    bool routesMonoAsStereo() const
    {
        if constexpr (hasOwnStereo)
            return Core::stereoFromMono();
        else
            return deliversTwoOutputs;
    }

    void apply (int index)
    {
        if (index == 0)
            this->onApplied = this->isOn (0);
        // A path switch is the core's when taken.
        if (! this->paths.contains (index))
            applyToCore (index);
    }

    void applyToCore (int index)
    {
        if constexpr (traits.apply)
            Core::apply (index);
    }

    void sizeScratch (int n)
    {
        if constexpr (traits.sizeScratch)
            Core::sizeScratch (n);
    }

    // A hook is defined exactly where the traits declare it.
    static consteval bool hooksAsDeclared()
    {
        static_assert (traits.stereoFromMono == requires (const FxFrame& f) { f.Core::stereoFromMono(); },
                       "stereoFromMono(): declared in the core's traits and defined, or neither");
        static_assert (traits.requestWork == requires (FxFrame& f) { f.Core::requestWork (0); },
                       "requestWork (index): declared in the core's traits and defined, or neither");
        static_assert (traits.apply == requires (FxFrame& f) { f.Core::apply (0); },
                       "apply (index): declared in the core's traits and defined, or neither");
        static_assert (traits.forceCalc == requires (FxFrame& f) { f.Core::forceCalc(); },
                       "forceCalc(): declared in the core's traits and defined, or neither");
        static_assert (traits.beginBlock == requires (FxFrame& f) { f.Core::beginBlock (0); },
                       "beginBlock (n): declared in the core's traits and defined, or neither");
        static_assert (traits.sizeScratch == requires (FxFrame& f) { f.Core::sizeScratch (0); },
                       "sizeScratch (n): declared in the core's traits and defined, or neither");
        static_assert (traits.clearOnAudioThread == requires (FxFrame& f) { f.Core::clearOnAudioThread(); },
                       "clearOnAudioThread(): declared in the core's traits and defined, or neither");
        return true;
    }

    std::optional<FxStereoSwitch> stereo;
};
