#pragma once

#include "dsp/filters/BiquadFilter.h"
#include "dsp/pitch/PitchDetect.h"

#include <array>
#include <optional>
#include <vector>

// The musical half of the Tunavox: it finds which of the twelve notes the
// monophonic input plays and turns the key, the scale and each voice's
// nominal interval into the two pitch ratios of the harmony voices, so that
// each harmony note falls on the scale (HarmonyScales).
//
// The input passes two 2200 Hz low-passes (the decimation's anti-alias
// filter) and a 20 Hz high-pass; every D-th sample goes to the analysis
// windows, which hold about 35 ms at the tracker rate (5512.5 Hz for rates
// that are multiples of 22050 Hz, else near 6000 Hz). Every 4 kept samples a
// YIN tracker analyses the latest window; an estimate of 10 to 2500 Hz sets
// the ratio at once, and the ratio holds until the next one (silence keeps the
// last interval). After a reset the voices take their nominal intervals until
// the first estimate.
//
// Threads: setSampleRate allocates and runs while no block does; everything
// else belongs to the audio thread.
class HarmonyFinder
{
public:
    static constexpr int hop = 4;
    static constexpr float threshold = 0.35f;
    static constexpr float lowestPitch = 10.0f, highestPitch = 2500.0f;

    HarmonyFinder();

    // The chain's coefficients, the decimation factor D (at least 1), the
    // window length N, both windows and both trackers, anew; the analysis
    // restarts with empty windows. The ratios are kept.
    void setSampleRate (float fs);

    // The owner's reset: the chain's histories and both windows cleared, the
    // next sample kept at once, and the next call returns the nominal ratios.
    void reset();

    // The nominal intervals of the two voices, in semitones (block start).
    void setIntervals (int first, int second);
    // The frequency of the note A, limited to 400..480 Hz (block start).
    void setReference (float hz);

    // One sample of one channel: one tracker decides both voices.
    void getAlteredPitch (double x, int key, int scale, float& ratio1, float& ratio2);
    // A pair: the left tracker decides voice 1, the right one voice 2.
    void getAlteredPitch (double left, double right, int key, int scale, float& ratio1, float& ratio2);

    // The note 0..11 (0 C ... 9 A ... 11 B) of a frequency, with the current
    // reference: 12 log2 (f / reference) to the nearest whole number, halves
    // away from zero, plus 9.
    int noteOf (float hz) const;

    // Test seams: the sizes setSampleRate chose and the analyses run since.
    int getDecimation() const { return decimation; }
    float getTrackerRate() const { return trackerRate; }
    int getAnalysisLength() const { return length; }
    long getAnalyses() const { return analyses; }
    // The bytes of window the resets have zeroed.
    long long getClearedBytes() const { return clearedBytes; }

private:
    static float nominalRatio (int interval);
    void takeNominalRatiosAfterReset();
    float correctedRatio (int interval, int key, int scale, int note) const;
    void analyse (std::vector<float>& window, std::optional<PitchDetect>& tracker, int key, int scale, int voices);
    void startWindows();

    std::array<BiquadFilter, 3> chain;
    std::optional<PitchDetect> trackers[2];
    std::vector<float> windows[2];

    float sampleRate = 44100.0f;
    float trackerRate = 5512.5f;
    int decimation = 8;
    int counter = 7;
    int length = 194;
    int writePosition = 190;

    float reference = 440.0f;
    float referenceReciprocal = 1.0f / 440.0f;
    int intervals[2] {};
    float ratios[2] { 1.0f, 1.0f };
    bool recompute = true;
    long analyses = 0;
    long long clearedBytes = 0;
};
