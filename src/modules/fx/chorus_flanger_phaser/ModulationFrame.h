#pragma once

#include "modules/frame/ModuleBypassFrame.h"
#include "modules/fx/frame/FxBlockStart.h"
#include "modules/fx/frame/FxParameters.h"
#include "modules/fx/frame/FxStereoSwitch.h"
#include "modules/fx/frame/TempoSync.h"
#include "plugin/floor/ModuleModel.h"

// The frame of the choruses, flangers and phasers: a family's parameter rows,
// the LFO's free or tempo-synced rate with its 0.01 Hz floor, the stereo
// switch and the bypass fade around an engine:
//
//   Engine::Parameter, Engine::table   the family's rows (onBypass, rate,
//                                      rateSync, stereoOn, syncOn, count)
//   dspName, lfo()                     its name and oscillator
//   setSampleRate, resetBuffer, resetCoeffs
//   setUp (parameters)                 forceCalcParams' own settings
//   calc(), settle()                   every coefficient; the jump to them
//   apply (index, parameters)          a parameter of its own, at a block start
//   process (block, n), process (left, right, n, stereoOn)
//
// Threads: setParameter stores (any thread); calcParameter only marks, and
// the frame applies the parameter at the next block start on the audio
// thread. Everything else is computed while no block runs.
template <class Engine>
class ModulationFrame : public ModuleModel
{
public:
    using Parameter = typename Engine::Parameter;

    ModulationFrame();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // While no block runs: everything computed from the parameters.
    void calc() override;
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    void setParameter (int index, float value) override;
    void calcParameter (int index) override;
    float getDefaultParameter (int index) override { return Engine::table.defaultValue (index); }
    const char* getParameterName (int index) override { return Engine::table.name (index); }
    void changeBufferSize (int n, bool reallocate) override;
    void forceCalcParams() override;
    void processBlock (float* left, float* right, int n) override;
    int getOutputsUsed() const override;

    // Message thread: a channel announcement asked for on another thread.
    void serviceRequests() { stereo.serviceRequests(); }

    // The audio thread's view, for tests on that thread.
    const Engine& getEngine() const { return engine; }

private:
    bool isOn (int index) const { return FxParameters::isOn (getParameter (index)); }
    void apply (int index);
    void updateRate();

    Engine engine;
    ModuleBypassFrame bypass;
    FxBlockStart blockStart;
    TempoFollower tempo;
    // The on switch as last applied.
    bool onApplied = true;
    FxStereoSwitch stereo { *this };
};
