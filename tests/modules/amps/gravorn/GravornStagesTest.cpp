/*
 * Checks the amps' filter stages along a chain from circuit to sound. The design functions,
 * wrapped by small builders into the common Analog form, are compared with printed coefficients
 * and magnitudes, and with a nodal solve of the same networks written out part by part. The stages
 * are then run on an impulse, and their digital response is compared with the design at the
 * frequency the bilinear relation maps it to. A failure therefore tells whether a design or its
 * digital realisation is off. Knob laws are computed here independently of the designs, so both
 * sides must agree on them.
 */
#include "modules/amps/gravorn/GravornStages.h"

#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterResponse.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace gravorn_stages_test
{
namespace
{
using cd = std::complex<double>;

// den and num of up to order 5, ascending powers of s.
struct Analog
{
    // Zero from the start, so coefficients above the order of a network read as zero; some tests
    // check five values of a third-order network.
    double den[6] {}, num[6] {};
    // Four suits the stacks of amps A and B; builders for other networks must set it. The
    // evaluation stops at this order, so a value too low would silently drop the top terms.
    int order = 4;

    // Horner's scheme from the top power down; for order 2 the numerator becomes (num[2] * s +
    // num[1]) * s + num[0].
    cd at (cd s) const
    {
        cd n = 0.0, d = 0.0;
        for (int k = order; k >= 0; --k)
        {
            n = n * s + num[k];
            d = d * s + den[k];
        }
        return n / d;
    }
    cd atHz (double hz) const { return at (cd (0.0, 2.0 * M_PI * hz)); }
};

// Copies N + 1 coefficients, so N can be at most 5, the room that Analog has.
template <int N>
Analog fromFixed (const FixedAnalog<N>& f)
{
    Analog a;
    a.order = N;
    for (int k = 0; k <= N; ++k)
    {
        a.den[k] = f.den[k];
        a.num[k] = f.num[k];
    }
    return a;
}

Analog gainDesign (const GravornDesigns::GainParts& parts, float g)
{
    Analog a;
    a.order = 3;
    GravornDesigns::gain (parts, g, a.den, a.num);
    return a;
}

Analog aTone (double ct, float low, float mid, float high, float gain)
{
    Analog a;
    GravornDesigns::ampATone (ct, low, mid, high, gain, a.den, a.num);
    return a;
}

Analog bTone (bool raw, float low, float mid, float high, float master, float presence = 0.0f)
{
    Analog a;
    GravornDesigns::ampBTone (raw, low, mid, high, master, presence, a.den, a.num);
    return a;
}

Analog presenceMaster (bool pus, float presence, float master)
{
    Analog a;
    // The order equals the number of capacitors: 47 nF, 250 pF and 2 nF, and with pus the 47 pF of
    // the bypass as a fourth.
    a.order = pus ? 4 : 3;
    (pus ? GravornDesigns::pusPresenceMaster : GravornDesigns::clnPresenceMaster) (presence, master, a.den, a.num);
    return a;
}

Analog bPresence (bool mod, float presence)
{
    Analog a;
    a.order = 2;
    (mod ? GravornDesigns::modPresence : GravornDesigns::vinPresence) (presence, a.den, a.num);
    return a;
}

void expectVector (const double* got, const std::vector<double>& printed, const char* what)
{
    // The printed list sets how many coefficients are checked, up to the six that Analog holds.
    // Others are not looked at.
    for (size_t i = 0; i < printed.size(); ++i)
    {
        // A ratio to zero has no meaning, so a printed zero demands an exact zero; this pins the
        // cases in which a knob end removes a term. Other values are compared relatively, as they
        // span many powers of ten.
        if (printed[i] == 0.0)
            EXPECT_EQ (got[i], 0.0) << what << " " << i;
        else
            EXPECT_NEAR (got[i] / printed[i], 1.0, 1e-6) << what << " " << i << ": " << got[i] << " vs " << printed[i];
    }
}

void expectVectors (const Analog& a, const std::vector<double>& den, const std::vector<double>& num)
{
    expectVector (a.den, den, "D");
    expectVector (a.num, num, "N");
}

// Printed magnitudes carry five significant digits.
void expectMagnitude (const Analog& a, double hz, double printed)
{
    EXPECT_NEAR (std::abs (a.atHz (hz)) / printed, 1.0, 1e-4) << hz << " Hz";
}

// The pot laws as printed, in single precision.
double law361 (float x)
{
    // Runs from 0 to 1 and gives (19 - 1) / 360 = 0.05 at half travel.
    return (double) ((std::pow (361.0f, x) - 1.0f) / 360.0f);
}
double law81 (float x)
{
    return (double) TaperOracle::audio (x);
}
double law16 (float x)
{
    // This is 16 to the power x, scaled to run from 0 to 1; half travel gives (4 - 1) / 15 = 0.2.
    return (double) ((std::pow (2.0f, 4.0f * x) - 1.0f) / 15.0f);
}

// The response at a frequency, the exact bilinear relation's analogue
// point, of a stage run at fs on a unit impulse of `seconds`.
template <class Stage>
cd digitalAt (Stage& stage, double fs, double hz, double seconds)
{
    // The coefficients depend on the rate, so calc has to follow setSampleRate. It also picks up
    // knob values set before, which is why the tests only call the setters. The impulse response
    // is cut after `seconds`, which must be long enough for the slowest pole to die away.
    stage.reset();
    stage.setSampleRate ((float) fs);
    stage.calc();
    return filter_response::at (filter_response::stageImpulse (stage, (int) (seconds * fs)), hz, fs);
}

cd bilinearPoint (double hz, double fs)
{
    // The bilinear relation bends the frequency axis: at 44.1 kHz a digital 10 kHz shows the
    // analogue response at about 12.1 kHz, at 384 kHz that of about 10.02 kHz. Comparing at the
    // plain frequency would report this warping as an error.
    return cd (0.0, 2.0 * fs * std::tan (M_PI * hz / fs));
}

// A knob stage's digital response is its design at the bilinear point.
template <class Stage>
void expectThroughBilinear (Stage& stage, const Analog& a, const char* what)
{
    for (double fs : { 44100.0, 384000.0 })
        for (double hz : { 100.0, 1000.0, 10000.0 })
        {
            const cd expected = a.at (bilinearPoint (hz, fs));
            // Relative, with a small absolute floor for responses near zero.
            EXPECT_LT (std::abs (digitalAt (stage, fs, hz, 3.0) - expected), 1e-6 * std::abs (expected) + 1e-9)
                << what << " " << fs << " " << hz;
        }
}
} // namespace

TEST (GravornStages, StaticNetworksAsPrintedAnalogueAndDigital)
{
    struct Case
    {
        const char* name;
        Analog analog;
        std::function<cd (double fs, double hz)> digital;
        // nyquist is the printed ratio of the top coefficients. A negative at1k means that no
        // magnitude is printed for 1 kHz, and that check is skipped.
        double nyquist, at1k;
    };
    // The response at hz, from one 8 s impulse response per rate; at 0 Hz
    // what a constant of 1 leaves once its transient has died away (30 s at
    // the most).
    const auto run = []<class Stage> (Stage*)
    {
        // The pointer argument only carries the stage type and is never dereferenced. Stage and
        // cache are held by shared pointers since std::function copies its target, and copies of a
        // case should go on using the same impulse responses.
        auto stage = std::make_shared<Stage>();
        auto impulses = std::make_shared<std::map<double, std::vector<double>>>();
        return [stage, impulses] (double fs, double hz)
        {
            if (hz > 0.0)
            {
                // An empty vector marks a rate not yet run. Each rate is asked for Nyquist and
                // three more frequencies, and at 384 kHz a response is about 3 million samples, so
                // it is computed once.
                auto& h = (*impulses)[fs];
                if (h.empty())
                {
                    stage->reset();
                    stage->setSampleRate ((float) fs);
                    stage->calc();
                    h = filter_response::stageImpulse (*stage, (int) (8.0 * fs));
                }
                return filter_response::at (h, hz, fs);
            }
            stage->reset();
            stage->setSampleRate ((float) fs);
            stage->calc();
            // Starts at 1 only to enter the loop. The stage works in place, so y is set to 1 again
            // before each sample, and the loop ends early once the output is exactly zero. If it
            // never gets there, the last output is returned and the exact check on DC fails.
            double y = 1.0;
            for (int i = 0; i < (int) (30.0 * fs) && y != 0.0; ++i)
            {
                y = 1.0;
                stage->process (y);
            }
            return cd (y, 0.0);
        };
    };
    const std::vector<Case> cases {
        { "feedback", fromFixed (GravornDesigns::feedbackPower), run ((GravornAFeedbackPowerStage*) nullptr), 0.0635042, 0.063472 },
        { "post-third", fromFixed (GravornDesigns::postThirdTube), run ((GravornBCPostThirdTubeStage*) nullptr), 0.0, 0.81660 },
        { "output", fromFixed (GravornDesigns::output), run ((GravornOutputStage*) nullptr), 0.00175549, 0.0010087 },
        { "send/return", fromFixed (GravornDesigns::sendReturn), run ((GravornSendReturnStage*) nullptr), 0.184314, 0.18423 },
        { "cln post-second", fromFixed (GravornDesigns::clnPostSecondTube), run ((GravornAClnPostSecondTubeStage*) nullptr), 0.453282,
          -1.0 },
        { "pus post-second", fromFixed (GravornDesigns::pusPostSecondTube), run ((GravornAPusPostSecondTubeStage*) nullptr), 0.976514,
          -1.0 },
    };
    for (auto c : cases)
    {
        SCOPED_TRACE (c.name);
        const int n = c.analog.order;
        // Without a constant term in the numerator the response at s = 0 is zero.
        EXPECT_EQ (c.analog.num[0], 0.0);
        const double nyquist = c.analog.num[n] / c.analog.den[n];
        // The printed ratios carry six digits.
        EXPECT_NEAR (nyquist, c.nyquist, 1e-6 * std::max (1.0, c.nyquist));
        if (c.at1k > 0.0)
            expectMagnitude (c.analog, 1000.0, c.at1k);
        for (double fs : { 44100.0, 384000.0 })
        {
            // DC is blocked exactly, Nyquist gives the ratio of the top
            // coefficients, in between the analogue response at the bilinear
            // point.
            EXPECT_EQ (c.digital (fs, 0.0), cd (0.0, 0.0)) << fs;
            // The bilinear relation maps half the sample rate to infinite frequency, where just
            // the highest powers count; hence one ratio for both rates.
            EXPECT_NEAR (std::abs (c.digital (fs, fs / 2.0)), nyquist, 1e-9) << fs;
            for (double hz : { 100.0, 1000.0, 10000.0 })
            {
                const cd expected = c.analog.at (bilinearPoint (hz, fs));
                EXPECT_LT (std::abs (c.digital (fs, hz) - expected), 1e-7 * std::abs (expected) + 1e-12) << fs << " " << hz;
            }
        }
    }
}

TEST (GravornStages, GainNetworksAsPrinted)
{
    using GravornDesigns::rawGainParts, GravornDesigns::vinModGainParts;
    // At gain 1 the pot's upper leg is 0 Ohm and shorts the 1 nF across it, so both cubic terms
    // vanish and the order drops by one.
    expectVectors (gainDesign (rawGainParts, 1.0f), { 4650000, 108241.98, 1.9844, 0 }, { 0, 11000, 1.9844, 0 });
    expectVectors (gainDesign (vinModGainParts, 1.0f), { 2969444, 36505.1679, 11.89630649, 0 },
                   { 0, 11000, 11.89630649, 0 });
    // Half travel is 0.05 of the pot, which shows in the linear term: 11000 * 0.05 = 550.
    expectVectors (gainDesign (rawGainParts, 0.5f), { 4650000, 109289.9487, 25.19982, 2.356475e-5 },
                   { 0, 550, 0.229845, 2.356475e-5 });
    for (const auto& [parts, at1, atHalf] : { std::tuple { rawGainParts, 0.15272, 0.0078084 },
                                              std::tuple { vinModGainParts, 0.91290, 0.057944 } })
    {
        expectMagnitude (gainDesign (parts, 1.0f), 1000.0, at1);
        expectMagnitude (gainDesign (parts, 0.5f), 1000.0, atHalf);
        // Gain 0 puts the wiper on ground: every numerator coefficient is zero.
        const auto silent = gainDesign (parts, 0.0f);
        expectVector (silent.num, { 0, 0, 0, 0 }, "N at gain 0");
    }
}

TEST (GravornStages, AmpAToneStacksAsPrinted)
{
    // The treble capacitor is all that tells the two stacks apart, so their constant terms are
    // equal.
    const double cln = 250.0e-12, pus = 2.25e-9;
    const auto clnHalf = aTone (cln, 0.5f, 0.5f, 0.5f, 0.5f), pusHalf = aTone (pus, 0.5f, 0.5f, 0.5f, 0.5f);
    // The constant term is the sum of the resistances from the treble wiper down plus the gain
    // pot. At half travel that is 1000000 + 25000 for treble, 25000.9 for bass and 5000 for mid,
    // or 1055000.9; with the knobs at 1 it is 1525000.
    expectVectors (clnHalf, { 1055000.901, 26682.18649, 21.18874692, 0.001633351253, 2.521347082e-8 },
                   { 0, 649.7680644, 0.28125285, 5.47944787e-5, 3.243116881e-9 });
    expectVectors (pusHalf, { 1055000.901, 27266.93869, 35.7639952, 0.01148524546, 2.269212374e-7 },
                   { 0, 671.768425, 1.094331931, 4.02907056e-4, 2.918805193e-8 });
    expectVectors (aTone (cln, 1, 1, 1, 1), { 1525000, 69895, 266.1971875, 0.013953125, 0 },
                   { 0, 28806.25, 34.1346875, 0.013953125, 0 });
    expectVectors (aTone (pus, 1, 1, 1, 1), { 1525000, 70945, 304.2746875, 0.125578125, 0 },
                   { 0, 29856.25, 72.2121875, 0.125578125, 0 });
    // The 1 Ohm left in the bass leg is what makes the constant term 1000001 here.
    expectVectors (aTone (cln, 0, 0, 0, 0), { 1000001, 22112.62248, 1.378845794, 4.4227875e-8, 0 }, { 0, 0, 0, 0, 0 });
    const double hz[] { 100.0, 1000.0, 5000.0 }, clnAt[] { 0.022875, 0.013565, 0.066776 },
                 pusAt[] { 0.027687, 0.03326, 0.074986 };
    for (int i = 0; i < 3; ++i)
    {
        expectMagnitude (clnHalf, hz[i], clnAt[i]);
        expectMagnitude (pusHalf, hz[i], pusAt[i]);
    }
    expectVector (aTone (pus, 0.7f, 0.2f, 0.9f, 0.0f).num, { 0, 0, 0, 0, 0 }, "N at gain 0");
}

TEST (GravornStages, AmpAPresenceMasterAsPrinted)
{
    // Presence 0 (Rp = 0) and presence and master at 1.
    const double rv2 = 1.0e6 * law361 (0.7f);
    // With presence at 0 the 2 nF goes straight to ground and the highest term of the denominator
    // disappears. The linear term of the numerator is 47 nF times the lower leg of the master pot.
    expectVectors (presenceMaster (false, 0.0f, 0.7f), { 1, 0.05959, 2.3265e-5, 0 }, { 0, 4.7e-8 * rv2, 0, 0 });
    expectVectors (presenceMaster (true, 0.0f, 0.7f), { 1, 0.07518601, 6.43812909e-5, 4.4612964e-9, 0 },
                   { 0, 4.7e-8 * rv2, 4.04247e-12 * rv2, 0, 0 });
    // At master 1 the numerator starts with 47 nF * 1 MOhm = 0.047; presence at 1 adds 0.047 * 2
    // nF * 250 kOhm = 2.35e-5.
    expectVectors (presenceMaster (false, 1.0f, 1.0f), { 1, 0.06009, 5.206e-5, 1.2925e-9 }, { 0, 0.047, 2.35e-5, 0 });
    expectVectors (presenceMaster (true, 1.0f, 1.0f), { 1, 0.07568601, 1.009742959e-4, 1.071593185e-8, 2.478498e-13 },
                   { 0, 0.047, 2.754247e-5, 2.021235e-9, 0 });
    for (bool pus : { false, true })
    {
        // Master only scales the output: the denominator never moves, and 0 is silence.
        const auto full = presenceMaster (pus, 0.4f, 1.0f);
        for (float master : { 0.0f, 0.3f, 0.8f })
        {
            const auto a = presenceMaster (pus, 0.4f, master);
            for (int k = 0; k <= a.order; ++k)
            {
                // Exact, because the pot loads the network with its full resistance wherever the
                // wiper stands.
                EXPECT_EQ (a.den[k], full.den[k]) << pus << " " << master;
                EXPECT_NEAR (a.num[k], full.num[k] * law361 (master), 1e-15 * std::abs (full.num[k]));
            }
        }
        expectVector (presenceMaster (pus, 0.6f, 0.0f).num, { 0, 0, 0, 0, 0 }, "N at master 0");
    }
}

TEST (GravornStages, AmpBToneStacksAsPrinted)
{
    const auto vinHalf = bTone (false, 0.5f, 0.5f, 0.5f, 0.5f), vinOne = bTone (false, 1, 1, 1, 1);
    const auto rawHalf = bTone (true, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f), rawOne = bTone (true, 1, 1, 1, 1, 1);
    // Treble and mid are linear here, and the two master legs add up to 1000001. At half travel
    // the constant term is 1000001 + 125000 + 25000.9 + 12500 = 1162501.9.
    expectVectors (vinHalf, { 1162501.9, 4073.272833, 2.785280937, 5.139756824e-4, 2.319821753e-8 },
                   { 0, 54.06445089, 0.02564690211, 4.406164527e-6, 2.373036832e-10 });
    expectVectors (vinOne, { 1525001, 12480.48482, 19.32421265, 0.007743184053, 9.491634492e-8 },
                   { 0, 6262.5, 4.4259875, 0.001335544, 9.491625e-8 });
    // Unlike amp A's stack this one is not fully silent at zero: bass and master each keep 1 Ohm.
    // The linear term is 20.5 nF * 1 Ohm * 1 Ohm = 2.05e-8, and master at 1 makes it a million
    // times larger.
    expectVectors (bTone (false, 0, 0, 0, 0), { 1000002, 2104.027708, 0.4335261515, 2.32703033e-5, 2.326502327e-13 },
                   { 0, 2.05e-8, 5.4695e-12, 3.4056e-16, 0 });
    expectVectors (bTone (false, 0, 0, 0, 1), { 1000002, 2104.027708, 0.4335261515, 2.32703033e-5, 2.326502327e-13 },
                   { 0, 0.0205, 5.4695e-6, 3.4056e-10, 0 });
    expectVectors (rawHalf, { 1162501.9, 4247.650911, 3.305891568, 6.791209258e-4, 3.554809041e-8 },
                   { 0, 54.06445089, 0.03375669962, 7.450391501e-6, 5.968604766e-10 });
    expectVectors (rawOne, { 1525001, 13624.23557, 27.39009375, 0.01556081543, 8.13979564e-7 },
                   { 0, 6262.5, 9.1228625, 0.004190044, 8.1397875e-7 });
    const double hz[] { 100.0, 1000.0, 5000.0 };
    const double at[4][3] { { 0.014136, 0.0079123, 0.0096992 }, { 0.47077, 0.15098, 0.38796 },
                            { 0.013873, 0.0097636, 0.015757 }, { 0.43926, 0.35751, 0.87801 } };
    // In the order of the rows of magnitudes above.
    const Analog* stacks[] { &vinHalf, &vinOne, &rawHalf, &rawOne };
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 3; ++i)
            expectMagnitude (*stacks[s], hz[i], at[s][i]);
    // Presence takes the shunt's treble cut away.
    expectMagnitude (bTone (true, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f), 5000.0, 0.0096993);
    // At 5 kHz the response rises from 0.0097 at presence 0, practically the stack without
    // presence, through 0.015757 at half to 0.0229.
    expectMagnitude (bTone (true, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f), 5000.0, 0.022903);

    // Master leaves D alone and scales N by Rv2 = 1 + 999 999 mu: master 0
    // is 1 / 1 000 000 of master 1.
    for (bool raw : { false, true })
    {
        const auto one = bTone (raw, 0.3f, 0.6f, 0.2f, 1.0f, 0.4f);
        for (float master : { 0.0f, 0.25f, 0.9f })
        {
            const auto a = bTone (raw, 0.3f, 0.6f, 0.2f, master, 0.4f);
            const double ratio = (1.0 + 999999.0 * law361 (master)) / 1000000.0;
            for (int k = 0; k <= 4; ++k)
            {
                EXPECT_EQ (a.den[k], one.den[k]) << raw << " " << master;
                EXPECT_NEAR (a.num[k], one.num[k] * ratio, 1e-12 * std::abs (one.num[k]));
            }
        }
    }
}

