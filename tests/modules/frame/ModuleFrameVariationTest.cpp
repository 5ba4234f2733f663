// Each variation point of the module frame and each rule every family
// shares, shown on small stand-in families.
#include "modules/amps/AmpPanel.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/FrameModel.h"
#include "modules/frame/ModuleFrame.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/frame/ChainWalk.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/pedals/distortion/classic/ClassicDistortion.h"
#include "modules/pedals/distortion/heavy/HeavyDistortion.h"
#include "modules/pedals/distortion/lead/LeadDistortion.h"
#include "modules/pedals/distortion/metal/MetalDistortion.h"
#include "modules/pedals/distortion/pro/ProDistortion.h"
#include "modules/pedals/fuzz/big/BigFuzz.h"
#include "modules/pedals/fuzz/blimpo/BlimpoFuzz.h"
#include "modules/pedals/fuzz/sustainer/SustainerFuzz.h"
#include "modules/pedals/fuzz/trans/TransFuzz.h"
#include "modules/pedals/fuzz/vintage/VintageFuzz.h"
#include "modules/pedals/overdrive/blues/BluesOverdrive.h"
#include "modules/pedals/overdrive/boutique/BoutiqueOverdrive.h"
#include "modules/pedals/overdrive/mad/MadOverdrive.h"
#include "modules/pedals/overdrive/modern/ModernOverdrive.h"
#include "modules/pedals/overdrive/pro/ProOverdrive.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/modules/FrameTestSupport.h"
#include "support/modules/WarmUpTestKind.h"

#include "dsp/core/DspCommon.h"
#include "dsp/dynamics/SmoothVolumeFx.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/tables/CurveTableFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

using namespace frame_test;

namespace
{
// A channel that doubles its input, remembers the largest input it saw and
// counts its warm-up samples and rebuilds.
class DoublingChannel final : public FrameChannel
{
public:
    void setSampleRate (float) override {}
    void resetBuffer() override {}
    void resetCoeffs() override {}
    void forceCalc (int power) override
    {
        ++rebuilds;
        builtPower = power;
    }
    void dummyProcess (double& l, double& r) override
    {
        ++warmUpSamples;
        l *= 2.0;
        r *= 2.0;
    }
    void process (float* x, int n) override
    {
        for (int i = 0; i < n; ++i)
        {
            largestInput = std::max (largestInput, std::abs (x[i]));
            x[i] *= 2.0f;
        }
    }
    void process (float* l, float* r, int n) override
    {
        process (l, n);
        process (r, n);
    }

    int rebuilds = 0, builtPower = -1;
    long warmUpSamples = 0;
    float largestInput = 0.0f;
};

// An oversampled object of its own: a soft clipper before a 3 kHz low-pass.
class SoftClipObject : public OversampledChain<SoftClipObject>
{
public:
    static constexpr OversampledChainTraits chainTraits { .fixedSetup = true };
    auto steps()
    {
        return stages (eachSample ([] (auto&... v) { ((v = std::tanh (2.0 * v)), ...); }), lowPass);
    }
    void fixedSetup() { lowPass.setFrequency (3000.0f); }

private:
    OnePoleLowpass lowPass;
};

enum Parameter
{
    onBypass,
    drive,
    oversampling,
    count
};

constexpr ParameterRow standInRows[count] { FrameRows::onBypass, { "Drive", 0.0f }, FrameRows::oversampling };
constexpr ParameterTable standInTable { standInRows };

ModuleFrameConfig standIn()
{
    ModuleFrameConfig c;
    c.warmUp = false;
    c.channelParameter = -1;
    c.oversamplingParameter = oversampling;
    return c;
}

// A one-channel family on the frame with its own channel and choices.
template <class Channel>
class StandInFrame : public ModuleFrame
{
public:
    explicit StandInFrame (const ModuleFrameConfig& frameConfig = standIn(), bool curvesLoaded = true,
                           const ParameterTable& table = standInTable)
        : ModuleFrame (frameConfig, table)
    {
        finishConstruction (curvesLoaded);
    }
    ~StandInFrame() override { stopService(); }

    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}

    Channel chain;

protected:
    int numChannels() const override { return 1; }
    FrameChannel& channel (int) override { return chain; }
    void pushParameter (int, float) override {}
    void recomputeParameter (int, int) override {}
};

using DoublingFrame = StandInFrame<DoublingChannel>;


void step (ModuleFrame& f, int samples, float value = 0.5f)
{
    for (int i = 0; i < samples; ++i)
    {
        float l = value, r = value;
        f.processBlock (&l, &r, 1);
    }
}

// Output of a frame over a signal that switches it off and on again, every
// block followed by the service timer.
std::vector<float> switchedRender (ModuleFrame& f)
{
    prepare (f, 48000.0f, 64);
    auto l = noise (4096, 7), r = noise (4096, 8);
    for (int start = 0; start < 4096; start += 64)
    {
        if (start == 1024)
            set (f, onBypass, 0.0f);
        if (start == 1088)
            set (f, onBypass, 1.0f);
        f.processBlock (l.data() + start, r.data() + start, 64);
        f.serviceRequests();
    }
    l.insert (l.end(), r.begin(), r.end());
    return l;
}

// A core whose curves are computed: no folder, no files.
using ComputedCore = StandInFrame<DoublingChannel>;

const std::vector<FrameModelState::Entry>& standInEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries { { onBypass, Kind::onSwitch }, { drive, Kind::number },
                                                                { oversampling, Kind::stepped, 3 } };
    return entries;
}

// A core with two curve sets, both of which it needs; they are read before
// the frame is built.
struct TwoSets
{
    Tube1TableData a, b;
};
class TwoSetCore : private TwoSets, public StandInFrame<DoublingChannel>
{
public:
    TwoSetCore (const juce::File& folder, const char* first, const char* second)
        : StandInFrame (standIn(), loadAll (folder, curves (a, first), curves (b, second)))
    {
    }
};
} // namespace

TEST (ModuleFrameVariations, WarmUpCanBeLeftOut)
{
    DoublingFrame f (standIn());
    prepare (f, 48000.0f, 64);
    EXPECT_EQ (f.chain.warmUpSamples, 0);
    set (f, onBypass, 0.0f);
    step (f, 400);
    EXPECT_EQ (f.getProcessState(), ModuleFrame::bypassed);
    EXPECT_FALSE (f.hasPendingWork()) << "no warm-up is asked for after a fade to dry";

    ModuleFrameConfig warm = standIn();
    warm.warmUp = true;
    DoublingFrame g (warm);
    prepare (g, 48000.0f, 64);
    EXPECT_EQ (g.chain.warmUpSamples, g.lengths().warmUp);
}

namespace
{
// The stand-in's rows and then knobs up to 70 parameters, more than one word
// of requests holds.
constexpr int wideCount = 70;
constexpr auto wideRows = []
{
    std::array<ParameterRow, wideCount> rows {};
    for (auto& row : rows)
        row = FrameRows::knob ("Knob");
    for (int i = 0; i < count; ++i)
        rows[(size_t) i] = standInRows[i];
    return rows;
}();
constexpr ParameterTable wideTable { wideRows };

// Records what the service does for each parameter.
class WideFrame final : public DoublingFrame
{
public:
    WideFrame() : DoublingFrame (standIn(), true, wideTable) {}

    std::vector<std::pair<int, float>> pushed;
    std::vector<std::pair<int, int>> recomputed;

protected:
    void pushParameter (int index, float value) override { pushed.emplace_back (index, value); }
    void recomputeParameter (int index, int channelIndex) override { recomputed.emplace_back (index, channelIndex); }
};
} // namespace

