#pragma once

#include "dsp/pitch/SpliceSearch.h"

#include <array>
#include <vector>

// The sizes of the Tunavox's shifter at a host rate ([x]: the nearest whole
// number, halves away from zero, in single precision).
struct ShifterSizes
{
    int line;        // m = [fs / 40]: samples in each circular line
    int span;        // d = [fs / 45]
    int upSegment;   // s = [m / 4]
    int downSegment; // t = [d / 4]
    int upFade;      // s / 10, rounded down
    int downFade;    // t
    int nearLimit;   // 92 k, or 100 k when [fs] is a multiple of 24000
    int stride;      // 3 k: the splice search's coarse step

    // k: 1 below 68100 Hz; above, [fs / 48000] on multiples of 24000 Hz, else
    // [fs / 44100].
    static ShifterSizes at (float fs);
};

// The pitch shifting of the Tunavox's two harmony voices: each voice writes
// the pre-delayed input into circular lines and reads them back at its pitch
// ratio. When a read position comes too close to the write position (ratio
// above 1: within the near limit) or falls too far behind (below 1: d - t or
// more), it jumps to where the waveform best matches what it just read and
// crossfades from the old path. A voice is read on one path for both
// channels (linked: the decisions on the mean of the channels), on a path
// per channel, or on one channel.
//
// Threads: setSampleRate allocates and runs while no block does; the rest
// belongs to the audio thread.
class SpliceShifter
{
public:
    static constexpr int voiceCount = 2;
    // A fade counter at rest.
    static constexpr int noFade = 100000;

    // One read path: its position, its running crossfade, and (test seams)
    // its splices.
    struct ReadPath
    {
        float position = 0.0f;
        int fadeCounter = noFade;
        float fadePosition = 0.0f;
        long splices = 0;
        int lastSpliceDistance = 0;
        bool lastSpliceUp = false;
    };

    SpliceShifter();

    // Sizes, lines and buffers for the rate, then reset().
    void setSampleRate (float fs);
    // Every line and buffer zeroed, writing at 0 and every read position one
    // sample behind it (m - 1), no crossfade running.
    void reset();

    // The crossfade length of a voice: the up fade when its interval is above
    // 0, the down fade otherwise (block start).
    void setUpward (int voice, bool up);

    // One sample of a voice, read before the input x is written: one channel,
    // or a pair in place (the output replaces the input).
    double processMono (int voice, double x, float ratio);
    void processLinked (int voice, double& left, double& right, float ratio);
    void processSplit (int voice, double& left, double& right, float ratio);

    // The search for a splice: the offset below `bound` whose `length`
    // candidates, taken every `stride`-th sample, differ least in absolute
    // value from the context; then, with a stride of 2 or more, every offset
    // around it summed in full against that minimum. A later offset wins a
    // tie; 0 when bound <= 0. Reads candidates[0 .. bound + length - 2] and
    // context[0 .. length - 1]; bound + length at most the line's length.
    int findSplice (const float* candidates, const float* context, int length, int bound, int stride);

    const ShifterSizes& getSizes() const { return sizes; }
    // Test seams: a voice's paths (channel 0 alone when linked or mono), and
    // the bytes its resets have zeroed.
    const ReadPath& getPath (int voice, int channel) const { return voices[voice].paths[channel]; }
    long long getClearedBytes() const { return clearedBytes; }

private:
    struct Voice
    {
        std::array<std::vector<float>, 2> lines;
        std::vector<float> mid;
        std::array<std::vector<float>, 2> fades;
        int write = 0;
        std::array<ReadPath, 2> paths;
        int fadeLength = 0;
    };

    template <int Channels>
    void read (Voice& v, ReadPath& path, const float* decisions, const std::array<int, Channels>& channels, float ratio,
               double* y);
    template <int Channels>
    int splice (Voice& v, ReadPath& path, const float* decisions, const std::array<int, Channels>& channels, int i,
                float f, int distance, bool up);
    void copyFromLine (const float* line, int start, int count, float* out) const;
    int wrap (int j) const;
    void advanceWrite (Voice& v) const;

    ShifterSizes sizes {};
    std::array<Voice, voiceCount> voices;
    std::vector<float> context, candidates;
    SpliceSearch search;
    long long clearedBytes = 0;
};
