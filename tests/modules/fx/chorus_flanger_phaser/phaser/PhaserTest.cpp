// The three phasers against their circuits: the sweep's bounds, the LFO's
// curves, the chains sample by sample against the circuit's steps, the mix,
// the feedback's sign, the stereo sweeps, low rates, and the modulation
// frame's rules as they play in them.
#include "../../FxTestSupport.h"

#include "modules/fx/chorus_flanger_phaser/phaser/ModuleFxPhaserModels.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/HeapBytes.h"
#include "support/Sanitized.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <limits>

// This directory's tests compile as one unit: names of its own.
namespace phaser_test {

using namespace fx_test;
using P = PhaserParameters::Index;

namespace
{
// What each circuit is, as its design gives it.
template <class Model>
struct Circuit;

template <>
struct Circuit<ModuleFxPhaseOnePhaserModel>
{
    static constexpr int id = 1400;
    static constexpr const char* name = "Phase One Phaser";
    static constexpr const char* description = "Mild phasing effect, great for clean tone. Less dramatic sweep.";
    // The stage coefficient at 48 kHz for v = +1, 0, -1, at Depth 0 and 1.
    static constexpr std::array<double, 3> depth0 { 0.97808, 0.95842, 0.93876 }, depth1 { 0.97808, 0.59069, 0.20330 };
    // R = fixed - swept x d ohm (d = 0.5 + 0.5 Depth), C in farads.
    static constexpr double fixedOhms = 20000.0, sweptOhms = 19120.0, farads = 4.7e-8;
    // The LFO: 2 ln (1 + b t) / ln (1 + b) - 1, its table built in single
    // precision with ln (1 + b) rounded to a float.
    static constexpr float bend = 4.445f, logOfBendPlusOne = 1.6946977f;
    static constexpr bool inputHighpass = false;
    // From this rate up no Depth takes the sweep's bottom to -1.
    static constexpr double lowestSafeRate = 14740.0;
};

template <>
struct Circuit<ModuleFxDualPhasePhaserModel>
{
    static constexpr int id = 1401;
    static constexpr const char* name = "Dual Phase Phaser";
    static constexpr const char* description
        = "Warm and thick phasing sound that sounds great with distorted guitar tones.";
    static constexpr std::array<double, 3> depth0 { 0.98170, 0.96499, 0.94828 }, depth1 { 0.98170, 0.59069, 0.19968 };
    static constexpr double fixedOhms = 24000.0, sweptOhms = 23120.0, farads = 4.7e-8;
    static constexpr float bend = 4.445f, logOfBendPlusOne = 1.6946977f;
    static constexpr bool inputHighpass = true;
    static constexpr double lowestSafeRate = 14850.0;
};

template <>
struct Circuit<ModuleFxMultiPhasePhaserModel>
{
    static constexpr int id = 1402;
    static constexpr const char* name = "Multi Phase Phaser";
    static constexpr const char* description = "More intense effect. Offers more than a standard wobbling effect.";
    static constexpr std::array<double, 3> depth0 { 0.97938, 0.96180, 0.94422 }, depth1 { 0.97938, 0.73925, 0.49913 };
    static constexpr double fixedOhms = 100000.0, sweptOhms = 93000.0, farads = 1.0e-8;
    static constexpr float bend = 1.2313356f, logOfBendPlusOne = 0.8026003f;
    static constexpr bool inputHighpass = true;
    static constexpr double lowestSafeRate = 8500.0;
};

// The unit triangle: 0 at the cycle's start, 1 half way.
float triangle (float x)
{
    return x < 0.5f ? 2.0f * x : 2.0f - 2.0f * x;
}

// A first-order all-pass (a - z^-1) / (1 - a z^-1) at w rad/sample.
std::complex<double> allpassAt (double a, double w)
{
    const auto z1 = std::polar (1.0, -w);
    return (a - z1) / (1.0 - a * z1);
}

// The trapezoidal one-pole high-pass at fc: |H| at f.
double highpassGain (double fc, double f, double fs)
{
    const double g = std::tan (M_PI * fc / fs), t = std::tan (M_PI * f / fs);
    return t / std::hypot (t, g);
}

// The circuit's steps, sample by sample in double precision: its own LFO
// table and phase, smoother, high-passes and all-pass recursions, and each
// kind's chain as its circuit orders the stages. The sweep's bounds, the
// fixed stages' coefficient and the LFO's rate are the module's (their own
// tests check them); `clamped` false leaves the coefficient unbounded below.
class CircuitSteps
{
public:
    template <class Model>
    CircuitSteps (Model& m, double fs, bool clamped = true)
        : id (Circuit<Model>::id), clampedBelow (clamped), lower (m.getEngine().lowerBound()),
          range (m.getEngine().sweepRange()), fixed (m.getEngine().fixedStageCoefficient()),
          feedback (m.getParameter (P::feedback)), mix (m.getParameter (P::mix)),
          level ((double) (2.0f * m.getParameter (P::level)))
    {
        for (int k = 0; k < 1024; ++k)
        {
            const float t = triangle ((float) k / 1024.0f);
            const auto curve = [] (float u)
            { return 2.0f * std::log (1.0f + Circuit<Model>::bend * u) / Circuit<Model>::logOfBendPlusOne - 1.0f; };
            first[(size_t) k] = curve (t);
            second[(size_t) k] = curve (1.0f - t);
        }
        step = m.getEngine().lfo().getFreq() * 1024.0f / (float) fs;
        smoother = std::exp (-2.0 * M_PI * 200.0 / fs);
        input = std::tan (M_PI * (double) 33.0f / fs);
        output = std::tan (M_PI * (double) 22.575f / fs);
    }

