#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/delay/DelayBuffer.h"
#include "dsp/filters/OnePole.h"
#include "dsp/core/DspBase.h"

#include <algorithm>
#include <cmath>

// The common part of the millisecond delay lines: a delay and a sweep width
// that ramp linearly to their targets, a stereo buffer long enough for the
// longest delay plus the sweep plus a margin, and reads by linear
// interpolation behind the sample just written.
class ModulatingDelayBase : public DspBase
{
public:
    // Sets the ramp lengths by rate band and resizes the buffers (zeroed).
    void setSampleRate (float rate) override;
    // Writing restarts at slot 0 over silence. Constant time (the audio thread
    // resets lines of megabytes): the old contents read as zeros until overwritten.
    void resetBuffer() override;
    void resetCoeffs() override;
    // Restarts writing at slot 0 (contents kept) and both ramps.
    void calc() override;

    // Resizes the buffers (zeroed) for delays up to ms.
    void setMaxDelay (float ms);
    // Resizes the buffers (zeroed) for sweep widths up to ms (100 unless set):
    // a line that sweeps a few ms need not hold a tenth of a second.
    void setMaxSweep (float ms);
    void setDelay (float ms) { delay.target = std::fmin (maxDelay, ms); }
    void setSweepWidth (float ms) { sweep.target = std::fmin (maxSweep, ms); }
    void calcDelay() { delay.start(); }
    void calcSweepWidth() { sweep.start(); }
    // Jumps to the targets and clears the buffers.
    void forceCalcParams();
    // Jumps to the targets, the contents kept (with resetBuffer: a line
    // restarted in constant time on the audio thread).
    void jumpToTargets()
    {
        delay.finish();
        sweep.finish();
    }

    // Where a read with modulation m lies now, in ms behind the newest sample.
    float readDelayMs (float m) const { return readDelay (m); }
    // Test seam: the largest magnitude a read can meet, over every slot of
    // both channels as reads see them.
    double largestHeld() const
    {
        double largest = 0.0;
        for (int k = 0; k < buffer.getLength(); ++k)
            largest = std::max ({ largest, std::abs (buffer.readFreshSlot (buffer.left, k)),
                                  std::abs (buffer.readFreshSlot (buffer.right, k)) });
        return largest;
    }

protected:
    // spanMargin: the headroom setMaxDelay adds for jitter or wow (ms);
    // periods: how many delays back a read reaches.
    ModulatingDelayBase (float maxDelayMs, float spanMargin, float periods = 1.0f);

    // A read ms behind the slot at `from`; what came before a reset reads as silence.
    double readBehind (const std::vector<double>& channel, float from, float ms) const
    {
        return buffer.readFresh (channel, buffer.wrap (from - ms * 0.001f * sampleRate));
    }

    // Writes x at the write index and reads ms behind it (0 ms: x itself).
    double writeAndRead (std::vector<double>& channel, double x, float ms)
    {
        channel[(size_t) buffer.writeIndex] = x;
        return readBehind (channel, (float) buffer.writeIndex, ms);
    }

    // Read ms behind the newest sample: delay + sweep × m.
    float readDelay (float m) const { return sweep.value() * m + delay.value(); }

    float maxDelay;
    float span;
    float maxSweep = 100.0f;
    const float periodsReached;
    DelayRamp delay;
    DelayRamp sweep;
    const float margin;
    DelayBuffer buffer;

private:
    void resizeBuffer();
};

// A modulated delay: the read sits current delay + sweep × m ms behind the
// input (m normally -1 .. 1).
class ModulatingDelayLine : public ModulatingDelayBase
{
public:
    ModulatingDelayLine() : ModulatingDelayBase (2000.0f, 10.0f) {}

    float getDelay() const { return delay.target; }

    void process (double& io, double& out, float m)
    {
        delay.advance();
        sweep.advance();
        io = out = writeAndRead (buffer.left, io, readDelay (m));
        buffer.advance();
    }

    void process (double& left, double& right, double& outLeft, double& outRight, float mLeft, float mRight)
    {
        delay.advance();
        sweep.advance();
        left = outLeft = writeAndRead (buffer.left, left, readDelay (mLeft));
        right = outRight = writeAndRead (buffer.right, right, readDelay (mRight));
        buffer.advance();
    }

    // A mono run of n samples in three passes (readAhead for each sample in
    // order, writeAhead for each, endRun), the same as n calls of process,
    // where no read of the run can reach a slot the run writes: the line is
    // not forgetting and every read lies more than n + 1 samples back for
    // any modulation in -1 .. 1.
    bool takesRun (int n) const
    {
        const double shortest = std::min (delay.current, (double) delay.target)
                                - std::max (sweep.current, (double) sweep.target);
        return ! buffer.forgetting() && shortest * 0.001 * (double) sampleRate > (double) (n + 4);
    }

