#pragma once

#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/pitch/SpliceSearch.h"

#include <array>
#include <vector>

// What tells the Pitchula's two engines apart: the length of the history,
// the unity delay and the search stride per rate multiple, and whether
// pitch-down splices try seven windows (with two more anti-alias low-passes
// on the input) or one.
struct TimeVaryingDesign
{
    float historiesPerSecond; // the history holds [fs / this] samples, plus one
    int unityDelay44, unityDelay48; // h per rate multiple, by rate family
    int strideBase;                 // o per rate multiple
    bool sevenWindows;
};

// The sizes of an engine at a host rate ([x]: halves away from zero).
struct TimeVaryingSizes
{
    static constexpr int maxWindows = 7;

    int history = 0;       // N
    int segment = 0;       // c: the pitch-up match
    int fadeLimit = 0;     // m: the crossfade at ratio 1
    int bufferSegment = 0; // S: the match and fade-out buffers
    int unityDelay = 0;    // h
    int stride = 0;        // o
    int unityLength = 0;   // the unity comparison's span and its jump's copy
    int fadeCap = 0;       // R stays below this
    int windowCount = 0;
    // A pitch-down splice's candidates end this far before the writing.
    int downReserve = 0;
    std::array<int, maxWindows> lengths {}, quarters {}; // L_i, q_i
    std::array<float, maxWindows> thresholds {};

    // The distance at which window i is tried.
    int trigger (int i) const { return lengths[(size_t) i] - quarters[(size_t) i]; }

    static TimeVaryingSizes at (const TimeVaryingDesign& design, float fs);
};

// The Pitchula's pitch engines, one implementation with two designs: the
// filtered input is written into a short circular history and read back by a
// fractional head moving at the pitch ratio, which may change every sample
// (smoothed at 100 Hz, followed in steps above 0.001, locked onto unity).
// When the head comes within h of the writing (ratio above 1) or falls a
// window's trigger behind it (below 1), it jumps to where the waveform best
// matches what it just read, with a linear crossfade from the old path. At
// unity it is steered onto the delay h, so an unshifted signal passes as a
// clean, constant delay. The dry and wet levels and the output low-pass
// (on the wet signal or the whole mix) follow.
//
// Stereo is linked (one head for both channels, its decisions on their mean)
// or dual mono (a head per channel); a change of link clears the histories
// at the next stereo block.
//
// Threads: setSampleRate allocates, while no block runs; the setters and the
// rest belong to the audio thread (or run while no block does).
class TimeVaryingShifter
{
public:
    // A crossfade counter at rest.
    static constexpr int noFade = 100000;

    explicit TimeVaryingShifter (const TimeVaryingDesign& design);

    // The interval of a start or end parameter: step [49 v] (halves away from
    // zero); step 0 is -36 semitones, steps 1 .. 49 are -24 .. +24, any other
    // step 0.
    static int convertPitch01 (float value);

    // Sizes, filters and buffers for the rate, then settle().
    void setSampleRate (float fs);
    // Silent histories, the head h behind the writing, no crossfade; the
    // rate back on the target ratio.
    void resetBuffer();
    void resetCoeffs();

    // Targets; each starts its own glide or ramp at the next block.
    // start, end: parameter values; pedal 0 .. 1.
    void setPitch (float start, float end, float pedal);
    void setDryGain (float gain);
    void setWetGain (float gain);
    void setLowpassFrequency (float hz);
    void setLowpassDryIn (bool on) { lowpassDryIn = on; }
    void setLink (bool on) { link = on; }

    // Everything on its target, from silent histories (preparation, or the
    // block that switches to this engine).
    void settle();

    // In place: a mono block; a stereo block linked or dual mono by the link
    // setting (a new setting clears the histories first).
    void processFx (float* samples, int count);
    void processFx (float* left, float* right, int count);
    void processFxLinked (float* left, float* right, int count);
    void processFxDualMono (float* left, float* right, int count);

    // Test seams, on the audio thread's state.
    struct SpliceRecord
    {
        long count = 0;
        int distance = 0; // the distance that triggered the last one
        int window = -1;  // its pitch-down window, -1 up, -2 unity
        int offset = 0;   // its search result
    };
    const TimeVaryingSizes& getSizes() const { return sizes; }
    float getRatio() const { return ratio; }
    float getRate() const { return rate; }
    int getFadeLength() const;
    // The distance from a head (channel 0, or 1 in dual mono) to the writing.
    int getDistance (int channel) const;
    int getFadeCount (int channel) const { return heads[(size_t) channel].fadeCount; }
    const SpliceRecord& getSplices (int channel) const { return heads[(size_t) channel].record; }
    // Puts a head `distance` behind the writing, with its crossfade at `fadeCount`.
    void placeHead (int channel, float distance, int fadeCount);
    long long getClearedBytes() const { return clearedBytes; }
    long long getSamplesRun() const { return samplesRun; }

private:
    struct Head
    {
        float position = 0.0f;
        int fadeCount = noFade;
        float fadePosition = 0.0f;
        SpliceRecord record;
    };

    template <int C, bool Linked>
    void run (float* const (&io)[C], int count);
    // One sample of a head: head control, the read and the crossfade.
    template <int C>
    void readHead (Head& head, const float* analysis, const std::array<int, C>& channels, float p, int fadeLength,
                   double* y);
    template <int C>
    void startFade (Head& head, const std::array<int, C>& channels, int v, float x, int count);
    template <int C>
    int spliceUp (Head& head, const float* analysis, const std::array<int, C>& channels, int v, float x, int distance);
    // -1 when the window's match is rejected.
    template <int C>
    int spliceDown (Head& head, const float* analysis, const std::array<int, C>& channels, int v, float x,
                    int distance, int window, int fadeLength);

    float nextRate();
    int crossfadeLength (float p) const;
    void beginBlock();
    int wrap (int j) const;
    void copyOut (const float* history, int start, int count, float* out) const;

    const TimeVaryingDesign& design;
    TimeVaryingSizes sizes;
    float sampleRate = 44100.0f;

    std::vector<float> refSegment, candidates, historyMid;
    std::array<std::vector<float>, 2> histories, fadeOuts;
    SpliceSearch search;
    std::array<Head, 2> heads;
    int writeIndex = 0;

    float ratio = 1.0f, smoothCoeff = 0.0f, smoothedRatio = 1.0f, rate = 1.0f;
    bool link = true, linkSeen = true, lowpassDryIn = false;

    // A pair runs through each as a stereo pair; the two further anti-alias
    // low-passes belong to the seven-window design.
    BiquadFilter inputHighpass, inputLowpass;
    BiquadFilterRT inputAntiAlias1, inputAntiAlias2, antiAlias, outputLowpass;
    SmoothVolume dryGain, wetGain;
    long long clearedBytes = 0, samplesRun = 0;
};

// The first engine: a 33 ms history, one pitch-down splice.
class TimeVaryingPitchShifter : public TimeVaryingShifter
{
public:
    static const TimeVaryingDesign design;
    TimeVaryingPitchShifter() : TimeVaryingShifter (design) {}
};

// The second, the Pitchula's default: a 50 ms history, pitch-down splices
// that take the first good match among seven windows (the largest always),
// three anti-alias low-passes on the wet path.
class TimeVaryingPitchShifter2 : public TimeVaryingShifter
{
public:
    static const TimeVaryingDesign design;
    TimeVaryingPitchShifter2() : TimeVaryingShifter (design) {}
};
