#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/dynamics/SwellGain.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/pitch/PVPitchShifterFixLenFourVoices.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/pitch/chordiva/ChordivaParameters.h"

#include <array>
#include <vector>

// The Chordiva Harmonizer's engine on the effect frame: four pitch-shifted
// voices and a detune copy over the dry signal. The five vocoders run at
// 44.1 or 48 kHz when the host rate is a whole multiple M of one of them: the
// input is band-limited at 20 kHz, every M-th sample (times M) feeds the
// shifter, and the zero-stuffed output is smoothed by a second 20 kHz
// low-pass. A swell envelope can mute the voices (and the dry signal) at each
// attack; the dry signal can be delayed by 512 M samples to meet the voices.
//
// It always delivers two channels. An interval or detune change restarts the
// five shifters at the next block (a bounded clear); levels, pans, switches
// and the envelope act without a restart, new pans gliding there and the dry
// path's switches taken at a dip.
//
// Threads: the frame applies a parameter at the next block start on the
// audio thread, which owns everything here.
class ChordivaCore : public FxCore
{
public:
    using Parameter = ChordivaParameters::Index;

    static constexpr const char* dspName = "Chordiva";
    static constexpr const ParameterTable& parameters = ChordivaParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    // Each changes the dry path: taken at the bottom of a dip (FxPathSwitches).
    static constexpr std::array<int, 3> pathSwitches { Parameter::dryAlignOn, Parameter::envelopeDryIn,
                                                       Parameter::lowpassDryIn };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true,
                                       .alwaysTwoOutputs = true, .pathSwitches = pathSwitches };

    ChordivaCore();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    // Test seams, on the audio thread's state.
    int getRateFactor() const { return rateFactor; }
    float getShifterRate() const { return shifter.getSampleRate(); }
    int getDryDelayLength() const { return (int) dryDelay[0].size(); }
    // The dry delay and the envelope's fade argument L of the last block.
    int getDryDelay() const { return dryDelaySamples; }
    int getEnvelopeLength() const { return envelopeLength; }
    const PVPitchShifterFixLenFourVoices& getShifter() const { return shifter; }
    long getRestarts() const { return restarts; }

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int n);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    void applyAll();
    void restartShifters();
    // The pans' targets from the parameters, glided to or taken at once.
    void setPans (bool glide);
    template <int C>
    void processChordiva (float* const (&blocks)[C], int n);

    PVPitchShifterFixLenFourVoices shifter;
    int phase = 0;
    int rateFactor = 1;
    BiquadFilter decimationLowpass, interpolationLowpass;
    SmoothVolume dryGain, outputGain;
    BiquadFilterRT outputLowpass;
    SwellGain envelope;

    bool monoSource = false, lastMonoSource = true;
    std::vector<double> dryDelay[2];
    int writePosition = 0;

    // The ratios the voices were last asked for and last restarted with.
    float ratios[PVPitchShifterFixLenFourVoices::voiceCount] { 1.0f, 1.0f, 1.0f, 1.0f };
    float appliedRatios[PVPitchShifterFixLenFourVoices::voiceCount] { 1.0f, 1.0f, 1.0f, 1.0f };
    int appliedCents = 0;
    long restarts = 0;

    // Read at the block start.
    bool dryAlign = false, envelopeDry = false, envelopeLinked = true, lowpassDry = false;
    int dryDelaySamples = 0, envelopeLength = 128;
    // The pans: the dry pair, then each voice's left, then each voice's right.
    ValueGlides<float, 2 + 2 * PVPitchShifterFixLenFourVoices::voiceCount> pans;
};

using Chordiva = FxFrame<ChordivaCore>;

extern template class FxFrame<ChordivaCore>;
