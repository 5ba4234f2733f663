/*
 * Shifts pitch by writing the filtered input into a circular history and reading it back with a
 * head that moves at the pitch ratio. TimeVaryingSizes::at turns a design and a host rate into the
 * buffer lengths; setSampleRate allocates from them and ends in settle. For each sample, run
 * filters the input, asks nextRate for the smoothed rate, lets readHead read or splice, and only
 * then writes the new sample, so a head's distance is counted to the slot about to be overwritten.
 * The splices share refSegment and candidates as scratch, while fadeOuts keeps each channel's old
 * path for its crossfade.
 */
#include "modules/fx/pitch/pitchula/TimeVaryingPitchShifter.h"

#include "dsp/core/ChannelStage.h"
#include "dsp/core/CountedClear.h"
#include "dsp/core/FlushToZero.h"

#include <algorithm>
#include <cmath>

const TimeVaryingDesign TimeVaryingPitchShifter::design { 30.0f, 50, 54, 3, false };
const TimeVaryingDesign TimeVaryingPitchShifter2::design { 20.0f, 92, 100, 5, true };

using dsp::clearCounted;
using dsp::through;

namespace
{
// [x]: halves away from zero.
int nearest (float x)
{
    return (int) std::round (x);
}
int nearest (double x)
{
    return (int) std::round (x);
}
} // namespace

// At 44100 Hz the first design gives w = 1470, history 1471, segment 294, unity delay 50 and fade
// limit 44. At 48000 Hz the second gives w = 2400, history 2401, segment 480, quarters[0] = 600
// and a trigger of 2400 - 600 = 1800 for window 0.
TimeVaryingSizes TimeVaryingSizes::at (const TimeVaryingDesign& design, float fs)
{
    TimeVaryingSizes z;
    const int w = std::max (16, nearest (fs / design.historiesPerSecond));
    z.history = w + 1;
    z.segment = nearest (0.2 * (double) w);
    // Multiples of 24000 Hz take the 48 kHz unity delay, other rates the 44.1 kHz one. Below 68100
    // Hz k is 1; 96000 Hz gives k = 2, so the first design's delay becomes 54 * 2 = 108 and its
    // stride 6.
    const bool family48 = nearest (fs) % 24000 == 0;
    const int k = fs < 68100.0f ? 1 : std::max (1, nearest (fs / (family48 ? 48000.0f : 44100.0f)));
    z.unityDelay = (family48 ? design.unityDelay48 : design.unityDelay44) * k;
    z.stride = design.strideBase * k;
    if (! design.sevenWindows)
    {
        // One window: the history itself, its match the pitch-up segment; the
        // candidates stop h before the writing.
        z.fadeLimit = nearest (0.15 * (double) z.segment);
        z.windowCount = 1;
        z.lengths[0] = w;
        z.quarters[0] = z.segment;
        z.bufferSegment = z.segment;
        z.unityLength = z.segment;
        z.fadeCap = z.segment;
        z.downReserve = z.unityDelay;
        return z;
    }
    z.fadeLimit = (int) std::floor (0.1 * (double) z.segment);
    z.windowCount = maxWindows;
    // 25 ms to 50 ms; the odd divisors in double precision.
    z.lengths = { w,
                  nearest ((double) fs / 23.34),
                  nearest ((double) fs / 26.67),
                  nearest (fs / 30.0f),
                  nearest ((double) fs / 33.34),
                  nearest ((double) fs / 36.67),
                  nearest (fs / 40.0f) };
    for (int i = 0; i < maxWindows; ++i)
    {
        z.quarters[(size_t) i] = z.lengths[(size_t) i] / 4;
        // Window 0's zero is never compared: spliceDown tests the threshold only for windows above
        // 0.
        z.thresholds[(size_t) i] = i == 0 ? 0.0f : 0.12f;
    }
    // S must hold the longest match and the longest fade-out copy: c, window 0's quarter or the
    // unity span.
    z.bufferSegment = std::max (z.segment, z.quarters[0]);
    z.unityLength = z.quarters[0];
    // The shortest window's quarter is the cap, so a crossfade stays shorter than the q samples
    // copied for it, whichever window splices.
    z.fadeCap = z.quarters[maxWindows - 1];
    z.downReserve = 0;
    return z;
}

