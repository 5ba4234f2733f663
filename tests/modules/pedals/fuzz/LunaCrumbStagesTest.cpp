// The Luna Crumb Fuzz's circuit: the components each variant hands its
// stages, every stage against its transfer function through the exact
// bilinear relation at the oversampled rates, the networks' own figures, and
// the chain against its stages run one after another, through a variant
// change at a block start.
#include "../PedalTestSupport.h"

#include "modules/frame/StageLaws.h"
#include "modules/pedals/fuzz/luna_crumb/LunaCrumbStages.h"

#include <gtest/gtest.h>

#include <complex>

namespace luna_crumb_stages_test
{
using namespace pedal_test;
using Transistor = LunaCrumbTransistorReplacedStage::Components;

namespace
{
// The variants as printed: input and sustain; the clipping stages; tone,
// output and level.
struct InputRow
{
    double ri, rf, ci, cf, rs, c;
};
const InputRow inputRows[] { { 36000, 378000, 1.112e-6, 5.15e-10, 1000, 6.8e-7 }, { 33000, 331000, 1.17e-7, 5.14e-10, 1000, 1e-7 },
                             { 33000, 318000, 5.52e-7, 4.84e-10, 1200, 4.7e-7 }, { 33000, 318000, 1.26e-5, 2.28e-10, 820, 1.2e-7 },
                             { 39000, 339000, 1.14e-7, 5.14e-10, 1000, 1e-6 },   { 39000, 263000, 1.38e-7, 5.05e-10, 1000, 1e-7 },
                             { 39000, 362000, 1.18e-6, 4.84e-10, 1800, 1e-6 },   { 8200, 264000, 1.68e-7, 2.95e-10, 820, 1e-6 },
                             { 33000, 293000, 1.12e-7, 5.81e-10, 1000, 1e-7 },   { 47000, 232000, 1.06e-7, 1e-12, 1500, 1e-7 } };
struct ClipRow
{
    Transistor first, second;
};
const ClipRow clipRows[] {
    { { 10000, 210000, 1.141e-6, 5.23e-10 }, { 10000, 298000, 1.391e-6, 5.27e-10 } },
    { { 8200, 194000, 1.83e-7, 5.22e-10 }, { 8200, 223000, 1.7e-7, 5.22e-10 } },
    { { 7500, 209000, 8.24e-7, 4.91e-10 }, { 7500, 185000, 9.3e-8, 4.91e-10 } },
    { { 10000, 201000, 2.14e-7, 7.14e-10 }, { 10000, 212000, 1.7e-5, 7.14e-10 } },
    { { 8200, 235000, 1.615e-6, 5.22e-10 }, { 8200, 235000, 1.615e-6, 5.22e-10 } },
    { { 10000, 142000, 2.49e-7, 5.2e-10 }, { 10000, 142000, 2.49e-7, 5.2e-10 } },
    { { 10000, 131000, 2.6e-6, 5.18e-10 }, { 10000, 131000, 2.6e-6, 5.18e-10 } },
    { { 10000, 244000, 1.46e-7, 2.13e-10 }, { 10000, 248000, 1.53e-7, 2.61e-10 } },
    { { 8200, 168000, 1.78e-7, 5.96e-10 }, { 8200, 212000, 1.53e-7, 5.9e-10 } },
    { { 10000, 122000, 1.39e-7, 6.38e-10 }, { 10000, 173000, 1.27e-7, 6.39e-10 } },
};
struct ToneRow
{
    double r1, r4, c1, c2, outRf, outCi, levelC;
};
const ToneRow toneRows[] { { 27000, 27000, 4e-9, 1e-8, 8744, 2.478e-5, 6.8e-7 },   { 33000, 33000, 4e-9, 1e-8, 8162, 3.606e-6, 1e-7 },
                           { 33000, 33000, 4e-9, 1.2e-8, 8559, 1.752e-5, 4.7e-7 }, { 33000, 33000, 4e-9, 6.8e-9, 7054, 4.42e-6, 1e-5 },
                           { 39000, 22000, 4e-9, 1e-8, 8800, 3.53e-6, 1e-6 },     { 20000, 22000, 3.4e-9, 1e-8, 7184, 4e-6, 1e-7 },
                           { 22000, 22000, 3.9e-9, 1e-8, 7500, 3.94e-5, 1e-6 },   { 33000, 33000, 4.7e-9, 1e-8, 7181, 3.61e-5, 1e-7 },
                           { 39000, 39000, 3.3e-10, 1e-8, 8620, 3.525e-6, 1e-7 }, { 22000, 22000, 2.7e-9, 1e-8, 7000, 2.57e-6, 1e-7 } };
constexpr double pot = 100000.0;

// The transfer functions, written from the networks' laws. The output
// stage's 1 pF puts its upper pole near 18 GHz: the house's pole law holds
// it at its 1 MHz leak, as every stage's.
Polynomials transistorForm (const Transistor& c)
{
    Polynomials p { { 1.0, c.ri * c.ci + c.rf * c.cf, c.ri * c.rf * c.ci * c.cf }, { 0.0, -c.rf * c.ci, 0.0 } };
    StageLaws::boundHighestPoles (p.den.data(), 2);
    return p;
}
Polynomials sustainForm (double rs, double c, double v)
{
    return { { 1.0, ((1.0 - v) * pot + v * pot + rs) * c }, { 0.0, (v * pot + rs) * c } };
}
Polynomials toneForm (const ToneRow& c, double t)
{
    const double a = (1.0 - t) * pot, b = t * pot;
    return { { c.r1 + c.r4 + a + b, c.c2 * c.r1 * (a + b + c.r4) + c.c1 * c.r4 * (c.r1 + a + b), c.c1 * c.c2 * c.r1 * c.r4 * (a + b) },
             { c.r4 + a, c.c1 * c.r4 * (c.r1 + a + b), c.c1 * c.c2 * c.r1 * c.r4 * b } };
}
Polynomials levelForm (double c, double v)
{
    return { { 1.0, ((1.0 - v) * pot + v * pot) * c }, { 0.0, v * pot * c } };
}

void expectComponents (const Transistor& got, const Transistor& expected)
{
    EXPECT_EQ (got.ri, expected.ri);
    EXPECT_EQ (got.rf, expected.rf);
    EXPECT_EQ (got.ci, expected.ci);
    EXPECT_EQ (got.cf, expected.cf);
}

// A digital set's response at DC (z = 1) and at the top (z = -1, s at
// infinity through the bilinear relation).
double gainAt (const std::vector<double>& set, int order, double z)
{
    double a = 1.0, b = set[(size_t) order], power = 1.0;
    for (int k = 1; k <= order; ++k)
    {
        power /= z;
        a += set[(size_t) k - 1] * power;
        b += set[(size_t) (order + k)] * power;
    }
    return b / a;
}

template <class Stage>
std::vector<double> rampTarget (const Stage& stage)
{
    return rampView (stage).target();
}

const float sustainValue = 0.3f, toneValue = 0.6f, levelValue = 0.7f;

void build (LunaCrumbAllStages& chain, int variant, float fs, int power, const float* curve, float reach)
{
    chain.setFirstDiodeStageMeta (-reach, reach, 5);
    chain.setFirstDiodeStageTable (curve);
    chain.setSecondDiodeStageMeta (-reach, reach, 5);
    chain.setSecondDiodeStageTable (curve);
    chain.setType (variant);
    chain.setSustain (sustainValue);
    chain.setTone (toneValue);
    chain.setLevel (levelValue);
    chain.setSampleRate (fs);
    chain.resetCoeffs();
    chain.rebuildAt (power);
}
} // namespace

// Each variant hands its stages the printed components and the shared pots,
// and the stages then install their transfer functions at the oversampled
// rate.
TEST (LunaCrumbStages, EachVariantHandsItsStagesThePrintedComponents)
{
    const float identity[] { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f };
    for (int power : { 0, 3 })
        for (int k = 0; k < 10; ++k)
        {
            SCOPED_TRACE (testing::Message() << "variant " << k << ", power " << power);
            LunaCrumbAllStages chain;
            build (chain, k, 44100.0f, power, identity, 1.0f);
            // The first sample takes the rebuild's sets.
            float x = 0.0f;
            chain.process (&x, 1);
            const double rate = 44100.0 * (double) (1 << power);
            const auto& in = inputRows[k];
            const auto& tone = toneRows[k];
            const Transistor input { in.ri, in.rf, in.ci, in.cf }, output { 2000, tone.outRf, tone.outCi, 1e-12 };
            expectComponents (chain.input.getComponents(), input);
            expectComponents (chain.clip1.getComponents(), clipRows[k].first);
            expectComponents (chain.clip2.getComponents(), clipRows[k].second);
            expectComponents (chain.output.getComponents(), output);
            const auto& s = chain.sustain.getComponents();
            EXPECT_EQ (std::vector<double> ({ s.ra, s.rb, s.rs, s.c }), std::vector<double> ({ pot, pot, in.rs, in.c }));
            const auto& t = chain.tone.getComponents();
            EXPECT_EQ (std::vector<double> ({ t.r1, t.r2, t.r3, t.r4, t.c1, t.c2 }),
                       std::vector<double> ({ tone.r1, pot, pot, tone.r4, tone.c1, tone.c2 }));
            const auto& l = chain.level.getComponents();
            EXPECT_EQ (std::vector<double> ({ l.ra, l.rb, l.c }), std::vector<double> ({ pot, pot, tone.levelC }));
            EXPECT_EQ ((double) chain.level.getSampleRate(), rate);

            const auto sustainSet = sustainForm (in.rs, in.c, sustainValue);
            const auto toneSet = toneForm (tone, toneValue);
            const auto levelSet = levelForm (tone.levelC, levelValue);
            expectCoefficients (rampTarget (chain.sustain), bilinear (sustainSet.den, sustainSet.num, rate), 1);
            expectCoefficients (rampTarget (chain.tone), bilinear (toneSet.den, toneSet.num, rate), 2);
            expectCoefficients (rampTarget (chain.level), bilinear (levelSet.den, levelSet.num, rate), 1);
        }
}

// Each stage against its transfer function through the exact bilinear
// relation, at every oversampled rate, over its knob's travel.
TEST (LunaCrumbStages, EveryStageIsItsTransferFunctionAtEveryRate)
{
    for (double fs : { 44100.0, 88200.0, 192000.0, 352800.0 })
        for (int k : { 0, 3, 7, 9 })
        {
            SCOPED_TRACE (testing::Message() << fs << " Hz, variant " << k);
            for (const auto& c : { clipRows[k].first, clipRows[k].second, Transistor { 2000, toneRows[k].outRf, toneRows[k].outCi, 1e-12 } })
            {
                filtertest::Probe<LunaCrumbTransistorReplacedStage> stage;
                stage.setValue (c.ri, c.rf, c.ci, c.cf);
                const auto f = transistorForm (c);
                expectCoefficients (installedAt (stage, fs), bilinear (f.den, f.num, fs), 2);
            }
            for (double v : { 0.0, 0.25, 1.0 })
            {
                filtertest::Probe<LunaCrumbSustainStage> sustain;
                sustain.setValue (pot, pot, inputRows[k].rs, inputRows[k].c);
                sustain.setSustain ((float) v);
                const auto fs1 = sustainForm (inputRows[k].rs, inputRows[k].c, v);
                expectCoefficients (installedAt (sustain, fs), bilinear (fs1.den, fs1.num, fs), 1);

                filtertest::Probe<LunaCrumbToneStage> tone;
                const auto& t = toneRows[k];
                tone.setValue (t.r1, pot, pot, t.r4, t.c1, t.c2);
                tone.setTone ((float) v);
                const auto ft = toneForm (t, v);
                expectCoefficients (installedAt (tone, fs), bilinear (ft.den, ft.num, fs), 2);

                filtertest::Probe<LunaCrumbLevelStage> level;
                level.setValue (pot, pot, t.levelC);
                level.setLevel ((float) v);
                const auto fl = levelForm (t.levelC, v);
                expectCoefficients (installedAt (level, fs), bilinear (fl.den, fl.num, fs), 1);
            }
        }
}

// The networks' figures at DC and at the top: Tone 0.5 in variant 0 passes
// half at both; Sustain 0 leaves Rs / (Ra + Rs), 1 passes all; Level 1
// passes all, Level 0 nothing; the transistor stages pass no DC and invert.
TEST (LunaCrumbStages, NetworkFigures)
{
    const double fs = 88200.0;
    const auto& v0 = toneRows[0];
    filtertest::Probe<LunaCrumbToneStage> tone;
    tone.setValue (v0.r1, pot, pot, v0.r4, v0.c1, v0.c2);
    tone.setTone (0.5f);
    const auto toneSet = installedAt (tone, fs);
    EXPECT_NEAR (gainAt (toneSet, 2, 1.0), 0.5, 1e-9);
    EXPECT_NEAR (gainAt (toneSet, 2, -1.0), 0.5, 1e-9);

    struct Case
    {
        float knob;
        double top;
    };
    for (const auto& c : { Case { 0.0f, 1000.0 / 101000.0 }, Case { 1.0f, 1.0 } })
    {
        filtertest::Probe<LunaCrumbSustainStage> sustain;
        sustain.setValue (pot, pot, 1000, 6.8e-7);
        sustain.setSustain (c.knob);
        const auto set = installedAt (sustain, fs);
        EXPECT_NEAR (gainAt (set, 1, -1.0), c.top, 1e-12) << c.knob;
        EXPECT_NEAR (gainAt (set, 1, 1.0), 0.0, 1e-15);
    }
    for (const auto& c : { Case { 0.0f, 0.0 }, Case { 1.0f, 1.0 } })
    {
        filtertest::Probe<LunaCrumbLevelStage> level;
        level.setValue (pot, pot, 6.8e-7);
        level.setLevel (c.knob);
        const auto set = installedAt (level, fs);
        EXPECT_NEAR (gainAt (set, 1, -1.0), c.top, 1e-12) << c.knob;
        if (c.knob == 0.0f)
        {
            EXPECT_EQ (set[1], 0.0) << "silent";
        }
    }

    // Variant 0's input stage: its denominator is (1 + Ri Ci s)(1 + Rf Cf s),
    // an inverting -Rf / Ri between the two corners.
    filtertest::Probe<LunaCrumbTransistorReplacedStage> input;
    input.setValue (36000, 378000, 1.112e-6, 5.15e-10);
    const auto inputSet = installedAt (input, fs);
    EXPECT_NEAR (gainAt (inputSet, 2, 1.0), 0.0, 1e-12);
    const double w = 2.0 * M_PI * 80.0, low = 36000 * 1.112e-6 * w, high = 378000 * 5.15e-10 * w;
    const double expected = 378000.0 / 36000.0 * low / std::hypot (1.0, low) / std::hypot (1.0, high);
    EXPECT_NEAR (std::abs (setResponse (inputSet, 2, 80.0, fs)), expected, 1e-3 * expected);
    EXPECT_LT (setResponse (inputSet, 2, 80.0, fs).real(), 0.0);
}

namespace
{
// The chain's stages run one after another on their own objects, the
// limiters and diodes where the circuit puts them: the input stage limited
// on its output, each clipping stage's diode on its filtered value plus 0.1
// x its limited input, the output stage limited on its output, x 0.4. At
// x1 no oversampling filter acts.
struct Reference
{
    LunaCrumbTransistorReplacedStage input, clip1, clip2, output;
    LunaCrumbSustainStage sustain;
    LunaCrumbToneStage tone;
    LunaCrumbLevelStage level;
    Diode1TableReader diode;