    // One sample of both channels (right: the second output when stereoOn).
    void process (float& left, float& right, bool stereoOn)
    {
        float v1 = 0.0f, v2 = 0.0f;
        lfo (v1, v2);
        v1 = smooth (smoothed[0], v1);
        v2 = stereoOn ? smooth (smoothed[1], v2) : v1;
        left = (float) chain (channels[0], (double) left, coefficient (v1));
        right = (float) chain (channels[1], (double) right, coefficient (v2));
    }

    // One sample in mono: the first output only.
    float process (float x)
    {
        float v1 = 0.0f, v2 = 0.0f;
        lfo (v1, v2);
        return (float) chain (channels[0], (double) x, coefficient (smooth (smoothed[0], v1)));
    }

private:
    struct Stage
    {
        double x1 = 0.0, y1 = 0.0;
    };
    struct Channel
    {
        double in = 0.0, out = 0.0, memory = 0.0;
        std::array<Stage, 6> swept {};
        std::array<Stage, 4> fixed {};
    };

    void lfo (float& v1, float& v2)
    {
        const int k = (int) phase;
        const int next = k < 1023 ? k + 1 : 0;
        const float f = phase - (float) k;
        v1 = (1.0f - f) * first[(size_t) k] + f * first[(size_t) next];
        v2 = (1.0f - f) * second[(size_t) k] + f * second[(size_t) next];
        phase += step;
        if (phase >= 1024.0f)
            phase -= 1024.0f;
    }

    float smooth (double& y, float v) const
    {
        y = (1.0 - smoother) * (double) v + smoother * y;
        return (float) y;
    }

    float coefficient (float v) const
    {
        const float a = v * range + lower;
        return clampedBelow && a < -0.99f ? -0.99f : a;
    }

    static double allpass (Stage& s, double x, double a)
    {
        const double y = a * x - s.x1 + a * s.y1;
        s.x1 = x;
        s.y1 = y;
        return y;
    }

    static double highpass (double& state, double x, double g)
    {
        const double v = (g * x + state) / (1.0 + g);
        state = (x - v) * g + v;
        return x - v;
    }

    double chain (Channel& c, double x, float coefficientNow)
    {
        const double a = (double) coefficientNow, g = (double) fixed, f = c.memory * (double) feedback;
        double s = 0.0;
        switch (id)
        {
            case 1400: // two swept stages, the feedback after the first, not inverted
                s = allpass (c.swept[0], x, a) + f;
                s = allpass (c.swept[1], s, a);
                c.memory = 0.8 * s;
                break;
            case 1401: // 33 Hz in, four swept stages, the feedback after the first, inverted
                x = highpass (c.in, x, input);
                s = allpass (c.swept[0], x, a) + f;
                for (int k = 1; k < 4; ++k)
                    s = allpass (c.swept[(size_t) k], s, a);
                c.memory = -0.8 * s;
                break;
            default: // 33 Hz in, two fixed stages, the feedback, six swept, a fixed one in the loop, one after
                x = highpass (c.in, x, input);
                s = allpass (c.fixed[1], allpass (c.fixed[0], x, g), g) + f;
                for (int k = 0; k < 6; ++k)
                    s = allpass (c.swept[(size_t) k], s, a);
                s = allpass (c.fixed[2], s, g);
                c.memory = -0.8 * s;
                s = allpass (c.fixed[3], s, g);
                break;
        }
        const double y = x * (1.0 - (double) mix) + s * (double) mix;
        return highpass (c.out, y, output) * level;
    }