// The design is held by reference and must outlive the engine; the two subclasses pass static
// objects. The corner frequencies are set first because setSampleRate ends in settle, which calls
// calc on the filters.
TimeVaryingShifter::TimeVaryingShifter (const TimeVaryingDesign& d) : design (d)
{
    inputHighpass.setCoeffs (BiquadFilter::highPass, 10.0f, 0.707f, 0.0f);
    inputLowpass.setCoeffs (BiquadFilter::lowPass, 17000.0f, 0.707f, 0.0f);
    for (auto* filter : { &inputAntiAlias1, &inputAntiAlias2, &antiAlias })
        filter->setCoeffs (BiquadFilter::lowPass, 17000.0f, 0.707f, 0.0f);
    outputLowpass.setCoeffs (BiquadFilter::lowPass, 20000.0f, 0.707f, 0.0f);
    wetGain.setValue (1.0f);
    setSampleRate (44100.0f);
}

// 0.5 gives 24.5, rounded to step 25 and so 0 semitones; 1.0 gives step 49, which is +24. Values
// that are not finite and steps outside 0 .. 49 fall back to 0 semitones, so the cast sees only 1
// .. 49.
int TimeVaryingShifter::convertPitch01 (float value)
{
    if (! std::isfinite (value))
        return 0;
    const float step = std::round (49.0f * value);
    if (step == 0.0f)
        return -36;
    return step >= 1.0f && step <= 49.0f ? (int) step - 25 : 0;
}

void TimeVaryingShifter::setSampleRate (float fs)
{
    // The negated test also catches NaN. A rejected rate leaves the previous sizes and buffers in
    // place.
    if (! (fs > 0.0f) || ! std::isfinite (fs))
        return;
    sampleRate = fs;
    sizes = TimeVaryingSizes::at (design, fs);
    const auto n = (size_t) sizes.history, s = (size_t) sizes.bufferSegment;
    refSegment.assign (s, 0.0f);
    candidates.assign (n, 0.0f);
    historyMid.assign (n, 0.0f);
    for (auto& history : histories)
        history.assign (n, 0.0f);
    for (auto& fade : fadeOuts)
        fade.assign (s, 0.0f);
    // No match is longer than S, and no candidate span reaches past N.
    search.setCapacity (sizes.bufferSegment, sizes.history);
    // A one-pole at 100 Hz.
    smoothCoeff = (float) std::exp (-6.283185307179586 / (0.01 * (double) fs));
    dryGain.setSampleRate (fs);
    wetGain.setSampleRate (fs);
    inputHighpass.setSampleRate (fs);
    inputLowpass.setSampleRate (fs);
    for (auto* filter : { &inputAntiAlias1, &inputAntiAlias2, &antiAlias, &outputLowpass })
        filter->setSampleRate (fs, 10.0f);
    settle();
}

void TimeVaryingShifter::resetBuffer()
{
    long long bytes = clearCounted (refSegment) + clearCounted (candidates) + clearCounted (historyMid);
    for (auto* buffer : { &histories[0], &histories[1], &fadeOuts[0], &fadeOuts[1] })
        bytes += clearCounted (*buffer);
    clearedBytes += bytes;
    for (auto* filter : { &inputHighpass, &inputLowpass } )
        filter->resetBuffer();
    for (auto* filter : { &inputAntiAlias1, &inputAntiAlias2, &antiAlias, &outputLowpass })
        filter->resetBuffer();
    writeIndex = 0;
    for (auto& head : heads)
    {
        // With the writing at 0, position N - h lies h behind it once wrapped. The splice records
        // are not cleared, so their counts run on across resets.
        head.position = (float) (sizes.history - sizes.unityDelay);
        head.fadeCount = noFade;
        head.fadePosition = 0.0f;
    }
    smoothedRatio = ratio;
    rate = ratio;
}

