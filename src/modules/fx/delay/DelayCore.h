#pragma once

#include "dsp/core/ModuleBase.h"
#include "dsp/core/ValueGlide.h"
#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "modules/fx/delay/DelayParameters.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/frame/TempoSync.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>

// The echo LED a delay's panel polls: set for the first half of each delay
// period while the module is on.
class EchoLight
{
public:
    virtual ~EchoLight() = default;
    virtual bool getLedFlag() const = 0;
};

// What a delay's circuit has beyond what every circuit gives, declared by
// name (see DelayCore): a misspelt field does not compile.
struct DelayCircuitTraits
{
    bool feedbackTerm = false;
    bool delay = false;
    bool feedback = false;
    bool feedsBackLineTap = false;
    bool runsHookByHook = false;
};

// What a circuit's members with a rate, a history and coefficients share:
// the circuit lists them in stages() and each operation walks them in order.
template <class Circuit>
class CircuitStages
{
public:
    void setSampleRate (float fs)
    {
        for (ModuleBase* stage : circuit().stages())
            stage->setSampleRate (fs);
    }

    void resetBuffer()
    {
        for (ModuleBase* stage : circuit().stages())
            stage->resetBuffer();
    }

    void resetCoeffs()
    {
        for (ModuleBase* stage : circuit().stages())
            stage->resetCoeffs();
    }

    void calc()
    {
        for (ModuleBase* stage : circuit().stages())
            stage->calc();
    }

private:
    Circuit& circuit() { return static_cast<Circuit&> (*this); }
};

// The core every delay shares on the effect frame: the thirteen parameters
// and their laws, tempo sync, the LFO and its 1 Hz smoother, mono, stereo,
// ping-pong and stereo-modulation routing around the delay line, dry and wet
// levels and the echo LED. A delay is its circuit:
//
//   Circuit::Line                   the delay line (setMaxDelay, setDelay, ...)
//   setSampleRate, resetBuffer, resetCoeffs, calc
//   setFixed()                      its fixed member settings (forceCalcParams)
//   input (x...)                    before the feedback sum
//   toLine (x...)                   from the sum to the line
//   fromLine (x...)                 from the line to the feedback tap
//   output (x...)                   from the tap to the wet level
//   static traits                   a DelayCircuitTraits naming what it has
//                                   of the rest ({} for none)
//
// and, where the circuit's traits declare them (declared and not defined for
// one sample and a pair, or defined and not declared, does not compile):
//
//   feedbackTerm (term...)          a stage on Feedback x tap before the sum
//   delay (line, x..., tap..., m...) through the line, its second output in
//                                   tap (else the line's own process at the
//                                   modulation m)
//   feedback (tap...)               the tap's own filters
//   .feedsBackLineTap = true        the tap is the line's second output (a
//                                   forward read beside a reversed one), not
//                                   the signal after fromLine
//   .runsHookByHook = true          no two hooks share a state: a mono run
//                                   whose line reads lie behind all it writes
//                                   goes hook by hook, each over the run (the
//                                   same values, fewer chains per sample)
//
// each stage taking one sample (mono) or a pair (stereo), in double.
//
// Threads: the frame applies a parameter at the next block start on the audio
// thread. The LED flag is written there and read by the panel.
template <class Circuit>
class DelayCore : public FxCore, public EchoLight
{
public:
    using Parameter = DelayParameters::Index;
    using Line = typename Circuit::Line;

    static constexpr const char* dspName = Circuit::dspName;
    static constexpr const ParameterTable& parameters = DelayParameters::table;
    // Ping-pong and stereo modulation make a mono input stereo.
    static constexpr std::array<int, 2> stereoSwitches { Parameter::pingpongOn, Parameter::stereoModOn };
    // Both change the path: taken at the bottom of a dip (FxPathSwitches).
    static constexpr std::array<int, 2> pathSwitches { Parameter::pingpongOn, Parameter::stereoModOn };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .pathSwitches = pathSwitches };

    // Every delay's line holds this much.
    static constexpr float maxDelayMs = 4000.0f;

    DelayCore();

    void setSampleRate (float fs) override;
    // Constant time: the end of a fade-out runs it on the audio thread.
    void resetBuffer() override;
    void resetCoeffs() override;
    // While no block runs: everything computed from the parameters. The
    // line keeps its write position.
    void calc() override;

    bool getLedFlag() const override { return led.load (std::memory_order_relaxed); }

    // The audio thread's view, for tests on that thread.
    const Line& getDelayLine() const { return line; }
    const WavetableDelayOsc& getLfo() const { return lfo; }
    Circuit& getCircuit() { return circuit; }

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int n);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);
    // processMono for a run of up to runLength samples, hook by hook.
    void processRun (float* block, int n);

private:
    // Each hook is defined, for one sample and a pair, exactly where the
    // circuit's traits declare it.
    static constexpr DelayCircuitTraits circuitTraits = Circuit::traits;
    static_assert (circuitTraits.feedbackTerm == requires (Circuit& c, double& x) { c.feedbackTerm (x); }
                       && circuitTraits.feedbackTerm == requires (Circuit& c, double& x) { c.feedbackTerm (x, x); },
                   "feedbackTerm: declared in the circuit's traits and defined, or neither");
    static_assert (circuitTraits.feedback == requires (Circuit& c, double& x) { c.feedback (x); }
                       && circuitTraits.feedback == requires (Circuit& c, double& x) { c.feedback (x, x); },
                   "feedback: declared in the circuit's traits and defined, or neither");
    // A line whose delay wanders is a ModulatingDelaySmoothed, never a line
    // with a smoother of its own.
    static constexpr bool smoothedLine = std::is_base_of_v<ModulatingDelaySmoothed, Line>;
    static_assert (smoothedLine || ! requires (Line& l) { l.tuneSmoother(); },
                   "a line that tunes a smoother is a ModulatingDelaySmoothed");
    static_assert (circuitTraits.delay == requires (Circuit& c, Line& l, double& x, float m) { c.delay (l, x, x, m); }
                       && circuitTraits.delay
                              == requires (Circuit& c, Line& l, double& x, float m) { c.delay (l, x, x, x, x, m, m); },
                   "delay: declared in the circuit's traits and defined, or neither");

    void followTempo();
    void updateRate();
    void updateDelay();
    void computeRate();
    void computeDelay();
    void setLevels();
    void updateLed (int n);
    // The feedback taps silent, the LED at the start of a period.
    void restartTaps();

    // The longest run processRun takes (its arrays are on the stack).
    static constexpr int runLength = 64;

    WavetableDelayOsc lfo;
    OnePole lfoSmoother;
    Line line;
    Circuit circuit;
    SmoothVolume wetLevel, dryLevel;
    TempoFollower tempo;
    // Read at each host block's start, a new feedback gliding there.
    ValueGlide<double> fb;
    bool pingPong = false, stereoModulation = false;
    double tapLeft = 0.0, tapRight = 0.0;
    std::int64_t ledCounter = 0;
    std::atomic<bool> led { true };
};
