#pragma once

#include "dsp/dynamics/EnvelopeFollower.h"

#include <cmath>

// The envelope's times, in ms, of the Attack and Release knobs (0..1).
namespace WahEnvelopeTimes
{
inline float attackMs (float knob) { return 300.0f * knob; }
inline float releaseMs (float knob) { return 1500.0f * knob; }
} // namespace WahEnvelopeTimes

// The control chain of an envelope-swept filter (the wahs, the Mu filter's
// engines): four one-pole parameter smoothers with a 100 Hz corner (pedal,
// range, q, level; each target raised by 1e-20), the envelope follower that
// adds the playing level to the pedal and smooths the sum at 10 Hz, and the
// pedal taper with its clamp. With two channels the envelope is linked (the
// louder input feeds one follower, one taper serves both) or each channel
// has its own.
//
// The owner's laws are a parameter: Laws gives
//
//   taper (u)      u = 1 - c (c - 1 + 1 while sweeping down) to the taper t,
//                  before the clamp to 0..1
//   level (knob)   the Level knob to the output gain
//
// Threads: targets, follower settings and switches are set at a block start
// (or while no block runs), and the per-sample steps run on the audio thread
// alone.
template <class Laws>
class WahControls
{
public:
    // One sample's smoothed values.
    struct Smoothed
    {
        float pedal, range, q, level;
    };

    // The smoothers' coefficient exp (-2 pi / (0.01 fs)) and the follower's rate.
    void setSampleRate (float fs);
    // The follower cleared; the smoothers at 1e-20, from where they glide up.
    void resetBuffer();
    void resetCoeffs() { follower.resetCoeffs(); }

    void setPedal (float target) { smoothers[pedal].target = target; }
    void setRange (float target) { smoothers[range].target = target; }
    void setQ (float target) { smoothers[q].target = target; }
    // Through the level law.
    void setLevel (float knob) { smoothers[level].target = Laws::level (knob); }
    // 5 x the knob and the times of WahEnvelopeTimes; the times take effect
    // with calc (calcAttack, calcRelease alone).
    void setEnvelopeAmount (float knob) { follower.setAmount (5.0f * knob); }
    void setEnvelopeAttack (float knob) { follower.setAttack (WahEnvelopeTimes::attackMs (knob)); }
    void setEnvelopeRelease (float knob) { follower.setRelease (WahEnvelopeTimes::releaseMs (knob)); }
    void calcAttack() { follower.calcAttack(); }
    void calcRelease() { follower.calcRelease(); }
    void calc()
    {
        follower.calcAmount();
        follower.calcAttack();
        follower.calcRelease();
    }

    void setSweepDown (bool down) { sweepDown = down; }
    // The sweep turned round while it plays: the pedal's glide and the
    // follower's smoothed control are mirrored (c becomes 1 - c), so the
    // taper stays where it stands and then moves to the pedal's side as a
    // rocked pedal does. A taper that jumped would hand the circuit's
    // histories of one resonance to the other, which rings them far louder.
    void turnSweep (bool down)
    {
        if (down == sweepDown)
            return;
        sweepDown = down;
        smoothers[pedal].state = 1.0f - smoothers[pedal].state;
        follower.mirrorControls();
    }
    void setLinked (bool link) { linked = link; }
    bool isLinked() const { return linked; }

    // Every smoother on its target, no glide.
    void settle()
    {
        for (auto& s : smoothers)
            s.state = s.target * s.gain + 1e-20f;
    }

    // Per sample: the four smoothers in order.
    Smoothed advance()
    {
        return { smoothers[pedal].advance(), smoothers[range].advance(), smoothers[q].advance(),
                 smoothers[level].advance() };
    }

    // The control c of one channel: the pedal plus the envelope of x, at 10 Hz.
    float control (double x, float smoothedPedal)
    {
        float c = smoothedPedal;
        follower.getEnvelope (x, c);
        return c;
    }

    // The taper of a control: 0 (the lowest resonance) to 1.
    float taper (float c) const
    {
        const float u = sweepDown ? (c - 1.0f) + 1.0f : -c + 1.0f;
        const float t = Laws::taper (u);
        return t > 1.0f ? 1.0f : (t < 0.0f ? 0.0f : t);
    }

    // The tapers of two channels. Linked: the follower hears the left input
    // when the right is quieter, else the right, and both share its taper.
    void tapers (double xl, double xr, float smoothedPedal, float& tl, float& tr)
    {
        if (linked)
        {
            tl = tr = taper (control (std::abs (xr) < std::abs (xl) ? xl : xr, smoothedPedal));
            return;
        }
        float cl = smoothedPedal, cr = smoothedPedal;
        follower.getEnvelope (xl, xr, cl, cr);
        tl = taper (cl);
        tr = taper (cr);
    }

    // A smoother's state as the last sample left it.
    float smoothedPedal() const { return smoothers[pedal].state; }
    float smoothedLevel() const { return smoothers[level].state; }

private:
    enum
    {
        pedal,
        range,
        q,
        level,
        numSmoothers
    };

    struct Smoother
    {
        float coefficient = 0.0f, state = 1e-20f, gain = 1.0f, target = 0.0f;

        float advance()
        {
            const float raised = target * gain + 1e-20f;
            state = (state - raised) * coefficient + raised;
            return state;
        }
    };

    Smoother smoothers[numSmoothers];
    EnvelopeFollower follower;
    bool sweepDown = false, linked = false;
};

// The wahs' laws: t = 1 - (2^(4 u) - 1) / 15, Level (5.445^p - 1) / 4.445.
struct WahLaws
{
    static float taper (float u) { return 1.0f - (std::exp2 (4.0f * u) - 1.0f) / 15.0f; }
    static float level (float knob) { return (std::pow (5.445f, knob) - 1.0f) / 4.445f; }
};

// The Mu filter's laws: t = 1 - (5.445^u - 1) / 4.445, Level 2.5 (5.445^p - 1) / 4.445.
struct MuLaws
{
    static float taper (float u) { return ((std::pow (5.445f, u) - 1.0f) / -4.445f) + 1.0f; }
    static float level (float knob) { return 2.5f * (std::pow (5.445f, knob) - 1.0f) / 4.445f; }
};

extern template class WahControls<WahLaws>;
extern template class WahControls<MuLaws>;