TEST (GravornStages, AmpBPresenceNetworksAsPrinted)
{
    struct Case
    {
        bool mod;
        float presence;
        // An empty list of magnitudes means that only the coefficients are checked for this knob
        // position.
        std::vector<double> den, num, at; // at 10 Hz, 100 Hz, 1 kHz, 5 kHz
    };
    // In the network without mod, the quadratic numerator term is 3.19728e-11 times the presence
    // resistance: 250000 gives 7.9932e-6, and at presence 1 it is exactly zero.
    const std::vector<Case> cases {
        { true, 0.0f, { 1, 0.1556664, 3.8324e-4 }, { 0, 0.1, 2.6664e-4 }, { 0.65046, 0.68365, 0.69558, 0.69575 } },
        { true, 0.5f, { 1, 0.15357640003, 6.347000401e-5 }, { 0, 0.1, 5.764000262e-5 }, {} },
        { true, 1.0f, { 1, 0.1534664, 4.664e-5 }, { 0, 0.1, 4.664e-5 }, { 0.64957, 0.6682, 0.93643, 0.99689 } },
        { false, 0.0f, { 1, 0.030339456, 1.269959216e-4 }, { 0, 0.000319728, 7.9932e-6 },
          { 0.018985, 0.059995, 0.062909, 0.062939 } },
        { false, 0.5f, { 1, 0.006589456298, 7.777383096e-6 }, { 0, 0.000319728, 3.996600953e-7 }, {} },
        { false, 1.0f, { 1, 0.005339456, 1.5027216e-6 }, { 0, 0.000319728, 0 },
          { 0.019148, 0.059445, 0.029857, 0.0067341 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.mod ? "mod " : "vin ") + std::to_string (c.presence));
        const auto a = bPresence (c.mod, c.presence);
        expectVectors (a, c.den, c.num);
        const double hz[] { 10.0, 100.0, 1000.0, 5000.0 };
        for (size_t i = 0; i < c.at.size(); ++i)
            expectMagnitude (a, hz[i], c.at[i]);
    }
    // The resistance falls as the knob rises, following the 361 law on 1 - presence: half travel
    // leaves 250000 * 0.05 = 12500 Ohm.
    EXPECT_NEAR (GravornDesigns::presenceResistance (0.0f), 250000.0, 1e-9);
    EXPECT_NEAR (GravornDesigns::presenceResistance (0.5f), 12500.0, 1e-2);
    EXPECT_EQ (GravornDesigns::presenceResistance (1.0f), 0.0);
}

