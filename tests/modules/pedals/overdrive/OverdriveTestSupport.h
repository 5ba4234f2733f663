#pragma once

#include "../PedalTestSupport.h"
#include "../RefusedCurveFolders.h"

#include "dsp/nonlinear/OpampLimiter.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/StageLaws.h"
#include "modules/pedals/frame/PedalTapers.h"
#include "support/AudioTaperOracle.h"
#include "support/TemporaryFolder.h"
#include "support/dsp/NodalSolve.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// What the overdrives' tests share: their circuits' printed polynomials
// (pot laws in single precision, as the circuits state them), the Blues
// clipper as its steps say, and its one-dimensional curve refused in each
// way its reader checks.
namespace overdrive_test
{
using pedal_test::Polynomials;

// The Modern Overdrive's gain stage on the 500 kOhm Overdrive pot, law
// (2^(5x) - 1) / 31, behind 18 kOhm.
inline double modernFeedback (float drive)
{
    return 18000.0 + 500000.0 * (double) ((std::exp2 (5.0f * drive) - 1.0f) / 31.0f);
}
inline Polynomials modernDrive (float drive)
{
    const double r = modernFeedback (drive);
    return { { 1.0, 1.496e-4 + 2.2e-10 * r, 3.2912e-14 * r }, { 1.0, 1.496e-4 + 6.822e-8 * r, 3.2912e-14 * r } };
}

// The audio taper (81^x - 1) x 0.0125 of both of its network's pots.
inline double audioLaw (float x)
{
    return (double) TaperOracle::audio (x);
}
inline Polynomials modernToneVolume (float tone, float level)
{
    const double rv = 100000.0 * audioLaw (level), rt = 25000.0 * audioLaw (tone);
    return { { 1.0, 0.017133 + 4.7e-8 * rt + 1.047e-6 * rv,
               5.20443e-5 + 8.05251e-10 * rt + 4.738251e-9 * rv + 4.7e-14 * rt * rv,
               1.69884e-9 + 2.4460821e-12 * rt + 2.5747821e-12 * rv + 1.84851e-16 * rt * rv,
               7.984548e-17 * rt + 7.984548e-17 * rv + 6.0489e-21 * rt * rv },
             { 0.0, 1e-6 * rv, 1.8933e-8 * rv + 4.7e-14 * rt * rv, 1.287e-13 * rv + 8.89851e-16 * rt * rv,
               6.0489e-21 * rt * rv } };
}

// The Blues Overdrive's gain stage on its 500 kOhm linear pot.
inline Polynomials bluesGain (float gain)
{
    const double r = (double) (500000.0f * gain);
    return { { 1.0, 0.010127 + 4.7e-11 * r, 1.271551e-6 + 4.75969e-13 * r, 1.551e-11 + 5.9762897e-17 * r, 7.2897e-22 * r },
             { 0.0, 0.01, 1.27e-6 + 1.0047e-10 * r, 1.551e-11 + 8.05969e-15 * r, 7.2897e-22 * r } };
}

// Its tone and volume network: the wiper of the 25 kOhm Tone pot at
// 1 - (9^(1 - t) - 1) / 8 of the track, the 100 kOhm linear Level pot.
inline double bluesToneShare (float tone)
{
    return (double) (1.0f - 0.125f * (std::pow (9.0f, 1.0f - tone) - 1.0f));
}
inline Polynomials bluesFilter (float tone, float level)
{
    const double a = bluesToneShare (tone);
    const double ra = 25000.0 * a, rb = 25000.0 * (1.0 - a);
    const double rl = (double) (100000.0f * level), ru = (double) (100000.0f * (1.0f - level));
    return { { 7800.0 + rb + ru + rl,
               780.068 + 7.8e-5 * ra + 0.100068 * rb + 0.100088 * ru + 0.100868 * rl + 1e-8 * ra * rb + 1e-8 * ra * ru
                   + 1e-8 * ra * rl + 2e-8 * rb * ru + 1.2e-7 * rb * rl + 1e-7 * ru * rl,
               0.0068 + 7.8e-6 * ra + 6.8e-6 * rb + 8.80068e-6 * ru + 8.80748e-6 * rl + 1e-9 * ra * rb
                   + 1.00078e-9 * ra * ru + 1.00858e-9 * ra * rl + 2.00068e-9 * rb * ru + 2.00748e-9 * rb * rl
                   + 8.8e-12 * ru * rl + 1e-16 * ra * rb * ru + 1.1e-15 * ra * rb * rl + 1e-15 * ra * ru * rl
                   + 2e-15 * rb * ru * rl,
               6.8e-11 * ru + 6.8e-11 * rl + 7.8e-14 * ra * ru + 7.8e-14 * ra * rl + 6.8e-14 * rb * ru
                   + 6.8e-14 * rb * rl + 6.8e-17 * ru * rl + 1e-17 * ra * rb * ru + 1e-17 * ra * rb * rl
                   + 7.8e-20 * ra * ru * rl + 6.8e-20 * rb * ru * rl + 1e-23 * ra * rb * ru * rl },
             { 0.0, 0.1 * rl, 1e-9 * ra * rl, 0.0 } };
}

// The Mad Overdrive's gain network: the 500 kOhm Overdrive pot on the law
// (5.445^x - 1) / 4.445 behind 5.6 kOhm, and the body pot's 20 kOhm side
// 20 kOhm x (1 - W), W the S-taper.
inline double madDriveOhms (float drive)
{
    return 5600.0 + 500000.0 * (double) ((std::pow (5.445f, drive) - 1.0f) / 4.445f);
}
inline double madBodyOhms (float body)
{
    return 20000.0 * (1.0 - (double) PedalTapers::tableTaper (body));
}
inline Polynomials madPreFilter (float drive, float body)
{
    const double rd = madDriveOhms (drive), rb = madBodyOhms (body);
    return { { 1.0, 0.00144 + 1e-10 * rd + 1e-6 * rb, 4.4e-7 + 1.44e-13 * rd + 4.4e-10 * rb + 1e-16 * rb * rd,
               4.4e-17 * rd + 4.4e-20 * rb * rd },
             { 1.0, 0.00144 + 1.2201e-6 * rd + 1e-6 * rb, 4.4e-7 + 6.60144e-10 * rd + 4.4e-10 * rb + 2.201e-13 * rb * rd,
               4.4e-17 * rd + 4.4e-20 * rb * rd } };
}
// Its tone stage: RA = 20 kOhm x W, RC the rest.
inline Polynomials madTone (float body)
{
    const double w = (double) PedalTapers::tableTaper (body);
    const double ra = 20000.0 * w, rc = 20000.0 * (1.0 - w);
    return { { ra + rc, 2.2209e-4 * (ra + rc) + 4.7e-8 * ra * rc, 4.418e-9 * (ra + rc) + 9.4e-12 * ra * rc },
             { ra + rc, 1.1609e-4 * (ra + rc) + 4.7e-8 * ra * rc, 0.0 } };
}

// The Boutique Overdrive's gain network: R = 1 MOhm x (81^x - 1) x 0.0125 +
// 10 kOhm, every coefficient in single precision.
inline float boutiqueDriveOhms (float drive)
{
    return 1000000.0f * TaperOracle::audio (drive) + 10000.0f;
}
inline Polynomials boutiquePreFilter (float drive)
{
    const float r = boutiqueDriveOhms (drive);
    return { { 1.0, (double) (2.2e-4f + 5.1e-11f * r), (double) (1.122e-14f * r) },
             { 1.0, (double) (2.2e-4f + 5.1e-11f * r + 2.2e-7f * r), (double) (1.122e-14f * r) } };
}
// Its tone and volume network: the 25 kOhm Tone pot at a = 1 - 0.0125 x
// (81^(1 - t) - 1) from its top, the 1 MOhm linear Level pot with 1 kOhm
// above it.
inline double boutiqueToneOhms (float tone)
{
    return 25000.0 * (double) TaperOracle::reverseAudio (tone);
}
inline Polynomials boutiqueToneVolume (float tone, float level)
{
    const double ra = boutiqueToneOhms (tone), rb = 25000.0 - ra;
    const double rl = (double) (1000000.0f * level), ru = 1000000.0 - rl + 1000.0;
    const double t = ra + rb, v = ru + rl;
    return { { t, 2.684e-4 * ra + 4.884e-4 * rb + 2.2e-7 * ra * rb + 1e-6 * t * v,
               1.0648e-8 * t + 4.84e-11 * ra * rb + (2.684e-10 * ra + 4.884e-10 * rb) * v + 2.2e-13 * ra * rb * v,
               1.0648e-14 * t * v + 4.84e-17 * ra * rb * v },
             { 0.0, 1e-6 * t * rl, 2.684e-10 * ra * rl + 4.84e-11 * rb * rl + 2.2e-13 * ra * rb * rl, 0.0 } };
}
// Its fixed input buffer.
inline Polynomials boutiqueInputBuffer()
{
    return { { 1.0, 1.793, 0.185402, 0.00141204 }, { 0.0, 0.0, 0.0, 0.00141204 } };
}

// The trapezoidal one-pole high-pass at `corner`: its exact response at hz.
inline std::complex<double> onePoleHighPass (double corner, double hz, double fs)
{
    const double g = std::tan (M_PI * corner / fs);
    const std::complex<double> zInverse = std::polar (1.0, -2.0 * M_PI * hz / fs);
    return (1.0 - zInverse) / ((1.0 - zInverse) + g * (1.0 + zInverse));
}
// Its impulse response: 1 / (1 + g), then (p^n - p^(n - 1)) / (1 + g), p = (1 - g) / (1 + g).
inline std::vector<double> onePoleHighPassImpulse (double corner, double fs, int n)
{
    const double g = std::tan (M_PI * corner / fs), p = (1.0 - g) / (1.0 + g);
    std::vector<double> h ((size_t) n);
    double power = 1.0;
    h[0] = 1.0 / (1.0 + g);
    for (int k = 1; k < n; ++k)
    {
        h[(size_t) k] = (power * p - power) / (1.0 + g);
        power *= p;
    }
    return h;
}

// A non-inverting op-amp stage node by node: its + input at the input, its
// output fed back to its - input through Rf in parallel with Cf, the - input
// to ground through each leg's resistor and capacitor in series.
struct GroundLeg
{
    double ohms, farads;
};
inline std::complex<double> nonInvertingGain (double rf, double cf, const std::vector<GroundLeg>& legs,
                                              std::complex<double> s)
{
    enum
    {
        minus,
        out,
        firstLeg
    };
    nodal::Network n (firstLeg + (int) legs.size());
    n.opAmp (nodal::input, minus, out);
    n.resistor (out, minus, rf);
    n.capacitor (out, minus, cf);
    for (int k = 0; k < (int) legs.size(); ++k)
    {
        n.resistor (minus, firstLeg + k, legs[(size_t) k].ohms);
        n.capacitor (firstLeg + k, nodal::ground, legs[(size_t) k].farads);
    }
    return n.transfer (out, s);
}
inline std::complex<double> nonInvertingGain (double rf, double cf, double rg, double cg, std::complex<double> s)
{
    return nonInvertingGain (rf, cf, { { rg, cg } }, s);
}

// The analogue response of polynomials at hz.
inline std::complex<double> analogueResponse (const Polynomials& p, double hz)
{
    const std::complex<double> s (0.0, 2.0 * M_PI * hz);
    return pedal_test::evaluate (p.num, s) / pedal_test::evaluate (p.den, s);
}

// What a stage installs for printed polynomials: a highest denominator
// coefficient that vanishes at a pot's end becomes a pole near 1 MHz (the
// frame's rule for every knob-driven stage), then the bilinear transform.
inline Polynomials bounded (Polynomials p)
{
    StageLaws::boundHighestPoles (p.den.data(), (int) p.den.size() - 1);
    return p;
}
inline std::vector<double> expectedSet (const Polynomials& p, double fs)
{
    const auto b = bounded (p);
    return pedal_test::bilinear (b.den, b.num, fs);
}
// The response at hz of what a stage installs for the polynomials at fs.
inline std::complex<double> installedResponse (const Polynomials& p, double hz, double fs)
{
    return pedal_test::digitalResponse (bounded (p), hz, fs);
}

// A stage's installed set against its printed polynomials through the
// bilinear transform, at 44.1, 48 and 96 kHz (and any further rates) over a
// grid of its knobs (set (stage, a, b); the second knob only where twoKnobs).
inline constexpr float knobGrid[] { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };
template <class Stage, class Set, class Printed>
void expectDesignsOverTheGrid (Set set, Printed printed, int order, bool twoKnobs, std::vector<float> rates = {})
{
    rates.insert (rates.begin(), { 44100.0f, 48000.0f, 96000.0f });
    for (float fs : rates)
        for (float a : knobGrid)
            for (float b : knobGrid)
            {
                if (! twoKnobs && b != 0.0f)
                    continue;
                SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (a) + " " + std::to_string (b));
                filtertest::Probe<Stage> stage;
                stage.setSampleRate (fs);
                set (stage, a, b);
                stage.calc();
                pedal_test::expectCoefficients (pedal_test::installed (stage), expectedSet (printed (a, b), (double) fs), order);
            }
}