    int id;
    bool clampedBelow;
    float lower, range, fixed, feedback, mix;
    double level;
    std::array<float, 1024> first {}, second {};
    float phase = 0.0f, step = 0.0f;
    double smoother = 0.0, input = 0.0, output = 0.0;
    std::array<double, 2> smoothed {};
    std::array<Channel, 2> channels {};
};

// The largest difference to the circuit's steps beyond the float output's
// own rounding.
double worstDifference (const std::vector<float>& module, const std::vector<float>& circuit)
{
    double worst = 0.0;
    for (size_t i = 0; i < module.size(); ++i)
    {
        const double rounding = std::abs ((double) circuit[i]) * 0x1p-24;
        worst = std::max (worst, std::abs ((double) module[i] - (double) circuit[i]) - rounding);
    }
    return worst;
}

struct KindNames
{
    template <class Model>
    static std::string GetName (int)
    {
        std::string name = Circuit<Model>::name;
        name.erase (std::remove (name.begin(), name.end(), ' '), name.end());
        return name;
    }
};

template <class Model>
class Phaser : public ::testing::Test
{
protected:
    static std::unique_ptr<Model> made (std::initializer_list<std::pair<int, float>> values)
    {
        auto m = std::make_unique<Model>();
        for (auto [p, v] : values)
            m->setParameter (p, v);
        return m;
    }
};

using Kinds = ::testing::Types<ModuleFxPhaseOnePhaserModel, ModuleFxDualPhasePhaserModel, ModuleFxMultiPhasePhaserModel>;
} // namespace

TYPED_TEST_SUITE (Phaser, Kinds, KindNames);

TYPED_TEST (Phaser, FactoryMakesItWithItsIdentity)
{
    using C = Circuit<TypeParam>;
    expectModelIdentity ({ C::id, C::name, C::description, "Phaser" }, 9);
    EXPECT_EQ (getModuleIdFromName (C::name), C::id);
    EXPECT_NE (dynamic_cast<TypeParam*> (createNewModuleModel (C::id).get()), nullptr);
}

// ---- the sweep ---------------------------------------------------------------

TYPED_TEST (Phaser, TheSweepRunsAsItsCircuitGivesIt)
{
    using C = Circuit<TypeParam>;
    for (float depth : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (depth);
        auto m = this->made ({ { P::depth, depth } });
        prepare (*m, 48000.0f, 64);
        const auto& e = m->getEngine();
        const auto& expected = depth == 0.0f ? C::depth0 : C::depth1;
        // a = v x range + lower, in single precision.
        const float v[3] { 1.0f, 0.0f, -1.0f };
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (v[k] * e.sweepRange() + e.lowerBound(), expected[(size_t) k], 6e-6) << v[k];
        EXPECT_FLOAT_EQ (e.upperBound() - e.lowerBound(), e.sweepRange());

        // Each end's stage turns the phase by 90 degrees at 1 / (2 pi R C).
        const double d = 0.5 + 0.5 * (double) depth;
        const std::pair<double, float> ends[] { { C::fixedOhms, e.upperBound() },
                                                { C::fixedOhms - C::sweptOhms * d, e.lowerBound() } };
        for (const auto& [ohms, a] : ends)
        {
            const double hz = 1.0 / (2.0 * M_PI * ohms * C::farads);
            EXPECT_NEAR (std::arg (allpassAt ((double) a, 2.0 * M_PI * hz / 48000.0)) * 180.0 / M_PI, 90.0, 2e-3) << ohms;
        }
    }
}

TYPED_TEST (Phaser, OnlyTheMultiPhaseHasFixedStagesSetOnlyByAFullRecompute)
{
    using C = Circuit<TypeParam>;
    auto m = this->made ({});
    prepare (*m, 48000.0f, 64);
    const auto& e = m->getEngine();
    if (C::id != 1402)
    {
        EXPECT_EQ (e.fixedStageCoefficient(), 0.0f);
        return;
    }
    // 5000 rad/s.
    EXPECT_NEAR (e.fixedStageCoefficient(), 0.90090, 6e-6);
    m->setSampleRate (44100.0f);
    m->calc();
    block (*m);
    EXPECT_NEAR (e.fixedStageCoefficient(), 0.90090, 6e-6) << "kept until forceCalcParams";
    m->forceCalcParams();
    EXPECT_NEAR (e.fixedStageCoefficient(), 0.89259, 6e-6);
}

// The LFO at a quarter entry a sample: its first output is the bent
// triangle within the table's interpolation error, its second the first half
// a cycle later.
TYPED_TEST (Phaser, TheLfoIsTheBentTriangleAndItsHalfCycleLater)
{
    using C = Circuit<TypeParam>;
    using Engine = std::decay_t<decltype (std::declval<TypeParam&>().getEngine())>;
    typename Engine::Lfo lfo;
    lfo.setSampleRate (102400.0f);
    lfo.setFrequency (25.0f);
    lfo.calc();
    lfo.forceCalcParams();
    std::vector<float> a (8192), b (8192);
    for (size_t n = 0; n < a.size(); ++n)
        lfo.getOscSignal (a[n], b[n]);
    const double logB = std::log (1.0 + (double) C::bend);
    double worst = 0.0;
    for (size_t n = 0; n < 4096; ++n)
    {
        const double t = (double) triangle ((float) n / 4096.0f);
        worst = std::max (worst, std::abs ((double) a[n] - (2.0 * std::log (1.0 + (double) C::bend * t) / logB - 1.0)));
        ASSERT_EQ (b[n], a[n + 2048]) << n;
    }
    EXPECT_LT (worst, 2e-5);
    EXPECT_EQ (a[0], -1.0f);
    EXPECT_EQ (b[0], 1.0f);
}

// ---- the signal path -------------------------------------------------------------

// Mix 1, Depth 1 over 2 s of noise, mono and stereo, with and without
// feedback: the module's chain is the circuit's, step for step.
TYPED_TEST (Phaser, TheChainFollowsTheCircuitSampleBySample)
{
    const float fs = 48000.0f;
    for (float feedback : { 0.0f, 1.0f })
        for (int inputs : { 1, 2 })
        {
            SCOPED_TRACE (testing::Message() << "feedback " << feedback << ", inputs " << inputs);
            auto m = this->made ({ { P::mix, 1.0f }, { P::depth, 1.0f }, { P::feedback, feedback },
                                   { P::stereoOn, inputs == 2 ? 1.0f : 0.0f } });
            prepare (*m, fs, 128, inputs);
            CircuitSteps circuit (*m, (double) fs);
            auto l = noise (96000, 21), r = inputs == 2 ? noise (96000, 22) : constant (96000, 0.0f);
            auto cl = l, cr = r;
            run (*m, l, r, 128);
            for (size_t i = 0; i < cl.size(); ++i)
            {
                if (inputs == 2)
                    circuit.process (cl[i], cr[i], true);
                else
                    cl[i] = cr[i] = circuit.process (cl[i]);
            }
            EXPECT_LT (worstDifference (l, cl), 1e-9);
            EXPECT_LT (worstDifference (r, cr), 1e-9);
            EXPECT_GT (peak (l), 0.1f);
        }
}

// Mix 0: only the high-passes (33 Hz where the circuit has it, 22.575 Hz)
// and twice the level are heard; the stages and the feedback are not.
TYPED_TEST (Phaser, MixZeroIsTheHighPassesTimesTwiceTheLevel)
{
    using C = Circuit<TypeParam>;
    const double fs = 48000.0;
    for (double hz : { 20.0, 40.0, 200.0, 3000.0 })
    {
        SCOPED_TRACE (hz);
        auto m = this->made ({ { P::mix, 0.0f }, { P::level, 0.7f }, { P::feedback, 1.0f }, { P::depth, 1.0f } });
        prepare (*m, (float) fs, 256, 1);
        auto x = sine (2 * (int) fs, hz, fs), y = constant ((int) x.size(), 0.0f);
        run (*m, x, y, 256);
        const double measured = amplitudeAt (x, hz, fs, (size_t) fs, (size_t) fs) / 0.5;
        const double expected = (C::inputHighpass ? highpassGain (33.0, hz, fs) : 1.0) * highpassGain (22.575, hz, fs) * 1.4;
        EXPECT_NEAR (20.0 * std::log10 (measured / expected), 0.0, 0.002);
    }
}

// With the sweep held still (Depth 0, Rate 0: the coefficient stays at the
// sweep's bottom to a few parts in a million), Feedback 1 and Mix 0.5, the
// tone's gain is the loop's: P stages before the feedback enters, L inside
// the loop, Q after the tap, k the feedback gain,
//   y = (1/2) (1 + Q L P / (1 - k z^-1 L)) x
// around the high-passes and the level; the loop with the opposite sign is
// far off.
TYPED_TEST (Phaser, TheFeedbackActsAsTheLoopPredicts)
{
    using C = Circuit<TypeParam>;
    const double fs = 48000.0;
    const double sign = C::id == 1400 ? 1.0 : -1.0;
    double farthestOpposite = 0.0;
    // Whole periods in the 2400 samples measured, after 1 s of settling (the
    // Multi Phase's loop delays a low tone by some 300 samples).
    for (double hz : { 100.0, 240.0, 400.0, 600.0, 900.0, 1500.0, 3000.0, 8000.0 })
    {
        SCOPED_TRACE (hz);
        auto m = this->made ({ { P::mix, 0.5f }, { P::depth, 0.0f }, { P::rate, 0.0f }, { P::feedback, 1.0f } });
        prepare (*m, (float) fs, 1200, 1);
        auto x = sine (48000 + 2400, hz, fs), y = constant ((int) x.size(), 0.0f);
        float a = 0.0f;
        for (size_t i = 0; i < x.size(); i += 1200)
        {
            m->processBlock (x.data() + i, y.data() + i, 1200);
            if (i == 48000)
                a = m->getEngine().lastCoefficient (0); // the window's middle
        }
        const double measured = amplitudeAt (x, hz, fs, 48000, 2400) / 0.5;

        const double w = 2.0 * M_PI * hz / fs;
        const auto swept = allpassAt ((double) a, w), fixed = allpassAt ((double) m->getEngine().fixedStageCoefficient(), w);
        std::complex<double> before = swept, loop = std::pow (swept, 3), after = 1.0;
        if (C::id == 1400)
            loop = swept;
        else if (C::id == 1402)
        {
            before = fixed * fixed;
            loop = std::pow (swept, 6) * fixed;
            after = fixed;
        }
        const auto gainWith = [&] (double k)
        {
            const auto wet = after * loop * before / (1.0 - k * std::polar (1.0, -w) * loop);
            return std::abs (0.5 * (1.0 + wet)) * (C::inputHighpass ? highpassGain (33.0, hz, fs) : 1.0)
                   * highpassGain (22.575, hz, fs);
        };
        // Near the loop's peaks a coefficient moved by 3e-5 moves the gain by
        // 0.4 %: the sweep does not stand quite still.
        EXPECT_NEAR (measured, gainWith (0.8 * sign), 1e-3 + 0.01 * gainWith (0.8 * sign));
        farthestOpposite = std::max (farthestOpposite, std::abs (measured - gainWith (-0.8 * sign)));
    }
    EXPECT_GT (farthestOpposite, 0.2);
}

// ---- tempo and stereo ----------------------------------------------------------------

TYPED_TEST (Phaser, TheSyncedDefaultIsAQuarterTripletAt120Bpm)
{
    auto m = this->made ({ { P::syncOn, 1.0f } });
    prepare (*m, 48000.0f, 64);
    EXPECT_NEAR (m->getEngine().lfo().getFreq(), 3.0008, 5e-5);
    m->setBpm (60.0f);
    block (*m);
    EXPECT_NEAR (m->getEngine().lfo().getFreq(), 1.5004, 5e-5);
}

// After a reset the LFO stands at phase 0: the left sweep at its bottom, the
// right at the fixed end, reached through the smoother from 0.
TYPED_TEST (Phaser, AfterAResetTheStereoSweepsStartAtTheirEnds)
{
    auto m = this->made ({ { P::stereoOn, 1.0f }, { P::rate, 0.0f }, { P::depth, 1.0f } });
    prepare (*m, 48000.0f, 1, 2);
    const auto& e = m->getEngine();
    const float bottom = std::max (2.0f * e.lowerBound() - e.upperBound(), -0.99f), top = e.upperBound();
    block (*m, 1);
    // One smoother step from 0 towards -1 and +1.
    EXPECT_NEAR (e.lastCoefficient (0), e.lowerBound() - 0.026f * e.sweepRange(), 1e-3f);
    EXPECT_NEAR (e.lastCoefficient (1), e.lowerBound() + 0.026f * e.sweepRange(), 1e-3f);
    for (int i = 0; i < 479; ++i)
        block (*m, 1);
    // 10 ms: more than twelve time constants of the 200 Hz smoother (the
    // 0.01 Hz LFO has moved a tenth of an entry, a thousandth of the range).
    EXPECT_NEAR (e.lastCoefficient (0), bottom, 1.5e-3f);
    EXPECT_NEAR (e.lastCoefficient (1), top, 1e-4f);
}

TYPED_TEST (Phaser, StereoOnSweepsOneInputIntoTwoOutputs)
{
    auto m = this->made ({ { P::stereoOn, 1.0f }, { P::depth, 1.0f }, { P::mix, 0.5f } });
    prepare (*m, 48000.0f, 128, 1);
    EXPECT_EQ (m->getOutputsUsed(), 2);
    auto l = noise (24000, 4), r = constant (24000, 0.0f);
    run (*m, l, r, 128);
    EXPECT_GT (peak (r), 0.05f);
    EXPECT_NE (l, r);
}

TYPED_TEST (Phaser, TwoInputsWithStereoOffShareOneCoefficient)
{
    auto m = this->made ({ { P::depth, 1.0f }, { P::feedback, 1.0f } });
    prepare (*m, 48000.0f, 128, 2);
    auto l = noise (128 * 188, 6), r = constant (128 * 188, 0.0f);
    for (size_t i = 0; i < l.size(); i += 128)
    {
        m->processBlock (l.data() + i, r.data() + i, 128);
        ASSERT_EQ (m->getEngine().lastCoefficient (0), m->getEngine().lastCoefficient (1));
    }
    EXPECT_EQ (peak (r), 0.0f) << "a left input alone leaves the right silent";
    auto alike = this->made ({ { P::depth, 1.0f }, { P::feedback, 1.0f } });
    prepare (*alike, 48000.0f, 128, 2);
    auto same = noise (24000, 7), copy = same;
    run (*alike, same, copy, 128);
    EXPECT_EQ (same, copy);
}

// ---- low rates -------------------------------------------------------------------------

// Below the circuit's lowest safe rate Depth 1 takes the sweep's bottom below
// -1 (above it never), where the circuit's chain grows without bound; the
// module holds its stages at -0.99 and stays bounded over a minute of noise.
TYPED_TEST (Phaser, AtLowRatesTheSweepStaysStable)
{
    using C = Circuit<TypeParam>;
    for (double fs : { C::lowestSafeRate * 0.995, C::lowestSafeRate * 1.005 })
    {
        auto m = this->made ({ { P::depth, 1.0f } });
        prepare (*m, (float) fs, 64);
        const auto& e = m->getEngine();
        EXPECT_EQ (2.0f * e.lowerBound() - e.upperBound() < -1.0f, fs < C::lowestSafeRate) << fs;
    }
    for (float fs : { 8000.0f, 11025.0f, 14000.0f })
    {
        SCOPED_TRACE (fs);
        auto m = this->made ({ { P::depth, 1.0f }, { P::feedback, 1.0f }, { P::mix, 1.0f } });
        prepare (*m, fs, 512, 1);
        const auto& e = m->getEngine();
        CircuitSteps unclamped (*m, (double) fs, false);
        const int n = CaseSpread::sanitized ? 10 * (int) fs : 60 * (int) fs;
        auto x = noise (n, 9), y = constant (n, 0.0f);
        bool circuitDiverged = false;
        for (int i = 0; i < n && ! circuitDiverged; ++i)
            circuitDiverged = ! (std::abs (unclamped.process (x[(size_t) i])) < 1e6f);
        run (*m, x, y, 512);
        EXPECT_EQ (firstUncleanSample (x), -1);
        EXPECT_LT (peak (x), 10.0f);
        // Unbounded only where the sweep's bottom passes -1 (at 8 kHz for all
        // three; a brief dip below it may die away again).
        if (circuitDiverged || fs == 8000.0f)
        {
            EXPECT_LT (2.0f * e.lowerBound() - e.upperBound(), -1.0f);
        }
        if (fs == 8000.0f)
        {
            EXPECT_TRUE (circuitDiverged);
        }
    }
}

// ---- the frame's rules ---------------------------------------------------------------------

TYPED_TEST (Phaser, DepthFeedbackAndMixApplyAtTheNextBlockStart)
{
    auto m = this->made ({ { P::depth, 0.0f } });
    prepare (*m, 48000.0f, 64);
    const auto& e = m->getEngine();
    const float narrow = e.sweepRange();
    set (*m, P::depth, 1.0f);
    EXPECT_EQ (e.sweepRange(), narrow) << "nothing before the next block";
    block (*m);
    EXPECT_GT (e.sweepRange(), 10.0f * narrow);

    // Mix 0 glides in from the next block's first sample over 10 ms; then the
    // module plays as one set up at Mix 0 (after its own silent block), once
    // the output high-pass has forgotten the glide.
    set (*m, P::mix, 0.0f);
    auto dry = this->made ({ { P::mix, 0.0f } });
    prepare (*dry, 48000.0f, 64);
    block (*dry);
    auto x = sine (4800, 1000.0, 48000.0), y = constant (4800, 0.0f), dx = x, dy = y;
    run (*m, x, y, 64);
    run (*dry, dx, dy, 64);
    EXPECT_NE (x[100], dx[100]) << "gliding";
    for (size_t i = 3800; i < x.size(); ++i)
        ASSERT_NEAR (x[i], dx[i], 1e-4f) << i;
}

TYPED_TEST (Phaser, SilenceInGivesExactZerosOverAParameterGrid)
{
    CaseSpread spread;
    for (float depth : { 0.0f, 1.0f })
        for (float feedback : { 0.0f, 1.0f })
            for (float mix : { 0.0f, 1.0f })
                for (int inputs : { 1, 2 })
                    for (float switches : { 0.0f, 1.0f })
                    {
                        if (! spread.take())
                            continue;
                        auto m = this->made ({ { P::depth, depth }, { P::feedback, feedback }, { P::mix, mix },
                                               { P::stereoOn, switches }, { P::syncOn, switches } });
                        prepare (*m, 44100.0f, 64, inputs);
                        auto l = constant (8192, 0.0f), r = l;
                        run (*m, l, r, 64);
                        ASSERT_EQ (peak (l), 0.0f) << depth << " " << feedback << " " << mix << " " << inputs;
                        ASSERT_EQ (peak (r), 0.0f) << depth << " " << feedback << " " << mix << " " << inputs;
                    }
}

// The feedback memory crosses block edges.
TYPED_TEST (Phaser, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (int inputs : { 1, 2 })
    {
        const auto outputs = outputsByBlockSize (inputs, 6000, [this, inputs] {
            return this->made ({ { P::feedback, 1.0f }, { P::depth, 0.8f }, { P::stereoOn, inputs == 2 ? 1.0f : 0.0f } });
        });
        EXPECT_EQ (outputs[0], outputs[1]) << inputs;
        EXPECT_EQ (outputs[0], outputs[2]) << inputs;
    }
}

// The end of a fade-out clears every history, the feedback memories too.
TYPED_TEST (Phaser, SwitchedOnAgainAfterAFadeOutNothingOfTheOldSignalReturns)
{
    for (int inputs : { 1, 2 })
    {
        auto m = this->made ({ { P::feedback, 1.0f }, { P::mix, 1.0f }, { P::stereoOn, 1.0f } });
        prepare (*m, 48000.0f, 256, inputs);
        EXPECT_EQ (peakWhenSwitchedOnAgainAfterAFadeOut (*m), 0.0f) << inputs;
    }
}

TYPED_TEST (Phaser, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    auto m = this->made ({});
    for (int p : { (int) P::stereoOn, (int) P::syncOn, (int) P::depth, (int) P::feedback, (int) P::mix, (int) P::level })
        m->setMacroParameterIndex (p, 9);
    prepare (*m, 48000.0f, 128, 1);
    EXPECT_EQ (allocationsAfterChanges (*m, 8,
                                        [&m] (int k) {
                                            set (*m, P::onBypass, k % 3 == 1 ? 0.0f : 1.0f);
                                            set (*m, P::rate, (float) k / 8.0f);
                                            m->setParameterAutomated (9, (float) (k % 2));
                                        }),
               0);
}

TYPED_TEST (Phaser, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    CaseSpread spread;
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int size : { 1, 64, 1000, 4096 })
            for (float v : { 0.0f, 1.0f })
            {
                if (! spread.take() || (size == 1 && fs > 50000.0f))
                    continue;
                auto m = this->made ({});
                for (int p = 1; p < P::count; ++p)
                    m->setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                m->setParameter (P::level, 1.0f);
                m->setParameter (P::feedback, 1.0f);
                m->setParameter (P::rate, std::numeric_limits<float>::quiet_NaN());
                m->setParameter (P::depth, std::numeric_limits<float>::infinity());
                prepare (*m, fs, size, 1);
                m->setBpm (v > 0.5f ? 999.0f : 20.0f);
                auto l = sine (9000, 1000.0, (double) fs, 0.9), r = constant (9000, 0.0f);
                run (*m, l, r, size);
                ASSERT_EQ (firstUncleanSample (l), -1) << fs << " " << size << " " << v;
                ASSERT_EQ (firstUncleanSample (r), -1) << fs << " " << size << " " << v;
            }
}