namespace
{
// The networks as printed, for the nodal helper.
cd gainNetwork (const GravornDesigns::GainParts& parts, float g, cd s)
{
    // Nodes are numbered in the order of the names listed; input and ground are not counted among
    // them.
    nodal::Network net (3); // P, Q, W
    net.capacitor (nodal::input, 0, 20.0e-9);
    net.resistor (0, nodal::ground, 2.2e6);
    net.resistor (0, 1, parts.rx);
    net.capacitor (0, 1, parts.ck);
    net.pot (1, 2, nodal::ground, 250000.0, law361 (g));
    net.capacitor (1, 2, 1.0e-9);
    return net.transfer (2, s);
}

cd aToneNetwork (double ct, float low, float mid, float high, float gain, cd s)
{
    nodal::Network net (6); // A, W, B, M, N, G
    net.capacitor (nodal::input, 0, ct);
    net.pot (0, 1, 2, 250000.0, law81 (high));
    // The fixed 1 Ohm keeps the bass leg from reaching zero. The mid leg has no such remainder.
    net.resistor (2, 3, 1.0 + 249999.0 * law81 (low));
    net.resistor (3, nodal::ground, 25000.0 * law16 (mid));
    net.resistor (nodal::input, 4, 150.0e3);
    net.capacitor (4, 2, 100.0e-9);
    net.capacitor (4, 3, 47.0e-9);
    net.pot (1, 5, nodal::ground, 1.0e6, law16 (gain));
    net.capacitor (1, 5, 120.0e-12);
    return net.transfer (5, s);
}

cd presenceMasterNetwork (bool pus, float presence, float master, cd s)
{
    nodal::Network net (pus ? 6 : 4); // P, X, V, Y; Pus: Z (after 47 nF), the bypass's midpoint
    net.resistor (nodal::input, 0, 220.0e3);
    // Pus puts 330 kOhm after the coupling capacitor, bridged by 47 pF and 1.5 MOhm in series,
    // which takes two more nodes; otherwise the capacitor leads straight to the pot.
    if (pus)
    {
        net.capacitor (0, 4, 47.0e-9);
        net.resistor (4, 1, 330.0e3);
        net.capacitor (4, 5, 47.0e-12);
        net.resistor (5, 1, 1.5e6);
    }
    else
        net.capacitor (0, 1, 47.0e-9);
    net.capacitor (1, nodal::ground, 250.0e-12);
    net.pot (1, 2, nodal::ground, 1.0e6, law361 (master));
    net.capacitor (1, 3, 2.0e-9);
    net.resistor (3, nodal::ground, 250000.0 * (double) presence);
    return net.transfer (2, s);
}

// Amps B and C's stacks as printed: 47 kOhm slope, 20 nF to bass and mid, the
// treble pot, a shunt from its wiper (3 nF, a resistor and, where there is
// one, the presence resistance), the master pot from the wiper.
struct StackNetlist
{
    // presence is the resistance below the shunt, and 0 stands for none. masterShunt is a
    // capacitor from the master wiper to ground, 0 for amp B.
    double treble, bassPot, shunt, presence, masterShunt;
};

cd twentyNanoStack (const StackNetlist& n, float low, float mid, float high, float master, cd s)
{
    // With a presence resistance the shunt resistor ends on a node of its own; without one it ends
    // on ground, and that node must not exist, as nothing would be connected to it.
    nodal::Network net (n.presence > 0.0 ? 8 : 7); // T, W, B, M, X, V, the shunt's midpoint; the presence's top
    const double mu = law361 (master);
    net.capacitor (nodal::input, 0, n.treble);
    net.resistor (0, 1, 250000.0 * (1.0 - (double) high));
    net.resistor (1, 2, 250000.0 * (double) high);
    net.resistor (2, 3, 1.0 + (n.bassPot - 1.0) * law81 (low));
    net.resistor (3, nodal::ground, 25000.0 * (double) mid);
    net.resistor (nodal::input, 4, 47.0e3);
    net.capacitor (4, 2, 20.0e-9);
    net.capacitor (4, 3, 20.0e-9);
    net.capacitor (1, 6, 3.0e-9);
    if (n.presence > 0.0)
    {
        net.resistor (6, 7, n.shunt);
        net.resistor (7, nodal::ground, n.presence);
    }
    else
        net.resistor (6, nodal::ground, n.shunt);
    // The legs add up to 1000001 Ohm at any setting, so master moves the level without changing
    // the resistive load.
    net.resistor (1, 5, 1.0 + 999999.0 * (1.0 - mu));
    net.resistor (5, nodal::ground, 1.0 + 999999.0 * mu);
    net.capacitor (5, nodal::ground, n.masterShunt);
    return net.transfer (5, s);
}

cd bToneNetwork (bool raw, float low, float mid, float high, float master, float presence, cd s)
{
    // Raw never falls below 1 Ohm here, so it takes the branch with the extra node even at
    // presence 0; the other stack takes the one without.
    const double rp = raw ? 1.0 + 249999.0 * law16 (presence) : 0.0;
    return twentyNanoStack ({ 500.0e-12, 250000.0, 33000.0, rp, 0.0 }, low, mid, high, master, s);
}

Analog cTone (bool mod, float low, float mid, float high, float master, float presence = 0.0f)
{
    Analog a;
    // The 10 pF at the master wiper adds a fifth capacitor to the four of amp B's stack. With the
    // default order the top term would be left out.
    a.order = 5;
    (mod ? GravornDesigns::ampCModTone : GravornDesigns::ampCRawVinTone) (low, mid, high, master, presence, a.den, a.num);
    return a;
}

// Amp C's netlists as printed.
cd cToneNetwork (bool mod, float low, float mid, float high, float master, float presence, cd s)
{
    // At presence 0 this is 0 Ohm, and the shorter netlist without a presence node describes the
    // same circuit.
    const double rp = mod ? 100000.0 * (double) presence : 0.0;
    return twentyNanoStack ({ mod ? 680.0e-12 : 500.0e-12, 1000000.0, 22000.0, rp, 10.0e-12 }, low, mid, high, master, s);
}

double dBAt (const Analog& a, double hz)
{
    return 20.0 * std::log10 (std::abs (a.atHz (hz)));
}
} // namespace