// The Blues clipper as its steps say, sub-sample by sub-sample: 0.68 of the
// sub-sample aside, 22 times it limited, the cubic curve, the two added and
// limited again; the first sub-sample kept, rounded to single precision.
struct BluesClipperLoop : OversamplingBase2
{
    Diode1TableReader reader;

    BluesClipperLoop (const Tube1TableData& curve, float fs, int power)
    {
        setOversamplingSampleRate (fs);
        setNumOfOversampling (power);
        calcOversampling();
        OversamplingBase2::recalcOversamplingCoeffs();
        reader.setTableData (curve);
        reader.setSampleRate (fs);
        reader.setOversampling (power);
        reader.calc();
    }

    float step (float x)
    {
        double v = (double) x;
        processOversampled (v, [this] (double& s) {
            const double clean = (double) 0.68f * s;
            double c = OpampLimiter::limit (22.0 * s);
            reader.process (c);
            s = OpampLimiter::limit (clean + c);
        });
        return (float) v;
    }
};

using pedal_test::RefusedCurve;

// Folders of one good one-dimensional curve file, each with one fault its
// reader refuses: a count of 0 or below, a maximum not above the minimum,
// fewer samples than the count, a sample that is not finite.
class RefusedCurves1 : public pedal_test::RefusedCurveFolders
{
public:
    // fileName: "BDRD1Output.dat" and the like, of the family's identity set.
    RefusedCurves1 (const juce::File& identity, const juce::String& fileName) : RefusedCurveFolders (identity, { fileName })
    {
        // The header: count at 144, minimum at 148, maximum at 152.
        const int zero = 0, negative = -5;
        write ("count 0", { patched (0, 144, &zero, sizeof zero) });
        write ("count below 0", { patched (0, 144, &negative, sizeof negative) });
        float minimum = 0.0f;
        std::memcpy (&minimum, static_cast<const char*> (original().getData()) + 148, sizeof minimum);
        write ("maximum at the minimum", { patched (0, 152, &minimum, sizeof minimum) });
        const float below = minimum - 1.0f;
        write ("maximum below the minimum", { patched (0, 152, &below, sizeof below) });
        auto shortFile = original();
        shortFile.setSize (shortFile.getSize() - 8);
        write ("fewer samples than the count", { shortFile });
        const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
        write ("a sample not a number", { patched (0, 164 + 8, &nan, sizeof nan) });
        write ("an infinite sample", { patched (0, 164, &inf, sizeof inf) });
    }
};
} // namespace overdrive_test