    // The output of sample i of the run at modulation m (the ramps stepped).
    double readAhead (int i, float m)
    {
        delay.advance();
        sweep.advance();
        return readBehind (buffer.left, (float) slotAhead (i), readDelay (m));
    }

    // The input of sample i of the run.
    void writeAhead (int i, double x) { buffer.left[(size_t) slotAhead (i)] = x; }

    void endRun (int n) { buffer.advanceBy (n); }

private:
    int slotAhead (int i) const
    {
        const int j = buffer.writeIndex + i;
        return j >= buffer.getLength() ? j - buffer.getLength() : j;
    }
};

// Plays each period of the delay backwards under a parabolic window (the
// in/out argument), with the plain delayed signal as a second output. The
// reversed read reaches two delays back, so the buffer holds twice the
// longest delay (plus the sweep and a margin). A segment keeps the length it
// started with: a new delay fades the segment playing out (ValueGlide) and
// starts one of the new length at the bottom, whose window rises from 0; the
// plain output glides to the new delay.
class ModulatingReverseDelayLine : public ModulatingDelayBase
{
public:
    ModulatingReverseDelayLine() : ModulatingDelayBase (500.0f, 10.0f, 2.0f) { chunkFade.jumpTo (1.0f); }

    float getDelay() const { return delay.target; }
    // Samples in the segment playing.
    int getSegmentLength() const { return segmentLength; }

    void setSampleRate (float rate) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;
    void forceCalcParams();
    // Starts the glide to the delay set; a new segment length fades the
    // segment playing out first.
    void calcDelay();

    void process (double& io, double& out, float m)
    {
        beginSample();
        buffer.left[(size_t) buffer.writeIndex] = io;
        io = (double) windowGain * readBehind (buffer.left, (float) readHead, sweep.value() * m);
        out = readBehind (buffer.left, (float) buffer.writeIndex, delay.value());
        endSample();
    }

    void process (double& left, double& right, double& outLeft, double& outRight, float mLeft, float mRight)
    {
        beginSample();
        const auto i = (size_t) buffer.writeIndex;
        buffer.left[i] = left;
        left = (double) windowGain * readBehind (buffer.left, (float) readHead, sweep.value() * mLeft);
        buffer.right[i] = right;
        right = (double) windowGain * readBehind (buffer.right, (float) readHead, sweep.value() * mRight);
        outLeft = readBehind (buffer.left, (float) i, delay.value());
        outRight = readBehind (buffer.right, (float) i, delay.value());
        endSample();
    }

private:
    // Segment length for a delay of ms: no longer than the buffer can replay.
    int segmentOf (float ms) const;
    // Segment length and its inverse for a delay of ms.
    void setSegment (float ms);
    // Head and count back to the start, a segment for a delay of ms, no fade.
    void restartSegments (float ms);

    void beginSample()
    {
        delay.advance();
        sweep.advance();
        // 0 at the ends of a segment, 1 in its middle.
        const float centred = (float) segmentCounter * inverseSegmentLength - 0.5f;
        windowGain = std::max (0.0f, 1.0f - 4.0f * centred * centred);
        if (chunkFading)
            windowGain *= chunkFade.next();
    }

    // The head walks back one slot per sample through a segment, then jumps to
    // the newest sample; a segment faded out ends there, the next one taking
    // the delay asked.
    void endSample()
    {
        const bool fadedOut = chunkFading && ! chunkFade.isGliding();
        if (! fadedOut && segmentCounter < segmentLength)
        {
            ++segmentCounter;
            readHead = readHead <= 0 ? readHead - 1 + buffer.getLength() : readHead - 1;
        }
        else
        {
            readHead = buffer.writeIndex;
            segmentCounter = 0;
            if (fadedOut)
            {
                setSegment (delay.target);
                endChunkFade();
            }
        }
        buffer.advance();
    }

    void endChunkFade()
    {
        chunkFading = false;
        chunkFade.jumpTo (1.0f);
    }

    int segmentLength = 0;
    int segmentCounter = 0;
    int readHead = 0;
    float windowGain = 0.0f;
    float inverseSegmentLength = 1.0f;
    // The segment playing fades out before one of a new length starts.
    ValueGlide<float> chunkFade;
    bool chunkFading = false;
};

// The base of the lines whose delay wanders slowly (jitter, wow): a one-pole
// smoother for the offset that follows the line's rate and resets. The
// constructor leaves the line reset.
class ModulatingDelaySmoothed : public ModulatingDelayBase
{
public:
    void setSampleRate (float rate) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // The offset smoother at 1 Hz for the line's rate: done by calc, which
    // also restarts writing; an owner that keeps the line playing calls this.
    void tuneSmoother();

protected:
    ModulatingDelaySmoothed();

    OnePole smoother;
};