// 50 random settings, each at five frequencies, against a nodal solve of the
// printed networks.
TEST (GravornStages, KnobNetworksAgreeWithANodalSolve)
{
    // A fixed seed, so that a failing setting comes back on the next run.
    std::mt19937 random (81);
    // Stays clear of the ends, where legs such as mid or presence become 0 Ohm and some designs
    // lose their top term. The tests of printed values cover those ends.
    std::uniform_real_distribution<float> knob (0.02f, 0.98f);
    for (int n = 0; n < 50; ++n)
    {
        const float k[5] { knob (random), knob (random), knob (random), knob (random), knob (random) };
        for (double hz : { 30.0, 220.0, 1000.0, 4700.0, 16000.0 })
        {
            const cd s (0.0, 2.0 * M_PI * hz);
            SCOPED_TRACE (std::to_string (n) + " at " + std::to_string (hz));
            // ASSERT leaves only this lambda, so after a mismatch the remaining networks and
            // frequencies are still checked.
            const auto check = [] (const Analog& a, cd at, cd expected, const char* what)
            { ASSERT_LT (std::abs (a.at (at) / expected - 1.0), 1e-9) << what; };
            check (gainDesign (GravornDesigns::rawGainParts, k[0]), s, gainNetwork (GravornDesigns::rawGainParts, k[0], s),
                   "raw gain");
            check (gainDesign (GravornDesigns::vinModGainParts, k[0]), s,
                   gainNetwork (GravornDesigns::vinModGainParts, k[0], s), "vin/mod gain");
            for (double ct : { 250.0e-12, 2.25e-9 })
                check (aTone (ct, k[0], k[1], k[2], k[3]), s, aToneNetwork (ct, k[0], k[1], k[2], k[3], s), "A tone");
            for (bool pus : { false, true })
                check (presenceMaster (pus, k[4], k[3]), s, presenceMasterNetwork (pus, k[4], k[3], s), "presence/master");
            for (bool raw : { false, true })
                check (bTone (raw, k[0], k[1], k[2], k[3], k[4]), s, bToneNetwork (raw, k[0], k[1], k[2], k[3], k[4], s),
                       "B tone");
            for (bool mod : { false, true })
                check (cTone (mod, k[0], k[1], k[2], k[3], k[4]), s, cToneNetwork (mod, k[0], k[1], k[2], k[3], k[4], s),
                       "C tone");
        }
    }
}