void TimeVaryingShifter::resetCoeffs()
{
    inputHighpass.resetCoeffs();
    inputLowpass.resetCoeffs();
    for (auto* filter : { &inputAntiAlias1, &inputAntiAlias2, &antiAlias, &outputLowpass })
        filter->resetCoeffs();
    dryGain.resetCoeffs();
    wetGain.resetCoeffs();
}

void TimeVaryingShifter::setPitch (float start, float end, float pedal)
{
    const float p = std::clamp (pedal, 0.0f, 1.0f);
    // The pedal blends semitones, not ratios, so its travel is even in pitch: from 0 to +12, half
    // pedal gives +6 and a ratio of about 1.414.
    const float semitones = (float) convertPitch01 (end) * p + (1.0f - p) * (float) convertPitch01 (start);
    ratio = std::pow (2.0f, semitones / 12.0f);
    // Shifting down lowers the cutoff with the ratio: at 44100 Hz a ratio of 0.5 gives 22050 * 1.1
    // * 0.5 = 12127.5 Hz, while at unity the 17000 Hz limit applies.
    const float cutoff = std::min (17000.0f, sampleRate * 0.5f * (1.1f * ratio));
    antiAlias.setFrequency (cutoff);
    antiAlias.calc();
    if (design.sevenWindows)
        for (auto* filter : { &inputAntiAlias1, &inputAntiAlias2 })
        {
            filter->setFrequency (cutoff);
            filter->calc();
        }
}

void TimeVaryingShifter::setDryGain (float gain)
{
    dryGain.setValue (gain);
    dryGain.calc();
}

void TimeVaryingShifter::setWetGain (float gain)
{
    wetGain.setValue (gain);
    wetGain.calc();
}

void TimeVaryingShifter::setLowpassFrequency (float hz)
{
    outputLowpass.setFrequency (hz);
    outputLowpass.calc();
}

void TimeVaryingShifter::settle()
{
    resetCoeffs();
    resetBuffer();
    // The first calc after a reset applies at once.
    dryGain.calc();
    wetGain.calc();
    inputHighpass.calc();
    inputLowpass.calc();
    for (auto* filter : { &inputAntiAlias1, &inputAntiAlias2, &antiAlias, &outputLowpass })
    {
        filter->calc();
        filter->fillCoeffs();
    }
    smoothedRatio = ratio;
    rate = ratio;
    // Marks the link as seen, so the next stereo block does not clear the histories a second time.
    linkSeen = link;
}

int TimeVaryingShifter::wrap (int j) const
{
    // The remainder keeps the sign of j, so a negative one is lifted by N: with N = 1471, -50
    // becomes 1421.
    j %= sizes.history;
    return j < 0 ? j + sizes.history : j;
}

void TimeVaryingShifter::copyOut (const float* history, int start, int count, float* out) const
{
    start = wrap (start);
    for (int done = 0; done < count;)
    {
        const int run = std::min (count - done, sizes.history - start);
        std::copy (history + start, history + start + run, out + done);
        done += run;
        start = 0;
    }
}

int TimeVaryingShifter::getFadeLength() const
{
    return crossfadeLength (rate);
}

int TimeVaryingShifter::crossfadeLength (float p) const
{
    // The old path advances p per sample, so m / p samples keep the stored span it reads near m.
    // With m = 44, ratio 2 fades over 22 samples and 0.5 over 88; ratio 0.125 would ask for 352
    // and is held at 293 when the cap is 294.
    int r = (int) std::floor ((float) sizes.fadeLimit / p);
    if (r >= sizes.fadeCap)
        r = sizes.fadeCap - 1;
    // Two samples at least: the weight divides by R - 1.
    return std::max (2, r);
}

int TimeVaryingShifter::getDistance (int channel) const
{
    const int v = std::min ((int) std::fmod (heads[(size_t) channel].position, (float) sizes.history), sizes.history - 1);
    // Between blocks the writing index may equal N, which wrap folds to 0.
    return wrap (writeIndex - v);
}

