#include "dsp/spring/ChirpLowDSOld.h"

#include "dsp/core/DspCommon.h"
#include "dsp/core/WideVectors.h"

#include <algorithm>
#include <cmath>

namespace
{
dsp::wideVectors::Choice wideChoice;

using Core = FixedFilterCore<10>;

void filterPortable (const Core::Lane* lanes, int count, int n)
{
    Core::processLanes (lanes, count, n);
}

[[gnu::target ("avx")]] void filterWide (const Core::Lane* lanes, int count, int n)
{
    Core::processLanes (lanes, count, n);
}

// The pairs' loop in each step is element by element, so wider vectors give
// the same values.
[[gnu::always_inline]] inline void disperseRuns (double (*nodes)[2], int pairs, double a, int latest, double* v, int n)
{
    if (n < 1)
        return;
    double first[ChirpLowDSOld::maxPairs], second[ChirpLowDSOld::maxPairs];
    for (int i = 0; i < pairs; ++i)
    {
        first[i] = nodes[2 * i][latest];
        second[i] = nodes[2 * i + 1][latest];
    }
    // Row t & 1 holds what the pairs hand on at step t; pair i reads its
    // input from the row of the step before.
    double rows[2][ChirpLowDSOld::maxPairs + 1];
    for (int t = 0; t < n + pairs - 1; ++t)
    {
        double* __restrict now = rows[t & 1];
        double* __restrict before = rows[(t + 1) & 1];
        if (t < n)
            before[0] = v[t];
        const int top = std::min (t, pairs - 1), bottom = std::max (0, t - n + 1);
        for (int i = bottom; i <= top; ++i)
        {
            const double f = first[i], s = second[i];
            const double w1 = dsp::denormalGuard (before[i] - a * f);
            const double w2 = dsp::denormalGuard (a * (w1 - s) + f);
            now[i + 1] = a * w2 + s;
            first[i] = w1;
            second[i] = w2;
        }
        if (t >= pairs - 1)
            v[t - pairs + 1] = now[pairs];
    }
    // After n runs the newest values sit in the other slot when n is odd.
    const int newest = latest ^ (n & 1);
    for (int i = 0; i < pairs; ++i)
    {
        nodes[2 * i][newest] = first[i];
        nodes[2 * i + 1][newest] = second[i];
    }
}

void dispersePortable (double (*nodes)[2], int pairs, double a, int latest, double* v, int n)
{
    disperseRuns (nodes, pairs, a, latest, v, n);
}

[[gnu::target ("avx")]] void disperseWide (double (*nodes)[2], int pairs, double a, int latest, double* v, int n)
{
    disperseRuns (nodes, pairs, a, latest, v, n);
}
} // namespace

ChirpLowDSOld::ChirpLowDSOld()
{
    for (auto& b : buffers)
        b.assign (bufferSize, 0.0);
    highPass.setFreq (40.0f);
    highPass.calc();
    updateSegments();
}

void ChirpLowDSOld::setSampleRate (float fs)
{
    ModuleBase::setSampleRate (fs);
    k = 2 << dsp::rateBand ((double) fs);
    phaseMask = k - 1;
    reduceFilter.setSampleRate (fs);
    restoreFilter.setSampleRate (fs);
    highPass.setSampleRate (fs);
    highPass.setFreq (40.0f);
    highPass.calc();
}

void ChirpLowDSOld::setTD (float seconds)
{
    td = seconds;
    updateSegments();
}

void ChirpLowDSOld::setM (float count)
{
    if (! (count >= 1.0f))
        pairs = 1;
    else
        pairs = count >= (float) maxPairs ? maxPairs : (int) count;
    updateSegments();
}

void ChirpLowDSOld::setFreq (float fc)
{
    kf = 0.5f * sampleRate / fc;
    updateSegments();
}

void ChirpLowDSOld::setA (float coefficient)
{
    a = (double) coefficient;
    updateSegments();
}

void ChirpLowDSOld::setNripple (float spacing)
{
    nRipple = spacing;
    updateSegments();
}

void ChirpLowDSOld::setRandom (int depthInSamples)
{
    depth = std::clamp (depthInSamples, 0, maxDepth);
}

void ChirpLowDSOld::reserveDelay (float seconds)
{
    const double wanted = std::isfinite (seconds) ? std::clamp ((double) seconds * (double) sampleRate, 0.0, 1e7) : 0.0;
    const int reach = (int) wanted + 2 * maxDepth + 2;
    int size = bufferSize;
    while (size <= reach)
        size *= 2;
    ringSize = size;
    ringMask = size - 1;
    for (auto& b : buffers)
        b.assign ((size_t) size, 0.0);
    updateSegments();
}

