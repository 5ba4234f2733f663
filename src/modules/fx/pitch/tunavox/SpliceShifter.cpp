/*
 * Shifts pitch by reading circular lines at a speed other than the writing's, jumping the read
 * position when it gets too near the write position or too far behind. Each process call reads
 * first, then writes its sample and advances the voice's write index. Inside read, the distance
 * decides whether splice picks a landing point and saves the old path's continuation;
 * interpolation and crossfade follow. The context and candidates buffers are scratch shared by
 * both voices, so splices must run one after another.
 */
#include "modules/fx/pitch/tunavox/SpliceShifter.h"

#include "dsp/core/CountedClear.h"

#include <algorithm>
#include <cmath>
#include <limits>

using dsp::clearCounted;

namespace
{
// [x]: halves away from zero, in single precision.
int nearest (float x)
{
    return (int) std::round (x);
}
} // namespace

// At 44100 Hz the line is 1103 (1102.5 rounds up), the span 980, the segments 276 and 245, the
// fades 27 and 245, the near limit 92 and the stride 3. At 96000 Hz, a multiple of 24000, k is 2,
// so the near limit is 200 and the stride 6.
ShifterSizes ShifterSizes::at (float fs)
{
    const int rate = nearest (fs);
    const bool on24000 = rate % 24000 == 0;
    const int k = fs < 68100.0f ? 1 : std::max (1, nearest (fs / (on24000 ? 48000.0f : 44100.0f)));
    ShifterSizes z {};
    z.line = std::max (8, nearest (fs / 40.0f));
    z.span = std::clamp (nearest (fs / 45.0f), 4, z.line - 1);
    z.upSegment = nearest ((float) z.line / 4.0f);
    z.downSegment = nearest ((float) z.span / 4.0f);
    z.upFade = z.upSegment / 10;
    z.downFade = z.downSegment;
    z.nearLimit = (on24000 ? 100 : 92) * k;
    z.stride = 3 * k;
    return z;
}

SpliceShifter::SpliceShifter()
{
    setSampleRate (44100.0f);
}

void SpliceShifter::setSampleRate (float fs)
{
    sizes = ShifterSizes::at (fs);
    const auto m = (size_t) sizes.line;
    const auto segment = (size_t) std::max (sizes.upSegment, sizes.downSegment);
    for (auto& v : voices)
    {
        for (auto& line : v.lines)
            line.assign (m, 0.0f);
        v.mid.assign (m, 0.0f);
        for (auto& fade : v.fades)
            fade.assign (segment, 0.0f);
        v.fadeLength = sizes.downFade;
    }
    context.assign (segment, 0.0f);
    candidates.assign (m, 0.0f);
    search.setCapacity ((int) segment, (int) m);
    reset();
}

// Splice counts and fade lengths survive. With the write at 0 and the read at m - 1 the distance
// is 1, so a ratio above 1 splices on its first sample, over silence.
void SpliceShifter::reset()
{
    long long bytes = clearCounted (context) + clearCounted (candidates);
    for (auto& v : voices)
    {
        for (auto& line : v.lines)
            bytes += clearCounted (line);
        bytes += clearCounted (v.mid);
        for (auto& fade : v.fades)
            bytes += clearCounted (fade);
        v.write = 0;
        for (auto& path : v.paths)
        {
            path.position = (float) (sizes.line - 1);
            path.fadeCounter = noFade;
            path.fadePosition = 0.0f;
        }
    }
    clearedBytes += bytes;
}

void SpliceShifter::setUpward (int voice, bool up)
{
    voices[(size_t) voice].fadeLength = up ? sizes.upFade : sizes.downFade;
}

int SpliceShifter::wrap (int j) const
{
    // The remainder of a negative number is not positive in C++: with a line of 1103, -10 stays
    // -10 and then becomes 1093.
    j %= sizes.line;
    return j < 0 ? j + sizes.line : j;
}

void SpliceShifter::copyFromLine (const float* line, int start, int count, float* out) const
{
    // start must lie inside the line. From 1000, 276 samples of a line of 1103 come as 103 up to
    // its end and 173 from its beginning.
    for (int done = 0; done < count;)
    {
        const int run = std::min (count - done, sizes.line - start);
        std::copy (line + start, line + start + run, out + done);
        done += run;
        start = 0;
    }
}

void SpliceShifter::advanceWrite (Voice& v) const
{
    if (++v.write >= sizes.line)
        v.write = 0;
}

int SpliceShifter::findSplice (const float* candidate, const float* ctx, int length, int bound, int stride)
{
    return search.find (candidate, ctx, length, bound, stride);
}

