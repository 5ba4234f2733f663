#pragma once

#include "dsp/core/ModuleBase.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/pitch/PVPitchShifter2.h"
#include "dsp/pitch/PVPitchShifterFixLen.h"

#include <memory>

// Four phase-vocoder voices over one input, each with a smoothed input gain
// and, in two-channel use, its own pan gains, plus a detune shifter that
// moves a chosen sum (the dry signal, voices 1 + 2, voices 3 + 4) by a few
// cents. pvocProcess returns the wet sum only; the owner does the dry path.
//
// Threads: the owner writes the public fields and the voices' ratios at a
// block start on the audio thread; calcPitch and calcDetune take them over.
class PVPitchShifterFixLenFourVoices : public ModuleBase
{
public:
    static constexpr int voiceCount = 4;

    PVPitchShifterFixLenFourVoices();
    // The voices point at this object's shared analyses.
    PVPitchShifterFixLenFourVoices (const PVPitchShifterFixLenFourVoices&) = delete;
    PVPitchShifterFixLenFourVoices& operator= (const PVPitchShifterFixLenFourVoices&) = delete;

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // The voices' ratios, the detune ratio and the filters.
    void calc() override;
    // Each voice takes its ratio and restarts its frame (its buffers kept).
    void calcPitch();
    // detuneRatio = 2^(detuneCent / 1200), used from the detune shifter's next frame.
    void calcDetune();
    // Each voice's right channel continues from its left channel's state.
    void copyPVPitchShifterBufferLtoR();

    // The owner calls pvocProcess.
    void process (double&) override {}
    void process (double&, double&) override {}

    void pvocProcess (double& io, double dry);
    // Pan gains come right first: r1..r4 then l1..l4. With monoSource the
    // voices run on the left input alone.
    void pvocProcess (double& left, double& right, double dryLeft, double dryRight, bool monoSource, float r1,
                      float r2, float r3, float r4, float l1, float l2, float l3, float l4);

    PVPitchShifterFixLen& voice (int k) { return voices[k]; }
    const PVPitchShifterFixLen& voice (int k) const { return voices[k]; }
    const PVPitchShifter2& detuneShifter() const { return *detune; }
    // The bytes the last resetBuffer zeroed.
    long long getClearedBytes() const;
    // The smoothed gains of the last call: voice 0..3, the detune level as 4.
    double getSmoothedGain (int k) const { return k < voiceCount ? gains[k].value : detuneGain.value; }

    float voiceGain[voiceCount] { 0.5f, 0.5f, 0.5f, 0.5f };
    float detuneRatio = 1.0f;
    bool detuneDryIn = false;
    bool detuneP1P2In = false;
    bool detuneP3P4In = false;
    int detuneCent = 0;
    float detuneLevel = 0.0f;

private:
    // A one-pole glide toward its target.
    struct Smoother
    {
        double coefficient = 0.0;
        double value = 0.0;
        double advance (double target) { return value = target + (value - target) * coefficient; }
    };


    // The voices read one input: where their frames coincide, one analysis
    // a channel serves them all.
    PhaseVocoder::Analysis sharedAnalyses[2] { PhaseVocoder::Analysis { PVPitchShifterFixLen::frameCapacity },
                                               PhaseVocoder::Analysis { PVPitchShifterFixLen::frameCapacity } };
    PVPitchShifterFixLen voices[voiceCount];
    std::unique_ptr<PVPitchShifter2> detune;
    BiquadFilter inputLowpass, inputHighpass, dryLowpass;
    Smoother gains[voiceCount], detuneGain;
};