// The knob stages hand their designs through the bilinear relation.
TEST (GravornStages, KnobStagesThroughTheBilinearRelation)
{
    // No calc is needed after the setters here or below: digitalAt resets, sets the rate and
    // computes the coefficients before each run.
    GravornBCRawGainStage gain;
    gain.setGain (0.6f);
    expectThroughBilinear (gain, gainDesign (GravornDesigns::rawGainParts, 0.6f), "gain");
    GravornAPusToneStackStage aStack;
    aStack.setLow (0.3f);
    aStack.setMid (0.7f);
    aStack.setHigh (0.6f);
    aStack.setGain (0.8f);
    expectThroughBilinear (aStack, aTone (2.25e-9, 0.3f, 0.7f, 0.6f, 0.8f), "A tone");
    GravornAPusPresenceMasterStage pm;
    pm.setPresence (0.4f);
    pm.setMaster (0.9f);
    expectThroughBilinear (pm, presenceMaster (true, 0.4f, 0.9f), "presence/master");
    GravornBRawToneStackStage bStack;
    bStack.setLow (0.3f);
    bStack.setMid (0.7f);
    bStack.setHigh (0.6f);
    bStack.setMaster (0.8f);
    bStack.setPresence (0.5f);
    expectThroughBilinear (bStack, bTone (true, 0.3f, 0.7f, 0.6f, 0.8f, 0.5f), "B tone");
    GravornBModPresenceStage mod;
    mod.setPresence (0.3f);
    expectThroughBilinear (mod, bPresence (true, 0.3f), "mod presence");
}

