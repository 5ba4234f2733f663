#pragma once

#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/OpampLimiter.h"
#include "modules/frame/FixedAnalogStage.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The fixed networks of the Jet flanger, in ascending powers of s.
namespace JetDesigns
{
// Treble shelf before the line: a zero at 438 Hz, +7.7 dB at 1 kHz, +18 dB
// at 5 kHz. Its second pole lies near 3 MHz, beyond the knob law's leak pole.
inline constexpr FixedAnalog<2> preEmphasis { { 1.0, 3.3051e-05, 1.6829999999999998e-12 }, { 1.0, 0.000363, 0.0 } };
// Inverting low-pass at 100000 rad/s (15.9 kHz), gain -2/3.
inline constexpr FixedAnalog<1> antiAliasing { { 150000.0, 1.5 }, { -100000.0, 0.0 } };
// Inverting band-pass behind the line: about -0.99 in the middle, -3 dB at
// 53 Hz and 12.4 kHz.
inline constexpr FixedAnalog<5> reconstruction { { -20001.0, -60.763737935000016, -0.0023368324529875503,
                                                   -4.5567050520519e-08, -4.533448987311551e-13,
                                                   -3.7824604907759994e-18 },
                                                 { 0.0, 60.0, 0.0, 0.0, 0.0, 0.0 } };
// Inverting: -0.656 from about 7 Hz to 450 Hz, falling to about -24 dB.
inline constexpr FixedAnalog<2> deEmphasis { { 150000.0, 3354.4500000000003, 1.1979 },
                                             { 0.0, -2200.0, -0.07260000000000001 } };
} // namespace JetDesigns

using JetPreEmphasis = FixedAnalogStage<SZBase2s, JetDesigns::preEmphasis, FixedLaw::asDesigned>;
using JetAntiAliasing = FixedAnalogStage<SZBase1s, JetDesigns::antiAliasing>;
using JetReconstruction = FixedAnalogStage<SZBase5s, JetDesigns::reconstruction>;
using JetDeEmphasis = FixedAnalogStage<SZBase2s, JetDesigns::deEmphasis>;

// The regeneration high-pass: a 50 kOhm audio-taper pot and 0.1 uF, gain
// g = 1 - audioTaper (1 - Feedback), g x 0.005 s / (1 + 0.005 s) (31.8 Hz).
// Only the first set after a coefficient reset fades in; a Feedback change
// switches at the next sample on the history reached (it sits in the loop).
class JetRegenFilter : public SZBase1
{
public:
    JetRegenFilter();

    // The Feedback value, 0..1 (0 after construction); calc() makes it heard.
    void setRegen (float feedback) { regen = feedback; }
    void calc() override;

    // The pass-band gain of a Feedback value.
    static float gainOf (float feedback);

private:
    float regen = 0.0f;
};

// The diode stage: the op-amp limiter, then the curve of the two-node diode
// network (vin through 100 kOhm to B, 27 kOhm to A, an anti-parallel pair
// 2e-12 sinh (vA / 25 mV) to ground; the output is vB) read by cubic
// Lagrange interpolation. The curve is solved once for the process (8193
// Newton solves from -4.5 to 4.5 V, each from the one before) and every
// stage reads that table.
class JetDiode
{
public:
    static constexpr int entries = 8193;
    static constexpr double lowest = -4.5;
    static constexpr double step = 9.0 / 8192.0;
    // Entries per volt when read: 910.22 as the circuit's table is read, not
    // 8192 / 9.
    static constexpr double perVolt = 910.22;

    JetDiode();

    // The value the table is read at: the limited sample; one that is not
    // finite reads at 0 (the limiter passes NaN).
    static double lookedUp (double x) { return std::isfinite (x) ? OpampLimiter::limit (x) : 0.0; }
    // Where a looked-up value lies in the table, in entries.
    static double positionOf (double v) { return (v + 4.5) * perVolt; }

    double curve (double x) const
    {
        const double u = positionOf (lookedUp (x));
        // The limiter keeps u within 91 .. 8101.
        const int i = std::clamp ((int) u, 1, entries - 3);
        const double t = u - (double) i + 1.0;
        const float* e = table.data() + (i - 1);
        return -(t - 1.0) * (t - 2.0) * (t - 3.0) / 6.0 * (double) e[0] + t * (t - 2.0) * (t - 3.0) / 2.0 * (double) e[1]
               - t * (t - 1.0) * (t - 3.0) / 2.0 * (double) e[2] + t * (t - 1.0) * (t - 2.0) / 6.0 * (double) e[3];
    }

    void process (double& x) const { x = curve (x); }
    void process (double& left, double& right) const
    {
        left = curve (left);
        right = curve (right);
    }

    // The process's one table, vB at vin = lowest + i x step.
    const std::vector<float>& tableData() const { return table; }

    // The table as solved; run once, by the first stage constructed.
    static std::vector<float> tabulate();

private:
    const std::vector<float>& table;
};
