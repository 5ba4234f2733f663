// The Bass Clobrix Distortion's stages against the circuit's figures, every
// digital stage against its analogue form through the exact bilinear
// relation, and the chain against its steps written out here.
#include "../PedalTestSupport.h"

#include "dsp/oversampling/OversamplingBase2.h"
#include "modules/pedals/distortion/bassclobrix/BassClobrixStages.h"

#include <gtest/gtest.h>

#include <complex>
#include <tuple>

// This directory's tests compile as one unit: names of its own.
namespace bass_clobrix_stages_test {

using namespace pedal_test;
using cd = std::complex<double>;

namespace
{
const CurveFixtures fixtures = curveFixtures ("bassclobrix");

// Gives the point on the imaginary axis, in rad/s, where a polynomial ratio is the steady response
// to a sine: 1000 Hz becomes 6283.19j.
cd jw (double hz)
{
    return { 0.0, 2.0 * M_PI * hz };
}

double dB (cd h)
{
    // The magnitude drops the sign, so an inverting stage reads the same as a plain one; the
    // post-gain inversion is therefore checked on samples below. A zero response gives minus
    // infinity, which is why the silent knob settings are checked on their numerators instead.
    return 20.0 * std::log10 (std::abs (h));
}

template <int N>
Polynomials polynomialsOf (const FixedAnalog<N>& d)
{
    // An order-N design holds N + 1 coefficients per polynomial, lowest power of s first.
    // Polynomials takes the denominator first, and swapping the two would still compile.
    return { { d.den, d.den + N + 1 }, { d.num, d.num + N + 1 } };
}

Polynomials toneOf (float low, float mid, float high)
{
    double den[4], num[4];
    BassClobrixToneStackStage::design (low, mid, high, den, num);
    return { { den, den + 4 }, { num, num + 4 } };
}

Polynomials gainOf (float gain)
{
    double den[2], num[2];
    BassClobrixGainStage::design (gain, den, num);
    return { { den, den + 2 }, { num, num + 2 } };
}

cd at (const Polynomials& p, cd s)
{
    return evaluate (p.num, s) / evaluate (p.den, s);
}

// The frequency below the pass band where a first-order high-pass is 3 dB
// down: den[0] / den[1] rad/s.
double cornerHz (const Polynomials& p)
{
    return p.den[0] / p.den[1] / (2.0 * M_PI);
}

template <class Stage>
std::vector<double> installedAt (Stage& stage, double fs)
{
    // The caller sets the knobs before this runs, because calc derives the coefficients that are
    // read back here. The rate has to come before calc too, or the set would belong to another
    // rate.
    stage.setSampleRate ((float) fs);
    stage.resetCoeffs();
    stage.calc();
    return installed (stage);
}

Tube1TableData identityCurve (const char* stem)
{
    Tube1TableData d;
    // An EXPECT, since an ASSERT can't stand in a function that returns a value. After a failed
    // load the caller still gets the table.
    EXPECT_TRUE (d.load (fixtures.identity(), stem)) << stem;
    return d;
}
} // namespace

// The tone stack's polynomials at the knob ends and the middle, as ratios to
// D0, and its response there.
TEST (BassClobrixStages, ToneStackFigures)
{
    struct Case
    {
        float low, mid, high;
        std::array<double, 4> den, num;
    };
    // The higher terms are compared relative to D0: in the first row D1 / D0 is 1.909932 /
    // 197.3708, about 0.0096769. N0 is zero in each row, so nothing passes at DC.
    const Case cases[] {
        { 0.5f, 0.5f, 0.5f, { 197.3708, 1.909932, 0.002491271, 6.553312e-8 }, { 0.0, 1.497676, 4.729995e-4, 2.903683e-8 } },
        { 0.0f, 0.0f, 0.0f, { 171.9233, 1.284686, 4.291418e-4, 1.093908e-8 }, { 0.0, 0.2307694, 7.279486e-6, 0.0 } },
        { 1.0f, 1.0f, 1.0f, { 313.2983, 6.986928, 0.02504845, 6.035737e-7 }, { 0.0, 11.94943, 0.007972428, 5.275157e-7 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.low);
        const auto p = toneOf (c.low, c.mid, c.high);
        // D0 needs a check of its own, because at k = 0 the ratio below is 1 whatever D0 is.
        EXPECT_NEAR (p.den[0] / c.den[0], 1.0, 1e-6);
        for (size_t k = 0; k < 4; ++k)
        {
            EXPECT_NEAR ((p.den[k] / p.den[0]) / (c.den[k] / c.den[0]), 1.0, 1e-6) << "D" << k;
            // An expected zero can't be a divisor, so those terms must be exactly zero: N0 at the
            // three settings, and N3 with the knobs at 0.
            if (c.num[k] == 0.0)
                EXPECT_EQ (p.num[k], 0.0) << "N" << k;
            else
                EXPECT_NEAR ((p.num[k] / p.den[0]) / (c.num[k] / c.den[0]), 1.0, 1e-6) << "N" << k;
        }
    }
    EXPECT_NEAR (BassClobrixToneStackStage::lowResistance (0.5f), 10010.0, 1e-3);

    struct Point
    {
        float low, mid, high;
        double hz, dB;
    };
    const Point points[] {
        { 0.5f, 0.5f, 0.5f, 30.0, -2.47 },   { 0.5f, 0.5f, 0.5f, 100.0, -3.48 },  { 0.5f, 0.5f, 0.5f, 300.0, -9.41 },
        { 0.5f, 0.5f, 0.5f, 1000.0, -14.36 }, { 0.5f, 0.5f, 0.5f, 3000.0, -12.28 }, { 0.5f, 0.5f, 0.5f, 5000.0, -10.21 },
        { 0.0f, 0.0f, 0.0f, 100.0, -14.88 },  { 0.0f, 0.0f, 0.0f, 1000.0, -21.52 }, { 0.0f, 0.0f, 0.0f, 5000.0, -34.11 },
        { 1.0f, 1.0f, 1.0f, 30.0, 3.98 },     { 1.0f, 1.0f, 1.0f, 1000.0, -9.86 },  { 1.0f, 1.0f, 1.0f, 5000.0, -4.78 },
        { 0.5f, 0.0f, 0.5f, 1000.0, -27.08 }, { 0.5f, 1.0f, 0.5f, 1000.0, -9.22 },
    };
    for (const auto& p : points)
        EXPECT_NEAR (dB (at (toneOf (p.low, p.mid, p.high), jw (p.hz))), p.dB, 0.01)
            << p.low << " " << p.mid << " " << p.high << " at " << p.hz;

    // Outside their travel the knobs are held to it.
    const auto inside = toneOf (0.0f, 1.0f, 0.5f), outside = toneOf (-1.0f, 1.5f, 0.5f);
    EXPECT_EQ (outside.den, inside.den);
    EXPECT_EQ (outside.num, inside.num);
}

TEST (BassClobrixStages, VolumeFigures)
{
    const auto half = designOf (BassClobrixVolumeStage::design, 0.5f);
    const double den[] { 1.5125e9, 6.871492e6, 301.9949, 0.01342247 };
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR (half.den[k] / den[k], 1.0, 1e-6) << k;
    // The s term stands alone over a cubic, so the response is zero at DC and falls with the
    // square of the frequency far above the band. At 1 kHz the numerator is 1.901e10 and the
    // denominator 4.118e10 in magnitude, a ratio of 0.4615 or -6.72 dB.
    EXPECT_EQ (half.num, (std::vector<double> { 0.0, 3.025e6, 0.0, 0.0 }));
    EXPECT_NEAR (dB (at (half, jw (1000.0))), -6.72, 0.01);

    const auto full = designOf (BassClobrixVolumeStage::design, 1.0f);
    // Figures to the digits given: -17.3 to one.
    for (const auto& [hz, level, within] : { std::tuple { 100.0, -0.88, 0.01 }, std::tuple { 1000.0, 0.31, 0.01 },
                                             std::tuple { 5000.0, -4.61, 0.01 }, std::tuple { 10000.0, -17.3, 0.05 } })
        EXPECT_NEAR (dB (at (full, jw (hz))), level, within) << hz;
    EXPECT_EQ (designOf (BassClobrixVolumeStage::design, 0.0f).num, (std::vector<double> (4, 0.0)))
        << "Volume 0: silent";
}

// The fixed networks and the Gain stage: corners, pass bands, the post-gain
// amplifier's band and its inversion, and the gain in front of the diodes.
TEST (BassClobrixStages, FixedStagesAndGainFigures)
{
    const auto first = polynomialsOf (BassClobrixFirstStage::design);
    // 3.0103 dB is the half-power step, 20 log10 of the square root of 2. It is taken from the
    // level at 1 kHz, not from 0 dB, since the network already loses 0.14 dB there.
    EXPECT_NEAR (dB (at (first, jw (1.57))), dB (at (first, jw (1000.0))) - 3.0103, 0.03) << "about 1.57 Hz";
    EXPECT_NEAR (dB (at (first, jw (1000.0))), -0.14, 0.005);

    // The corner stays at 67.7 Hz while the knob moves the level: 20.83 dB is a factor of 11.0 and
    // 0.83 dB one of 1.10, so the middle of the travel passes a tenth of full.
    for (const auto& [gain, passBand] : { std::pair { 1.0f, 20.83 }, std::pair { 0.5f, 0.83 } })
    {
        const auto g = gainOf (gain);
        EXPECT_NEAR (cornerHz (g), 67.7, 0.05) << gain;
        EXPECT_NEAR (20.0 * std::log10 (g.num[1] / g.den[1]), passBand, 0.005) << gain;
    }
    EXPECT_EQ (gainOf (0.0f).num, (std::vector<double> { 0.0, 0.0 })) << "Gain 0: silent";

    const auto postGain = polynomialsOf (BassClobrixPostGainStage::design);
    for (const auto& [hz, level] : { std::pair { 10.0, -10.9 }, std::pair { 100.0, 23.9 }, std::pair { 1000.0, 34.1 },
                                     std::pair { 5000.0, 29.8 } })
        EXPECT_NEAR (dB (at (postGain, jw (hz))), level, 0.05) << hz;

    const auto postDiode = polynomialsOf (BassClobrixPostDiodeStage::design);
    EXPECT_NEAR (cornerHz (postDiode), 14.7, 0.05);
    EXPECT_NEAR (20.0 * std::log10 (postDiode.num[1] / postDiode.den[1]), -13.84, 0.005);

    const cd s = jw (1000.0);
    // In decibels the factors add: about -0.35 for a scale of 0.96, -0.14 for the first network,
    // 0.81 for Gain, which is just short of its pass band here, and 34.1 for the amplifier give
    // 34.4.
    EXPECT_NEAR (dB (BassClobrixAllStages::inputScale * at (first, s) * at (gainOf (0.5f), s) * at (postGain, s)), 34.4,
                 0.05)
        << "the input to the diodes at the default Gain";

    // A rising edge swings the amplifier's output down first: the diode
    // curve's negative side.
    filtertest::Probe<BassClobrixPostGainStage> stage;
    installedAt (stage, 44100.0);
    stage.resetBuffer();
    double y = 1.0;
    stage.process (y);
    double next = 1.0;
    stage.process (next);
    // Two samples of a unit step are enough: the first output must be negative and the second
    // lower still, so the swing starts downward and keeps growing.
    EXPECT_LT (y, 0.0);
    EXPECT_LT (next, y);
}

// Each stage's installed set is the bilinear transform of its design at
// every oversampled rate of 44.1 kHz.
TEST (BassClobrixStages, EveryStageIsItsAnalogueFormAtEveryRate)
{
    for (double fs : { 44100.0, 88200.0, 176400.0, 352800.0 })
    {
        SCOPED_TRACE (fs);
        {
            filtertest::Probe<BassClobrixFirstStage> stage;
            const auto p = polynomialsOf (BassClobrixFirstStage::design);
            expectCoefficients (installedAt (stage, fs), bilinear (p.den, p.num, fs), 2);
        }
        {
            filtertest::Probe<BassClobrixPostGainStage> stage;
            const auto p = polynomialsOf (BassClobrixPostGainStage::design);
            expectCoefficients (installedAt (stage, fs), bilinear (p.den, p.num, fs), 3);
        }
        {
            filtertest::Probe<BassClobrixPostDiodeStage> stage;
            const auto p = polynomialsOf (BassClobrixPostDiodeStage::design);
            expectCoefficients (installedAt (stage, fs), bilinear (p.den, p.num, fs), 1);
        }
        for (float knob : { 0.0f, 0.3f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (knob);
            filtertest::Probe<BassClobrixGainStage> gain;
            gain.setGain (knob);
            const auto g = gainOf (knob);
            expectCoefficients (installedAt (gain, fs), bilinear (g.den, g.num, fs), 1);

            filtertest::Probe<BassClobrixVolumeStage> volume;
            volume.setVolume (knob);
            const auto v = designOf (BassClobrixVolumeStage::design, knob);
            expectCoefficients (installedAt (volume, fs), bilinear (v.den, v.num, fs), 3);
        }
        // The last row has three different values, so a mix-up between the Low, Mid and High
        // setters would show; the equal rows couldn't tell them apart.
        for (const auto& knobs : { std::array { 0.0f, 0.0f, 0.0f }, std::array { 0.5f, 0.5f, 0.5f },
                                   std::array { 1.0f, 1.0f, 1.0f }, std::array { 0.2f, 0.9f, 0.6f } })
        {
            filtertest::Probe<BassClobrixToneStackStage> tone;
            tone.setLow (knobs[0]);
            tone.setMid (knobs[1]);
            tone.setHigh (knobs[2]);
            const auto t = toneOf (knobs[0], knobs[1], knobs[2]);
            expectCoefficients (installedAt (tone, fs), bilinear (t.den, t.num, fs), 3);
        }
    }
}

// The thirteen steps written out, sub-sample by sub-sample between the
// oversampling filters, on the identity curves: the first sub-sample kept.
struct ReferenceChain : OversamplingBase2
{
    BassClobrixFirstStage first;
    BassClobrixGainStage gain;
    BassClobrixPostGainStage postGain;
    Diode1TableReader diode;
    BassClobrixPostDiodeStage postDiode;
    Transistor1TableReader transistor;
    OnePole lowPass, highPass;
    BassClobrixToneStackStage tone;
    BassClobrixVolumeStage volume;
    BiquadFilter peak;

    ReferenceChain (const Tube1TableData& diodeCurve, const Tube1TableData& transistorCurve, float fs, int power,
                    const std::array<float, 5>& knobs)
    {
        setOversamplingSampleRate (fs);
        setNumOfOversampling (power);
        calcOversampling();
        OversamplingBase2::recalcOversamplingCoeffs();
        // Built from the active power, not the requested one, because a high rate may cap it. With
        // power 3 active, 48000 Hz becomes 384000 Hz.
        const float rate = fs * (float) (1 << getActiveOversampling());
        gain.setGain (knobs[0]);
        tone.setLow (knobs[1]);
        tone.setMid (knobs[2]);
        tone.setHigh (knobs[3]);
        volume.setVolume (knobs[4]);
        lowPass.setFrequency (10000.0f);
        highPass.setFrequency (15.91f);
        peak.setCoeffs (BiquadFilter::peaking, 67.0f, 1.363f, 6.0f);
        // Knob positions and the one-pole and peak settings are in place before this loop, so one
        // calc per filter at the final rate is enough. The two table readers take their curves
        // below instead.
        for (ModuleBase* f : std::initializer_list<ModuleBase*> { &first, &gain, &postGain, &postDiode, &lowPass, &tone,
                                                                  &volume, &highPass, &peak })
        {
            f->setSampleRate (rate);
            f->calc();
        }
        diode.setTableData (diodeCurve);
        transistor.setTableData (transistorCurve);
    }

    // Call once per input sample and in order: the oversampling and the filters carry state from
    // one call to the next.
    float step (float in)
    {
        double x = (double) in;
        processOversampled (x, [this] (double& s) {
            // The order matters even between linear filters, because the result is compared bit
            // for bit and rounding depends on it. Diode and transistor are curves, so in general a
            // filter can't be moved across them.
            s *= 0.96;
            first.process (s);
            gain.process (s);
            postGain.process (s);
            diode.process (s);
            postDiode.process (s);
            // This constant shifts where the signal meets the transistor's curve. The tone stack
            // and Volume have no gain at DC, so it doesn't last to the output.
            s += 4.7;
            transistor.process (s);
            lowPass.processLP (s);
            tone.process (s);
            volume.process (s);
            highPass.processHP (s);
            peak.process (s);
            s *= 0.4;
        });
        return (float) x;
    }
};

TEST (BassClobrixStages, TheChainIsItsThirteenStepsOnTheIdentityCurves)
{
    const auto diodeCurve = identityCurve ("CXDD1"), transistorCurve = identityCurve ("CXDT1");
    for (int power : { 0, 3 })
    {
        SCOPED_TRACE (power);
        const std::array knobs { 0.7f, 0.2f, 0.6f, 0.9f, 0.4f };
        BassClobrixAllStages chain;
        chain.setDiodeCurve (diodeCurve);
        chain.setTransistorCurve (transistorCurve);
        chain.setSampleRate (48000.0f);
        chain.setGain (knobs[0]);
        chain.setLow (knobs[1]);
        chain.setMid (knobs[2]);
        chain.setHigh (knobs[3]);
        chain.setVolume (knobs[4]);
        chain.resetCoeffs();
        chain.rebuildAt (power);
        ReferenceChain reference (diodeCurve, transistorCurve, 48000.0f, power, knobs);

        const auto input = noise (2400, 7, 0.2f);
        auto x = input;
        // The chain runs 24 blocks of 100 samples and the reference one sample at a time, so
        // equality also shows that block edges leave no trace.
        for (size_t start = 0; start < x.size(); start += 100)
            chain.process (x.data() + start, 100);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ (x[i], reference.step (input[i])) << i;
    }
}

// Rates above the band of a power run at the highest power they allow.
TEST (BassClobrixStages, HighRatesCapTheRequestedPower)
{
    // The three cases run at 44100 x 8 = 352800, 96000 x 4 = 384000 and 192000 x 2 = 384000 Hz.
    // Power 3 at 96000 Hz would mean 768000 Hz.
    for (const auto& [fs, power] : { std::pair { 44100.0f, 3 }, std::pair { 96000.0f, 2 }, std::pair { 192000.0f, 1 } })
    {
        BassClobrixAllStages chain;
        chain.setSampleRate (fs);
        chain.resetCoeffs();
        chain.rebuildAt (3);
        EXPECT_EQ (chain.getActiveOversampling(), power) << fs;
    }
}

} // namespace bass_clobrix_stages_test
