/*
 * Sizes the buffers and handles the set-up, resets and segment changes of the millisecond delay
 * lines, whose per-sample work is inline in the header. Lengths in ms become slots through span
 * and the sample rate, so a change of rate, longest delay or widest sweep resizes the buffer. The
 * reversing line runs the base step first, then restarts its segments, since its read head must
 * start at the write index's slot 0.
 */
#include "dsp/delay/ModulatingDelayLine.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>

ModulatingDelayBase::ModulatingDelayBase (float maxDelayMs, float spanMargin, float periods)
    : maxDelay (maxDelayMs), span (0.0f), periodsReached (periods), margin (spanMargin)
{
    span = periodsReached * maxDelay + maxSweep + 10.0f;
}

void ModulatingDelayBase::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    delay.length = dsp::bandLength (rate) * 16;
    sweep.length = dsp::bandLength (rate);
    resizeBuffer();
}

void ModulatingDelayBase::setMaxDelay (float ms)
{
    maxDelay = ms;
    // For the reversing line's defaults this is 2 × 500 + 100 + 10 = 1110 ms, about 53280 slots at
    // 48 kHz. A delay target already set is not limited again.
    span = periodsReached * ms + maxSweep + margin;
    resizeBuffer();
}

void ModulatingDelayBase::setMaxSweep (float ms)
{
    maxSweep = ms;
    setMaxDelay (maxDelay);
}

void ModulatingDelayBase::resizeBuffer()
{
    buffer.setLength ((double) sampleRate * (double) span * 0.001);
}

void ModulatingDelayBase::resetBuffer()
{
    buffer.writeIndex = 0;
    buffer.forget();
}

void ModulatingDelayBase::resetCoeffs()
{
    buffer.restartWriting();
}

void ModulatingDelayBase::calc()
{
    buffer.restartWriting();
    calcDelay();
    calcSweepWidth();
}

void ModulatingDelayBase::forceCalcParams()
{
    delay.finish();
    sweep.finish();
    buffer.writeIndex = 0;
    buffer.clear();
}

int ModulatingReverseDelayLine::segmentOf (float ms) const
{
    // A segment's last read lies 2 N + 1 slots back plus the widest sweep,
    // and one slot further would be newer audio.
    const float samples = ms * 0.001f * getSampleRate();
    const int sweepSlots = (int) std::ceil (maxSweep * 0.001f * getSampleRate());
    // Halved because the head steps back one slot per sample while writing moves on one.
    const int longest = std::max (0, (buffer.getLength() - 3 - sweepSlots) / 2);
    return samples >= 1.0f ? (int) std::min (samples, (float) longest) : 0;
}

void ModulatingReverseDelayLine::setSegment (float ms)
{
    segmentLength = segmentOf (ms);
    // A length of 0 gives an inverse of 1; the counter then stays at 0, where the window is 0, so
    // the reversed output is silent.
    inverseSegmentLength = std::min (1.0f, 1.0f / ((float) segmentLength + 1e-20f));
}

void ModulatingReverseDelayLine::restartSegments (float ms)
{
    readHead = segmentCounter = 0;
    setSegment (ms);
    endChunkFade();
}

void ModulatingReverseDelayLine::setSampleRate (float rate)
{
    ModulatingDelayBase::setSampleRate (rate);
    chunkFade.setSampleRate ((double) rate);
}

void ModulatingReverseDelayLine::calcDelay()
{
    ModulatingDelayBase::calcDelay();
    // Compared in whole samples, so a smaller change of delay needs no fade.
    if (segmentOf (delay.target) == segmentLength)
        return;
    chunkFading = true;
    // endSample takes up the new length once this glide ends, from the target held by then.
    chunkFade.glideTo (0.0f);
}

void ModulatingReverseDelayLine::resetBuffer()
{
    ModulatingDelayBase::resetBuffer();
    restartSegments (delay.target);
}

void ModulatingReverseDelayLine::resetCoeffs()
{
    ModulatingDelayBase::resetCoeffs();
    readHead = segmentLength = segmentCounter = 0;
    endChunkFade();
}

void ModulatingReverseDelayLine::calc()
{
    ModulatingDelayBase::calc();
    restartSegments (delay.target);
}

void ModulatingReverseDelayLine::forceCalcParams()
{
    ModulatingDelayBase::forceCalcParams();
    restartSegments (delay.target);
}

ModulatingDelaySmoothed::ModulatingDelaySmoothed() : ModulatingDelayBase (2000.0f, 100.0f)
{
    // Virtual calls made from here reach this class's overrides, not those of a derived line.
    reset();
}

void ModulatingDelaySmoothed::setSampleRate (float rate)
{
    ModulatingDelayBase::setSampleRate (rate);
    smoother.setSampleRate (rate);
}

void ModulatingDelaySmoothed::resetBuffer()
{
    ModulatingDelayBase::resetBuffer();
    smoother.resetBuffer();
}

void ModulatingDelaySmoothed::resetCoeffs()
{
    ModulatingDelayBase::resetCoeffs();
    smoother.resetCoeffs();
}

void ModulatingDelaySmoothed::tuneSmoother()
{
    smoother.setFrequency (1.0f);
    smoother.calc();
}