// A knob end that lowers the order keeps every pole inside the unit circle:
// a stage at gain 1 (D3 = 0) still settles.
TEST (GravornStages, KnobEndsLeaveNoPoleOnNyquist)
{
    // When the top coefficients of both polynomials vanish, a transform carried out at full order
    // gives both a factor z + 1. That is a pole at Nyquist, cancelled only on paper: in a running
    // filter it lies on the unit circle, and rounding errors there would not die away.
    GravornBCRawGainStage gain;
    gain.setGain (1.0f);
    GravornBVinModToneStackStage stack;
    stack.setLow (1.0f);
    stack.setMid (1.0f);
    stack.setHigh (1.0f);
    stack.setMaster (1.0f);
    GravornBVinPresenceStage vin;
    vin.setPresence (1.0f);
    const auto tail = [] (auto& stage)
    {
        stage.reset();
        stage.setSampleRate (8000.0f);
        stage.calc();
        // Ten seconds at 8 kHz. The largest magnitude in the last 100 samples is taken, so a
        // remainder that alternates in sign is caught as well.
        const auto h = filter_response::stageImpulse (stage, 80000);
        double late = 0.0;
        for (size_t i = h.size() - 100; i < h.size(); ++i)
            late = std::max (late, std::abs (h[i]));
        return late;
    };
    EXPECT_LT (tail (gain), 1e-12);
    EXPECT_LT (tail (stack), 1e-12);
    EXPECT_LT (tail (vin), 1e-12);
}