template <int Channels>
int SpliceShifter::splice (Voice& v, ReadPath& path, const float* decisions, const std::array<int, Channels>& channels,
                           int i, float f, int distance, bool up)
{
    // The context: what the path just read. The candidates: from the oldest
    // samples on (up), or from the read position towards the writing (down).
    const int segment = up ? sizes.upSegment : sizes.downSegment;
    const int count = up ? sizes.line - segment - distance : sizes.span - segment;
    copyFromLine (decisions, wrap (i - segment), segment, context.data());
    // The slot at write is not yet overwritten and holds the oldest sample, so the upward
    // candidates start there; this relies on reading before writing.
    if (count > 0)
        copyFromLine (decisions, up ? v.write : i, count, candidates.data());
    // What the old path would read next, for the crossfade.
    for (const int c : channels)
        copyFromLine (v.lines[(size_t) c].data(), i, segment, v.fades[(size_t) c].data());
    path.fadeCounter = 0;
    path.fadePosition = f;
    ++path.splices;
    path.lastSpliceDistance = distance;
    path.lastSpliceUp = up;

    // The search finds where a match of the context begins, so the landing point lies one segment
    // later, where that match ends. At 44100 Hz, up from a distance of 92, count is 735 and bound
    // 459, which leaves a new distance of 369 to 827. Down, bound is 490, so the jump is at most
    // 245 + 489 = 734 and, from a distance of 735 or more, stays behind the writing.
    const int bound = up ? count - segment : sizes.span - 2 * segment;
    const int best = findSplice (candidates.data(), context.data(), segment, bound, sizes.stride);
    return wrap (up ? i + distance + segment + best : i + segment + best);
}

template <int Channels>
void SpliceShifter::read (Voice& v, ReadPath& path, const float* decisions, const std::array<int, Channels>& channels,
                          float ratio, double* y)
{
    const int m = sizes.line;
    float r = path.position;
    // Written as a negation so that NaN enters too: fmod leaves it NaN, and the second test then
    // puts the position at 0.
    if (! (r >= 0.0f && r < (float) m))
    {
        r = std::fmod (r, (float) m);
        if (r < 0.0f)
            r += (float) m;
        if (! (r >= 0.0f && r < (float) m))
            r = 0.0f;
    }
    int i = std::min ((int) r, m - 1);
    const float f = r - (float) i;
    int distance = v.write - i;
    if (distance < 0)
        distance += m;

    // Ratio 1 never splices. Down: once the distance is d - t or more, so the
    // read position cannot pass the writing without a crossfade.
    if (ratio > 1.0f && distance <= sizes.nearLimit)
        i = splice<Channels> (v, path, decisions, channels, i, f, distance, true);
    else if (ratio < 1.0f && distance >= sizes.span - sizes.downSegment)
        i = splice<Channels> (v, path, decisions, channels, i, f, distance, false);

    const int next = i + 1 < m ? i + 1 : 0;
    const double fd = (double) f;
    for (int k = 0; k < Channels; ++k)
    {
        const auto& line = v.lines[(size_t) channels[(size_t) k]];
        y[k] = (1.0 - fd) * (double) line[(size_t) i] + fd * (double) line[(size_t) next];
    }

    if (path.fadeCounter < v.fadeLength)
    {
        const int last = (int) v.fades[0].size() - 1;
        const float q = path.fadePosition;
        const int qi = std::clamp ((int) q, 0, last);
        const int qi1 = std::min (qi + 1, last);
        const double qf = (double) (q - (float) (int) q);
        // g runs from 0, the old path alone, to exactly 1 on the last sample: with a length of 27
        // it is the counter / 26. A length of 1 would divide by zero, so it takes the new path at
        // once.
        const double g = v.fadeLength > 1 ? (double) path.fadeCounter / (double) (v.fadeLength - 1) : 1.0;
        for (int k = 0; k < Channels; ++k)
        {
            const auto& fade = v.fades[(size_t) channels[(size_t) k]];
            const double old = (1.0 - qf) * (double) fade[(size_t) qi] + qf * (double) fade[(size_t) qi1];
            y[k] = g * y[k] + (1.0 - g) * old;
        }
        path.fadePosition += ratio;
        ++path.fadeCounter;
    }
    path.position = (float) i + f + ratio;
}

double SpliceShifter::processMono (int voice, double x, float ratio)
{
    auto& v = voices[(size_t) voice];
    double y = 0.0;
    read<1> (v, v.paths[0], v.lines[0].data(), { 0 }, ratio, &y);
    v.lines[0][(size_t) v.write] = (float) x;
    advanceWrite (v);
    return y;
}

void SpliceShifter::processLinked (int voice, double& left, double& right, float ratio)
{
    auto& v = voices[(size_t) voice];
    double y[2] {};
    // Splices are decided on mid alone; it is written at the same index as the pair, so one read
    // position fits all three lines.
    read<2> (v, v.paths[0], v.mid.data(), { 0, 1 }, ratio, y);
    const auto w = (size_t) v.write;
    v.lines[0][w] = (float) left;
    v.lines[1][w] = (float) right;
    v.mid[w] = (float) (0.5 * (left + right));
    advanceWrite (v);
    left = y[0];
    right = y[1];
}

void SpliceShifter::processSplit (int voice, double& left, double& right, float ratio)
{
    auto& v = voices[(size_t) voice];
    double yl = 0.0, yr = 0.0;
    read<1> (v, v.paths[0], v.lines[0].data(), { 0 }, ratio, &yl);
    read<1> (v, v.paths[1], v.lines[1].data(), { 1 }, ratio, &yr);
    const auto w = (size_t) v.write;
    v.lines[0][w] = (float) left;
    v.lines[1][w] = (float) right;
    advanceWrite (v);
    left = yl;
    right = yr;
}