void TimeVaryingShifter::placeHead (int channel, float distance, int fadeCount)
{
    auto& head = heads[(size_t) channel];
    // std::fmod keeps the sign of its argument; adding 4 N keeps the sum from going negative for
    // distances up to 4 N.
    head.position = std::fmod ((float) writeIndex - distance + 4.0f * (float) sizes.history, (float) sizes.history);
    head.fadeCount = fadeCount;
}

// The smoothed ratio moves every sample, but the rate follows only when the two are more than
// 0.001 apart, so it can come to rest that far from the target.
float TimeVaryingShifter::nextRate()
{
    const float target = ratio + 1e-20f;
    smoothedRatio = (smoothedRatio - target) * smoothCoeff + target;
    if (rate != smoothedRatio)
    {
        if (std::abs (rate - smoothedRatio) > 0.001f)
            rate = smoothedRatio;
        if (smoothedRatio > 0.9999f && smoothedRatio < 1.0001f)
        {
            // Exactly 1 matters: readHead reaches its unity branch only when p is neither above
            // nor below 1.0f.
            rate = 1.0f;
            smoothedRatio = 1.0f;
        }
    }
    return rate;
}

template <int C>
void TimeVaryingShifter::startFade (Head& head, const std::array<int, C>& channels, int v, float x, int count)
{
    // The fraction x becomes the start within the copy, so the old path goes on from v + x without
    // a step while the head itself moves elsewhere.
    head.fadeCount = 0;
    head.fadePosition = x;
    for (const int c : channels)
        copyOut (histories[(size_t) c].data(), v, count, fadeOuts[(size_t) c].data());
}

template <int C>
int TimeVaryingShifter::spliceUp (Head& head, const float* analysis, const std::array<int, C>& channels, int v, float x,
                                  int distance)
{
    // The c samples just read, against the oldest part of the history.
    const int c = sizes.segment;
    // The reference ends just before v; the candidates run from the oldest sample, at writeIndex,
    // up to where the reference begins. With N = 1471, c = 294 and distance 50, count is 1471 - 50
    // - 294 = 1127.
    copyOut (analysis, v - c, c, refSegment.data());
    const int count = sizes.history - distance - c;
    if (count > 0)
        copyOut (analysis, writeIndex, count, candidates.data());
    startFade<C> (head, channels, v, x, c);
    const int best = search.find (candidates.data(), refSegment.data(), c, count - c, sizes.stride);
    head.record = { head.record.count + 1, distance, -1, best };
    // Lands just after the match, as v lies just after the reference. With best = 400 the head is
    // then 1471 - 294 - 400 = 777 samples behind the writing.
    return wrap (writeIndex + c + best);
}

template <int C>
int TimeVaryingShifter::spliceDown (Head& head, const float* analysis, const std::array<int, C>& channels, int v,
                                    float x, int distance, int window, int fadeLength)
{
    // A smaller window splices only on a good match, once the last
    // crossfade is done; the largest always.
    if (window > 0 && head.fadeCount < fadeLength)
        return -1;
    const int q = sizes.quarters[(size_t) window];
    copyOut (analysis, v - q, q, refSegment.data());
    // Keeps the search clear of the newest downReserve samples. The first design at distance 1176
    // has 1176 - 50 = 1126 candidates; an offset of 500 then leaves the head 1176 - 294 - 500 =
    // 382 behind.
    const int count = std::max (0, distance - sizes.downReserve);
    copyOut (analysis, v, count, candidates.data());
    const auto found = search.match (candidates.data(), refSegment.data(), q, count - q, sizes.stride);
    // The negated comparison also rejects a NaN quotient, such as 0 / 0. Only scratch buffers have
    // changed up to here, so a rejected head reads on undisturbed.
    if (window > 0 && ! (found.least / found.largest < sizes.thresholds[(size_t) window]))
        return -1;
    startFade<C> (head, channels, v, x, q);
    head.record = { head.record.count + 1, distance, window, found.offset };
    return wrap (v + q + found.offset);
}