TEST (GravornStages, AmpCToneStacksAsPrinted)
{
    struct Row
    {
        bool mod;
        // knobs is used for low, mid, high and presence alike; master is separate, so that the
        // rows with the knobs at 0 can still be heard at full level.
        float knobs, master;
        double at100, at1k, at5k;
    };
    for (const auto& r : { Row { false, 0.5f, 0.5f, -32.9, -42.9, -42.4 }, Row { false, 1.0f, 1.0f, -6.3, -16.9, -10.7 },
                           Row { true, 0.5f, 0.5f, -33.0, -39.7, -36.4 }, Row { true, 1.0f, 1.0f, -6.7, -10.2, -1.7 },
                           Row { false, 0.0f, 1.0f, -101.0, -98.0, -97.0 }, Row { true, 0.0f, 1.0f, -101.0, -98.0, -97.0 } })
    {
        SCOPED_TRACE (std::string (r.mod ? "mod " : "raw/vin ") + std::to_string (r.knobs) + " master " + std::to_string (r.master));
        const auto a = cTone (r.mod, r.knobs, r.knobs, r.knobs, r.master, r.knobs);
        // The last row is printed as "about": within 1 dB; the others within 0.1 dB.
        const double within = r.knobs == 0.0f ? 1.0 : 0.1;
        EXPECT_NEAR (dBAt (a, 100.0), r.at100, within);
        EXPECT_NEAR (dBAt (a, 1000.0), r.at1k, within);
        EXPECT_NEAR (dBAt (a, 5000.0), r.at5k, within);
        // Nothing passes at DC, and the missing fifth-order term means that the response also
        // falls to zero towards infinite frequency.
        EXPECT_EQ (a.num[0], 0.0);
        EXPECT_EQ (a.num[5], 0.0);
    }

    // In the scaling by every resistance: a0 the legs' sum, b1 as printed.
    std::mt19937 random (83);
    // The full range can be drawn here, as the expected values are closed formulas and not a nodal
    // solve.
    std::uniform_real_distribution<float> knob (0.0f, 1.0f);
    for (int n = 0; n < 20; ++n)
    {
        const float low = knob (random), mid = knob (random), high = knob (random), master = knob (random);
        const auto a = cTone (false, low, mid, high, master);
        const double rl = 1.0 + 999999.0 * law81 (low), rm = 25000.0 * (double) mid, rtl = 250000.0 * (double) high;
        // Each leg keeps 1 Ohm, so at master 0 about one millionth of the signal, some 120 dB
        // less, is left; the check below asks for 100.
        const double m = law361 (master), rvl = 1.0 + 999999.0 * m, rvu = 1.0 + 999999.0 * (1.0 - m);
        EXPECT_NEAR (a.den[0], rtl + rl + rm + rvu + rvl, 1e-12 * a.den[0]);
        // Each leg is weighted by the capacitors that feed in at its top or above: the treble leg
        // by 500 pF, bass by that plus 20 nF, and mid by that plus twice 20 nF.
        const double b1 = rvl * (500e-12 * rtl + 20.5e-9 * rl + 40.5e-9 * rm);
        EXPECT_NEAR (a.num[1], b1, 1e-12 * b1);
        // Master 0 leaves the 1 Ohm leg: at least 100 dB below master 1.
        for (bool mod : { false, true })
            EXPECT_LT (dBAt (cTone (mod, low, mid, high, 0.0f, 0.5f), 1000.0) - dBAt (cTone (mod, low, mid, high, 1.0f, 0.5f), 1000.0),
                       -100.0);
    }
}

