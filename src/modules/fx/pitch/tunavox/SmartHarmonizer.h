#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/delay/SampleDelay.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/BiquadFilter.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/pitch/tunavox/HarmonyFinder.h"
#include "modules/fx/pitch/tunavox/SpliceShifter.h"
#include "modules/fx/pitch/tunavox/TunavoxParameters.h"

#include <array>

// The Tunavox Smart Harmony's engine on the effect frame: two harmony voices
// over a monophonic input. The input, high-passed at 10 Hz and low-passed at
// 17 kHz, feeds the harmony finder, which gives each voice its pitch ratio
// from the note played, the key, the scale and the voice's step; then a 15 ms
// pre-delay and the shifter, whose voices pass their own delays (up to
// 1000 ms), levels and pans. The wet signal passes a 17 kHz low-pass, and the
// output low-pass closes it alone or the whole mix (LowpassDryIn); the dry
// signal keeps its own level and pan and is neither filtered nor delayed.
//
// It always delivers two channels: a mono input is copied to the right and
// both are processed. With LinkOn one tracker follows the mean of the
// channels for both voices, and both channels of a voice are shifted as one;
// without it the left input's note drives voice 1 and the right one's voice 2,
// each channel shifted on its own.
//
// The key, scale, steps, pans, delays, LinkOn and the reference are read at
// each block start; a new key, a new interval of either voice or a new LinkOn
// restarts both voices without a click: the voices glide to silence, restart
// at the bottom and take their input back gliding in from silence (ValueDip),
// so no line starts on a step. Every restart is bounded: the lines and
// buffers it clears are a few thousand floats, and the delays forget. A new
// delay of a voice dips that voice alone: its output glides to silence, the
// delay is taken at the bottom and the voice glides back in (ValueDip).
//
// Threads: the frame applies a parameter at the next block start on the audio
// thread, which owns everything here.
class SmartHarmonizerCore : public FxCore
{
public:
    using Parameter = TunavoxParameters::Index;

    static constexpr const char* dspName = "SmartHarmonizer";
    static constexpr const ParameterTable& parameters = TunavoxParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    // It changes the path: taken at the bottom of a dip (FxPathSwitches).
    static constexpr std::array<int, 1> pathSwitches { Parameter::lowpassDryIn };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true,
                                       .alwaysTwoOutputs = true, .pathSwitches = pathSwitches };
    // The pre-delay's line and delay.
    static constexpr float preDelayMaxMs = 16.0f;
    static constexpr int preDelayMs = 15;
    // A voice delay reaches 1000 ms: one spare slot holds the longest.
    static constexpr float voiceDelayMaxMs = 1000.0f;

    SmartHarmonizerCore();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    // Test seams, on the audio thread's state: the finder, the shifter, the
    // delays, the ratios of the last sample, the restarts and the bytes they
    // have zeroed (the shifter's and finder's buffers, the delays' lines).
    const HarmonyFinder& getFinder() const { return finder; }
    const SpliceShifter& getShifter() const { return shifter; }
    const SampleDelay& getPreDelay() const { return preDelay; }
    const SampleDelay& getVoiceDelay (int voice) const { return voiceDelays[(size_t) voice]; }
    float getRatio (int voice) const { return ratios[voice]; }
    long getRestarts() const { return restarts; }
    long long getClearedBytes() const;

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int n);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // What a restart of the voices takes.
    struct Voicing
    {
        int key = 0;
        std::array<int, 2> intervals {};
        bool linked = true;
        bool operator== (const Voicing&) const = default;
    };

    void setGainTargets();
    // The voicing and the scale the parameters ask for.
    Voicing askedVoicing (int askedScale) const;
    int askedScale() const;
    // The voicing taken: the finder and the shifter set for it.
    void applyVoicing();
    void readBlockStartValues();
    // The voices' delays: taken at once (forceCalcParams), or each at the
    // bottom of its voice's dip.
    void followDelays (bool atOnce);
    // The wet low-pass, the output low-pass (on the wet signal or the whole
    // mix), the sum and the output level.
    template <int C>
    void mixOut (double (&dry)[C], double (&wet)[C], double (&out)[C]);

    BiquadFilter inputHighpass, inputLowpass, wetLowpass;
    BiquadFilterRT outputLowpass;
    HarmonyFinder finder;
    SmoothVolume dryGain, voice1Gain, voice2Gain, outputGain;
    SampleDelay preDelay { preDelayMaxMs };
    std::array<SampleDelay, 2> voiceDelays { SampleDelay { voiceDelayMaxMs, 1 }, SampleDelay { voiceDelayMaxMs, 1 } };
    SpliceShifter shifter;

    // Taken at a block start: the voicing at the bottom of the voices' dip.
    Voicing voicing;
    int scale = 0;
    ValueDip<float> voiceDip;
    std::array<ValueDip<float>, 2> delayDips;
    bool lowpassDryIn = false;
    // The pans: the dry pair, then each voice's (left, right).
    ValueGlides<float, 6> pans;

    float ratios[2] { 1.0f, 1.0f };
    long restarts = 0;
};

using SmartHarmonizer = FxFrame<SmartHarmonizerCore>;

extern template class FxFrame<SmartHarmonizerCore>;
