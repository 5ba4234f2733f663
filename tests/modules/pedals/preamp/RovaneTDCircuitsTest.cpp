// The Rovane TD Preamp's four channel circuits: their chains against the
// circuit written out stage by stage, the warm-up's sub-samples, the knob
// ramps, their curves (the generated ones over the knob grid, the fixtures'
// faults) and silence.
#include "../PedalTestSupport.h"

#include "modules/pedals/preamp/rovane_td/RovaneTDStages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// This directory's tests compile as one unit: names of its own.
namespace rovane_td_circuits_test {

using namespace pedal_test;

namespace
{
const CurveFixtures fixtures = curveFixtures ("rovaneTD");

const RovaneTDCurves& libraryCurves()
{
    static const RovaneTDCurves curves = [] {
        RovaneTDCurves c;
        EXPECT_TRUE (c.load (library));
        return c;
    }();
    return curves;
}

struct Knobs
{
    float gain, low, high, level;
};

template <class Circuit>
void prepare (Circuit& c, float fs, int power, Knobs k, const RovaneTDCurves& curves = libraryCurves())
{
    if constexpr (Circuit::biased)
        c.setCurves (curves.biasTube, curves.biasTube);
    else
        c.setCurves (curves.tube, curves.tube);
    c.setSampleRate (fs);
    c.setGain (k.gain);
    c.setLow (k.low);
    c.setHigh (k.high);
    c.setLevel (k.level);
    c.setNumOfOversampling (power);
    c.forceCalcParams();
}

// The circuit as drawn, one stage after another at the host rate.
class Loop
{
public:
    explicit Loop (float rate) : fs (rate) {}

