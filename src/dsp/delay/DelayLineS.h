#pragma once

#include "dsp/filters/AllpassFilter.h"
#include "dsp/delay/DelayBuffer.h"
#include "dsp/core/DspCommon.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/core/StereoPair.h"

#include <algorithm>

// Fixed integer delays for reverb networks. Each keeps a left and a right
// buffer with one shared write index; the mono forms use the left one.
// resetBuffer zeroes the buffers (set-up); forget, the clear for the audio
// thread, takes constant time: what the line held reads as 0 from then on,
// as after a resetBuffer. Until every slot is written again (forgetting()),
// each read checks its slot; step<false> and the other <false> forms skip
// that check, for an owner that knows the line is not forgetting: the same
// values, as fast as a line that never forgets.

// A plain N-sample delay with read taps.
class DelayLineS : public ModuleBase
{
public:
    DelayLineS() { name = "DelayLineS"; }

    // Zeroed buffers of n samples (at least 1).
    void setDelay (int n) { buffer.setLength (n); }

    void resetBuffer() override
    {
        buffer.clear();
        buffer.writeIndex = 0;
    }

    void forget()
    {
        buffer.forget();
        buffer.restartWriting();
    }

    bool forgetting() const { return buffer.forgetting(); }

    // Test seam: the bytes the line's clears have zeroed.
    long long getClearedBytes() const { return buffer.getClearedSlots() * (long long) sizeof (double); }

    void process (double& x) override { step<true> (x); }

    template <bool checked>
    void step (double& x)
    {
        const int i = buffer.writeIndex;
        double& slot = buffer.left[(size_t) i];
        const double y = buffer.freshBeforeWriteIf<checked> (i) ? slot : 0.0;
        slot = x;
        x = y;
        buffer.advance();
    }

    void process (double& left, double& right) override
    {
        dsp::Pair x { left, right };
        process (x);
        dsp::split (x, left, right);
    }

    // Both channels, lane 0 left.
    void process (dsp::Pair& x) { step<true> (x); }

    template <bool checked>
    void step (dsp::Pair& x)
    {
        const auto i = (size_t) buffer.writeIndex;
        const dsp::Pair y = held<checked> (i);
        buffer.left[i] = x[0];
        buffer.right[i] = x[1];
        x = y;
        buffer.advance();
    }

    // The sample written k calls ago (after a process: k = 1 is the newest,
    // k = N and k = 0 the oldest held).
    void getSample (int k, double& out) const { out = sampleAt<true> (k); }

    void getSample (int k, double& left, double& right) const { dsp::split (getPair (k), left, right); }

    dsp::Pair getPair (int k) const { return pairAt<true> (k); }

    template <bool checked>
    double sampleAt (int k) const
    {
        const int j = tap (k);
        return buffer.freshBeforeWriteIf<checked> (j) ? buffer.left[(size_t) j] : 0.0;
    }

    template <bool checked>
    dsp::Pair pairAt (int k) const
    {
        return held<checked> ((size_t) tap (k));
    }

    // step<false> on the n mono samples of x in turn, for a line that is not
    // forgetting, with sampleAt (k) after each step in tapped[i].
    void run (double* x, int n, int k, double* tapped)
    {
        const int length = buffer.getLength();
        const int back = buffer.wrapIndex (-k);
        double* slots = buffer.left.data();
        int w = buffer.writeIndex;
        for (int i = 0; i < n; ++i)
        {
            const double y = slots[w];
            slots[w] = x[i];
            x[i] = y;
            if (++w >= length)
                w = 0;
            const int j = w + back;
            tapped[i] = slots[j >= length ? j - length : j];
        }
        buffer.advanceBy (n);
    }

    // What the mono step returns j calls from now if nothing is written
    // before (j below the length), for a line that is not forgetting.
    double ahead (int j) const { return buffer.left[(size_t) buffer.wrapIndex (buffer.writeIndex + j)]; }

private:
    int tap (int k) const { return buffer.wrapIndex (buffer.writeIndex - k); }