// Places the head by its distance to the writing, reads each channel with linear interpolation,
// then blends in the old path while a crossfade runs. The analysis buffer only steers; the listed
// channels are read and faded together, which keeps a linked pair aligned.
template <int C>
void TimeVaryingShifter::readHead (Head& head, const float* analysis, const std::array<int, C>& channels, float p,
                                   int fadeLength, double* y)
{
    const int n = sizes.history;
    float u = std::fmod (head.position, (float) n);
    if (! (u >= 0.0f && u < (float) n))
        u = u < 0.0f ? u + (float) n : 0.0f;
    int v = std::min ((int) u, n - 1);
    float x = u - (float) v;
    // The slot at writeIndex still holds the oldest sample, so distance 1 is the newest one and
    // distance 0 means the head has reached the writing.
    const int distance = wrap (writeIndex - v);
    const int h = sizes.unityDelay;

    if (p > 1.0f)
    {
        if (distance <= h)
        {
            v = spliceUp<C> (head, analysis, channels, v, x, distance);
            u = (float) v + x;
        }
    }
    else if (p < 1.0f)
    {
        // Window 0 at its trigger or beyond: a pitch-up splice can leave the
        // head further behind, and the head must not pass the writing.
        int window = -1;
        // Below unity the whole-sample distance grows by 0 or 1 at a time, so it does not step
        // over a trigger and equality is enough. At 48000 Hz the second design's triggers are 900,
        // 982, 1080, 1200, 1350, 1543 and 1800: a head rejected at 900 moves on toward 982.
        for (int i = sizes.windowCount - 1; i > 0 && window < 0; --i)
            if (distance == sizes.trigger (i))
                window = i;
        if (window < 0 && distance >= sizes.trigger (0))
            window = 0;
        if (window >= 0)
            if (const int moved = spliceDown<C> (head, analysis, channels, v, x, distance, window, fadeLength); moved >= 0)
            {
                v = moved;
                u = (float) v + x;
            }
    }
    else if (distance == h)
    {
        // Onto whole samples, to within 0.001 of one.
        if (x >= 0.001f)
        {
            // The fraction shrinks by 0.001 per sample while the head keeps pace with the writing,
            // so the interpolation dies away within about 1000 samples.
            x -= 0.001f;
            u = (double) x < 0.001 ? (float) v : u - x;
        }
    }
    else if (distance < h)
    {
        // Too close: reading slightly slower lets the head fall back one sample in about 1000.
        p = 0.999f;
    }
    else
    {
        // Too far behind: compares the stretch before the head with the one before the delay h,
        // one pair per stride (294 / 3 = 98 pairs for the first design at 44100 Hz). A sum up to
        // 0.15, as in silence, allows a direct jump; otherwise p = 1.001 closes the gap gradually.
        float sum = 0.0f;
        for (int k = 0; k * sizes.stride < sizes.unityLength; ++k)
            sum += std::abs (analysis[wrap (writeIndex - h - k * sizes.stride)] - analysis[wrap (v - k * sizes.stride)]);
        if (sum <= 0.15f)
        {
            startFade<C> (head, channels, v, x, sizes.unityLength);
            v = wrap (writeIndex - h);
            u = (float) v + x;
            head.record = { head.record.count + 1, distance, -2, 0 };
        }
        else
        {
            p = 1.001f;
        }
    }

    const int next = v + 1 < n ? v + 1 : 0;
    const double xd = (double) x;
    for (int k = 0; k < C; ++k)
    {
        const auto& history = histories[(size_t) channels[(size_t) k]];
        y[k] = (1.0 - xd) * (double) history[(size_t) v] + xd * (double) history[(size_t) next];
    }
    if (head.fadeCount < fadeLength)
    {
        const int last = sizes.bufferSegment - 1;
        const float z = head.fadePosition;
        const int i = std::clamp ((int) z, 0, last);
        const int i1 = std::min (i + 1, last);
        const double f = (double) (z - (float) (int) z);
        // g runs from 0 to exactly 1 at fadeCount = fadeLength - 1, so the last faded sample is
        // already the new path alone.
        const double g = (double) head.fadeCount / (double) (fadeLength - 1);
        for (int k = 0; k < C; ++k)
        {
            const auto& fade = fadeOuts[(size_t) channels[(size_t) k]];
            const double old = (1.0 - f) * (double) fade[(size_t) i] + f * (double) fade[(size_t) i1];
            y[k] = g * y[k] + (1.0 - g) * old;
        }
        // Uses the same p as the head, including the 0.999 or 1.001 of the unity steering, so both
        // paths move at one speed.
        head.fadePosition += p;
        ++head.fadeCount;
    }
    head.position = u + p;
}