void ChirpLowDSOld::updateSegments()
{
    // The cascade's low-frequency group delay, in full-rate samples, is taken
    // off the line so the echo arrives at TD.
    const double groupDelay = (1.0 - a) / (1.0 + a) * 2.0 * pairs * k;
    const int g = std::isfinite (groupDelay) ? (int) std::clamp (groupDelay, -1e6, 1e6) : 0;

    // Room for the wandering read (twice the depth) and the interpolation.
    const float longest = (float) (ringSize - 2 - 2 * depth);
    const float wanted = td * sampleRate - (float) g;
    total = wanted > 0.0f ? (int) std::nearbyint (std::min (wanted, longest)) : 0;

    segment1 = total / 5;
    const float ripple = 2.0f * kf * nRipple;
    segment2 = ripple > 0.0f ? (int) std::min (ripple, (float) total) : 0;
    segment3 = total - segment1 - segment2;

    for (auto& b : buffers)
        std::fill (b.begin(), b.end(), 0.0);
}

void ChirpLowDSOld::resetBuffer()
{
    for (auto& ch : channels)
        ch = {};
    current = 0;
    phase = 0;
    // The write restarts at 0 and assigns before any read of its place: only
    // the span behind it that a read or a tap can reach must be cleared.
    const int reach = std::min (ringSize, total + 2 * maxDepth + 2);
    for (auto& b : buffers)
        std::fill (b.end() - reach, b.end(), 0.0);
    writePosition = 0;
    reduceFilter.resetBuffer();
    restoreFilter.resetBuffer();
    highPass.resetBuffer();
}

void ChirpLowDSOld::disperse (Chain* chains, int count)
{
    int most = 0;
    for (int j = 0; j < count; ++j)
        most = std::max (most, chains[j].pairs);
    // Section by section across the chains: each chain is serial, the
    // chains are independent, so the processor overlaps them.
    for (int i = 0; i < most; ++i)
        for (int j = 0; j < count; ++j)
        {
            Chain& c = chains[j];
            if (i >= c.pairs)
                continue;
            double* first = c.nodes[2 * i];
            double* second = c.nodes[2 * i + 1];
            const double a = c.a;
            const double w1 = dsp::denormalGuard (c.v - a * first[c.prev]);
            first[c.cur] = w1;
            const double w2 = dsp::denormalGuard (a * (w1 - second[c.prev]) + first[c.prev]);
            second[c.cur] = w2;
            c.v = a * w2 + second[c.prev];
        }
}

double ChirpLowDSOld::readDelay (const double* buffer, Channel& ch, int position)
{
    // Noise about uniform in -1 .. +1, smoothed; this object's own generator.
    const auto r = (float) random();
    const float t = r * 4.656612873077392578125e-10f * 10923.0f;
    const double u = (double) ((3.0f * t * 2.0f - 32766.0f) * 3.0518509e-5f);
    ch.smoothedNoise = smoothing * ch.smoothedNoise + (1.0 - smoothing) * u;
    const double su = std::clamp (ch.smoothedNoise, -1.0, 1.0);

    const float d = (float) (total + depth) + (float) depth * (float) su;
    const int m = (int) std::floor (d);
    const double fraction = (double) (d - (float) m);
    const double x0 = buffer[(position - m) & ringMask];
    const double x1 = buffer[(position - m - 1) & ringMask];
    return x0 + (x1 - x0) * fraction;
}

void ChirpLowDSOld::process (double& sample)
{
    const Lane lane { this, &sample, 1 };
    processTogether (&lane, 1);
}

void ChirpLowDSOld::process (double& left, double& right)
{
    double samples[2] = { left, right };
    const Lane lane { this, samples, 2 };
    processTogether (&lane, 1);
    left = samples[0];
    right = samples[1];
}