    template <class S>
    S& add()
    {
        auto stage = std::make_shared<S>();
        stage->setSampleRate (fs);
        S& s = *stage;
        owned.push_back (stage);
        calcs.push_back ([&s] { s.calc(); });
        steps.push_back ([&s] (double& x) { s.process (x); });
        return s;
    }
    OnePole& lowPass (float hz)
    {
        auto& f = add<OnePole>();
        f.setFrequency (hz);
        return f;
    }
    void scale (double k)
    {
        steps.push_back ([k] (double& x) { x *= k; });
    }
    void shift (double k)
    {
        steps.push_back ([k] (double& x) { x += k; });
    }
    void calc()
    {
        for (auto& c : calcs)
            c();
    }
    float step (float in)
    {
        double x = (double) in;
        for (auto& s : steps)
            s (x);
        return (float) x;
    }

private:
    float fs;
    std::vector<std::shared_ptr<void>> owned;
    std::vector<std::function<void()>> calcs;
    std::vector<std::function<void (double&)>> steps;
};

enum Object
{
    normalOne,
    biasOne,
    normalZero,
    biasZero
};

Loop drawn (Object object, float fs, Knobs k)
{
    const bool one = object == normalOne || object == biasOne, bias = object == biasOne || object == biasZero;
    const auto& curves = libraryCurves();
    Loop loop (fs);
    const auto tube = [&] {
        if (bias)
            loop.add<Tube2TableReaderPCA>().setTableData (curves.biasTube);
        else
            loop.add<Tube1TableReader>().setTableData (curves.tube);
    };
    loop.scale (1.58);
    if (one)
    {
        loop.add<RovaneTDFirstStage>();
        if (bias)
            loop.add<RovaneTDFirstStage>();
        else
            loop.add<RovaneTDSecondStage>();
        loop.add<RovaneTDDriveStage>().setGain (k.gain);
    }
    else
    {
        loop.add<RovaneTDEFirstStage>();
        loop.add<RovaneTDEDriveStage>().setGain (k.gain);
    }
    loop.add<OpampLimiter12V>();
    loop.add<RovaneTDPostGainStage>();
    if (bias)
        loop.shift (-0.15);
    tube();
    loop.lowPass (16000.0f);
    if (one)
        loop.add<RovaneTDPostFirstTubeStage>();
    else
        loop.add<RovaneTDEPostFirstTubeStage>();
    tube();
    loop.lowPass (16000.0f);
    auto& stack = one ? static_cast<RovaneTDToneStack&> (loop.add<RovaneTDToneStackStage>())
                      : static_cast<RovaneTDToneStack&> (loop.add<RovaneTDEToneStackStage>());
    stack.setLow (k.low);
    stack.setHigh (k.high);
    stack.setLevel (k.level);
    loop.add<OnePoleHighOutput>().setFrequency (10.0f);
    loop.scale (one ? -0.5 : -0.8);
    loop.calc();
    return loop;
}

// Every circuit, by its object, through one callable.
template <class F>
void forEachCircuit (F&& f)
{
    f.template operator()<RovaneTDAllStages> (normalOne);
    f.template operator()<RovaneTDBiasAllStages> (biasOne);
    f.template operator()<RovaneTDEAllStages> (normalZero);
    f.template operator()<RovaneTDEBiasAllStages> (biasZero);
}

const char* nameOf (Object o)
{
    const char* names[] { "RovaneTDAllStages", "RovaneTDBiasAllStages", "RovaneTDEAllStages",
                          "RovaneTDEBiasAllStages" };
    return names[o];
}
} // namespace

// Each chain is its circuit as drawn, to the bit: x 1.58 first, the stages in
// order (the channel 1 bias circuit's first stage twice), -0.15 before the
// first tube of a bias circuit only, x -0.5 or x -0.8 last. Driven into the
// 12 V rail (Gain 1 takes the sine some 20 dB past it) and the tubes'
// bends, where any other order sounds otherwise; stereo, each channel on its
// own.
TEST (RovaneTDCircuits, EachChainIsItsCircuitAsDrawn)
{
    forEachCircuit ([]<class Circuit> (Object object) {
        for (const Knobs k : { Knobs { 1.0f, 0.3f, 0.8f, 0.7f }, Knobs { 0.35f, 0.9f, 0.1f, 1.0f } })
        {
            SCOPED_TRACE (testing::Message() << nameOf (object) << " Gain " << k.gain);
            Circuit circuit;
            prepare (circuit, 44100.0f, 0, k);
            auto left = drawn (object, 44100.0f, k), right = drawn (object, 44100.0f, k);
            auto l = sine (2048, 220.0, 44100.0, 0.08), r = noise (2048, 7, 0.3f);
            const auto inL = l, inR = r;
            for (int start = 0; start < 2048; start += 128)
                circuit.process (l.data() + start, r.data() + start, 128);
            for (size_t i = 0; i < l.size(); ++i)
            {
                ASSERT_EQ (l[i], left.step (inL[i])) << i;
                ASSERT_EQ (r[i], right.step (inR[i])) << i;
            }
        }
    });
}

// At power 2 one frame of the warm-up runs four sub-samples (the frame times
// 4, then three zeros) and keeps the first; no ramp starts.
TEST (RovaneTDCircuits, WarmUpRunsTheSubSamplesOfAFrameAndKeepsTheFirst)
{
    const Knobs k { 0.6f, 0.5f, 0.5f, 0.5f };
    RovaneTDBiasAllStages warmed, stepped;
    prepare (warmed, 48000.0f, 2, k);
    prepare (stepped, 48000.0f, 2, k);
    // A frame of zeros installs the first coefficient sets in both.
    double l0 = 0.0, r0 = 0.0;
    warmed.dummyProcess (l0, r0);
    for (int z = 0; z < 4; ++z)
    {
        double zl = 0.0, zr = 0.0;
        stepped.processDsp (zl, zr);
    }
    // A knob change waits for a block: the warm-up plays on the old set.
    warmed.setGain (0.9f);
    warmed.calcGain();
    const auto drive = rampView (warmed.getDriveStage());
    const auto before = drive.current();
    const auto input = noise (64, 3, 0.5f);
    for (size_t i = 0; i < input.size(); ++i)
    {
        double l = (double) input[i], r = -0.5 * (double) input[i];
        warmed.dummyProcess (l, r);
        double a = 4.0 * (double) input[i], b = -2.0 * (double) input[i];
        stepped.processDsp (a, b);
        for (int z = 0; z < 3; ++z)
        {
            double zl = 0.0, zr = 0.0;
            stepped.processDsp (zl, zr);
        }
        ASSERT_EQ (l, a) << i;
        ASSERT_EQ (r, b) << i;
    }
    EXPECT_EQ (drive.current(), before) << "a warm-up starts no ramp";
}

// A knob change: the ramp starts at the next block and lasts the band
// length of the oversampled rate; forceCalcParams applies it at once.
TEST (RovaneTDCircuits, AKnobRampStartsAtTheNextBlockAndLastsTheBandLength)
{
    struct Case
    {
        float fs;
        int power, length;
    };
    for (const auto& c : { Case { 8000.0f, 0, 1024 }, Case { 16000.0f, 1, 1024 }, Case { 34050.0f, 0, 2048 },
                           Case { 44100.0f, 0, 2048 }, Case { 44100.0f, 1, 4096 }, Case { 68000.0f, 0, 4096 },
                           Case { 96000.0f, 1, 8192 }, Case { 48000.0f, 3, 8192 } })
    {
        SCOPED_TRACE (testing::Message() << c.fs << " x" << (1 << c.power));
        RovaneTDEAllStages circuit;
        prepare (circuit, c.fs, c.power, { 0.2f, 0.2f, 0.2f, 0.5f });
        const int block = 32, subSamples = block << c.power;
        std::vector<float> l ((size_t) block, 0.0f), r = l;
        // The first sets apply at once.
        circuit.process (l.data(), r.data(), block);
        const auto drive = rampView (circuit.getDriveStage());
        const auto tone = rampView (circuit.getToneStackStage());
        EXPECT_EQ (drive.current(), drive.target());
        EXPECT_EQ (tone.current(), tone.target());
        const auto driveFrom = drive.current(), toneFrom = tone.current();
        circuit.setGain (0.9f);
        circuit.calcGain();
        circuit.setHigh (0.8f);
        circuit.calcToneStack();
        EXPECT_EQ (drive.current(), driveFrom) << "nothing moves before the next block";

        circuit.process (l.data(), r.data(), block);
        const auto underWay = [&] (const auto& ramp, const std::vector<double>& from) {
            EXPECT_NEAR ((ramp.current()[1] - from[1]) / (ramp.target()[1] - from[1]), (double) subSamples / c.length,
                         0.5 / c.length);
        };
        underWay (drive, driveFrom);
        underWay (tone, toneFrom);
        for (int done = subSamples; done < c.length; done += subSamples)
            circuit.process (l.data(), r.data(), block);
        expectCoefficients (drive.current(), drive.target(), 2, 1e-12);
        expectCoefficients (tone.current(), tone.target(), 4, 1e-12);

        const auto reached = drive.current();
        circuit.setGain (0.4f);
        circuit.forceCalcParams();
        circuit.process (l.data(), r.data(), 1);
        EXPECT_EQ (drive.current(), drive.target()) << "at once";
        EXPECT_NE (drive.current(), reached);
    }
}

// Silence in: the normal circuits give zeros; the bias circuits' operating
// point is a DC that the couplings and the 10 Hz high-pass remove, below
// -120 dBFS once warmed up (0.35 s).
TEST (RovaneTDCircuits, SilenceAfterTheWarmUp)
{
    forEachCircuit ([]<class Circuit> (Object object) {
        for (int power : { 0, 2 })
        {
            SCOPED_TRACE (testing::Message() << nameOf (object) << " x" << (1 << power));
            Circuit circuit;
            prepare (circuit, 48000.0f, power, { 1.0f, 0.5f, 0.5f, 1.0f });
            double first = 0.0;
            for (int i = 0; i < 16800; ++i)
            {
                double l = 0.0, r = 0.0;
                circuit.dummyProcess (l, r);
                first = std::max (first, std::abs (l));
            }
            std::vector<float> l (4096, 0.0f), r = l;
            circuit.process (l.data(), r.data(), 4096);
            float peak = 0.0f;
            for (size_t i = 0; i < l.size(); ++i)
                peak = std::max ({ peak, std::abs (l[i]), std::abs (r[i]) });
            if (Circuit::biased)
            {
                EXPECT_GT (first, 1e-6) << "the shift's transient";
                EXPECT_LT (peak, 1e-6f);
            }
            else
            {
                EXPECT_EQ (first, 0.0);
                EXPECT_EQ (peak, 0.0f);
            }
        }
    });
}

// The generated curves: finite, bounded output without subnormals over the
// knob grid at every rate and power, and the same bits for blocks of 1, 64 and 1000.
TEST (RovaneTDCircuits, GeneratedCurvesPlayCleanAndBlockSizeFree)
{
    const Knobs grid[] { { 0, 0, 0, 0 }, { 1, 1, 1, 1 }, { 1, 0, 1, 1 }, { 0.5f, 0.5f, 0.5f, 0.5f }, { 1, 1, 0, 0.3f } };
    forEachCircuit ([&grid]<class Circuit> (Object object) {
        for (float fs : { 8000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
            for (int power = 0; power <= 3; ++power)
                for (const Knobs& k : grid)
                {
                    SCOPED_TRACE (testing::Message() << nameOf (object) << " " << fs << " x" << (1 << power) << " "
                                                     << k.gain << " " << k.low << " " << k.high << " " << k.level);
                    Circuit circuit;
                    prepare (circuit, fs, power, k);
                    auto l = sine (256, 110.0, fs, 1.0), r = noise (256, 5, 1.0f);
                    circuit.process (l.data(), r.data(), 256);
                    for (size_t i = 0; i < l.size(); ++i)
                    {
                        ASSERT_TRUE (std::isfinite (l[i]) && std::isfinite (r[i])) << i;
                        ASSERT_NE (std::fpclassify (l[i]), FP_SUBNORMAL) << i;
                        ASSERT_NE (std::fpclassify (r[i]), FP_SUBNORMAL) << i;
                        ASSERT_LT (std::abs (l[i]) + std::abs (r[i]), 40.0f) << i;
                    }
                }

        for (const auto& [fs, power] : { std::pair { 44100.0f, 0 }, std::pair { 96000.0f, 2 } })
        {
            SCOPED_TRACE (testing::Message() << nameOf (object) << " " << fs << " x" << (1 << power));
            std::vector<std::vector<float>> outputs;
            for (int block : { 1, 64, 1000 })
            {
                Circuit circuit;
                prepare (circuit, fs, power, { 0.8f, 0.4f, 0.6f, 0.7f });
                auto l = sine (3000, 196.0, fs, 0.3), r = noise (3000, 11, 0.3f);
                // No block straddles the knob change at sample 1000.
                for (int start = 0, n = 0; start < 3000; start += n)
                {
                    n = std::min (block, (start < 1000 ? 1000 : 3000) - start);
                    if (start == 1000)
                    {
                        circuit.setGain (0.3f);
                        circuit.calcGain();
                        circuit.setLow (0.9f);
                        circuit.calcToneStack();
                    }
                    circuit.process (l.data() + start, r.data() + start, n);
                }
                l.insert (l.end(), r.begin(), r.end());
                outputs.push_back (l);
            }
            EXPECT_EQ (outputs[0], outputs[1]);
            EXPECT_EQ (outputs[0], outputs[2]);
        }
    });
}

// The curve sets load from the generated library and the identity fixtures;
// a missing or a broken file refuses the whole load (a ".dat" shorter than
// its ".meta" announces among them).
TEST (RovaneTDCircuits, CurvesRefusedWhenAFileIsMissingOrBroken)
{
    RovaneTDCurves generated, identity;
    EXPECT_TRUE (generated.load (library));
    EXPECT_TRUE (identity.load (fixtures.identity()));
    EXPECT_GT (generated.tube->count, 1000);
    EXPECT_LE (generated.tube->min, -6.15f);
    EXPECT_GE (generated.tube->max, 6.0f);
    EXPECT_LE (generated.biasTube->min1, -6.15f);
    EXPECT_GE (generated.biasTube->max1, 6.0f);
    for (const char* fault : { "missing", "malformed" })
        for (const char* file : { "RTD00TP1Output.dat", "RTD00TP2.meta", "RTD00TP2.dat" })
        {
            RovaneTDCurves curves;
            EXPECT_FALSE (curves.load (fixtures.without (fault, file))) << fault << " " << file;
        }
}

} // namespace rovane_td_circuits_test