TYPED_TEST (Phaser, MemoryPerInstanceIsSmall)
{
    if (CaseSpread::sanitized)
        GTEST_SKIP() << "the C library's count is not the sanitizer's";
    const long long before = liveHeapBytes();
    auto m = this->made ({});
    prepare (*m, 192000.0f, 512);
    const long long used = liveHeapBytes() - before;
    EXPECT_LT (used, 40'000LL);
    std::printf ("%s: %lld bytes at 192 kHz\n", Circuit<TypeParam>::name, used);
}

// ---- "MODULESTATE" --------------------------------------------------------------------

TYPED_TEST (Phaser, DefaultStateIsWrittenInTheFamiliesOrder)
{
    auto m = this->made ({});
    EXPECT_EQ (stateTexts (*m->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "StereoOn=false:booelan", "SyncOn=false:boolean",
                                            "Rate=0.50000:number", "RateSync=9:number", "Depth=0.50000:number",
                                            "Feedback=0.50000:number", "Mix=0.50000:number", "Level=0.50000:number" }));
}

// The family's reading rules are the Ensemble chorus's; what is the phasers'
// own: Feedback, and a flanger's Delay skipped.
TYPED_TEST (Phaser, StateReadingAsOneTable)
{
    expectStateValues<TypeParam> ({
        { R"(<Value property="Feedback" type="number">0.25</Value>)", P::feedback, 0.25f },
        { R"(<Value property="Feedback" type="number">-2</Value>)", P::feedback, 0.0f },
        { R"(<Value property="Feedback" type="number">nan</Value>)", P::feedback, keepsDefault },
        { R"(<Value property="Delay" type="number">0.9</Value><Value property="Rate">0.25</Value>)", P::rate, 0.25f },
        { R"(<Value property="RateSync" type="number">9</Value>)", P::rateSync, 0.5f },
    });
}

TYPED_TEST (Phaser, HostileFilterStatesLeaveAPlayableModule)
{
    const char* documents[] {
        R"(<FILTER><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/>
           <MODULESTATE><Value property="StereoOn">true<Value property="Feedback">0.9</Value></Value>
           <Value property="Feedback" type="number">1e39</Value><Value property="Depth">-0</Value>
           <Value property="">0.5</Value><Value/><Text property="Mix">0.2</Text></MODULESTATE></FILTER>)",
        R"(<FILTER><MODULESTATE><Value property="SyncOn">true</Value><Value property="RateSync">18000000000</Value>
           </MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<TypeParam> (text);
}

} // namespace phaser_test