    Reference (int variant, float fs, const float* curve, float reach)
    {
        diode.setMeta (-reach, reach, 5);
        diode.setTable (curve);
        diode.setSampleRate (fs);
        diode.setOversampling (0);
        for (ModuleBase* s : std::initializer_list<ModuleBase*> { &input, &clip1, &clip2, &output, &sustain, &tone, &level })
        {
            s->setSampleRate (fs);
            s->resetCoeffs();
        }
        sustain.setSustain (sustainValue);
        tone.setTone (toneValue);
        level.setLevel (levelValue);
        setVariant (variant);
    }

    // Every stage recomputed, histories kept.
    void setVariant (int k)
    {
        const auto& in = inputRows[k];
        const auto& t = toneRows[k];
        input.setValue (in.ri, in.rf, in.ci, in.cf);
        sustain.setValue (pot, pot, in.rs, in.c);
        clip1.setValue (clipRows[k].first.ri, clipRows[k].first.rf, clipRows[k].first.ci, clipRows[k].first.cf);
        clip2.setValue (clipRows[k].second.ri, clipRows[k].second.rf, clipRows[k].second.ci, clipRows[k].second.cf);
        tone.setValue (t.r1, pot, pot, t.r4, t.c1, t.c2);
        output.setValue (2000, t.outRf, t.outCi, 1e-12);
        level.setValue (pot, pot, t.levelC);
        for (ModuleBase* s : std::initializer_list<ModuleBase*> { &input, &clip1, &clip2, &output, &sustain, &tone, &level })
            s->calc();
    }

