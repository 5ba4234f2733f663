#pragma once

#include "dsp/core/LinearRamp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

// A value that reaches the signal as a gain, a mix, a pan or a bias: a new
// target glides there in equal steps over 10 ms, from
// where the value stands, so a jump (automation, a scene, a macro, a preset)
// never steps the signal. Held still, the value is its target itself: a
// setting held steady runs exactly the arithmetic it would without a glide.
//
// Owned by one thread: the audio thread sets targets at a block start and
// takes values per sample; preparation jumps.
template <typename T>
class ValueGlide
{
public:
    static constexpr float seconds = 0.01f;
    static int lengthAt (double fs) { return std::max (1, (int) ((float) fs * seconds)); }

    // At rest on 0, at 48 kHz's length until a rate is set.
    ValueGlide()
    {
        ramp.length = lengthAt (48000.0);
        ramp.counter = (int16_t) ramp.length;
    }

    void setSampleRate (double fs) { ramp.setLength (lengthAt (fs)); }

    // At once, no glide: a preparation, a rebuild, a value not heard.
    void jumpTo (T value)
    {
        goal = value;
        ramp.finish (value);
        ramp.firstUpdate = false;
    }

    // A new target glides from the value reached (the first one, before any
    // jump, is taken at once); the target already held changes nothing.
    void glideTo (T value)
    {
        if (ramp.firstUpdate)
            jumpTo (value);
        else if (value != goal)
        {
            goal = value;
            ramp.start (value);
        }
    }

    bool isGliding() const { return ramp.isRunning(); }
    T target() const { return goal; }
    // Where the value stands (the target once it has arrived).
    T value() const { return ramp.current; }

    // One sample's value; the last step lands exactly on the target.
    T next() { return ramp.advance (goal); }

    // Samples of the glide left (0 once arrived).
    int remaining() const { return std::max (0, ramp.length - (int) ramp.counter); }

private:
    LinearRamp<T> ramp;
    T goal = T (0);
};

// A glide between 1 and 0 that dips a signal for a change taken at the
// bottom: asked, the value glides to 0 and the change may be taken once it
// stands there; not asked, or asked back on the way down, it glides back to
// 1 from where it stands.
template <typename T>
class ValueDip : public ValueGlide<T>
{
public:
    // Block start: whether the change asked may be taken now; not heard (the
    // signal dipped is not playing), at once.
    bool follow (bool asked, bool heard = true)
    {
        if (! asked)
        {
            this->glideTo (T (1));
            return false;
        }
        if (heard && (this->target() != T (0) || this->isGliding()))
        {
            this->glideTo (T (0));
            return false;
        }
        return true;
    }

    // Block start: a change asked is taken (take()) once the value stands
    // at the bottom, or at once when not heard, and the value comes back
    // from there.
    template <class Take>
    void takeAtBottom (bool asked, bool heard, Take&& take)
    {
        if (! follow (asked, heard))
            return;
        take();
        if (heard)
            this->glideTo (T (1));
        else
            this->jumpTo (T (1));
    }

    // The signal is scaled: on the way down or up, or at the bottom.
    bool isDipped() const { return this->isGliding() || this->target() != T (1); }
};

// A corner frequency that glides on its logarithm: a new one is reached in
// equal steps in octaves over 10 ms (ValueGlide), landing exactly on the
// frequency set. Held still, it is the frequency set itself, so a filter
// designed from it runs the design it would without a glide.
//
// Owned by one thread, as ValueGlide.
class FrequencyGlide
{
public:
    void setSampleRate (double fs) { glide.setSampleRate (fs); }

    // At once, no glide.
    void jumpTo (float hz)
    {
        goal = hz;
        glide.jumpTo (std::log2 (hz));
    }
    // From where it stands (the first, before any jump, at once).
    void glideTo (float hz)
    {
        goal = hz;
        glide.glideTo (std::log2 (hz));
    }
    // On the frequency set at once.
    void settle() { glide.jumpTo (glide.target()); }

    bool isGliding() const { return glide.isGliding(); }
    float target() const { return goal; }

    // One sample's frequency; the last step is the frequency set itself.
    float next()
    {
        const float logHz = glide.next();
        return glide.isGliding() ? std::exp2 (logHz) : goal;
    }

private:
    ValueGlide<float> glide;
    float goal = 0.0f;
};

// A processed block (right null for mono) crossfaded with its dry copy, one
// share a sample (share (i) for sample i): y = v x + (1 - v) dry.
template <class Share>
inline void crossfadeWithDryBy (Share&& share, float* left, float* right, const float* dryLeft,
                                const float* dryRight, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const float g = share (i), d = 1.0f - g;
        left[i] = g * left[i] + d * dryLeft[i];
        if (right != nullptr)
            right[i] = g * right[i] + d * dryRight[i];
    }
}

// The glide one step a sample. Held still on 1, the processed block is left
// as it is.
inline void crossfadeWithDry (ValueGlide<float>& share, float* left, float* right, const float* dryLeft,
                              const float* dryRight, int n)
{
    crossfadeWithDryBy ([&share] (int) { return share.next(); }, left, right, dryLeft, dryRight, n);
}

// The glide's values already taken, one a sample.
inline void crossfadeWithDry (const float* shares, float* left, float* right, const float* dryLeft,
                              const float* dryRight, int n)
{
    crossfadeWithDryBy ([shares] (int i) { return shares[i]; }, left, right, dryLeft, dryRight, n);
}

// Values that glide together (a module's pans): their targets set at once,
// each value one step a sample while any glides.
template <typename T, std::size_t N>
class ValueGlides
{
public:
    void setSampleRate (double fs)
    {
        for (auto& glide : glides)
            glide.setSampleRate (fs);
    }

    void glideTo (const std::array<T, N>& targets)
    {
        gliding = false;
        for (std::size_t i = 0; i < N; ++i)
        {
            glides[i].glideTo (targets[i]);
            gliding = gliding || glides[i].isGliding();
        }
    }

    void jumpTo (const std::array<T, N>& targets)
    {
        for (std::size_t i = 0; i < N; ++i)
            glides[i].jumpTo (targets[i]);
        gliding = false;
    }

    // Every value on its target at once.
    void settle()
    {
        for (auto& glide : glides)
            glide.jumpTo (glide.target());
        gliding = false;
    }

    bool isGliding() const { return gliding; }

    // One sample: every value one step while any glides.
    void next()
    {
        if (! gliding)
            return;
        gliding = false;
        for (auto& glide : glides)
        {
            glide.next();
            gliding = gliding || glide.isGliding();
        }
    }

    // Where the value stands.
    T operator[] (std::size_t i) const { return glides[i].value(); }

private:
    std::array<ValueGlide<T>, N> glides;
    bool gliding = false;
};
