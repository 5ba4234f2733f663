#pragma once

#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "modules/frame/ModuleBypassFrame.h"
#include "modules/fx/delay/DelayParameters.h"
#include "modules/fx/frame/FxBlockStart.h"
#include "modules/fx/frame/FxStereoSwitch.h"
#include "modules/fx/frame/TempoSync.h"

#include <atomic>
#include <cstdint>

// The echo LED a delay's panel polls: set for the first half of each delay
// period while the module is on.
class EchoLight
{
public:
    virtual ~EchoLight() = default;
    virtual bool getLedFlag() const = 0;
};

// The frame of the delays: the thirteen parameters and their laws, tempo
// sync, the LFO and its 1 Hz smoother, mono, stereo, ping-pong and
// stereo-modulation routing around the delay line, dry and wet levels, the
// echo LED and the bypass fade. A delay is its circuit:
//
//   Circuit::Line                   the delay line (setMaxDelay, setDelay, ...)
//   setSampleRate, resetBuffer, resetCoeffs, calc
//   setFixed()                      its fixed member settings (forceCalcParams)
//   input (x...)                    before the feedback sum
//   toLine (x...)                   from the sum to the line
//   delay (line, x..., m...)        through the line
//   fromLine (x...)                 from the line to the feedback tap
//   feedback (tap...)               the tap's own filters
//   output (x...)                   from the tap to the wet level
//
// each stage taking one sample (mono) or a pair (stereo), in double.
//
// Threads: setParameter stores (any thread); calcParameter only marks, and
// the frame applies the parameter at the next block start on the audio
// thread. The LED flag is written there and read by the panel.
template <class Circuit>
class DelayFrame : public ModuleModel, public EchoLight
{
public:
    using Parameter = DelayParameters::Index;
    using Line = typename Circuit::Line;

    // Every delay's line holds this much.
    static constexpr float maxDelayMs = 4000.0f;

    DelayFrame();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // While no block runs: everything computed from the parameters. The
    // line keeps its write position.
    void calc() override;
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    void setParameter (int index, float value) override;
    void calcParameter (int index) override;
    float getDefaultParameter (int index) override { return DelayParameters::table.defaultValue (index); }
    const char* getParameterName (int index) override { return DelayParameters::table.name (index); }
    void changeBufferSize (int n, bool reallocate) override;
    void forceCalcParams() override;
    void processBlock (float* left, float* right, int n) override;
    int getOutputsUsed() const override;

    bool getLedFlag() const override { return led.load (std::memory_order_relaxed); }

    // Message thread: a channel announcement asked for on another thread.
    void serviceRequests() { stereo.serviceRequests(); }

    // The audio thread's view, for tests on that thread.
    const Line& getDelayLine() const { return line; }
    const WavetableDelayOsc& getLfo() const { return lfo; }
    Circuit& getCircuit() { return circuit; }

private:
    bool isOn (int index) const { return FxParameters::isOn (getParameter (index)); }
    bool wantsStereo() const { return isOn (Parameter::pingpongOn) || isOn (Parameter::stereoModOn); }
    void apply (int index);
    void followTempo();
    void updateRate();
    void updateDelay();
    void computeRate();
    void computeDelay();
    void setLevels();
    void updateLed (int n);
    void processMono (float* block, int n, double fb);
    void processStereo (float* left, float* right, int n, double fb, bool pingPong, bool stereoModulation);

    WavetableDelayOsc lfo;
    OnePole lfoSmoother;
    Line line;
    Circuit circuit;
    SmoothVolume wetLevel, dryLevel;
    ModuleBypassFrame bypass;
    FxBlockStart blockStart;
    TempoFollower tempo;
    // The on switch as last applied.
    bool onApplied = true;
    double tapLeft = 0.0, tapRight = 0.0;
    std::int64_t ledCounter = 0;
    std::atomic<bool> led { true };
    FxStereoSwitch stereo { *this };
};