    template <bool checked>
    dsp::Pair held (size_t j) const
    {
        return buffer.freshBeforeWriteIf<checked> ((int) j) ? dsp::Pair { buffer.left[j], buffer.right[j] }
                                                            : dsp::Pair {};
    }

    DelayBuffer buffer;
};

namespace dsp
{
// One step of a Schroeder all-pass around a delay whose output is d: the
// sum written back into the delay (kept free of subnormals, as it
// recirculates) and the output.
template <class V>
inline V schroederAllpass (V x, V d, double g, V& written)
{
    written = denormalGuard (x - g * d);
    return g * written + d;
}
} // namespace dsp

// A Schroeder all-pass around an N-sample delay: (g + z^-N) / (1 + g z^-N).
class DelayingAllpassFilterS : public ModuleBase
{
public:
    DelayingAllpassFilterS() { name = "DelayingAllpassFilter"; }

    void setDelay (int n) { buffer.setLength (n); }
    void setFeedback (float g) { feedback = g; }

    void resetBuffer() override
    {
        buffer.clear();
        buffer.writeIndex = 0;
    }

    void forget()
    {
        buffer.forget();
        buffer.restartWriting();
    }

    bool forgetting() const { return buffer.forgetting(); }

    long long getClearedBytes() const { return buffer.getClearedSlots() * (long long) sizeof (double); }

    void process (double& x) override { step<true> (x); }

    template <bool checked>
    void step (double& x)
    {
        const int i = buffer.writeIndex;
        double& slot = buffer.left[(size_t) i];
        x = dsp::schroederAllpass (x, buffer.freshBeforeWriteIf<checked> (i) ? slot : 0.0, (double) feedback, slot);
        buffer.advance();
    }

    void process (double& left, double& right) override
    {
        dsp::Pair x { left, right };
        process (x);
        dsp::split (x, left, right);
    }

    // Both channels, lane 0 left.
    void process (dsp::Pair& x) { step<true> (x); }

    template <bool checked>
    void step (dsp::Pair& x)
    {
        const auto i = (size_t) buffer.writeIndex;
        const dsp::Pair d = buffer.freshBeforeWriteIf<checked> ((int) i) ? dsp::Pair { buffer.left[i], buffer.right[i] }
                                                                         : dsp::Pair {};
        dsp::Pair written;
        x = dsp::schroederAllpass (x, d, (double) feedback, written);
        dsp::split (written, buffer.left[i], buffer.right[i]);
        buffer.advance();
    }

    // step<false> on the n mono samples of x in turn, for a line that is not
    // forgetting: in pieces up to the buffer's end, so that no index wraps
    // inside a loop.
    void run (double* x, int n)
    {
        const double g = (double) feedback;
        while (n > 0)
        {
            const int piece = std::min (n, buffer.getLength() - buffer.writeIndex);
            double* __restrict slots = buffer.left.data() + buffer.writeIndex;
            double* __restrict io = x;
            for (int j = 0; j < piece; ++j)
                io[j] = dsp::schroederAllpass (io[j], slots[j], g, slots[j]);
            buffer.advanceBy (piece);
            x += piece;
            n -= piece;
        }
    }

private:
    DelayBuffer buffer;
    float feedback = 0.0f;
};

// The same all-pass with its delay tap moved by a modulation value 0 .. 1 per
// sample: the tap sits depth × m samples back (N samples at m = 0).
class ModDelayingAllpassFilterS : public DspBase
{
public:
    ModDelayingAllpassFilterS() { name = "ModDelayAllpassFilter"; }

    void setDelay (int n, int depth)
    {
        buffer.setLength (n);
        modDepth = depth;
    }

    void setFeedback (float g) { feedback = g; }

    void resetBuffer() override
    {
        buffer.clear();
        buffer.writeIndex = 0;
    }

    void forget()
    {
        buffer.forget();
        buffer.restartWriting();
    }

