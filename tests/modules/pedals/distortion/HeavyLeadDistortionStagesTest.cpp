/*
 * Checks the stages of the Heavy and Lead distortions one at a time, outside the pedal model. The
 * circuits' polynomials are written out here independently of the stages, put through the bilinear
 * transform and compared with the coefficients each stage installs. The stages' own design
 * functions are also evaluated directly as analogue responses and held against listed figures.
 * Polynomials hold the denominator first, then the numerator, each from the lowest power of s
 * upwards, and the helpers depend on that order. The last tests cover resets, the limiter and the
 * diode clippers.
 */
#include "../PedalTestSupport.h"
#include "../frame/ClipperReferenceLoop.h"

#include "modules/frame/StageLaws.h"
#include "modules/pedals/distortion/heavy/HeavyDistortionStages.h"
#include "modules/pedals/distortion/lead/LeadDistortionStages.h"
#include "modules/pedals/frame/OpampLimiterStage.h"
#include "support/AudioTaperOracle.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>

namespace heavy_lead_distortion_stages_test
{
using namespace pedal_test;
using cd = std::complex<double>;

const float rates[] { 44100.0f, 48000.0f, 96000.0f };
// Both ends belong in the grid, since that is where a pot's leg becomes 0 and terms of the
// polynomials vanish.
const float knobGrid[] { 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f };

// The circuits' polynomials as printed, in their own forms (the knob's legs
// or the pot's law written out here).
Polynomials heavyInput()
{
    // The numerator has only an s^2 term, so the stage blocks DC and inverts. Far above its poles
    // the gain settles at 6.627e-4 / 1.16325e-5 = 56.97.
    return { { 1.0, 0.051925, 1.16325e-5 }, { 0.0, 0.0, -6.627e-4 } };
}

// R = 100 kOhm (1 - 0.0125 (81^(1 - g) - 1)), 100 kOhm less a reverse audio
// taper, in single precision; Rc = 104.7 kOhm - R.
Polynomials heavyGain (float g)
{
    // At g = 0.5, 81^0.5 is 9, so R = 100 kOhm x (1 - 0.0125 x 8) = 90 kOhm and Rc = 14.7 kOhm. At
    // g = 0, R is 0 and both s^3 terms vanish. The float product is widened only afterwards, which
    // keeps its single-precision rounding.
    const double r = (double) (100000.0f * TaperOracle::reverseAudio (g)), rc = 104700.0 - r;
    return { { 1.0, 0.0068 + 4.7e-7 * rc + 1e-10 * r, 4.7e-17 * r * rc + 3.196e-9 * rc + 6.8e-13 * r, 3.196e-19 * r * rc },
             { 0.0, 0.0068, 3.196e-9 * (r + rc) + 6.8e-13 * r, 3.196e-19 * r * rc } };
}

// The denominator stands still; the numerator moves with t.
Polynomials heavyTone (float tone)
{
    // Turning t up takes gain from the lows and gives it to the highs: the DC gain (26800 - 20000
    // t) / 33600 falls from 0.798 to 0.202, while the s^2 ratio rises from 0 to 0.698.
    const double t = (double) tone;
    return { { 33600.0, 23.85952, 0.0029166016 }, { 26800.0 - 20000.0 * t, 4.3384 + 0.968 * (1.0 - t), 2.03456e-3 * t } };
}

// -(0.03854 s + (8.4788e-6 + 8.4788e-9 Ra) s^2) / (1 + ... ), Ra and Rb the
// 1 MOhm pot's legs in single precision.
Polynomials leadDrive (float d)
{
    // The inversion is carried by the denominator, whose terms are all negative. At d = 0.3 the
    // legs are 300 kOhm and 700 kOhm; raising d enlarges the numerator's s^2 term and shrinks the
    // denominator's, so the gain grows from both sides.
    const double ra = (double) (d * 1.0e6f), rb = (double) ((1.0f - d) * 1.0e6f);
    return { { -1.0, -(0.000854 + 4.7e-8 * rb), -(2.1656e-7 + 1.8048e-11 * rb), -(1.69576e-11 + 1.69576e-15 * rb) },
             { 0.0, 0.03854, 8.4788e-6 + 8.4788e-9 * ra, 0.0 } };
}

// Rva (1 + (1.5e-4 + 1e-7 Rta) s) / ((100000 + Rtb) + (15 + 0.01 (Rta + Rtb) +
// 1.5e-4 Rtb + 1e-7 Rta Rtb) s): the volume pot's legs sum to 100 kOhm, the
// tone pot's to 5 kOhm but for Rta's single-precision rounding.
Polynomials leadTone (float tone, float volume)
{
    // Volume scales only the numerator, so Volume 0 is exact silence. At Tone 1 and Volume 1, Rta
    // is 5000 and Rtb 0: denominator and numerator both come to 100000 + 65 s, and the response is
    // flat at 1.
    const double rta = (double) (tone * 5000.0f), rtb = 5000.0 * (1.0 - (double) tone), rva = 100000.0 * (double) volume;
    return { { 100000.0 + rtb, 15.0 + 0.01 * (rta + rtb) + 1.5e-4 * rtb + 1e-7 * rta * rtb },
             { rva, rva * (1.5e-4 + 1e-7 * rta) } };
}

// What the knob stages' law makes of a knob's end: the highest poles held
// near 1 MHz where they vanish.
std::vector<double> expectedAt (Polynomials p, double fs)
{
    // Bounding rewrites the denominator in place, which is why p is taken by value, and it must
    // happen before the transform. The second argument is the polynomial's order, one less than
    // its number of coefficients.
    StageLaws::boundHighestPoles (p.den.data(), (int) p.den.size() - 1);
    return bilinear (p.den, p.num, fs);
}

// A stage of the table: set its knob (or knobs), calc, the coefficients it installs.
struct StageRow
{
    const char* name;
    // What the stage itself installs, to be compared with printed, which is worked out from the
    // formulas above without touching the stage.
    std::function<std::vector<double> (float fs, float knob)> installedAt;
    std::function<Polynomials (float knob)> printed;
};

// Each call uses a new stage, so nothing carries over from an earlier knob or rate. calc comes
// last because it works from the rate and knobs stored before it.
template <class Stage, class Set>
std::vector<double> installedWith (float fs, Set set)
{
    filtertest::Probe<Stage> stage;
    stage.setSampleRate (fs);
    set (stage);
    stage.calc();
    return installed (stage);
}

// The Lead tone stage has two knobs, so it gets three rows, each holding one knob still while the
// other runs over the grid. The Heavy input has no knob and ignores the value.
const StageRow stageRows[] {
    { "Heavy input", [] (float fs, float) { return installedWith<HeavyInputStage> (fs, [] (auto&) {}); },
      [] (float) { return heavyInput(); } },
    { "Heavy gain", [] (float fs, float k) { return installedWith<HeavyGainStage> (fs, [k] (auto& s) { s.setGain (k); }); },
      heavyGain },
    { "Heavy tone", [] (float fs, float k) { return installedWith<HeavyToneStage> (fs, [k] (auto& s) { s.setTone (k); }); },
      heavyTone },
    { "Lead drive", [] (float fs, float k) { return installedWith<LeadDriveStage> (fs, [k] (auto& s) { s.setDrive (k); }); },
      leadDrive },
    { "Lead tone at Volume 1",
      [] (float fs, float k) { return installedWith<LeadToneStage> (fs, [k] (auto& s) { s.setTone (k); s.setVolume (1.0f); }); },
      [] (float k) { return leadTone (k, 1.0f); } },
    { "Lead tone at Volume 0.3",
      [] (float fs, float k) { return installedWith<LeadToneStage> (fs, [k] (auto& s) { s.setTone (k); s.setVolume (0.3f); }); },
      [] (float k) { return leadTone (k, 0.3f); } },
    { "Lead volume at Tone 0.6",
      [] (float fs, float k) { return installedWith<LeadToneStage> (fs, [k] (auto& s) { s.setTone (0.6f); s.setVolume (k); }); },
      [] (float k) { return leadTone (0.6f, k); } },
};

TEST (HeavyLeadDistortionStages, EachStageIsItsPolynomialsThroughTheBilinearTransform)
{
    // Seven rows at three rates and seven knob positions make 147 sets of coefficients; the trace
    // names the one that failed.
    for (const auto& row : stageRows)
        for (float fs : rates)
            for (float knob : knobGrid)
            {
                SCOPED_TRACE (std::string (row.name) + " " + std::to_string (fs) + " " + std::to_string (knob));
                const auto expected = expectedAt (row.printed (knob), (double) fs);
                expectCoefficients (row.installedAt (fs, knob), expected, (int) row.printed (knob).den.size() - 1);
            }
    // The fixed stage hands over the same set on every call.
    filtertest::Probe<HeavyInputStage> input;
    input.setSampleRate (48000.0f);
    input.calc();
    const auto first = installed (input);
    input.calc();
    EXPECT_EQ (installed (input), first);
}

// At Distortion 0 the pot's R is 0: the third-order terms vanish and the law
// holds the pole near 1 MHz, far above the band.
TEST (HeavyLeadDistortionStages, TheHeavyGainStageAtZeroLosesItsThirdOrderPole)
{
    // A third-order stage needs four coefficients on each side. design returns the plain
    // polynomials, before any pole is held, so the vanished terms can be compared with exactly 0.
    // The s^2 terms are then equal, 3.196e-9 x 104700 each, so the gain tends to 1 at high
    // frequencies.
    double den[4], num[4];
    HeavyGainStage::design (0.0f, den, num);
    EXPECT_EQ (HeavyGainStage::resistance (0.0f), 0.0);
    EXPECT_EQ (den[3], 0.0);
    EXPECT_EQ (num[3], 0.0);
    EXPECT_EQ (num[2], den[2]);
    EXPECT_EQ (HeavyGainStage::resistance (1.0f), 100000.0);
}

// Gain of the analogue circuit at s = j 2 pi hz. No sample rate enters, so the figures checked
// with it are free of the bilinear transform's frequency warping.
double magnitude (const Polynomials& p, double hz)
{
    const cd s (0.0, 2.0 * M_PI * hz);
    return std::abs (evaluate (p.num, s) / evaluate (p.den, s));
}
double dB (double gain)
{
    return 20.0 * std::log10 (gain);
}

// Lets a one-knob design function fill two vectors, the denominator first. order must be the
// stage's own, because design writes order + 1 values through each bare pointer. The Heavy input
// and the Lead tone take other arguments and have their own helpers below.
Polynomials designed (void (*design) (float, double*, double*), float knob, int order)
{
    std::vector<double> den ((size_t) order + 1), num ((size_t) order + 1);
    design (knob, den.data(), num.data());
    return { den, num };
}
Polynomials heavyInputDesign()
{
    Polynomials p { std::vector<double> (3), std::vector<double> (3) };
    HeavyInputStage::design (p.den.data(), p.num.data());
    return p;
}
Polynomials leadToneDesign (float tone, float volume)
{
    Polynomials p { std::vector<double> (2), std::vector<double> (2) };
    LeadToneStage::design (tone, volume, p.den.data(), p.num.data());
    return p;
}

// The largest gain over 10 Hz .. 20 kHz and where it lies.
std::pair<double, double> peakOf (const Polynomials& p)
{
    double best = 0.0, at = 0.0;
    // Each step is 0.2 % higher than the last, about 3800 points in all. Near 840 Hz that places
    // the peak to within about 2 Hz, fine enough for the tolerances used below.
    for (double hz = 10.0; hz < 20000.0; hz *= 1.002)
        if (const double g = magnitude (p, hz); g > best)
        {
            best = g;
            at = hz;
        }
    return { dB (best), at };
}

// Each stage's own design, against the circuit's figures.
TEST (HeavyLeadDistortionStages, TheDesignsGiveTheCircuitsFigures)
{
    struct Figure
    {
        const char* what;
        double got, expected, tolerance;
    };
    const auto gain = [] (float g) { return designed (&HeavyGainStage::design, g, 3); };
    const auto tone = [] (float t) { return designed (&HeavyToneStage::design, t, 2); };
    const auto drive = [] (float d) { return designed (&LeadDriveStage::design, d, 3); };
    const auto input = heavyInputDesign();
    // The input stage's poles, from its denominator's roots.
    const double a = input.den[2], b = input.den[1], c = input.den[0], root = std::sqrt (b * b - 4.0 * a * c);
    // Values are plain ratios unless the label says Hz, dB or R, the last being in ohms. DC is
    // taken either at 0 or at a millionth of a hertz, and 1e7 or 1e9 Hz stands for far above the
    // band.
    std::vector<Figure> figures {
        { "Heavy input far above the band", magnitude (input, 1.0e7), 56.97, 0.01 },
        { "Heavy input at DC", magnitude (input, 1.0e-6), 0.0, 1e-9 },
        { "Heavy input low pole, Hz", (-b + root) / (-2.0 * a) / (2.0 * M_PI), 3.08, 0.01 },
        { "Heavy input high pole, Hz", (-b - root) / (-2.0 * a) / (2.0 * M_PI), 707.4, 0.1 },
        { "Heavy gain R at 0.25", HeavyGainStage::resistance (0.25f), 67500.0, 150.0 },
        { "Heavy gain R at 0.5", HeavyGainStage::resistance (0.5f), 90000.0, 1.0 },
        { "Heavy gain R at 0.75", HeavyGainStage::resistance (0.75f), 97500.0, 100.0 },
        { "Heavy gain at 0, 1 kHz, dB", dB (magnitude (gain (0.0f), 1000.0)), 0.0, 0.05 },
        { "Heavy gain at 0.25, 1 kHz, dB", dB (magnitude (gain (0.25f), 1000.0)), 8.98, 0.05 },
        { "Heavy gain at 0.5, 1 kHz, dB", dB (magnitude (gain (0.5f), 1000.0)), 17.04, 0.05 },
        { "Heavy gain at 0.75, 1 kHz, dB", dB (magnitude (gain (0.75f), 1000.0)), 23.23, 0.05 },
        { "Heavy gain at 1, 1 kHz, dB", dB (magnitude (gain (1.0f), 1000.0)), 26.92, 0.05 },
        { "Heavy gain at 1 far above the band", magnitude (gain (1.0f), 1.0e9), 1.0, 1e-3 },
        { "Heavy tone at 0, DC", magnitude (tone (0.0f), 0.0), 0.7976, 1e-4 },
        { "Heavy tone at 0.5, DC", magnitude (tone (0.5f), 0.0), 0.5, 1e-4 },
        { "Heavy tone at 1, DC", magnitude (tone (1.0f), 0.0), 0.2024, 1e-4 },
        { "Heavy tone at 0, b2/a2", tone (0.0f).num[2] / tone (0.0f).den[2], 0.0, 1e-12 },
        { "Heavy tone at 0.5, b2/a2", tone (0.5f).num[2] / tone (0.5f).den[2], 0.3488, 1e-4 },
        { "Heavy tone at 1, b2/a2", tone (1.0f).num[2] / tone (1.0f).den[2], 0.6976, 1e-4 },
        { "Heavy tone at 0.5, 700 Hz, dB", dB (magnitude (tone (0.5f), 700.0)), -14.0, 0.1 },
        { "Lead drive at 0, peak dB", peakOf (drive (0.0f)).first, -1.8, 0.1 },
        { "Lead drive at 0, peak Hz", peakOf (drive (0.0f)).second, 57.0, 3.0 },
        { "Lead drive at 1, peak dB", peakOf (drive (1.0f)).first, 92.9, 0.1 },
        { "Lead drive at 1, peak Hz", peakOf (drive (1.0f)).second, 944.0, 10.0 },
        { "Lead drive at DC", magnitude (drive (0.5f), 1.0e-6), 0.0, 1e-6 },
        { "Lead tone, Tone 0 Volume 1, DC", magnitude (leadToneDesign (0.0f, 1.0f), 0.0), 0.9524, 1e-4 },
        { "Lead tone, Tone 0 Volume 1, far above", magnitude (leadToneDesign (0.0f, 1.0f), 1.0e9), 0.2281, 1e-4 },
    };
    for (float d : { 0.25f, 0.5f, 0.75f, 0.9f })
    {
        const auto [level, hz] = peakOf (drive (d));
        // Comparing floats with == is sound here because d takes exactly the literals of the list;
        // 0.9 falls through to 71.7.
        const double expected = d == 0.25f ? 43.8 : d == 0.5f ? 53.3 : d == 0.75f ? 62.7 : 71.7;
        figures.push_back ({ "Lead drive peak dB", level, expected, 0.1 });
        figures.push_back ({ "Lead drive peak near 840 Hz", hz, 840.0, 30.0 });
    }
    // A tolerance of 0 demands exact silence at Volume 0, whatever the Tone.
    for (float t : { 0.0f, 0.3f, 1.0f })
    {
        figures.push_back ({ "Lead tone, Volume 0, silent", magnitude (leadToneDesign (t, 0.0f), 1000.0), 0.0, 0.0 });
        figures.push_back ({ "Heavy tone's denominator", tone (t).den[1], 23.85952, 1e-9 });
    }
    for (double hz : { 0.0, 100.0, 5000.0, 1.0e9 })
        figures.push_back ({ "Lead tone, Tone 1 Volume 1, flat", magnitude (leadToneDesign (1.0f, 1.0f), hz), 1.0, 1e-12 });
    // EXPECT and not ASSERT, so one wrong figure does not hide the others.
    for (const auto& f : figures)
        EXPECT_NEAR (f.got, f.expected, f.tolerance) << f.what;
}

// A reset returns a stage's coefficients to silence and keeps its knobs: the
// next calc plays the knob set before, not 0.
TEST (HeavyLeadDistortionStages, AResetKeepsTheKnobs)
{
    struct Row
    {
        const char* name;
        std::function<std::vector<double> (bool reset)> run;
    };
    // The first calc gives the reset something to clear. The knobs are not set again afterwards,
    // so the second calc can only use what the stage has kept.
    const auto after = [] (auto& stage, auto set, bool reset) {
        stage.setSampleRate (44100.0f);
        set (stage);
        stage.calc();
        if (reset)
        {
            stage.resetCoeffs();
            stage.calc();
        }
        return installed (stage);
    };
    const Row rows[] {
        { "Heavy gain", [&] (bool r) { filtertest::Probe<HeavyGainStage> s; return after (s, [] (auto& x) { x.setGain (0.7f); }, r); } },
        { "Heavy tone", [&] (bool r) { filtertest::Probe<HeavyToneStage> s; return after (s, [] (auto& x) { x.setTone (0.8f); }, r); } },
        { "Lead drive", [&] (bool r) { filtertest::Probe<LeadDriveStage> s; return after (s, [] (auto& x) { x.setDrive (0.6f); }, r); } },
        { "Lead tone", [&] (bool r) {
              filtertest::Probe<LeadToneStage> s;
              return after (s, [] (auto& x) { x.setTone (0.4f); x.setVolume (0.9f); }, r);
          } },
    };
    for (const auto& row : rows)
    {
        const auto reset = row.run (true);
        EXPECT_EQ (reset, row.run (false)) << row.name;
        // Two all-zero sets would also compare equal, so the last coefficient must not be 0.
        EXPECT_NE (reset[reset.size() - 1], 0.0) << row.name;
    }
}

// Block by block the limiter stage is the limiter on each sample, mono and
// stereo: untouched to the knee, 4.4 past it.
TEST (HeavyLeadDistortionStages, TheLimiterStageLimitsEachSample)
{
    // The values lie on both sides of the knee and have both signs, and run up to 1e6 to show that
    // the limit holds however large the input.
    std::vector<float> x { 0.0f, 1.0f, -4.0f, 4.153867856f, 4.4f, -4.5f, 4.660716391f, 7.0f, -100.0f, 1.0e6f };
    auto left = x, right = x, mono = x;
    // The right channel is the left negated, which shows that the limiter is symmetrical and that
    // the channels do not mix.
    for (float& v : right)
        v = -v;
    // The same stage plays the mono and then the stereo block with no reset between them, so state
    // carried from one block to the next would show.
    OpampLimiterStage stage;
    stage.process (mono.data(), (int) mono.size());
    stage.process (left.data(), right.data(), (int) left.size());
    for (size_t i = 0; i < x.size(); ++i)
    {
        // The limit is worked out in double and rounded to float once, and the stage has to match
        // that exactly.
        const float expected = (float) OpampLimiter::limit ((double) x[i]);
        EXPECT_EQ (mono[i], expected) << x[i];
        EXPECT_EQ (left[i], expected) << x[i];
        EXPECT_EQ (right[i], -expected) << x[i];
    }
    // The input at index 3 must come back unchanged, so it is compared exactly. The two beyond the
    // knee are held to 4.4 within the few float steps that EXPECT_FLOAT_EQ allows.
    EXPECT_EQ (mono[3], 4.153867856f);
    EXPECT_FLOAT_EQ (mono[6], 4.4f);
    EXPECT_FLOAT_EQ (mono[9], 4.4f);
}

TEST (HeavyLeadDistortionStages, TheClipperEqualsTheSubSampleLoopOnBothCurves)
{
    for (const char* stem : { "HDSD1", "LDSD1" })
    {
        SCOPED_TRACE (stem);
        Diode2TableDataPCA4 curve;
        ASSERT_TRUE (curve.load (library, stem));
        // The function builds a new reference loop for each rate and oversampling power it is
        // asked for. It holds curve by reference, so curve has to outlive the call.
        expectClipperEqualsItsLoop<PcaClipper> (curve, [&] (float fs, int power) { return PcaLoop (curve, fs, power); },
                                                3.0, 2.0f);
    }
}

// One data set under either name: both clippers play it to the bit.
TEST (HeavyLeadDistortionStages, TheSameDataUnderEitherNameSoundsTheSame)
{
    TemporaryFolder folder;
    juce::MemoryBlock meta, data;
    ASSERT_TRUE (library.getChildFile ("HDSD1.meta").loadFileAsData (meta));
    ASSERT_TRUE (library.getChildFile ("HDSD1.dat").loadFileAsData (data));
    for (const char* stem : { "HDSD1", "LDSD1" })
    {
        auto named = meta;
        const juce::String name = juce::String (stem) + ".meta";
        // The description file begins with its own name, and a file bearing the other pedal's name
        // is refused. The name is therefore overwritten with its terminating zero, 11 bytes, while
        // the rest stays the same under both stems.
        std::memcpy (named.getData(), name.toRawUTF8(), (size_t) name.length() + 1);
        folder.get().getChildFile (name).replaceWithData (named.getData(), named.getSize());
        folder.get().getChildFile (juce::String (stem) + ".dat").replaceWithData (data.getData(), data.getSize());
    }
    PcaClipper heavy, lead;
    ASSERT_TRUE (heavy.load (folder.get(), "HDSD1"));
    ASSERT_TRUE (lead.load (folder.get(), "LDSD1"));
    // Both clippers get the same rate and the same power, so the name they were loaded under is
    // the only difference left.
    for (auto* c : { &heavy, &lead })
    {
        c->setSampleRate (48000.0f);
        c->resetCoeffs();
        c->rebuildAt (1);
    }
    auto a = noise (4096, 5, 2.0f), b = a;
    heavy.process (a.data(), (int) a.size());
    lead.process (b.data(), (int) b.size());
    EXPECT_EQ (a, b);
    // Keeps two silent outputs from passing as equal.
    EXPECT_GT (peak (a), 0.3f);
}
} // namespace heavy_lead_distortion_stages_test