void TimeVaryingShifter::beginBlock()
{
    for (auto* filter : { &inputAntiAlias1, &inputAntiAlias2, &antiAlias, &outputLowpass })
        filter->fillCoeffs();
}

template <int C, bool Linked>
void TimeVaryingShifter::run (float* const (&io)[C], int count)
{
    beginBlock();
    samplesRun += count;
    for (int s = 0; s < count; ++s)
    {
        double dry[C], xf[C];
        // The dry copy is taken before any filter, and both paths live in local arrays, so the
        // block can be overwritten in place.
        for (int c = 0; c < C; ++c)
            dry[c] = xf[c] = (double) io[c][s];
        through (inputHighpass, xf);
        through (inputLowpass, xf);
        if (design.sevenWindows)
        {
            through (inputAntiAlias1, xf);
            through (inputAntiAlias2, xf);
        }

        const float p = nextRate();
        const int fadeLength = crossfadeLength (p);
        // The increment below can leave N here; wrapping first keeps the write inside the buffers.
        if (writeIndex >= sizes.history)
            writeIndex = 0;
        double y[C];
        if constexpr (C == 1)
            readHead<1> (heads[0], histories[0].data(), { 0 }, p, fadeLength, y);
        else if constexpr (Linked)
            readHead<2> (heads[0], historyMid.data(), { 0, 1 }, p, fadeLength, y);
        else
        {
            readHead<1> (heads[0], histories[0].data(), { 0 }, p, fadeLength, y);
            readHead<1> (heads[1], histories[1].data(), { 1 }, p, fadeLength, y + 1);
        }
        const auto w = (size_t) writeIndex;
        for (int c = 0; c < C; ++c)
            histories[(size_t) c][w] = (float) xf[c];
        if constexpr (C == 2 && Linked)
            historyMid[w] = 0.5f * (float) (xf[0] + xf[1]);
        ++writeIndex;

        through (antiAlias, y);
        through (dryGain, dry);
        through (wetGain, y);
        double out[C];
        if (lowpassDryIn)
        {
            for (int c = 0; c < C; ++c)
                out[c] = dry[c] + y[c];
            through (outputLowpass, out);
        }
        else
        {
            through (outputLowpass, y);
            for (int c = 0; c < C; ++c)
                out[c] = dry[c] + y[c];
        }
        for (int c = 0; c < C; ++c)
            io[c][s] = dsp::normalOrZero ((float) out[c]);
    }
}

void TimeVaryingShifter::processFx (float* samples, int count)
{
    float* const io[1] { samples };
    run<1, false> (io, count);
}

void TimeVaryingShifter::processFx (float* left, float* right, int count)
{
    // Linked blocks move only head 0, and dual mono blocks do not write historyMid. Going on in
    // the other mode would use a stale head or a stale mean, so a change starts from cleared
    // buffers.
    if (link != linkSeen)
    {
        linkSeen = link;
        resetBuffer();
    }
    if (link)
        processFxLinked (left, right, count);
    else
        processFxDualMono (left, right, count);
}

// Neither this nor processFxDualMono looks at the link setting; the stereo processFx does that
// before calling them.
void TimeVaryingShifter::processFxLinked (float* left, float* right, int count)
{
    float* const io[2] { left, right };
    run<2, true> (io, count);
}

void TimeVaryingShifter::processFxDualMono (float* left, float* right, int count)
{
    float* const io[2] { left, right };
    run<2, false> (io, count);
}