void ChirpLowDSOld::processTogether (const Lane* lanes, int count)
{
    Chain chains[2 * maxLanes];
    int chainCount = 0;
    bool runs[maxLanes];
    count = std::min (count, maxLanes);
    for (int i = 0; i < count; ++i)
    {
        const Lane& lane = lanes[i];
        const double feedback[2] = { lane.stage->channels[0].feedback, lane.stage->channels[1].feedback };
        runs[i] = lane.stage->enter (lane.samples, lane.channelCount, feedback);
        if (runs[i])
            for (int c = 0; c < lane.channelCount; ++c)
                chains[chainCount++] = lane.stage->chainOf (c, lane.samples[c]);
    }
    disperse (chains, chainCount);
    chainCount = 0;
    for (int i = 0; i < count; ++i)
    {
        const Lane& lane = lanes[i];
        double y[2] = { 0.0, 0.0 };
        if (runs[i])
            for (int c = 0; c < lane.channelCount; ++c)
                y[c] = chains[chainCount++].v;
        lane.stage->leave (lane.samples, lane.channelCount, y, runs[i]);
    }
}

ChirpLowDSOld::Chain ChirpLowDSOld::chainOf (int channel, double v)
{
    return { channels[channel].nodes, a, pairs, current, current ^ 1, v };
}

bool ChirpLowDSOld::enter (double* samples, int channelCount, const double* feedback)
{
    for (int c = 0; c < channelCount; ++c)
        samples[c] = (double) k * (samples[c] - glf * feedback[c]);

    if (channelCount == 2)
    {
        highPass.process (samples[0], samples[1]);
        reduceFilter.process (samples[0], samples[1]);
    }
    else
    {
        highPass.process (samples[0]);
        reduceFilter.process (samples[0]);
    }

    // Only one input in K reaches the cascade; the others become zeros, which
    // the restoring filter fills in.
    phase &= phaseMask;
    return phase++ == 0;
}

void ChirpLowDSOld::leave (double* samples, int channelCount, double* y, bool ran)
{
    if (ran)
        current ^= 1;

    if (channelCount == 2)
        restoreFilter.process (y[0], y[1]);
    else
        restoreFilter.process (y[0]);

    for (int c = 0; c < channelCount; ++c)
        ChirpDelayLine::writeWithTaps (buffers[c].data(), writePosition, y[c], segment1, segment2, segment3, gEcho,
                                       gRipple, ringMask);
    for (int c = 0; c < channelCount; ++c)
        channels[c].feedback = readDelay (buffers[c].data(), channels[c], writePosition);
    writePosition = (writePosition + 1) & ringMask;

    for (int c = 0; c < channelCount; ++c)
        samples[c] = y[c];
}

int ChirpLowDSOld::chunkLimit() const
{
    // Distances behind the write, on the ring: the echo tap's read, the
    // ripple tap's read and the echo's write, the ripple's write and the
    // shortest wandering read (which never comes nearer than total).
    const int echo = segment3 & ringMask, ripple = (segment3 + segment1) & ringMask, whole = total & ringMask;
    return std::min ({ echo, ripple, whole });
}

void ChirpLowDSOld::processBlockTogether (const BlockLane* lanes, int count, int n)
{
    count = std::min (count, maxLanes);
    int limit = maxChunk;
    for (int l = 0; l < count; ++l)
        limit = std::min (limit, lanes[l].stage->chunkLimit());
    if (limit >= 1)
    {
        for (int start = 0; start < n; start += limit)
            runChunk (lanes, count, start, std::min (limit, n - start));
        return;
    }
    // A line that reads its own newest samples: one sample at a time.
    for (int i = 0; i < n; ++i)
    {
        double samples[maxLanes][2];
        Lane one[maxLanes];
        for (int l = 0; l < count; ++l)
        {
            for (int c = 0; c < lanes[l].channelCount; ++c)
                samples[l][c] = lanes[l].samples[c][i];
            one[l] = { lanes[l].stage, samples[l], lanes[l].channelCount };
        }
        processTogether (one, count);
        for (int l = 0; l < count; ++l)
            for (int c = 0; c < lanes[l].channelCount; ++c)
                lanes[l].samples[c][i] = samples[l][c];
    }
}

