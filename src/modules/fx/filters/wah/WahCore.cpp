/*
 * Turns each input sample into wah output in one chain: the smoothers advance, the follower adds
 * the envelope to the pedal, the taper sets the circuit's pot, and the level scales the result.
 * Parameter changes move the smoothers' targets and the follower's settings, while the sweep and
 * link switches are read at each block start.
 */
#include "modules/fx/filters/wah/WahCore.h"

#include <cmath>
#include <limits>

namespace
{
using namespace WahParameters;

// The level times the circuit's output in single precision. A product below
// the normal range (a tail at a Level near 0) leaves as 0, as it would with
// the audio thread's flush to zero.
inline float output (float level, double y)
{
    // A tail of 1e-30 at a level of 1e-9 gives 1e-39, below the smallest normal float of about
    // 1.2e-38, so 0 leaves.
    const float out = level * (float) y;
    return std::abs (out) < std::numeric_limits<float>::min() ? 0.0f : out;
}
} // namespace

template <class Voicing>
void WahCore<Voicing>::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    controls.setSampleRate (fs);
    circuit.setSampleRate (fs);
}

template <class Voicing>
void WahCore<Voicing>::resetBuffer()
{
    circuit.resetBuffer();
    controls.resetBuffer();
}

template <class Voicing>
void WahCore<Voicing>::resetCoeffs()
{
    controls.resetCoeffs();
}

template <class Voicing>
void WahCore<Voicing>::calc()
{
    controls.calc();
}

template <class Voicing>
void WahCore<Voicing>::take (int index)
{
    const float value = getParameter (index);
    switch (index)
    {
        case pedalPos: controls.setPedal (value); break;
        case range: controls.setRange (rangeOf (value)); break;
        // At a knob of 0.5 the exponential law gives (4 - 1) / 15 = 0.2, which the AX and VG
        // voicings turn into 16000 ohms.
        case q: controls.setQ (Voicing::exponentialQ ? exponentialQOf (value) : value); break;
        case level: controls.setLevel (value); break;
        case envAmount: controls.setEnvelopeAmount (value); break;
        case envAttack: controls.setEnvelopeAttack (value); break;
        case envRelease: controls.setEnvelopeRelease (value); break;
        default: break;
    }
}

template <class Voicing>
void WahCore<Voicing>::apply (int index)
{
    take (index);
    if (index == envAttack)
        controls.calcAttack();
    else if (index == envRelease)
        controls.calcRelease();
}

template <class Voicing>
void WahCore<Voicing>::forceCalc()
{
    for (int index = 0; index < count; ++index)
        take (index);
    // The sweep is set without mirroring, since settle puts the pedal straight on its target;
    // settle must come after the loop that sets those targets.
    controls.setSweepDown (isOn (sweepDownOn));
    controls.setLinked (isOn (linkOn));
    controls.settle();
    calc();
}

template <class Voicing>
void WahCore<Voicing>::beginBlock (int)
{
    // Returns at once while the switch is unchanged; on a change a pedal state of 0.3 becomes 0.7,
    // which gives the same taper in the new direction.
    controls.turnSweep (isOn (sweepDownOn));
    controls.setLinked (isOn (linkOn));
}

template <class Voicing>
void WahCore<Voicing>::processMono (float* block, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const auto s = controls.advance();
        const float t = controls.taper (controls.control ((double) block[i], s.pedal));
        block[i] = output (s.level, circuit.processOne (t, s.q, s.range, block[i]));
    }
}

template <class Voicing>
void WahCore<Voicing>::processStereo (float* left, float* right, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const auto s = controls.advance();
        float tl = 0.0f, tr = 0.0f;
        controls.tapers ((double) left[i], (double) right[i], s.pedal, tl, tr);
        double yl = 0.0, yr = 0.0;
        // Linked tapers are equal, so one set of coefficients serves both channels; otherwise each
        // channel's taper needs its own set.
        if (controls.isLinked())
            circuit.processLinked (tl, s.q, s.range, left[i], right[i], yl, yr);
        else
            circuit.processUnlinked (tl, tr, s.q, s.range, left[i], right[i], yl, yr);
        left[i] = output (s.level, yl);
        right[i] = output (s.level, yr);
    }
}

template class WahCore<CBWahVoicing>;
template class WahCore<AXWahVoicing>;
template class WahCore<VGWahVoicing>;