    bool forgetting() const { return buffer.forgetting(); }

    long long getClearedBytes() const { return buffer.getClearedSlots() * (long long) sizeof (double); }

    void process (double& x, float m) { step<true> (x, m); }

    template <bool checked>
    void step (double& x, float m)
    {
        x = stepOn<checked> (buffer.left, x, readPosition (m));
        buffer.advance();
    }

    void process (double& left, double& right, float mLeft, float mRight)
    {
        step<true> (left, right, mLeft, mRight);
    }

    template <bool checked>
    void step (double& left, double& right, float mLeft, float mRight)
    {
        left = stepOn<checked> (buffer.left, left, readPosition (mLeft));
        right = stepOn<checked> (buffer.right, right, readPosition (mRight));
        buffer.advance();
    }

    // Both channels with one modulation value: the read position found once.
    void process (dsp::Pair& x, float m) { step<true> (x, m); }

    template <bool checked>
    void step (dsp::Pair& x, float m)
    {
        const float p = readPosition (m);
        const int n = buffer.getLength();
        const int k = (int) p;
        const int k1 = k + 1 < n ? k + 1 : 0;
        const double f = (double) (p - (float) k);
        const dsp::Pair d = (1.0 - f) * slotPair<checked> (k) + f * slotPair<checked> (k1);
        const auto i = (size_t) buffer.writeIndex;
        dsp::Pair written;
        x = dsp::schroederAllpass (x, d, (double) feedback, written);
        dsp::split (written, buffer.left[i], buffer.right[i]);
        buffer.advance();
    }

    // step<false> on the n mono samples of x in turn, m[i] the modulation
    // of each, for a line that is not forgetting.
    void run (double* x, const float* m, int n)
    {
        const double g = (double) feedback;
        const int length = buffer.getLength();
        double* slots = buffer.left.data();
        int w = buffer.writeIndex;
        for (int i = 0; i < n; ++i)
        {
            const double d = DelayBuffer::read (buffer.left, length, positionBehind (w, m[i]));
            x[i] = dsp::schroederAllpass (x[i], d, g, slots[w]);
            if (++w >= length)
                w = 0;
        }
        buffer.advanceBy (n);
    }

private:
    float readPosition (float m) const { return positionBehind (buffer.writeIndex, m); }

    // Where the tap lies at modulation m with the write index at w.
    float positionBehind (int w, float m) const
    {
        m = m < 0.0f ? 0.0f : (m > 1.0f ? 1.0f : m);
        return buffer.wrap ((float) w - (float) modDepth * m);
    }

    template <bool checked>
    dsp::Pair slotPair (int k) const
    {
        return buffer.freshBeforeWriteIf<checked> (k) ? dsp::Pair { buffer.left[(size_t) k], buffer.right[(size_t) k] }
                                                      : dsp::Pair {};
    }

    template <bool checked>
    double stepOn (std::vector<double>& channel, double x, float p)
    {
        const double d = buffer.readFreshBeforeWrite<checked> (channel, p);
        return dsp::schroederAllpass (x, d, (double) feedback, channel[(size_t) buffer.writeIndex]);
    }

    DelayBuffer buffer;
    float feedback = 0.0f;
    int modDepth = 0;
};

// A first-order all-pass whose coefficient comes with every sample:
// (c - z^-1) / (1 - c z^-1). Each channel is its own stage, so the two
// coefficients may differ.
class ModulatingAllpassFilter
{
public:
    void resetBuffer()
    {
        leftStage.resetBuffer();
        rightStage.resetBuffer();
    }

    void process (double& x, float c) { step (leftStage, x, c); }

    void process (double& left, double& right, float cLeft, float cRight)
    {
        step (leftStage, left, cLeft);
        step (rightStage, right, cRight);
    }

private:
    static void step (AllpassFilter& stage, double& x, float c)
    {
        stage.setGainCoeff (c);
        stage.process (x);
    }

    AllpassFilter leftStage;
    AllpassFilter rightStage;
};