void ChirpLowDSOld::runChunk (const BlockLane* lanes, int count, int start, int n)
{
    // The line's taps and reads for the whole chunk first: within a chunk
    // they never reach the samples the chunk writes, so only the writes of
    // the chunk's own outputs wait for the cascade.
    for (int j = 0; j < n; ++j)
        for (int l = 0; l < count; ++l)
        {
            ChirpLowDSOld& s = *lanes[l].stage;
            const int p = (s.writePosition + j) & s.ringMask;
            for (int c = 0; c < lanes[l].channelCount; ++c)
                ChirpDelayLine::feedTaps (s.buffers[c].data(), p, s.segment1, s.segment2, s.segment3, s.gEcho,
                                          s.gRipple, s.ringMask);
            for (int c = 0; c < lanes[l].channelCount; ++c)
                s.chunkFeedback[c][j] = s.readDelay (s.buffers[c].data(), s.channels[c], p);
        }

    // The input through the high-pass, then the reducing filters of all
    // lanes together, then every K-th sample into the cascade.
    for (int j = 0; j < n; ++j)
        for (int l = 0; l < count; ++l)
        {
            ChirpLowDSOld& s = *lanes[l].stage;
            double* const* x = lanes[l].samples;
            for (int c = 0; c < lanes[l].channelCount; ++c)
            {
                const double feedback = j == 0 ? s.channels[c].feedback : s.chunkFeedback[c][j - 1];
                x[c][start + j] = (double) s.k * (x[c][start + j] - s.glf * feedback);
            }
            if (lanes[l].channelCount == 2)
                s.highPass.process (x[0][start + j], x[1][start + j]);
            else
                s.highPass.process (x[0][start + j]);
        }
    filterLanes (lanes, count, start, n, &ChirpLowDSOld::reduceFilter);

    int runs[maxLanes] = {};
    for (int l = 0; l < count; ++l)
    {
        ChirpLowDSOld& s = *lanes[l].stage;
        for (int j = 0; j < n; ++j)
        {
            s.phase &= s.phaseMask;
            const bool ran = s.phase++ == 0;
            s.chunkRan[j] = ran;
            if (ran)
            {
                for (int c = 0; c < lanes[l].channelCount; ++c)
                    s.chunkRuns[c][runs[l]] = lanes[l].samples[c][start + j];
                ++runs[l];
            }
        }
    }

    for (int l = 0; l < count; ++l)
    {
        ChirpLowDSOld& s = *lanes[l].stage;
        for (int c = 0; c < lanes[l].channelCount; ++c)
            disperseBlock (s.channels[c].nodes, s.pairs, s.a, s.current ^ 1, s.chunkRuns[c], runs[l]);
        s.current ^= runs[l] & 1;

        // The results at their samples, zeros between, restored to the full rate.
        int r = 0;
        for (int j = 0; j < n; ++j)
        {
            const bool ran = s.chunkRan[j];
            for (int c = 0; c < lanes[l].channelCount; ++c)
                lanes[l].samples[c][start + j] = ran ? s.chunkRuns[c][r] : 0.0;
            r += ran ? 1 : 0;
        }
    }
    filterLanes (lanes, count, start, n, &ChirpLowDSOld::restoreFilter);

    for (int l = 0; l < count; ++l)
    {
        ChirpLowDSOld& s = *lanes[l].stage;
        for (int c = 0; c < lanes[l].channelCount; ++c)
            for (int j = 0; j < n; ++j)
                s.buffers[c][(size_t) ((s.writePosition + j) & s.ringMask)] = lanes[l].samples[c][start + j];
    }

    for (int l = 0; l < count; ++l)
    {
        ChirpLowDSOld& s = *lanes[l].stage;
        s.writePosition = (s.writePosition + n) & s.ringMask;
        for (int c = 0; c < lanes[l].channelCount; ++c)
            s.channels[c].feedback = s.chunkFeedback[c][n - 1];
    }
}

void ChirpLowDSOld::allowWideVectors (bool allowed)
{
    wideChoice.allow (allowed);
}

void ChirpLowDSOld::filterLanes (const BlockLane* lanes, int count, int start, int n,
                                 ChirpDownSampleFilterOld ChirpLowDSOld::*filter)
{
    Core::Lane list[2 * maxLanes];
    int listed = 0;
    for (int l = 0; l < count; ++l)
        for (int c = 0; c < lanes[l].channelCount; ++c)
            list[listed++] = { &(lanes[l].stage->*filter).getCore(), c, lanes[l].samples[c] + start };
    // Lanes run together only with the same coefficients (stages at one rate).
    bool same = true;
    for (int i = 1; i < listed; ++i)
        same = same && list[i].core->sameCoefficients (*list[0].core);
    const auto run = wideChoice.wide() ? filterWide : filterPortable;
    if (! same)
    {
        for (int i = 0; i < listed; ++i)
            run (list + i, 1, n);
        return;
    }
    for (int i = 0; i < listed; i += 4)
        run (list + i, std::min (4, listed - i), n);
}

void ChirpLowDSOld::disperseBlock (double (*nodes)[2], int pairs, double a, int latest, double* v, int n)
{
    (wideChoice.wide() ? disperseWide : dispersePortable) (nodes, pairs, a, latest, v, n);
}
