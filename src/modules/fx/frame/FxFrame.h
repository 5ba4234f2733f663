#pragma once

#include "modules/frame/ModuleBypassFrame.h"
#include "modules/fx/frame/FxBlockStart.h"
#include "modules/fx/frame/FxPathSwitches.h"
#include "modules/frame/ParameterTable.h"
#include "modules/fx/frame/FxStereoSwitch.h"

#include <cmath>
#include <optional>
#include <utility>

template <class Core>
class FxFrame;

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
    // A parameter of the core's pathSwitches as its path plays it (taken at
    // the bottom of a dip, FxPathSwitches); any other as set.
    float pathValue (int index) const { return paths.valueOf (index, getParameter (index)); }
    bool pathOn (int index) const { return ParameterTable::isOn (pathValue (index)); }

    // The hooks a core may leave out (see FxFrame).
    void requestWork (int) {}
    void apply (int) {}
    void forceCalc() { calc(); }
    void beginBlock (int) {}
    void sizeScratch (int) {}
    void clearOnAudioThread() { resetBuffer(); }

private:
    template <class Core>
    friend class FxFrame;

    ModuleBypassFrame bypass;
    FxBlockStart blockStart;
    FxPathSwitches paths;
    bool onApplied = true;
};

// The one effect frame: the module glue every effect family shares, around a
// core that says what the effect does. The core derives from FxCore and
// gives
//
//   static dspName                the module's own name
//   static parameters             its ParameterTable (parameter 0: on)
//   static stereoSwitches         the switches that make a mono input stereo
//                                 (none: the module follows its inputs)
//   setSampleRate, resetBuffer, resetCoeffs, calc
//                                 as any DSP object; resetBuffer is also the
//                                 clear at the end of a fade-out, on the
//                                 audio thread, unless the core gives
//                                 clearOnAudioThread
//   processMono (x, n), processStereo (l, r, n)
//                                 the effect, in the bypass fade's wet
//                                 callback, in slices of the prepared size
//
// and, where it has work for them (FxCore's do nothing, or calc):
//
//   requestWork (index)           calcParameter's part on the caller's thread,
//                                 before the mark: a loader's build on the
//                                 message thread, or a flag for its service
//                                 timer; never what the audio thread owns
//   apply (index)                 the audio thread's work for a parameter at
//                                 the block start after its calcParameter
//   forceCalc()                   its part of forceCalcParams: everything
//                                 computed while no block runs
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
//   static alwaysTwoOutputs = true
//                                 a mono input is copied to the right and both
//                                 channels are processed; two outputs
//
// and, for switches or selectors that change the signal path:
//
//   static pathSwitches           their indices: a change dips the processed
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
        if constexpr (hasStereoSwitch)
            stereo.emplace (*this, Core::stereoSwitches);
        this->name = Core::dspName;
        this->allocateParameters (Core::parameters.size());
        this->allocateMacroParameterIndex();
        this->applyDefaultParameters();
        this->onApplied = this->isOn (0);
        this->bypass.setCapacity (initialCapacity);
        if constexpr (requires { Core::pathSwitches; })
            this->paths.setIndices (Core::pathSwitches);
        this->paths.setCapacity (initialCapacity);
        Core::sizeScratch (initialCapacity);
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
            Core::sizeScratch (n);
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
        Core::forceCalc();
        this->blockStart.settle();
    }

    void processBlock (float* left, float* right, int n) override
    {
        if (! this->blockStart.begin (*this, [this] (int index) { apply (index); }))
            return;
        if constexpr (hasStereoSwitch)
            stereo->route (left, right, n);
        else
            ModuleBypassFrame::route (*this, deliversTwoOutputs, left, right, n);
    }

    int getOutputsUsed() const override
    {
        if constexpr (hasStereoSwitch)
            return stereo->outputsUsed();
        else if constexpr (deliversTwoOutputs)
            return 2;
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
        this->bypass.startBlock (this->onApplied);
        this->paths.begin (
            *this, ! this->bypass.isOff(),
            [] (int index, float value) { return Core::parameters.settingOf (index, value); },
            [this] (int index) { Core::apply (index); });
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
            [this] { Core::clearOnAudioThread(); });
    }

    // Message thread: a channel announcement asked for on another thread.
    void serviceRequests()
    {
        if constexpr (hasStereoSwitch)
            stereo->serviceRequests();
    }

private:
    static constexpr bool hasStereoSwitch = ! Core::stereoSwitches.empty();
    static constexpr bool deliversTwoOutputs = []
    {
        if constexpr (requires { Core::alwaysTwoOutputs; })
            return Core::alwaysTwoOutputs;
        else
            return false;
    }();
    static_assert (! (hasStereoSwitch && deliversTwoOutputs), "two outputs always, or a stereo switch");

    void apply (int index)
    {
        if (index == 0)
            this->onApplied = this->isOn (0);
        // A path switch is the core's when taken.
        if (! this->paths.contains (index))
            Core::apply (index);
    }

    std::optional<FxStereoSwitch> stereo;
};