    double clip (LunaCrumbTransistorReplacedStage& stage, double s)
    {
        double x = s;
        stage.process (x);
        diode.process (x);
        return x + 0.1 * (double) (float) (s * OpampLimiter::gainFor (std::abs (s)));
    }

    float process (float sample)
    {
        double x = (double) sample;
        input.process (x);
        x = OpampLimiter::limit (x);
        sustain.process (x);
        x = clip (clip1, x);
        x = clip (clip2, x);
        tone.process (x);
        output.process (x);
        x = OpampLimiter::limit (x);
        level.process (x);
        return (float) (0.4 * x);
    }
};
} // namespace

// The chain against its stages one after another, on a curve whose held
// ends the hot input reaches (and the limiters their ceilings) and one it
// stays inside; a variant change takes all seven stages at the next block
// start, histories kept: the same samples, to rounding.
TEST (LunaCrumbStages, TheChainIsItsStagesInOrderThroughAVariantChange)
{
    const float fs = 44100.0f;
    const float narrow[] { -0.7f, -0.35f, 0.0f, 0.35f, 0.7f }, wide[] { -160.0f, -80.0f, 0.0f, 80.0f, 160.0f };
    struct Case
    {
        const float* curve;
        float reach;
        double amplitude;
    };
    for (const auto& c : { Case { narrow, 1.0f, 2.0 }, Case { wide, 160.0f, 0.05 } })
    {
        SCOPED_TRACE (c.reach);
        LunaCrumbAllStages chain;
        build (chain, 3, fs, 0, c.curve, c.reach);
        Reference reference (3, fs, c.curve, c.reach);
        auto x = sine (4096, 220.0, fs, c.amplitude);
        std::vector<float> expected (x.size());
        for (size_t i = 0; i < x.size(); ++i)
        {
            if (i == 2048)
                reference.setVariant (6);
            expected[i] = reference.process (x[i]);
        }
        for (int b = 0; b < 4096 / 256; ++b)
        {
            if (b * 256 == 2048)
            {
                chain.setType (6);
                chain.calcType();
                EXPECT_EQ (chain.getLiveType(), 3) << "not before the block starts";
            }
            chain.process (x.data() + b * 256, 256);
        }
        EXPECT_EQ (chain.getLiveType(), 6);
        float worst = 0.0f;
        for (size_t i = 0; i < x.size(); ++i)
            worst = std::max (worst, std::abs (x[i] - expected[i]));
        EXPECT_LT (worst, 1e-6f * std::max (1.0f, peak (expected)));
        EXPECT_GT (peak (expected, 2048), 1e-3f);
        EXPECT_GT (peak (x, 2048), 0.0f);
    }
}
} // namespace luna_crumb_stages_test
