#pragma once

#include <cmath>
#include <vector>

// The memory of a stereo delay line: two channels of one length and one write
// index. Never empty (a fresh buffer is one silent slot, so a line used before
// its set-up reads silence), and every index and read position is kept inside
// it whatever the owner asks for.
class DelayBuffer
{
public:
    // 21.8 s at 192 kHz: far above any line the program builds.
    static constexpr int maxLength = 1 << 22;

    DelayBuffer() { setLength (1.0); }

    // Both channels zeroed at `samples` slots (limited to 1 .. maxLength; a
    // NaN counts as 1). Storage is only replaced when it must grow, and the
    // old block is freed before the new one is taken. The write index stays
    // where it was unless that is past the new end.
    void setLength (double samples);
    // Zeroes both channels; the index is left alone.
    void clear();
    // Test seam: the slots clear() has zeroed, both channels counted.
    long long getClearedSlots() const { return clearedSlots; }
    // The same at once, for the audio thread: every slot older than the
    // writes that follow reads as silence (readFresh).
    void forget() { fresh = 0; }
    // Writing restarts at slot 0, the contents kept (a history being
    // forgotten is dropped whole, since its slots no longer follow the index).
    void restartWriting()
    {
        writeIndex = 0;
        if (fresh < length)
            fresh = 0;
    }

    void advance()
    {
        if (++writeIndex >= length)
            writeIndex = 0;
        if (fresh < length)
            ++fresh;
    }

    // k advances at once (k >= 0).
    void advanceBy (int k)
    {
        writeIndex = (int) (((long long) writeIndex + k) % length);
        if (fresh < length)
            fresh = fresh + k < length ? fresh + k : length;
    }

    int getLength() const { return length; }

    // The usual wrap of a read position (N added once below 0, then fmod),
    // then a last resort for positions further back than the buffer or NaN.
    // fmod leaves a position inside the buffer as it is: it runs only for
    // one beyond the end.
    float wrap (float p) const
    {
        const float n = (float) length;
        if (p < 0.0f)
            p += n;
        if (! (p < n))
            p = std::fmod (p, n);
        if (! (p >= 0.0f && p < n))
            p = wrapFar (p);
        return p;
    }

    // Linear read at 0 <= p < N; the slot after the last is slot 0.
    static double read (const std::vector<double>& buffer, int n, float p)
    {
        const int k = (int) p;
        const int k1 = k + 1 < n ? k + 1 : 0;
        const double f = (double) (p - (float) k);
        return (1.0 - f) * buffer[(size_t) k] + f * buffer[(size_t) k1];
    }

    // read, where a slot written before the last forget() gives 0: the slot
    // at the write index is the newest, and `fresh` slots behind it follow it.
    double readFresh (const std::vector<double>& buffer, float p) const
    {
        if (fresh >= length)
            return read (buffer, length, p);
        const int k = (int) p;
        const int k1 = k + 1 < length ? k + 1 : 0;
        const double f = (double) (p - (float) k);
        return (1.0 - f) * freshAt (buffer, k) + f * freshAt (buffer, k1);
    }

    // Slot k (0 .. N - 1) as readFresh sees it: 0 when written before the
    // last forget().
    double readFreshSlot (const std::vector<double>& buffer, int k) const
    {
        return fresh >= length ? buffer[(size_t) k] : freshAt (buffer, k);
    }

    // For a line that reads a slot before writing it (the slot at the write
    // index is then the oldest held, not the newest): whether slot k was
    // written since the last forget().
    bool freshBeforeWrite (int k) const
    {
        if (fresh >= length)
            return true;
        const int age = writeIndex > k ? writeIndex - k : writeIndex - k + length;
        return age <= fresh;
    }

    // freshBeforeWrite where `checked`; every slot counts as written where
    // not (for a line that is not forgetting: the same answers, no test).
    template <bool checked>
    bool freshBeforeWriteIf (int k) const
    {
        if constexpr (checked)
            return freshBeforeWrite (k);
        else
            return true;
    }

    // Whether some slot still reads as forgotten (then reads must check).
    bool forgetting() const { return fresh < length; }

    // readFresh for such a line.
    template <bool checked = true>
    double readFreshBeforeWrite (const std::vector<double>& buffer, float p) const
    {
        if (! checked || fresh >= length)
            return read (buffer, length, p);
        const int k = (int) p;
        const int k1 = k + 1 < length ? k + 1 : 0;
        const double f = (double) (p - (float) k);
        return (1.0 - f) * (freshBeforeWrite (k) ? buffer[(size_t) k] : 0.0)
               + f * (freshBeforeWrite (k1) ? buffer[(size_t) k1] : 0.0);
    }

    double readLeft (float p) const { return read (left, length, p); }
    double readRight (float p) const { return read (right, length, p); }

    // Slot index j taken into 0 .. N - 1.
    int wrapIndex (int j) const
    {
        j %= length;
        return j < 0 ? j + length : j;
    }

    std::vector<double> left, right;
    int writeIndex = 0;

private:
    float wrapFar (float p) const;

    double freshAt (const std::vector<double>& buffer, int k) const
    {
        const int age = writeIndex >= k ? writeIndex - k : writeIndex - k + length;
        return age <= fresh ? buffer[(size_t) k] : 0.0;
    }

    int length = 0;
    // Slots written since forget() behind the write index; length or more: all.
    int fresh = 0;
    long long clearedSlots = 0;
};

// A delay (or sweep width) that moves linearly to its target over a set
// number of samples and ends exactly on it. The running value is kept in
// double: float steps drift by hundreds of samples over the longest ramps,
// which the final snap to the target would turn into a jump.
struct DelayRamp
{
    float target = 0.0f;
    double current = 0.0;
    double step = 0.0;
    int count = 0;
    int length = 1;

    // From the current value; a length of 0 leaves the ramp idle.
    void start()
    {
        count = 0;
        step = length > 0 ? ((double) target - current) / (double) length : 0.0;
    }

    void finish()
    {
        current = (double) target;
        step = 0.0;
        count = length;
    }

    // One sample; true while the ramp ran.
    bool advance()
    {
        if (count >= length)
            return false;
        current += step;
        if (++count == length)
            current = (double) target;
        return true;
    }

    float value() const { return (float) current; }
};

