#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/tables/QBLUT.h"
#include "modules/amps/AmpCurveStages.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/StageLaws.h"
#include "modules/frame/SubSampleBlock.h"

#include <algorithm>
#include <cmath>

// The stages the Brisane channel amplifiers are built of, per sub-sample in
// double precision at the channel's oversampled rate.

namespace BrisaneKnob
{
// A knob position for the knob products: 0..1; a non-finite value keeps the
// previous one.
inline float take (float value, float previous)
{
    return std::isfinite (value) ? std::clamp (value, 0.0f, 1.0f) : previous;
}
} // namespace BrisaneKnob

// ---- three-knob tone stack --------------------------------------------------

// Treble, bass and middle capacitors, treble, bass and middle pots and the
// slope resistor of the passive treble-bass-middle network.
struct ThreeKnobParts
{
    double c1, c2, c3, r1, r2, r3, r4;
};

namespace ThreeKnobToneStacks
{
// The closed form with t = high, m = mid, l = low^3; the pot products are
// formed in single precision. den and num: 4 each, ascending powers of s.
void analog (const ThreeKnobParts& parts, float low, float mid, float high, double* den, double* num);
} // namespace ThreeKnobToneStacks

template <class Base, const ThreeKnobParts& parts>
class ThreeKnobToneStack : public Base
{
public:
    ThreeKnobToneStack() { this->reset(); }

    void setLow (float v) { low = BrisaneKnob::take (v, low); }
    void setMid (float v) { mid = BrisaneKnob::take (v, mid); }
    void setHigh (float v) { high = BrisaneKnob::take (v, high); }

    void calc() override
    {
        this->preCalc();
        double den[4], num[4];
        ThreeKnobToneStacks::analog (parts, low, mid, high, den, num);
        StageLaws::setAnalog (*this, den, num, 3);
    }

private:
    float low = 0.5f, mid = 0.5f, high = 0.5f;
};

namespace BrisaneParts
{
inline constexpr ThreeKnobParts ampICleanLead { 56e-12, 22e-9, 22e-9, 1e6, 250e3, 20e3, 150e3 };
inline constexpr ThreeKnobParts ampILeadBoost { 56e-12, 22e-9, 22e-9, 1e6, 1e6, 20e3, 150e3 };
inline constexpr ThreeKnobParts ampIIIClean { 470e-12, 22e-9, 22e-9, 250e3, 1e6, 25e3, 100e3 };
inline constexpr ThreeKnobParts ampIIILead { 560e-12, 22e-9, 22e-9, 250e3, 250e3, 25e3, 150e3 };
inline constexpr ThreeKnobParts ampIIILeadBoost { 470e-12, 22e-9, 22e-9, 250e3, 1e6, 25e3, 150e3 };
} // namespace BrisaneParts

using BrisaneICleanLeadTS = ThreeKnobToneStack<ModSZBase3yTII, BrisaneParts::ampICleanLead>;
using BrisaneILeadBoostTS = ThreeKnobToneStack<ModSZBase3yTII, BrisaneParts::ampILeadBoost>;
using BrisaneIIICleanTS = ThreeKnobToneStack<ModSZBase3x, BrisaneParts::ampIIIClean>;
using BrisaneIIILeadTS = ThreeKnobToneStack<ModSZBase3yTII, BrisaneParts::ampIIILead>;
using BrisaneIIILeadBoostTS = ThreeKnobToneStack<ModSZBase3yTII, BrisaneParts::ampIIILeadBoost>;

// ---- gain stages ------------------------------------------------------------

// A 1 MOhm Gain pot between 22 nF and 470 kOhm || 470 pF: the knob scales a
// fixed shape linearly.
class BrisaneIIIGain : public ModSZBase2yTII
{
public:
    BrisaneIIIGain() { reset(); }
    void setGain (float v) { gain = BrisaneKnob::take (v, gain); }
    void calc() override;

    static void analog (float gain, double* den, double* num);

private:
    float gain = 0.5f;
};

// The order-3 gain network whose pot enters as X = gain^2.
class BrisaneIIGain : public ModSZBase3yTII
{
public:
    BrisaneIIGain() { reset(); }
    void setGain (float v) { gain = BrisaneKnob::take (v, gain); }
    void calc() override;

    static void analog (float gain, double* den, double* num);

private:
    float gain = 0.5f;
};

// ---- fixed networks ---------------------------------------------------------

namespace BrisaneNetworks
{
inline constexpr FixedAnalog<2> ampIIIAfg1 { { 1.0, 0.0209009, 2.284106e-6 }, { 0.0, 0.01034, 2.284106e-6 } };
inline constexpr FixedAnalog<1> ampIIIAfg2 { { 1.0, 0.0207834 }, { 0.0, 0.0104434 } };
inline constexpr FixedAnalog<3> ampIIAfg1 { { 1.0, 0.0096918, 7.46311872e-6, 1.85061184e-10 },
                                            { 0.0, 0.0, 7.0312e-7, 1.85061184e-10 } };
inline constexpr FixedAnalog<2> ampIIAfg2 { { 1.0, 0.0024544, 5.269264e-7 }, { 0.0, 0.001034, 3.995376e-7 } };
} // namespace BrisaneNetworks

using BrisaneIIIAfg1 = FixedAnalogStage<SZBase2s, BrisaneNetworks::ampIIIAfg1>;
using BrisaneIIIAfg2 = FixedAnalogStage<SZBase1s, BrisaneNetworks::ampIIIAfg2>;
using BrisaneIIAfg1 = FixedAnalogStage<SZBase3s, BrisaneNetworks::ampIIAfg1>;
using BrisaneIIAfg2 = FixedAnalogStage<SZBase2s, BrisaneNetworks::ampIIAfg2>;

// ---- low shelf ----------------------------------------------------------------

// The cookbook low shelf, its arguments clamped to 20 .. 20000 Hz, Q 0.001 ..
// 24 and -24 .. +24 dB (the design also keeps the corner below 0.45 x rate).
class BrisaneILowShelf : public BiquadFilter
{
public:
    BrisaneILowShelf() { setCoeffs (30.0f, 0.5f, 10.0f); }

    void setCoeffs (float f0, float quality, float gainDb)
    {
        BiquadFilter::setCoeffs (lowShelf, std::clamp (f0, 20.0f, 20000.0f), std::clamp (quality, 0.001f, 24.0f),
                                 std::clamp (gainDb, -24.0f, 24.0f));
    }
};

// ---- saturation -------------------------------------------------------------

// The saturating low-pass of the Brisane amplifiers at its corner.
namespace BrisaneSaturation
{
template <int cornerHz>
inline constexpr TanhOnePoleRule at { 9999.50002499875, 100.005, 0.000100005, 9.55e-5, (double) cornerHz };
} // namespace BrisaneSaturation

template <int cornerHz>
using SaturatingLowPass = TanhOnePoleStage<BrisaneSaturation::at<cornerHz>>;