// Host automation marks a parameter from its own thread; the next service
// recomputes every marked one, lowest first, whatever its index.
TEST (ModuleFrameVariations, CalcParameterOffTheMessageThreadReachesEveryIndexAtTheNextService)
{
    WideFrame f;
    prepare (f, 48000.0f, 64);
    f.serviceRequests();
    f.pushed.clear();
    f.recomputed.clear();

    const std::vector<int> marked { 40, 3, 69, 64, 63, 40 };
    std::thread host ([&] {
        for (int index : marked)
        {
            f.setParameter (index, (float) index / 100.0f);
            f.calcParameter (index);
        }
    });
    host.join();
    EXPECT_TRUE (f.pushed.empty()) << "the host's thread only marks";
    EXPECT_TRUE (f.hasPendingWork());

    f.serviceRequests();
    const std::vector<int> expected { 3, 40, 63, 64, 69 };
    ASSERT_EQ (f.pushed.size(), expected.size());
    ASSERT_EQ (f.recomputed.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
    {
        EXPECT_EQ (f.pushed[k].first, expected[k]);
        EXPECT_EQ (f.pushed[k].second, (float) expected[k] / 100.0f);
        EXPECT_EQ (f.recomputed[k], std::make_pair (expected[k], 0));
    }
    EXPECT_FALSE (f.hasPendingWork());
    f.serviceRequests();
    EXPECT_EQ (f.pushed.size(), expected.size()) << "each mark is serviced once";
}

TEST (ModuleFrameVariations, CalcRestartsFromSilence)
{
    DoublingFrame f (standIn());
    prepare (f, 48000.0f, 64);
    f.calc();
    EXPECT_EQ (f.getProcessState(), ModuleFrame::fadeInFromSilence);
    step (f, f.lengths().silenceFade + 2);
    EXPECT_EQ (f.getProcessState(), ModuleFrame::on);
    // Once audio has run, the restart goes through the service timer.
    f.calc();
    EXPECT_TRUE (f.hasPendingWork());
    f.serviceRequests();
    step (f, f.lengths().silenceFade + 2);
    EXPECT_EQ (f.getProcessState(), ModuleFrame::muted);
    f.serviceRequests();
    step (f, 1);
    EXPECT_EQ (f.getProcessState(), ModuleFrame::fadeInFromSilence);
}

// An effect heard dry until its circuit has settled: calc's fade before any
// audio comes in from the dry signal, over the silence fade's length.
TEST (ModuleFrameVariations, CalcMayFadeInFromTheDrySignal)
{
    ModuleFrameConfig fromDry = standIn();
    fromDry.calcFadesInFromDry = true;
    DoublingFrame f (fromDry);
    prepare (f, 48000.0f, 64);
    f.calc();
    EXPECT_EQ (f.getProcessState(), ModuleFrame::fadeInFromDry);
    const int n = f.lengths().silenceFade;
    std::vector<float> l ((size_t) n + 64, 0.5f), r = l;
    run (f, l, r, 64);
    EXPECT_EQ (l[0], 0.5f) << "the dry signal first";
    EXPECT_NEAR (l[(size_t) n / 2], 0.75f, 1e-3f) << "halfway between dry and doubled";
    EXPECT_EQ (l.back(), 1.0f);
    EXPECT_EQ (f.getProcessState(), ModuleFrame::on);
}

// The gains scale the channels' input and output, never the dry signal of a
// fade: with powers of two around a linear channel not a bit changes.
TEST (ModuleFrameVariations, WetGainsAreExactAroundTheChannels)
{
    DoublingFrame plain (standIn());
    const auto reference = switchedRender (plain);

    ModuleFrameConfig gained = standIn();
    gained.wetInputGain = 2.0f;
    gained.wetOutputGain = 0.5f;
    DoublingFrame f (gained);
    EXPECT_EQ (switchedRender (f), reference);
    EXPECT_EQ (f.chain.largestInput, 2.0f * plain.chain.largestInput) << "the channel hears the scaled input";
}

TEST (ModuleFrameVariations, AOneObjectChannelEqualsTheObjectRunAlone)
{
    for (int power : { 0, 1, 3 })
    {
        StandInFrame<ObjectChannel<SoftClipObject>> f (standIn());
        f.setParameter (oversampling, (float) power / 3.0f);
        prepare (f, 44100.0f, 64);

        SoftClipObject alone;
        alone.setSampleRate (44100.0f);
        alone.resetCoeffs();
        alone.rebuildAt (power);

        auto l = noise (2048, 3), r = noise (2048, 4);
        auto l2 = l, r2 = r;
        run (f, l, r, 64);
        for (int start = 0; start < 2048; start += 64)
            alone.process (l2.data() + start, r2.data() + start, 64);
        EXPECT_EQ (l, l2) << power;
        EXPECT_EQ (r, r2) << power;
        EXPECT_GT (peak (l), 0.1f);
    }
}

TEST (ModuleFrameVariations, AFixedGainFollowsTheChain)
{
    StandInFrame<ObjectChannel<SoftClipObject>> plain (standIn()), scaled (standIn());
    scaled.chain.setGainAfter (-0.6f);
    prepare (plain, 48000.0f, 64);
    prepare (scaled, 48000.0f, 64);
    auto l = noise (1024, 5), r = noise (1024, 6);
    auto l2 = l, r2 = r;
    run (plain, l, r, 64);
    run (scaled, l2, r2, 64);
    for (size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_EQ (l2[i], l[i] * -0.6f) << i;
        ASSERT_EQ (r2[i], r[i] * -0.6f) << i;
    }
}

// Ramped gains at the host rate as the stages of a channel: a prepare lands
// them on their targets at once, a later target ramps in over the rate's
// band length from the next block.
TEST (ModuleFrameVariations, HostRateGainsJumpAtAPrepareAndRampLater)
{
    StandInFrame<ChannelChain<SmoothVolumeFx, SmoothVolumeFx>> f (standIn());
    auto& first = std::get<0> (f.chain.objects);
    auto& second = std::get<1> (f.chain.objects);
    first.setValue (0.5f);
    second.setValue (-2.0f);
    prepare (f, 48000.0f, 64);
    const auto render = [&f] (int n) {
        std::vector<float> l ((size_t) n, 1.0f), r = l;
        run (f, l, r, 64);
        return l;
    };
    EXPECT_EQ (render (64), std::vector<float> (64, -1.0f));

    second.setValue (-1.0f);
    const int band = dsp::bandLength (48000.0);
    const auto ramp = render (band + 64);
    EXPECT_NEAR (ramp[0], -1.0f + 0.5f / (float) band, 1e-6f) << "one step of the ramp";
    EXPECT_GT (ramp[(size_t) band / 2], -0.76f);
    EXPECT_LT (ramp[(size_t) band / 2], -0.74f);
    EXPECT_EQ (ramp[(size_t) band - 1], -0.5f) << "on the target at the ramp's end";

    second.setValue (-4.0f);
    f.forceCalcParams();
    EXPECT_EQ (render (64), std::vector<float> (64, -2.0f));
}

// The model base writes the family's version, and a core without curve
// files takes no folder and is never short of its curves (no warning).
TEST (ModuleFrameVariations, AModelOfACoreWithoutCurveFiles)
{
    FrameModel<ComputedCore> model ({ "Stand-in", "Computed curves.", "Overdrive", "1.0.1" }, standInEntries());
    EXPECT_TRUE (model.areTablesLoaded());
    EXPECT_EQ (model.getDescription().version, "1.0.1");
    EXPECT_EQ (model.getDescription().category, "Overdrive");
    EXPECT_STREQ (model.getName(), "Stand-in");
    model.setInputsUsed (1);
    EXPECT_EQ (model.getOutputsUsed(), 1);

    prepare (model, 48000.0f, 64);
    auto l = noise (256, 1), r = noise (256, 2);
    const auto dry = l;
    run (model, l, r, 64);
    EXPECT_EQ (peak (l), 2.0f * peak (dry)) << "it plays";
}

// A family names its parameters once, in its table: the frame's count,
// names and defaults and the kind's "MODULESTATE" follow from it.
TEST (ModuleFrameVariations, AFamilysTableGivesNamesDefaultsAndState)
{
    DoublingFrame f (standIn());
    EXPECT_EQ (f.getParameterNum(), count);
    EXPECT_STREQ (f.getParameterName (drive), "Drive");
    EXPECT_STREQ (f.getParameterName (count), "");
    EXPECT_STREQ (f.getParameterName (-1), "");
    EXPECT_EQ (f.getDefaultParameter (onBypass), 1.0f);
    EXPECT_EQ (f.getDefaultParameter (count), 0.0f);
    EXPECT_EQ (f.getParameter (onBypass), 1.0f) << "built on its defaults";

    f.setParameter (drive, 1.5f);
    EXPECT_EQ (f.getParameter (drive), 1.0f);
    f.setParameter (drive, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (f.getParameter (drive), 1.0f) << "a non-finite value is refused";

    const auto& entries = stateEntriesOf<standInTable>();
    f.setParameter (oversampling, 2.0f / 3.0f);
    EXPECT_EQ (stateTexts (*FrameModelState::write (f, entries)),
               (std::vector<juce::String> { "OnBypass=true:boolean", "Drive=1.00000:number", "Oversampling=2:number" }));
}

namespace
{
// A stage at the host rate that passes its input and records what its core
// hands it.
struct RecordingStage
{
    void setSampleRate (float) {}
    void resetBuffer() {}
    void resetCoeffs() {}
    void calc() {}
    void process (float*, int) {}
    void process (float*, float*, int) {}

    void setKnob (float v) { knob = v; }
    void recalcKnob() { ++recomputes; }
    void setBias (float v) { bias = v; }
    void setSag (float v) { sag = v; }

    float knob = -1.0f, bias = -1.0f, sag = -1.0f;
    int recomputes = 0, curvesOfChannel = -1;
};

enum PairParameter
{
    pairOn,
    pairChannel,
    pairKnob,
    pairBias,
    pairSag,
    pairOversampling,
    pairCount
};

constexpr ParameterRow pairRows[pairCount] { FrameRows::onBypass, FrameRows::channel (3), { "Knob", 0.5f },
                                             FrameRows::bias,     FrameRows::sag,         FrameRows::oversampling };
constexpr ParameterTable pairTable { pairRows };

// The knob reaches the preamps (Bias and Sag, by their rows, the playing
// power amp).
struct PairKnobs
{
    static constexpr FrameKnobTraits traits {};
    template <class Pair>
    static void push (Pair& pair, int, int index, float v)
    {
        if (index == pairKnob)
            pair.pre.setKnob (v);
    }
    template <class Pair>
    static void recompute (Pair& pair, int, int index)
    {
        if (index == pairKnob)
            pair.pre.recalcKnob();
    }
};

// Curves that are all there, or not; each channel learns its own index.
struct StandInCurves
{
    explicit StandInCurves (bool complete) : present (complete) {}
    bool load (const juce::File&) { return present; }
    template <class Pair>
    void giveTo (Pair& pair, int channel) const
    {
        pair.pre.curvesOfChannel = channel;
    }
    bool present;
};

using RecordingPair = ChannelPair<RecordingStage, RecordingStage>;

class ThreePairCore : public MultiChannelCore<PairKnobs, StandInCurves, RecordingPair, RecordingPair, RecordingPair>
{
public:
    explicit ThreePairCore (bool curvesComplete)
        : MultiChannelCore (pairConfig(), pairTable, "ThreePairs", juce::File(), curvesComplete)
    {
    }
    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}

    using MultiChannelCore::channel;
    using MultiChannelCore::numChannels;

private:
    static ModuleFrameConfig pairConfig()
    {
        ModuleFrameConfig c;
        c.warmUp = false;
        c.channelParameter = pairChannel;
        c.oversamplingParameter = pairOversampling;
        return c;
    }
};
} // namespace

// A core of several channels says only what its knobs reach and what its
// curves are: the routing, the knobs pushed to every channel, a recompute
// and the live values in the playing channel only, and the curves handed
// to every channel come from the frame's helper.
TEST (ModuleFrameVariations, AMultiChannelCoreRoutesItsKnobsAndCurves)
{
    ThreePairCore f (true);
    EXPECT_TRUE (f.areTablesLoaded());
    EXPECT_EQ (f.numChannels(), 3);
    EXPECT_EQ (&f.channel (2), &f.channelAt<2>());
    EXPECT_EQ (&f.channel (3), &f.channelAt<0>()) << "outside the channels: the first";
    EXPECT_EQ (&f.channel (-1), &f.channelAt<0>());
    EXPECT_EQ (f.channelAt<0>().pre.curvesOfChannel, 0);
    EXPECT_EQ (f.channelAt<2>().pre.curvesOfChannel, 2);

    prepare (f, 48000.0f, 64);
    EXPECT_EQ (f.channelAt<1>().pre.knob, 0.5f) << "every channel takes the defaults";
    set (f, pairChannel, 1.0f);
    f.serviceRequests();
    step (f, f.lengths().crossfade + 64);
    ASSERT_EQ (f.getCurrentChannel(), 2);
    ASSERT_EQ (f.getSoundingChannel(), 2);
    const int before[3] { f.channelAt<0>().pre.recomputes, f.channelAt<1>().pre.recomputes,
                          f.channelAt<2>().pre.recomputes };

    set (f, pairKnob, 0.25f);
    f.serviceRequests();
    EXPECT_EQ (f.channelAt<0>().pre.knob, 0.25f);
    EXPECT_EQ (f.channelAt<1>().pre.knob, 0.25f);
    EXPECT_EQ (f.channelAt<2>().pre.knob, 0.25f);
    EXPECT_EQ (f.channelAt<0>().pre.recomputes, before[0]);
    EXPECT_EQ (f.channelAt<1>().pre.recomputes, before[1]);
    EXPECT_EQ (f.channelAt<2>().pre.recomputes, before[2] + 1) << "only the playing channel recomputes";

    f.setParameter (pairBias, 0.75f);
    f.setParameter (pairSag, 0.125f);
    step (f, 64);
    EXPECT_EQ (f.channelAt<2>().power.bias, 0.75f);
    EXPECT_EQ (f.channelAt<2>().power.sag, 0.125f);
    EXPECT_NE (f.channelAt<0>().power.bias, 0.75f) << "Bias reaches the playing power amp only";
    EXPECT_NE (f.channelAt<1>().power.sag, 0.125f);

    ThreePairCore shortOfCurves (false);
    EXPECT_FALSE (shortOfCurves.areTablesLoaded());
    EXPECT_EQ (shortOfCurves.channelAt<0>().pre.curvesOfChannel, -1) << "nothing handed out from a partial set";
}

namespace
{
// The least a panel on the frame is: a face and the end of its set-up.
class StandInPanel final : public AmpPanel
{
public:
    explicit StandInPanel (ModuleFrame& model) : AmpPanel (&model, nullptr, "StandIn", face())
    {
        finishSetUp();
    }

private:
    static juce::Image face()
    {
        juce::Image image (juce::Image::RGB, 120, 80, true);
        return image;
    }
};
} // namespace

// The panel's data-file warning stands for curves that did not load, and
// only for them.
TEST (ModuleFrameVariations, OnlyACoreShortOfItsCurvesWarns)
{
    FrameModel<ComputedCore> computed ({ "Stand-in", "Computed curves.", "Overdrive" }, standInEntries());
    EXPECT_EQ (StandInPanel (computed).getDataWarning(), nullptr);
    TwoSetCore missing (juce::File (QORBIT_CURVE_FIXTURES), "Ramp", "NoSuchCurve");
    EXPECT_NE (StandInPanel (missing).getDataWarning(), nullptr);
}

TEST (ModuleFrameVariations, EveryCurveSetMustLoad)
{
    const juce::File folder (QORBIT_CURVE_FIXTURES);
    EXPECT_TRUE (TwoSetCore (folder, "Ramp", "ThreePoint").areTablesLoaded());
    for (const auto& [first, second] : { std::pair { "Ramp", "NoSuchCurve" }, std::pair { "NoSuchCurve", "Ramp" },
                                         std::pair { "Ramp", "MarkerTwo" } })
    {
        SCOPED_TRACE (std::string (first) + " " + second);
        TwoSetCore core (folder, first, second);
        expectInertPassThrough (core, { { drive, 0.7f }, { oversampling, 1.0f }, { onBypass, 0.0f } });
    }
}

// Switched off halfway through its fade in and on again halfway out: the
// gains turn back from where they stand, one fade step per sample.
TEST (ModuleFrameVariations, AReversedFadeNeverStepsByMoreThanOneFadeStep)
{
    DoublingFrame f (standIn());
    prepare (f, 48000.0f, 64);
    const double fadeStep = 1.0 / f.lengths().bypassFade;
    double previous = f.getWetGain();
    double largestStep = 0.0;
    for (int i = 0; i < 2000; ++i)
    {
        if (i == 0 || i == 300 || i == 700)
            set (f, onBypass, 0.0f);
        if (i == 100 || i == 500)
            set (f, onBypass, 1.0f);
        step (f, 1);
        largestStep = std::max (largestStep, std::abs (f.getWetGain() - previous));
        previous = f.getWetGain();
    }
    EXPECT_LE (largestStep, fadeStep * (1.0 + 1e-9));
    EXPECT_EQ (f.getProcessState(), ModuleFrame::bypassed);
}

// Choosing the power already applied (an undo, a scene recall) does nothing:
// no silence, no rebuild, not a sample changed.
TEST (ModuleFrameVariations, AnEqualOversamplingRequestChangesNoSample)
{
    ModuleFrameConfig warm = standIn();
    warm.warmUp = true;
    StandInFrame<ObjectChannel<SoftClipObject>> a (warm), b (warm);
    for (auto* f : { &a, &b })
    {
        f->setParameter (oversampling, 2.0f / 3.0f);
        prepare (*f, 48000.0f, 64);
    }
    auto l = noise (4096, 11), r = noise (4096, 12);
    auto l2 = l, r2 = r;
    for (int start = 0; start < 4096; start += 64)
    {
        a.processBlock (l.data() + start, r.data() + start, 64);
        set (b, oversampling, 2.0f / 3.0f);
        EXPECT_FALSE (b.hasPendingWork());
        b.serviceRequests();
        b.processBlock (l2.data() + start, r2.data() + start, 64);
    }
    EXPECT_EQ (l2, l);
    EXPECT_EQ (r2, r);
}

TEST (ModuleFrameVariations, OffDuringTheFadeToSilenceStillEndsAtTheNewPower)
{
    ModuleFrameConfig warm = standIn();
    warm.warmUp = true;
    DoublingFrame f (warm);
    prepare (f, 48000.0f, 64);
    EXPECT_EQ (f.chain.builtPower, 0);

    set (f, oversampling, 1.0f);
    f.serviceRequests(); // asks for the hold
    step (f, f.lengths().silenceFade / 2);
    ASSERT_EQ (f.getProcessState(), ModuleFrame::fadeOutToSilence);
    set (f, onBypass, 0.0f);
    for (int i = 0; i < 40 && f.hasPendingWork(); ++i)
    {
        step (f, 64);
        f.serviceRequests();
    }
    EXPECT_FALSE (f.hasPendingWork());
    EXPECT_EQ (f.getProcessState(), ModuleFrame::bypassed);
    EXPECT_EQ (f.chain.builtPower, 3) << "the rebuild was not lost";

    set (f, onBypass, 1.0f);
    step (f, f.lengths().bypassFade + 2);
    EXPECT_EQ (f.getProcessState(), ModuleFrame::on);
    set (f, oversampling, 1.0f);
    EXPECT_FALSE (f.hasPendingWork()) << "the new power counts as applied";
}

namespace knob_chain_test
{
// Stages whose gain is their pot position.
void potGain (float pot, double* den, double* num)
{
    den[0] = 1.0;
    num[0] = (double) pot;
}

// A knob chain with a Gain-driven and a Master-driven stage.
class TwoKnobObject : public KnobChain<TwoKnobObject>
{
public:
    auto steps() { return stages (gainStage, masterStage); }

private:
    KnobStage<ModSZBase1y, potGain, StagePot::gain> gainStage;
    KnobStage<ModSZBase1y, potGain, StagePot::master> masterStage;
};

// The settled output for a constant input.
float settled (TwoKnobObject& o)
{
    std::vector<float> x (20000, 1.0f);
    for (size_t i = 0; i < x.size(); i += 500)
        o.process (x.data() + i, 500);
    return x.back();
}
} // namespace knob_chain_test

QORBIT_CHAIN_FORMS (OversampledChain<knob_chain_test::TwoKnobObject>)

// A knob reaches the stages that take it: a recalc of one knob recomputes
// those stages only, and a rebuild hands every stored value on.
TEST (ModuleFrameVariations, AKnobChainRecomputesTheStagesAKnobReaches)
{
    using knob_chain_test::settled;
    knob_chain_test::TwoKnobObject o;
    o.setSampleRate (48000.0f);
    o.setGain (0.5f);
    o.setMaster (0.25f);
    o.resetCoeffs();
    o.rebuildAt (0);
    EXPECT_NEAR (settled (o), 0.125f, 1e-6f);

    o.setGain (1.0f);
    o.recalc (ChainKnob::master);
    o.recalc (ChainKnob::tone);
    EXPECT_NEAR (settled (o), 0.125f, 1e-6f) << "stored, not yet recomputed";
    o.recalc (ChainKnob::gain);
    EXPECT_NEAR (settled (o), 0.25f, 1e-6f);
    o.setMaster (1.0f);
    o.resetCoeffs();
    o.rebuildAt (1);
    EXPECT_NEAR (settled (o), 1.0f, 1e-5f);
}

// A family hands its parameters to its knob chains and recomputes them by
// one table of which parameter is which knob.
TEST (ModuleFrameVariations, AFamilysParametersReachItsKnobChainsByOneTable)
{
    enum Index
    {
        power,
        gain,
        low,
        mid,
        high,
        master,
        other
    };
    constexpr auto knobs = ChainKnobParameters::gainToneMaster<Index>();
    knob_chain_test::TwoKnobObject o;
    o.setSampleRate (48000.0f);
    EXPECT_TRUE (knobs.push (o, gain, 0.5f));
    EXPECT_TRUE (knobs.push (o, master, 0.25f));
    EXPECT_TRUE (knobs.push (o, mid, 1.0f));
    EXPECT_FALSE (knobs.push (o, other, 1.0f));
    EXPECT_FALSE (knobs.push (o, power, 1.0f));
    EXPECT_FALSE (knobs.push (o, -1, 1.0f)) << "no parameter is an unset knob";
    o.resetCoeffs();
    o.rebuildAt (0);
    EXPECT_NEAR (knob_chain_test::settled (o), 0.125f, 1e-6f);

    EXPECT_EQ (knobs.knobOf (gain), ChainKnob::gain);
    EXPECT_EQ (knobs.knobOf (high), ChainKnob::tone);
    EXPECT_EQ (knobs.knobOf (master), ChainKnob::master);
    EXPECT_FALSE (knobs.knobOf (other));
    EXPECT_FALSE (knobs.knobOf (-1));
}

namespace knob_chain_test
{
// A stage on the tone knobs named low, mid and high, and one on Presence:
// each gives its own knob as its gain.
class LowNamedStage : public ModSZBase1y
{
public:
    LowNamedStage() { reset(); }
    static constexpr StageKnobs chainKnobs { .tone = true };
    void setLow (float v) { low = v; }
    void setMid (float) {}
    void setHigh (float) {}
    void calc() override
    {
        double den[2] { 1.0, 0.0 }, num[2] { (double) low, 0.0 };
        StageLaws::setAnalog (*this, den, num, 1);
    }

private:
    float low = 0.0f;
};

class ToneAndPresenceObject : public KnobChain<ToneAndPresenceObject>
{
public:
    auto steps() { return stages (toneStage, presenceStage); }

private:
    LowNamedStage toneStage;
    KnobStage<ModSZBase1y, potGain, StagePot::presence> presenceStage;
};
} // namespace knob_chain_test

QORBIT_CHAIN_FORMS (OversampledChain<knob_chain_test::ToneAndPresenceObject>)

// The tone knobs also reach a stage whose setters are named low, mid and
// high; Presence reaches the stages that take it, recomputed by its recalc.
TEST (ModuleFrameVariations, AKnobChainReachesLowNamedAndPresenceStages)
{
    knob_chain_test::ToneAndPresenceObject o;
    const auto settled = [&o]
    {
        std::vector<float> x (20000, 1.0f);
        for (size_t i = 0; i < x.size(); i += 500)
            o.process (x.data() + i, 500);
        return x.back();
    };
    o.setSampleRate (48000.0f);
    o.setBass (0.5f);
    o.setPresence (0.5f);
    o.resetCoeffs();
    o.rebuildAt (0);
    EXPECT_NEAR (settled(), 0.25f, 1e-6f);

    o.setPresence (1.0f);
    o.recalc (ChainKnob::tone);
    EXPECT_NEAR (settled(), 0.25f, 1e-6f) << "stored, not yet recomputed";
    o.recalc (ChainKnob::presence);
    EXPECT_NEAR (settled(), 0.5f, 1e-6f);
    o.setBass (1.0f);
    o.recalc (ChainKnob::tone);
    EXPECT_NEAR (settled(), 1.0f, 1e-5f);
}

namespace knob_chain_test
{
// Stages by their knob setters and what they declare.
struct UndeclaredGain
{
    void setGain (float) {}
};
struct MisspeltMaster
{
    static constexpr StageKnobs chainKnobs { .master = true };
    void setMastr (float) {}
};
struct ToneWithoutMiddle
{
    static constexpr StageKnobs chainKnobs { .tone = true };
    void setBass (float) {}
    void setTreble (float) {}
};
struct ToneDeclaredAsGain
{
    static constexpr StageKnobs chainKnobs { .gain = true };
    void setLow (float) {}
    void setMid (float) {}
    void setHigh (float) {}
};
struct PresenceAndMaster
{
    static constexpr StageKnobs chainKnobs { .presence = true, .master = true };
    void setPresence (float) {}
    void setMaster (float) {}
};
} // namespace knob_chain_test

// A knob chain takes a stage only when its setters are exactly those of the
// knobs it declares: a setter left undeclared or a misspelt one would
// otherwise leave the stage out of its knob unseen.
TEST (ModuleFrameVariations, AKnobChainTakesOnlyStagesThatDeclareTheirKnobSetters)
{
    using namespace knob_chain_test;
    const struct
    {
        const char* stage;
        bool agrees, expected;
    } cases[] = {
        { "no knob setter, nothing declared", declaresItsKnobs<ModSZBase1y>(), true },
        { "a Gain pot", declaresItsKnobs<KnobStage<ModSZBase1y, potGain, StagePot::gain>>(), true },
        { "a Presence pot", declaresItsKnobs<KnobStage<ModSZBase1y, potGain, StagePot::presence>>(), true },
        { "tone named low, mid, high", declaresItsKnobs<LowNamedStage>(), true },
        { "Presence and Master", declaresItsKnobs<PresenceAndMaster>(), true },
        { "setGain undeclared", declaresItsKnobs<UndeclaredGain>(), false },
        { "Master declared, its setter misspelt", declaresItsKnobs<MisspeltMaster>(), false },
        { "tone declared without setMiddle", declaresItsKnobs<ToneWithoutMiddle>(), false },
        { "tone setters declared as Gain", declaresItsKnobs<ToneDeclaredAsGain>(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.agrees, c.expected) << c.stage;
}

namespace knob_link_test
{
// Each stage of a chain as its bytes.
template <class Chain>
std::vector<std::vector<unsigned char>> imageOf (const Chain& chain)
{
    std::vector<std::vector<unsigned char>> image;
    std::apply ([&image] (const auto&... stage) { (image.push_back (bytesOf (stage)), ...); }, chain.objects);
    return image;
}

// Where a parameter went: the stages its value reached, then the stages its
// recompute reached.
struct Reach
{
    std::vector<int> set, recomputed;
};

// Every parameter of the seven, moved one at a time on a fresh chain.
template <class Row>
std::vector<Reach> reachOfEveryParameter()
{
    std::vector<Reach> reach;
    for (int p = 0; p < PedalParameters::count; ++p)
    {
        auto chain = std::make_unique<typename Row::Chain>();
        chain->setSampleRate (48000.0f);
        chain->resetCoeffs();
        const auto before = imageOf (*chain);
        Row::Knobs::push (*chain, p, 0.37f);
        const auto stored = imageOf (*chain);
        Row::Knobs::recompute (*chain, p);
        reach.push_back ({ changedParts (before, stored), changedParts (stored, imageOf (*chain)) });
    }
    return reach;
}

// The Pro Overdrive keeps its links beside its own core.
struct ProOverdriveRow
{
    using Chain = ProOverdriveChain;
    using Knobs = ProOverdriveKnobs;
};

// A kind and, by chain position, the stages its first, second and third
// knob drive in the circuit (a Level that acts as a gain at the block start
// reaches none).
struct KnobRow
{
    const char* kind;
    std::function<std::vector<Reach>()> reach;
    std::vector<int> first, second, third;
};

const KnobRow knobRows[] = {
    { "Classic Distortion", reachOfEveryParameter<ClassicDistortionRow>, { 0 }, { 2 }, {} },
    { "Pro Distortion", reachOfEveryParameter<ProDistortionRow>, { 0 }, { 2 }, {} },
    { "Metal Distortion", reachOfEveryParameter<MetalDistortionRow>, { 0 }, { 2 }, {} },
    { "Heavy Distortion", reachOfEveryParameter<HeavyDistortionRow>, { 2 }, { 4 }, {} },
    { "Lead Distortion", reachOfEveryParameter<LeadDistortionRow>, { 0 }, { 2 }, { 2 } },
    { "Big Fuzz", reachOfEveryParameter<BigFuzzRow>, { 0 }, { 2 }, {} },
    { "Trans Fuzz", reachOfEveryParameter<TransFuzzRow>, { 0 }, { 3 }, { 4 } },
    { "Blimpo Fuzz", reachOfEveryParameter<BlimpoFuzzRow>, { 0 }, { 2 }, { 2 } },
    { "Vintage Fuzz", reachOfEveryParameter<VintageFuzzRow>, { 1 }, { 5 }, { 5 } },
    { "Sustainer Fuzz", reachOfEveryParameter<SustainerFuzzRow>, { 1 }, { 4 }, { 4 } },
    { "Modern Overdrive", reachOfEveryParameter<ModernOverdriveRow>, { 0 }, { 2 }, { 2 } },
    { "Blues Overdrive", reachOfEveryParameter<BluesOverdriveRow>, { 0 }, { 2 }, { 2 } },
    { "Mad Overdrive", reachOfEveryParameter<MadOverdriveRow>, { 1 }, { 1, 2 }, {} },
    { "Boutique Overdrive", reachOfEveryParameter<BoutiqueOverdriveRow>, { 1 }, { 2 }, { 2 } },
    { "Pro Overdrive", reachOfEveryParameter<ProOverdriveRow>, { 1 }, { 2 }, { 2 } },
};
} // namespace knob_link_test

// Moving a pedal's knob stores it in exactly the stages that knob drives and
// recomputes exactly those; the other parameters reach no stage.
TEST (ModuleFrameVariations, APedalsKnobRecomputesExactlyItsStages)
{
    using namespace knob_link_test;
    for (const auto& row : knobRows)
    {
        SCOPED_TRACE (row.kind);
        const auto reach = row.reach();
        ASSERT_EQ (reach.size(), (size_t) PedalParameters::count);
        for (int p = 0; p < PedalParameters::count; ++p)
        {
            SCOPED_TRACE (p);
            const std::vector<int> expected = p == PedalParameters::firstKnob    ? row.first
                                              : p == PedalParameters::secondKnob ? row.second
                                              : p == PedalParameters::thirdKnob  ? row.third
                                                                                 : std::vector<int> {};
            EXPECT_EQ (reach[(size_t) p].set, expected);
            EXPECT_EQ (reach[(size_t) p].recomputed, expected);
        }
    }
}

namespace
{
// A network whose highest pole, near 3 MHz, lies beyond the law's leak pole.
inline constexpr FixedAnalog<2> fastPole { { 1.0, 1e-4, 5e-12 }, { 1.0, 0.0, 0.0 } };
} // namespace

// A fixed network goes through the knob stages' law unless it asks to be
// taken as designed: the law moves a highest pole beyond 1 MHz down to it.
TEST (ModuleFrameVariations, AFixedNetworkMayKeepItsOwnPoles)
{
    const auto impulse = [] (auto& stage)
    {
        stage.setSampleRate (8000000.0f);
        stage.calc();
        std::vector<double> h (64);
        for (size_t i = 0; i < h.size(); ++i)
        {
            double x = i == 0 ? 1.0 : 0.0;
            stage.process (x);
            h[i] = x;
        }
        return h;
    };
    FixedAnalogStage<SZBase2s, fastPole> bounded;
    FixedAnalogStage<SZBase2s, fastPole, FixedLaw::asDesigned> exact;
    double den[3] { 1.0, 1e-4, 5e-12 }, num[3] { 1.0, 0.0, 0.0 };
    SZBase2s reference;
    reference.setSampleRate (8000000.0f);
    reference.setCoeffs (den, num);
    std::vector<double> expected (64);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        double x = i == 0 ? 1.0 : 0.0;
        reference.process (x);
        expected[i] = x;
    }
    EXPECT_EQ (impulse (exact), expected);
    EXPECT_NE (impulse (bounded), expected);
}

// A state entry may carry a type text of its own (some effects' presets type
// a switch "booelan"); readers never look at the type.
TEST (ModuleFrameVariations, AStateEntryMayCarryItsOwnType)
{
    using Kind = FrameModelState::Entry::Kind;
    const std::vector<FrameModelState::Entry> typed { { onBypass, Kind::onSwitch, 0, "booelan" },
                                                      { drive, Kind::number },
                                                      { oversampling, Kind::stepped, 3, "integer" } };
    DoublingFrame f (standIn());
    f.setParameter (oversampling, 1.0f);
    const auto state = FrameModelState::write (f, typed);
    EXPECT_EQ (stateTexts (*state),
               (std::vector<juce::String> { "OnBypass=true:booelan", "Drive=0.00000:number", "Oversampling=3:integer" }));

    DoublingFrame g (standIn());
    g.setParameter (onBypass, 0.0f);
    FrameModelState::read (g, standInEntries(), state->getFirstChildElement(), false);
    EXPECT_EQ (g.getParameter (onBypass), 1.0f);
    EXPECT_EQ (g.getParameter (oversampling), 1.0f);
}

namespace
{
// A block stage at the host rate: scales its input, counts its recomputes
// and the samples it ran.
template <const float& gain>
class ScalingStage : public FxModuleBase
{
public:
    void calc() override { ++calcs; }
    void process (float* x, int n) override
    {
        samples += n;
        for (int i = 0; i < n; ++i)
            x[i] *= gain;
    }
    void process (float* l, float* r, int n) override
    {
        process (l, n);
        for (int i = 0; i < n; ++i)
            r[i] *= gain;
    }

    int calcs = 0;
    long samples = 0;
};
inline constexpr float half = 0.5f;
using HalvingStage = ScalingStage<half>;

// The soft clipper with an input gain in double (a power of two, so that a
// float reference is exact) and the host sample added to its output.
class AddingClipObject : public OversampledChain<AddingClipObject>
{
public:
    static constexpr OversampledChainTraits chainTraits { .fixedSetup = true, .inputGain = true, .addsInput = true };
    auto steps() { return clip.steps(); }
    double inputGain() const { return 4.0; }
    void fixedSetup() { clip.fixedSetup(); }

private:
    SoftClipObject clip;
};
} // namespace

// Host-rate block stages around an oversampled object in one channel: a
// rebuild recomputes them, a warm-up runs them, the block runs them in order.
TEST (ModuleFrameVariations, HostRateStagesInAChannelChain)
{
    ModuleFrameConfig warm = standIn();
    warm.warmUp = true;
    StandInFrame<ChannelChain<HalvingStage, SoftClipObject, HalvingStage>> f (warm);
    f.setParameter (oversampling, 1.0f / 3.0f);
    prepare (f, 44100.0f, 64);
    auto& first = std::get<0> (f.chain.objects);
    EXPECT_EQ (first.calcs, 1);
    EXPECT_EQ (first.samples, f.lengths().warmUp) << "a warm-up runs the host-rate stages too";

    SoftClipObject alone;
    alone.setSampleRate (44100.0f);
    alone.resetCoeffs();
    alone.rebuildAt (1);
    for (int i = 0; i < f.lengths().warmUp; ++i)
    {
        double l = 0.0, r = 0.0;
        alone.dummyProcess (l, r);
    }
    auto l = noise (2048, 3), r = noise (2048, 4);
    auto l2 = l, r2 = r;
    run (f, l, r, 64);
    for (size_t i = 0; i < l2.size(); ++i)
    {
        l2[i] *= 0.5f;
        r2[i] *= 0.5f;
    }
    for (int start = 0; start < 2048; start += 64)
        alone.process (l2.data() + start, r2.data() + start, 64);
    for (size_t i = 0; i < l2.size(); ++i)
    {
        l2[i] *= 0.5f;
        r2[i] *= 0.5f;
    }
    EXPECT_EQ (l, l2);
    EXPECT_EQ (r, r2);
}

inline constexpr float tiny = 3e-38f;

// A chain whose output falls below the normal range (as a fade or a gain
// after the chains' last flush can take it): nothing subnormal leaves, and
// every normal sample is untouched.
TEST (ModuleFrameVariations, NothingSubnormalLeavesTheFrame)
{
    StandInFrame<ChannelChain<ScalingStage<tiny>>> f (standIn());
    prepare (f, 44100.0f, 64);
    const auto l = noise (1024, 5), r = noise (1024, 6);
    auto outLeft = l, outRight = r;
    run (f, outLeft, outRight, 64);
    int normal = 0, flushed = 0;
    for (size_t i = 0; i < l.size(); ++i)
        for (const auto& [in, out] : { std::pair { l[i], outLeft[i] }, std::pair { r[i], outRight[i] } })
        {
            const float scaled = in * tiny;
            ASSERT_TRUE (out == 0.0f || std::isnormal (out)) << i;
            if (std::isnormal (scaled))
            {
                EXPECT_EQ (out, scaled) << i;
                ++normal;
            }
            else
            {
                EXPECT_EQ (out, 0.0f) << i;
                ++flushed;
            }
        }
    EXPECT_GT (normal, 100);
    EXPECT_GT (flushed, 100);
}

// An oversampled object's input gain acts on the first sub-sample and its
// output may add the host sample back.
TEST (ModuleFrameVariations, AnObjectsInputGainAndTheInputAddedToItsOutput)
{
    for (int power : { 0, 2 })
    {
        AddingClipObject adding;
        SoftClipObject alone;
        for (auto* o : std::initializer_list<FxModuleBase*> { &adding, &alone })
            o->setSampleRate (48000.0f);
        adding.resetCoeffs();
        adding.rebuildAt (power);
        alone.resetCoeffs();
        alone.rebuildAt (power);

        const auto x = noise (1024, 9);
        auto y = x, reference = x;
        for (auto& v : reference)
            v *= 4.0f;
        adding.process (y.data(), (int) y.size());
        alone.process (reference.data(), (int) reference.size());
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ (y[i], x[i] + reference[i]) << power << " " << i;
    }
}

namespace
{
// A core with no service timer of its own: nothing to stop first.
class TimerlessCore : public ModuleModel
{
public:
    TimerlessCore()
    {
        allocateParameters (1);
    }
    void setParameter (int index, float value) override { storeParameter (index, value); }
    void calcParameter (int) override {}
    float getDefaultParameter (int) override { return 1.0f; }
    const char* getParameterName (int index) override { return index == 0 ? "OnBypass" : ""; }
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override {}
};

const std::vector<FrameModelState::Entry>& timerlessEntries()
{
    static const std::vector<FrameModelState::Entry> entries { { 0, FrameModelState::Entry::Kind::onSwitch } };
    return entries;
}
} // namespace

TEST (ModuleFrameVariations, AKindOfACoreWithoutAServiceTimer)
{
    auto kind = std::make_unique<FrameKind<TimerlessCore, timerlessEntries, "Timerless", "No timer.", "Other">>();
    EXPECT_STREQ (kind->getName(), "Timerless");
    kind->setParameter (0, 1.0f);
    EXPECT_EQ (stateTexts (*kind->getModuleStateElement()), (std::vector<juce::String> { "OnBypass=true:boolean" }));
    kind.reset();
}

namespace
{
// Records what the frame asks of a wet path; adds 1 before the channels and
// 0.25 after them.
class RecordingWetPath final : public FrameWetPath
{
public:
    void setSampleRate (float fs) override { rate = fs; }
    void resetBuffer() override { ++clears; }
    void resetCoeffs() override { ++resets; }
    void rebuild (int power) override { powers.push_back (power); }
    void reserve (int n) override { reserved = std::max (reserved, n); }
    void before (float* l, float* r, int n) override
    {
        ++blocks;
        largestBlock = std::max (largestBlock, n);
        for (int i = 0; i < n; ++i)
        {
            l[i] += 1.0f;
            if (r != nullptr)
                r[i] += 1.0f;
        }
    }
    void after (float* l, float* r, int n) override
    {
        for (int i = 0; i < n; ++i)
        {
            l[i] += 0.25f;
            if (r != nullptr)
                r[i] += 0.25f;
        }
    }

    float rate = 0.0f;
    int clears = 0, resets = 0, reserved = 0, blocks = 0, largestBlock = 0;
    std::vector<int> powers;
};

class WetPathFrame final : public ModuleFrame
{
public:
    explicit WetPathFrame (const ModuleFrameConfig& frameConfig) : ModuleFrame (frameConfig, standInTable)
    {
        finishConstruction (true);
    }
    ~WetPathFrame() override { stopService(); }

    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}

    DoublingChannel chain;
    RecordingWetPath path;

protected:
    int numChannels() const override { return 1; }
    FrameChannel& channel (int) override { return chain; }
    void pushParameter (int, float) override {}
    void recomputeParameter (int, int) override {}
    FrameWetPath* wetPath() override { return &path; }
};
} // namespace

// A family's wet path: around the playing channels and inside the wet gains,
// set up with them, rebuilt with them at the power built, cleared when a
// fade to dry ends, never run while the module is bypassed or muted.
TEST (ModuleFrameVariations, AWetPathRunsAroundThePlayingChannels)
{
    ModuleFrameConfig c = standIn();
    c.wetInputGain = 2.0f;
    c.wetOutputGain = 0.5f;
    WetPathFrame f (c);
    EXPECT_GE (f.path.reserved, 512) << "room for the frame's largest piece from the start";
    f.setParameter (oversampling, 2.0f / 3.0f);
    prepare (f, 48000.0f, 2048);
    EXPECT_EQ (f.path.rate, 48000.0f);
    EXPECT_GE (f.path.resets, 1);
    EXPECT_EQ (f.path.reserved, 2048);
    EXPECT_EQ (f.path.powers, std::vector<int> { 2 });

    std::vector<float> l (64, 0.5f), r (64, -0.5f);
    f.processBlock (l.data(), r.data(), 64);
    EXPECT_EQ (l[10], (0.5f + 1.0f) * 2.0f * 2.0f * 0.5f + 0.25f);
    EXPECT_EQ (r[10], (-0.5f + 1.0f) * 2.0f * 2.0f * 0.5f + 0.25f);

    // An oversampling change: the path is rebuilt while the module is held.
    set (f, oversampling, 1.0f);
    f.serviceRequests();
    step (f, f.lengths().silenceFade + 2);
    const int blocksWhileMuted = f.path.blocks;
    step (f, 100);
    EXPECT_EQ (f.path.blocks, blocksWhileMuted) << "nothing runs while muted";
    f.serviceRequests();
    EXPECT_EQ (f.path.powers, (std::vector<int> { 2, 3 }));

    // Switched off: cleared when the fade ends, silent while bypassed.
    step (f, f.lengths().silenceFade + 2);
    const int clears = f.path.clears;
    set (f, onBypass, 0.0f);
    step (f, f.lengths().bypassFade + 2);
    EXPECT_EQ (f.getProcessState(), ModuleFrame::bypassed);
    EXPECT_EQ (f.path.clears, clears + 1);
    const int blocks = f.path.blocks;
    step (f, 100);
    EXPECT_EQ (f.path.blocks, blocks);
}

namespace
{
ModuleFrameConfig warmAfterClear()
{
    ModuleFrameConfig c = standIn();
    c.warmUp = true;
    c.warmUpAfterClear = true;
    return c;
}

// A gain, a bias and its coupling high-pass: an unsettled chain steps.
using BiasedFrame = StandInFrame<ObjectChannel<warm_up_test::GainStages>>;

float peakOfSilence (ModuleFrame& f, int samples)
{
    std::vector<float> l ((size_t) samples, 0.0f), r = l;
    run (f, l, r, 64);
    return std::max (peak (l), peak (r));
}
} // namespace

// A clear from outside (a container's fade-out) of a family without
// warm-ups: the chains are cleared and play on at once, unsettled: the bias
// steps.
TEST (ModuleFrameVariations, AClearFromOutsideLeavesAChainWithoutWarmUpsPlaying)
{
    EXPECT_FALSE (BiasedFrame (standIn()).warmsUpAfterClear());
    BiasedFrame f (standIn());
    prepare (f, 48000.0f, 64);
    peakOfSilence (f, 8192);
    EXPECT_LT (peakOfSilence (f, 1024), 1e-4f) << "settled after its first blocks (no warm-up here)";
    f.resetBufferASync();
    EXPECT_EQ (f.getProcessState(), ModuleFrame::on);
    EXPECT_FALSE (f.hasPendingWork());
    EXPECT_GT (peakOfSilence (f, 64), 0.2f);
}

// With warm-ups, a cleared chain is not heard until the service has warmed
// it up behind the hold: a sounding module played meanwhile is silent and
// then fades in from silence, a module fading to dry ends its fade, a
// bypassed one stays bypassed; every one of them plays a settled chain.
TEST (ModuleFrameVariations, AClearFromOutsideMayWarmUpBehindTheHold)
{
    struct Case
    {
        int before, after;
    };
    for (const auto& c : { Case { ModuleFrame::on, ModuleFrame::muted }, Case { ModuleFrame::fadeOutToDry, ModuleFrame::bypassed },
                           Case { ModuleFrame::bypassed, ModuleFrame::bypassed } })
    {
        SCOPED_TRACE (c.before);
        BiasedFrame f (warmAfterClear());
        prepare (f, 48000.0f, 64);
        if (c.before != ModuleFrame::on)
        {
            set (f, onBypass, 0.0f);
            step (f, c.before == ModuleFrame::bypassed ? f.lengths().bypassFade + 2 : 20);
            for (int k = 0; k < 3; ++k)
            {
                f.serviceRequests();
                step (f, 1);
            }
        }
        ASSERT_EQ (f.getProcessState(), c.before);
        ASSERT_FALSE (f.hasPendingWork());

        f.resetBufferASync();
        EXPECT_EQ (f.getProcessState(), c.after);
        const long ran = f.chain.object.recorder.subSamples;
        for (int k = 0; k < 5 && f.chain.object.recorder.subSamples == ran; ++k)
        {
            auto l = noise (64, (unsigned) k), r = noise (64, 9);
            const auto dryL = l;
            f.processBlock (l.data(), r.data(), 64);
            if (c.after == ModuleFrame::muted)
                ASSERT_EQ (peak (l), 0.0f) << k;
            else
                ASSERT_EQ (l, dryL) << k;
            f.serviceRequests();
        }
        EXPECT_EQ (f.chain.object.recorder.subSamples - ran, f.lengths().warmUp) << "one warm-up, no block";
        EXPECT_FALSE (f.hasPendingWork());

        if (c.after != ModuleFrame::muted)
        {
            EXPECT_EQ (f.getProcessState(), ModuleFrame::bypassed);
            set (f, onBypass, 1.0f);
        }
        EXPECT_LT (peakOfSilence (f, f.lengths().silenceFade + 256), 1e-6f);
        EXPECT_EQ (f.getProcessState(), ModuleFrame::on);
    }
}

// A curve set may be named by its whole file name; every set must load,
// each by the name its kind gives.
TEST (ModuleFrameVariations, ACurveSetMayBeNamedByItsWholeFileName)
{
    const juce::File folder (QORBIT_CURVE_FIXTURES);
    Tube1TableData ramp, own;
    EXPECT_TRUE (loadAll (folder, curves (ramp, "Ramp"), curveFile (own, "OwnNameCurve.dat")));
    EXPECT_EQ (own.count, 5);
    for (const char* refused : { "OwnNameOther.dat", "OwnNameVersion.dat", "NoSuchCurve.dat" })
    {
        Tube1TableData first, second;
        EXPECT_FALSE (loadAll (folder, curveFile (first, refused), curves (second, "Ramp"))) << refused;
        EXPECT_FALSE (second.isLoaded()) << "the first refusal stops the reading";
    }
    Tube1TableData byStem;
    EXPECT_FALSE (loadAll (folder, curves (byStem, "OwnNameCurve")));
}

// One that nothing played between the clear and the end of its warm-up (the
// container still off) comes back as it was: the container's own fade-in
// covers it, and the chain it plays has settled.
TEST (ModuleFrameVariations, AClearedModuleNotPlayedMeanwhileComesBackAsItWas)
{
    BiasedFrame f (warmAfterClear());
    prepare (f, 48000.0f, 64);
    peakOfSilence (f, 4096);
    f.resetBufferASync();
    EXPECT_TRUE (f.hasPendingWork());
    f.serviceRequests(); // the hold it took itself: warmed up at once
    EXPECT_FALSE (f.hasPendingWork());
    EXPECT_LT (peakOfSilence (f, 64), 1e-6f);
    EXPECT_EQ (f.getProcessState(), ModuleFrame::on);
    EXPECT_EQ (f.getWetGain(), 1.0);
}

namespace
{
// The kinds on the module frame warm up after a clear from outside, as the
// amplifiers, pedals and effects with warm-ups do; a family that does not
// says why. Rows by module id, first to last.
struct ClearRow
{
    int first, last;
    bool warmsUp;
    const char* why;
};
const ClearRow clearRows[] {
    { 100, 102, false, "Brisane: the channel amplifiers start from cleared stages, no warm-up at all" },
    { 103, 105, false, "Saffrane: computed curves, a clear is a plain clear, no warm-up at all" },
    { 106, 126, true, "" },
    { 127, 129, false, "Draklow: the bass engines run from a clear, no warm-up at all" },
    { 130, 130, true, "" },
    { 131, 131, false, "Lite: a switch starts the new amplifier from a clear, no warm-up at all" },
    { 300, 304, false, "the first pedal frame: a plain clear, no warm-up at all" },
    { 305, 306, true, "" },
    { 400, 404, false, "the first pedal frame: a plain clear, no warm-up at all" },
    { 405, 406, true, "" },
    { 500, 504, false, "the first pedal frame: a plain clear, no warm-up at all" },
    { 505, 505, true, "" },
    { 600, 604, true, "" },
    { 700, 700, true, "" },
    { 1600, 1600, true, "" },
    { 1604, 1604, true, "" },
};
} // namespace

TEST (ModuleFrameVariations, WhichFamiliesWarmUpAfterAClear)
{
    for (const auto& row : clearRows)
        for (int id = row.first; id <= row.last; ++id)
        {
            auto module = createNewModuleModel (id);
            auto* frame = dynamic_cast<ModuleFrame*> (module.get());
            ASSERT_NE (frame, nullptr) << id;
            EXPECT_EQ (frame->warmsUpAfterClear(), row.warmsUp) << id << " " << frame->getName() << ": " << row.why;
        }
}
