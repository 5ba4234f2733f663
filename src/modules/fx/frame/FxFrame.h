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
    // Audio thread, from beginBlock on: the block began with the steady start
    // forceCalcParams asked for (no fade).
    bool startedSteady() const { return steadyStart; }
    // A parameter of the core's pathSwitches as its path plays it (taken at
    // the bottom of a dip, FxPathSwitches); any other as set.
    float pathValue (int index) const { return paths.valueOf (index, getParameter (index)); }
    bool pathOn (int index) const { return ParameterTable::isOn (pathValue (index)); }

    // The hooks a core may leave out (see FxFrame).
    void apply (int) {}
    void build (int) {}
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
//   apply (index)                 the audio thread's work for a parameter at
//                                 the block start after its calcParameter
//   build (index)                 work for a parameter too heavy for a block
//                                 start (a loader's response), run by
//                                 calcParameter on its caller's thread before
//                                 the mark; the core keeps it off the audio
//                                 thread (MessageThreadRecalc)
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
// or, for an effect whose own state makes a mono input stereo (a loaded
// stereo response), in place of stereo switches:
//
//   bool stereoFromMono() const   public; while true, one input leaves as two
//                                 outputs, both channels processed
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
            stereo.emplace (*this);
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
        const auto accepted = ParameterTable::accepted (value);
        if (! accepted || ! this->storeParameter (index, *accepted))
            return;
        if constexpr (hasStereoSwitch)
            if (isStereoSwitch (index))
                stereo->check (wantsStereo());
    }

    // The core's build first, on this thread; then the mark: the audio
    // thread applies the parameter at its next block start.
    void calcParameter (int index) override
    {
        Core::build (index);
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
            stereo->check (wantsStereo());
        this->paths.settle (*this);
        Core::forceCalc();
        this->blockStart.settle();
    }

    void processBlock (float* left, float* right, int n) override
    {
        if (! this->blockStart.begin (*this, [this] (int index) { apply (index); }))
            return;
        if constexpr (hasStereoSwitch)
            stereo->route (wantsStereo(), left, right, n);
        else
            ModuleBypassFrame::route (*this, routesMonoAsStereo(), left, right, n);
    }

    int getOutputsUsed() const override
    {
        if constexpr (hasStereoSwitch)
            return stereo->outputsUsed (wantsStereo());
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
    static constexpr bool hasOwnStereo = requires (const Core& c) { c.stereoFromMono(); };
    static_assert ((int) hasStereoSwitch + (int) deliversTwoOutputs + (int) hasOwnStereo <= 1,
                   "two outputs always, a stereo switch or the core's own stereo");

    bool routesMonoAsStereo() const
    {
        if constexpr (hasOwnStereo)
            return Core::stereoFromMono();
        else
            return deliversTwoOutputs;
    }

    static bool isStereoSwitch (int index)
    {
        for (const int s : Core::stereoSwitches)
            if (s == index)
                return true;
        return false;
    }

    bool wantsStereo() const
    {
        for (const int s : Core::stereoSwitches)
            if (this->isOn (s))
                return true;
        return false;
    }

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
