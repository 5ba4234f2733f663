#pragma once

#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/frame/TempoSync.h"

#include <array>
#include <utility>

// The core of the choruses, flangers and phasers on the effect frame: the
// family's rows, the LFO's free or tempo-synced rate with its 0.01 Hz floor,
// StereoOn as the stereo switch, around an engine:
//
//   Engine::Parameter, Engine::table   the family's rows (onBypass, rate,
//                                      rateSync, stereoOn, syncOn, count)
//   dspName, lfo()                     its name and oscillator
//   static traits                      a ModulationEngineTraits naming its
//                                      optional hooks ({} for none)
//   setSampleRate, resetBuffer, resetCoeffs
//   setUp (parameters)                 forceCalcParams' own settings
//   calc(), settle()                   every coefficient; the jump to them
//   apply (index, parameters)          a parameter of its own, at a block start
//   beginBlock (parameters)            where its traits declare it (declared
//                                      and not defined, or defined and not
//                                      declared, does not compile): what it
//                                      reads at every block start
//   process (block, n), process (left, right, n, stereoOn)
//
// The rates and the engine's parameters are computed on the audio thread at
// the block start after their calcParameter; everything else while no block
// runs.
// What an engine has beyond what every engine gives, declared by name: a
// misspelt field does not compile.
struct ModulationEngineTraits
{
    bool beginBlock = false;
};

template <class Engine>
class ModulationCore : public FxCore
{
public:
    using Parameter = typename Engine::Parameter;

    static constexpr const char* dspName = Engine::dspName;
    static constexpr const ParameterTable& parameters = Engine::table;
    static constexpr std::array<int, 1> stereoSwitches { Parameter::stereoOn };
    // The right sweep's phase changes the path: taken at a dip (FxPathSwitches).
    static constexpr std::array<int, 1> pathSwitches { Parameter::stereoOn };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .pathSwitches = pathSwitches };

    void setSampleRate (float fs) override
    {
        ModuleModel::setSampleRate (fs);
        engine.setSampleRate (fs);
    }

    void resetBuffer() override { engine.resetBuffer(); }
    void resetCoeffs() override { engine.resetCoeffs(); }

    // While no block runs: everything computed from the parameters.
    void calc() override
    {
        updateRate();
        engine.calc();
    }

    // The audio thread's view, for tests on that thread.
    const Engine& getEngine() const { return engine; }

protected:
    void apply (int index)
    {
        if (index == Parameter::rate || index == Parameter::rateSync || index == Parameter::syncOn)
            updateRate();
        else
            engine.apply (index, *this);
    }

    void forceCalc()
    {
        engine.setUp (*this);
        calc();
        engine.lfo().forceCalcParams();
        engine.settle();
    }

    // A new tempo reaches a synced LFO at the block start.
    void beginBlock (int)
    {
        if (isOn (Parameter::syncOn) && tempo.follow (getBpm()))
            updateRate();
        if constexpr (Engine::traits.beginBlock)
            engine.beginBlock (std::as_const (*this));
    }

    void processMono (float* block, int n) { engine.process (block, n); }
    void processStereo (float* left, float* right, int n) { engine.process (left, right, n, this->pathOn (Parameter::stereoOn)); }

private:
    static_assert (Engine::traits.beginBlock == requires (Engine& e, const ModuleModel& p) { e.beginBlock (p); },
                   "beginBlock (parameters): declared in the engine's traits and defined, or neither");

    void updateRate()
    {
        float hz = ModulationParameters::freeRateHz (getParameter (Parameter::rate));
        if (isOn (Parameter::syncOn))
        {
            tempo.follow (getBpm());
            hz = TempoSync::syncedRate (TempoSync::beatsOfRateSync (getParameter (Parameter::rateSync)), tempo.bpm());
        }
        engine.lfo().setFrequency (TempoSync::withFloor (hz));
        engine.lfo().calc();
    }

    Engine engine;
    TempoFollower tempo;
};