TEST (GravornStages, AmpCPresenceNetworkAndModStackThroughTheBilinearRelation)
{
    EXPECT_EQ (GravornDesigns::cPresenceResistance (0.0f), 100000.0);
    EXPECT_EQ (GravornDesigns::cPresenceResistance (1.0f), 0.0);
    // Both ends and a point between; at 0.3 the 361 law on 0.7 leaves about 16.9 kOhm.
    for (float p : { 0.0f, 0.3f, 1.0f })
    {
        Analog a;
        a.order = 2;
        GravornDesigns::cRawVinPresence (p, a.den, a.num);
        const double r = 100000.0 * law361 (1.0f - p);
        // The same form as amp B's vin presence network, which with 250 kOhm gives 0.005339456 +
        // 1e-7 * 250000 = 0.030339456; here the resistance reaches 100 kOhm at most.
        expectVectors (a, { 1, 0.005339456 + 1e-7 * r, 1.5027216e-6 + 5.019728e-10 * r }, { 0, 0.000319728, 3.19728e-11 * r });
    }
    // The one fifth-order stack that is run as a digital stage in these tests.
    GravornCModToneStackStage stack;
    stack.setLow (0.3f);
    stack.setMid (0.7f);
    stack.setHigh (0.6f);
    stack.setMaster (0.8f);
    stack.setPresence (0.5f);
    expectThroughBilinear (stack, cTone (true, 0.3f, 0.7f, 0.6f, 0.8f, 0.5f), "C mod tone");
}
} // namespace gravorn_stages_test
