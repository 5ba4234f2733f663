/*
 * Compares the Gravorn preamps and power amps, bit for bit, with a second build of the same signal
 * paths made from single stage classes. Curves loads the tube tables, Setting carries the knobs,
 * and channel() turns a stage type into a factory for a ready object. Walk strings stages together
 * as a list of per-sample steps, and each row of references pairs a factory with the walk it must
 * equal. The other tests need no walk: they check grid bias, linearity, DC blocking, rest after
 * silence, and independence from block size.
 */
#include "modules/amps/gravorn/GravornChannels.h"

#include "support/modules/ChannelObjectChecks.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace gravorn_channels_test
{
namespace
{
const juce::File library (QORBIT_CURVE_LIBRARY);
const juce::File identity = frame_test::curveFixtures ("gravorn").identity();

// The curves of one folder, as the cores hold them.
struct Curves
{
    // Two loops are needed because the two kinds of table have different types and a braced list
    // holds one pair type. EXPECT_TRUE names a failed stem and carries on, so one run reports
    // every table that did not load. The tests declare their Curves before the objects that use
    // it, so it is destroyed after them.
    explicit Curves (const juce::File& folder)
    {
        for (auto [set, stem] : { std::pair { &tp1, "GVN00TP1" }, std::pair { &tp2, "GVN00TP2" },
                                  std::pair { &tp2b, "GVN10TP2" }, std::pair { &tp4b, "GVN10TP4" },
                                  std::pair { &tp5, "GVN00TP5" }, std::pair { &tpi, "GVN00TPI" } })
            EXPECT_TRUE (set->load (folder, stem)) << stem;
        for (auto [set, stem] : { std::pair { &tp3, "GVN00TP3" }, std::pair { &tp3b, "GVN10TP3" }, std::pair { &tpa, "GVN00TPA" } })
            EXPECT_TRUE (set->load (folder, stem)) << stem;
    }
    Tube2TableDataPCA tp1, tp2, tp2b, tp4b, tp5, tpi;
    Tube1TableData tp3, tp3b, tpa;
};

// The tests fill this by position, so the order of the fields is part of every braced Setting: {
// 0.7f, 0.4f, ... } means gain 0.7 and tone 0.4. Reordering them would still compile and turn the
// wrong knobs.
struct Setting
{
    float gain, tone, presence, master, bias, sag;
};

// The setting's knobs to whatever takes them: a channel object or a stage.
template <class Stage>
void setKnobs (Stage& stage, const Setting& s)
{
    // Each requires test asks at compile time whether the type has the setter and drops the branch
    // if not, so one function serves whole channels and single stages. The names must follow the
    // stage classes: after a rename the branch would vanish without an error. The one tone value
    // goes to low, mid and high alike.
    if constexpr (requires { stage.setLow (0.0f); })
    {
        stage.setLow (s.tone);
        stage.setMid (s.tone);
        stage.setHigh (s.tone);
    }
    if constexpr (requires { stage.setGain (0.0f); })
        stage.setGain (s.gain);
    if constexpr (requires { stage.setMaster (0.0f); })
        stage.setMaster (s.master);
    if constexpr (requires { stage.setPresence (0.0f); })
        stage.setPresence (s.presence);
    // Only setBias is tested for, so a type that has it must have setSag as well.
    if constexpr (requires { stage.setBias (0.0f); })
    {
        stage.setBias (s.bias);
        stage.setSag (s.sag);
    }
}

template <class Stage>
void configure (Stage& stage, const Curves& c, const Setting& s)
{
    // The kind of channel is told by a method it has: calcPresenceMaster marks the three-tube
    // preamps, calcGain the four-tube ones, and the rest are taken as power amps. The first match
    // wins. The table sets must agree with those used in aPreampWalk, bPreampWalk and
    // powerAmpWalk.
    if constexpr (requires { stage.calcPresenceMaster(); })
        stage.setCurves (c.tp1, c.tp2, c.tp3);
    else if constexpr (requires { stage.calcGain(); })
        stage.setCurves (c.tp1, c.tp2b, c.tp3b, c.tp4b);
    else
        stage.setCurves (c.tp5, c.tpi, c.tpa);
    setKnobs (stage, s);
}

// A channel object behind one interface.
struct Channel
{
    std::string name;
    std::function<std::unique_ptr<FxModuleBase> (const Curves&, const Setting&, float fs, int power)> make;
    // True if the type has setBias. The tests use it to choose the signal level, for example 40
    // for a power amp against 0.8 for a preamp.
    bool power;
};

template <class Stage>
Channel channel (const char* name)
{
    return { name,
             [] (const Curves& c, const Setting& s, float fs, int power)
             {
                 // Curves, knobs, rate and oversampling are all in place before forceCalcParams(),
                 // so the calculation sees the complete set.
                 auto stage = std::make_unique<Stage>();
                 configure (*stage, c, s);
                 stage->setSampleRate (fs);
                 stage->setNumOfOversampling (power);
                 stage->forceCalcParams();
                 return std::unique_ptr<FxModuleBase> (std::move (stage));
             },
             requires (Stage& p) { p.setBias (0.0f); } };
}

// The tests that need no reference walk loop over this list. A new channel has to be added here
// and to references to be covered by both groups.
const std::vector<Channel> channels {
    channel<GravornACl1Preamp> ("GravornACl1Preamp"),     channel<GravornACl2Preamp> ("GravornACl2Preamp"),
    channel<GravornAPusPreamp> ("GravornAPusPreamp"),     channel<GravornBRawPreamp> ("GravornBRawPreamp"),
    channel<GravornBVinModPreamp> ("GravornBVinModPreamp"), channel<GravornAPowerAmp> ("GravornAPowerAmp"),
    channel<GravornBRawPowerAmp> ("GravornBRawPowerAmp"), channel<GravornBVinPowerAmp> ("GravornBVinPowerAmp"),
    channel<GravornBModPowerAmp> ("GravornBModPowerAmp"),   channel<GravornCRawPreamp> ("GravornCRawPreamp"),
    channel<GravornCVinPreamp> ("GravornCVinPreamp"),       channel<GravornCModPreamp> ("GravornCModPreamp"),
    channel<GravornCRawVinPowerAmp> ("GravornCRawVinPowerAmp"), channel<GravornCModPowerAmp> ("GravornCModPowerAmp"),
};

using channel_test::runMono;

// The printed walk of a chain at the host rate (no oversampling), built
// from the library's stage classes one by one: the oracle of the wiring.
struct Walk
{
    explicit Walk (float rate) : fs (rate) {}

    // A stage made ready at the rate, after its own setup; step: whether it
    // is the next step of the walk or runs inside one.
    template <class S, class Setup>
    S& prepared (Setup setup, bool step = true)
    {
        // The shared_ptr in owned keeps the stage alive, and as shared_ptr<void> it still deletes
        // the real type. The step holds only a reference to the heap object, which stays valid
        // when the owned vector grows.
        auto s = std::make_shared<S>();
        s->reset();
        s->setSampleRate (fs);
        if constexpr (requires { s->setOversampling (0); })
            s->setOversampling (0);
        // The setup runs after the rate is set and before calc(), so the coefficients follow from
        // both.
        setup (*s);
        s->calc();
        owned.push_back (s);
        S& r = *s;
        // With step false the stage is ready but not in the list; the caller runs it through the
        // returned reference. The feedback networks are built this way.
        if (step)
            steps.push_back ([&r] (double& x) { r.process (x); });
        return r;
    }
    template <class S>
    S& add()
    {
        return prepared<S> ([] (S&) {});
    }
    OnePole& lowpass (float hz)
    {
        return prepared<OnePole> ([hz] (OnePole& p) { p.setFrequency (hz); });
    }
    OnePoleHighOutput& highpass (float hz, bool step = true)
    {
        return prepared<OnePoleHighOutput> ([hz] (OnePoleHighOutput& p) { p.setFrequency (hz); }, step);
    }
    void then (std::function<void (double&)> f) { steps.push_back (std::move (f)); }

    double run (double x)
    {
        // Carries one sample through the steps in the order they were added. The stages keep their
        // state between calls, so a walk must be given its samples in sequence, and a fresh start
        // needs a new Walk.
        for (auto& s : steps)
            s (x);
        return x;
    }

    float fs;
    std::vector<std::shared_ptr<void>> owned;
    std::vector<std::function<void (double&)>> steps;
};

template <class Tone, class PostSecond, class PresenceMaster>
void aPreampWalk (Walk& w, const Curves& c, const Setting& s)
{
    // Each tube reader is followed by its own 15 kHz lowpass. The three template parameters are
    // the parts in which the A channels differ; the tubes, filters and order are common to them.
    w.prepared<Tube2TableReaderPCA> ([&] (auto& t) { t.setTableData (c.tp1); });
    w.lowpass (15000.0f);
    w.prepared<Tone> ([&] (auto& t) { setKnobs (t, s); });
    w.prepared<Tube2TableReaderPCA> ([&] (auto& t) { t.setTableData (c.tp2); });
    w.lowpass (15000.0f);
    w.highpass (10.0f);
    w.add<PostSecond>();
    w.prepared<Tube1TableReader> ([&] (auto& t) { t.setTableData (c.tp3); });
    w.lowpass (15000.0f);
    w.prepared<PresenceMaster> ([&] (auto& t) { setKnobs (t, s); });
    // The preamp's last step is a plain doubling in double precision. It belongs to the chain, so
    // dummyProcess must show it too, unlike the output gain kept in Reference.
    w.then ([] (double& x) { x *= 2.0; });
}

template <class GainStage, class Tone>
void bPreampWalk (Walk& w, const Curves& c, const Setting& s)
{
    w.prepared<Tube2TableReaderPCA> ([&] (auto& t) { t.setTableData (c.tp1); });
    w.lowpass (15000.0f);
    w.prepared<GainStage> ([&] (auto& g) { setKnobs (g, s); });
    w.prepared<Tube2TableReaderPCA> ([&] (auto& t) { t.setTableData (c.tp2b); });
    w.lowpass (15000.0f);
    w.highpass (5.35f);
    // Scales the signal down to a fifth ahead of the third tube: 0.5 becomes 0.1. That tube is
    // nonlinear, so the same factor placed after it would give another result.
    w.then ([] (double& x) { x *= 0.2; });
    w.prepared<Tube1TableReader> ([&] (auto& t) { t.setTableData (c.tp3b); });
    // Follows the third tube directly, with no lowpass between them as there is after the other
    // three tubes.
    w.add<GravornBCPostThirdTubeStage>();
    w.prepared<Tube2TableReaderPCA> ([&] (auto& t) { t.setTableData (c.tp4b); });
    w.lowpass (4095.0f);
    w.prepared<Tone> ([&] (auto& t) { setKnobs (t, s); });
}

// One push-pull pair, doubled: the two pairs take the same signal and settings.
template <class Presence>
void powerAmpWalk (Walk& w, const Curves& c, const Setting& s, GravornFeedback feedback, bool loopClosed,
                   std::shared_ptr<double> fed)
{
    w.add<GravornSendReturnStage>();
    w.prepared<Tube2TableReaderPCA> ([&] (auto& t) { t.setTableData (c.tp5); });
    w.lowpass (15000.0f);
    w.add<GravornOutputStage>();
    constexpr bool hasPresence = ! std::is_same_v<Presence, GravornNoPresence>;
    const auto presence = [&] (auto& p) { setKnobs (p, s); };
    // Without feedback the presence network sits in the forward path, at this point. With
    // throughPresence it is built further down, inside the loop, and with fixedNetwork the
    // Presence type is not used at all.
    if constexpr (hasPresence)
        if (feedback == GravornFeedback::none)
            w.prepared<Presence> (presence);
    w.highpass (7.957f);
    // Reads what the end of the previous sub-sample left in fed, which makes the loop one
    // sub-sample late. With x = 1 and fed = 0.25 the result is 0.75 * 3.2 = 2.4. With loopClosed
    // false the value is still written below but 0 is subtracted here.
    w.then ([fed, loopClosed] (double& x) { x = (x - (loopClosed ? *fed : 0.0)) * 3.2; });
    w.prepared<Tube2TableReaderPCA_VinVc> ([&] (auto& t) { t.setTableData (c.tpi); });
    w.lowpass (15000.0f);
    w.highpass (15.39f);
    w.prepared<TubePP1SagBias> (
        [&] (TubePP1SagBias& t)
        {
            t.setTableData (c.tpa);
            // The centre and the range have to be set for the bias knob to land on the grid
            // voltages that BiasSetsTheGridBias expects.
            t.setFixedBias (-54.0f);
            t.setBiasRange (10.0f);
            setKnobs (t, s);
        });
    w.lowpass (15000.0f);
    w.then ([] (double& x) { x = x + x; });
    w.prepared<TransformerSS> ([] (TransformerSS& t) { t.setZsZp (0.004); });
    // The feedback is taken after the transformer and before the final 10 Hz highpass, so that
    // filter is outside the loop. The network works on the copy in fed, which leaves the forward
    // signal x as it was.
    if (feedback == GravornFeedback::fixedNetwork)
    {
        auto& network = w.prepared<GravornAFeedbackPowerStage> ([] (auto&) {}, false);
        w.then (
            [fed, &network] (double& x)
            {
                *fed = x;
                network.process (*fed);
            });
    }
    else if constexpr (hasPresence)
    {
        if (feedback == GravornFeedback::throughPresence)
        {
            auto& network = w.prepared<Presence> (presence, false);
            auto& highpass = w.highpass (1.59f, false);
            // Here twice the output is fed back, through the presence network and then a highpass
            // of its own. Both were prepared with step false; as ordinary steps they would filter
            // the forward signal instead. The captured references last as long as the Walk that
            // owns the stages.
            w.then (
                [fed, &network, &highpass] (double& x)
                {
                    *fed = 2.0 * x;
                    network.process (*fed);
                    highpass.process (*fed);
                });
        }
    }
    w.highpass (10.0f);
}

struct Reference
{
    std::string name;
    std::function<std::unique_ptr<FxModuleBase> (const Curves&, const Setting&)> make;
    std::function<void (Walk&, const Curves&, const Setting&, bool loopClosed)> walk;
    // The factor process() applies at the end and dummyProcess leaves out. It is 1 for the
    // preamps, and EachChainIsThePrintedWalk also reads that as the sign of a preamp when it picks
    // the input level.
    float gain;
    std::function<void (FxModuleBase&, double&, double&)> dummy;
};

template <class Stage>
std::function<std::unique_ptr<FxModuleBase> (const Curves&, const Setting&)> madeAt48k()
{
    // Takes the factory from channel(), so the references are built by the same steps as the
    // objects in the other tests, here at 48 kHz and without oversampling.
    const auto made = channel<Stage> ("").make;
    return [made] (const Curves& c, const Setting& s) { return made (c, s, 48000.0f, 0); };
}

template <class Stage>
std::function<void (FxModuleBase&, double&, double&)> dummyOf()
{
    // The cast is unchecked: the object must really be a Stage. Each row of references keeps to
    // this by naming the same type in madeAt48k and dummyOf.
    return [] (FxModuleBase& stage, double& l, double& r) { static_cast<Stage&> (stage).dummyProcess (l, r); };
}

template <class Presence>
std::function<void (Walk&, const Curves&, const Setting&, bool)> powerWalk (GravornFeedback feedback)
{
    // The feedback store is made when the walk is built, not when the row is created. Each Walk
    // therefore starts with 0 fed back, and two walks of one row do not share a loop.
    return [feedback] (Walk& w, const Curves& c, const Setting& s, bool closed)
    { powerAmpWalk<Presence> (w, c, s, feedback, closed, std::make_shared<double> (0.0)); };
}

// TheFirstSubSampleAfterAResetCarriesNoFeedback picks rows by position, so inserting or moving a
// row means adjusting its indices.
const std::vector<Reference> references {
    { "GravornACl1Preamp", madeAt48k<GravornACl1Preamp>(),
      [] (Walk& w, const Curves& c, const Setting& s, bool)
      { aPreampWalk<GravornAClnToneStackStage, GravornAClnPostSecondTubeStage, GravornAClnPresenceMasterStage> (w, c, s); },
      1.0f, dummyOf<GravornACl1Preamp>() },
    { "GravornACl2Preamp", madeAt48k<GravornACl2Preamp>(),
      [] (Walk& w, const Curves& c, const Setting& s, bool)
      { aPreampWalk<GravornAClnToneStackStage, GravornAPusPostSecondTubeStage, GravornAPusPresenceMasterStage> (w, c, s); },
      1.0f, dummyOf<GravornACl2Preamp>() },
    { "GravornAPusPreamp", madeAt48k<GravornAPusPreamp>(),
      [] (Walk& w, const Curves& c, const Setting& s, bool)
      { aPreampWalk<GravornAPusToneStackStage, GravornAPusPostSecondTubeStage, GravornAPusPresenceMasterStage> (w, c, s); },
      1.0f, dummyOf<GravornAPusPreamp>() },
    { "GravornBRawPreamp", madeAt48k<GravornBRawPreamp>(), [] (Walk& w, const Curves& c, const Setting& s, bool)
      { bPreampWalk<GravornBCRawGainStage, GravornBRawToneStackStage> (w, c, s); }, 1.0f, dummyOf<GravornBRawPreamp>() },
    { "GravornBVinModPreamp", madeAt48k<GravornBVinModPreamp>(), [] (Walk& w, const Curves& c, const Setting& s, bool)
      { bPreampWalk<GravornBCVinModGainStage, GravornBVinModToneStackStage> (w, c, s); }, 1.0f, dummyOf<GravornBVinModPreamp>() },
    { "GravornAPowerAmp", madeAt48k<GravornAPowerAmp>(), powerWalk<GravornBVinPresenceStage> (GravornFeedback::fixedNetwork), 2.4f, dummyOf<GravornAPowerAmp>() },
    { "GravornBRawPowerAmp", madeAt48k<GravornBRawPowerAmp>(), powerWalk<GravornBVinPresenceStage> (GravornFeedback::fixedNetwork),
      2.8f, dummyOf<GravornBRawPowerAmp>() },
    { "GravornBVinPowerAmp", madeAt48k<GravornBVinPowerAmp>(),
      powerWalk<GravornBVinPresenceStage> (GravornFeedback::throughPresence), 3.2f, dummyOf<GravornBVinPowerAmp>() },
    { "GravornBModPowerAmp", madeAt48k<GravornBModPowerAmp>(), powerWalk<GravornBModPresenceStage> (GravornFeedback::none), 3.5f, dummyOf<GravornBModPowerAmp>() },
    // Amp C: the Amp B preamp on its gain network and tone stack (channel 1's
    // with channel 0's gain network would be channel 0's), the power amp
    // through a 100 kOhm presence network, and the same without feedback.
    { "GravornCRawPreamp", madeAt48k<GravornCRawPreamp>(), [] (Walk& w, const Curves& c, const Setting& s, bool)
      { bPreampWalk<GravornBCRawGainStage, GravornCRawVinToneStackStage> (w, c, s); }, 1.0f, dummyOf<GravornCRawPreamp>() },
    { "GravornCVinPreamp", madeAt48k<GravornCVinPreamp>(), [] (Walk& w, const Curves& c, const Setting& s, bool)
      { bPreampWalk<GravornBCVinModGainStage, GravornCRawVinToneStackStage> (w, c, s); }, 1.0f, dummyOf<GravornCVinPreamp>() },
    { "GravornCModPreamp", madeAt48k<GravornCModPreamp>(), [] (Walk& w, const Curves& c, const Setting& s, bool)
      { bPreampWalk<GravornBCVinModGainStage, GravornCModToneStackStage> (w, c, s); }, 1.0f, dummyOf<GravornCModPreamp>() },
    { "GravornCRawVinPowerAmp", madeAt48k<GravornCRawVinPowerAmp>(),
      powerWalk<GravornCRawVinPresenceStage> (GravornFeedback::throughPresence), 3.0f, dummyOf<GravornCRawVinPowerAmp>() },
    { "GravornCModPowerAmp", madeAt48k<GravornCModPowerAmp>(), powerWalk<GravornNoPresence> (GravornFeedback::none), 2.1f,
      dummyOf<GravornCModPowerAmp>() },
};
} // namespace

// Every chain, with the generated curves at the host rate, gives the bits of
// the printed walk: the stages in order, the pairs' sum twice one pair, the
// feedback one sub-sample late, the output gain applied as float (x) * gain
// by process and not by dummyProcess.
TEST (GravornChannels, EachChainIsThePrintedWalk)
{
    const Curves curves (library);
    const Setting s { 0.7f, 0.4f, 0.3f, 0.8f, 0.3f, 0.6f };
    for (const auto& ref : references)
    {
        SCOPED_TRACE (ref.name);
        auto stage = ref.make (curves, s);
        Walk walk (48000.0f);
        ref.walk (walk, curves, s, true);
        auto x = frame_test::noise (6000, 5, ref.gain == 1.0f ? 0.8f : 30.0f);
        auto expected = x;
        // The cast binds before the product: the walk's double is rounded to float first and then
        // multiplied by the float gain. Multiplying in double and rounding once could differ in
        // the last bit, and the comparison is exact.
        for (auto& v : expected)
            v = (float) walk.run ((double) v) * ref.gain;
        runMono (*stage, x, 64);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ (x[i], expected[i]) << i;

        // The warm-up's form: the same chain on a pair, unscaled.
        auto warm = ref.make (curves, s);
        // Both sides start afresh, because the noise run has left state in the first object and
        // the first walk.
        Walk again (48000.0f);
        ref.walk (again, curves, s, true);
        for (int i = 0; i < 2000; ++i)
        {
            const double in = (ref.gain == 1.0f ? 0.5 : 20.0) * std::sin (0.05 * i);
            double l = in, r = in;
            ref.dummy (*warm, l, r);
            const double walked = again.run (in);
            ASSERT_EQ (l, walked) << i;
            ASSERT_EQ (r, walked) << i;
        }
    }
}

// After a reset the first sub-sample of a looped power amp carries no
// feedback; the second does.
TEST (GravornPowerAmps, TheFirstSubSampleAfterAResetCarriesNoFeedback)
{
    const Curves curves (library);
    const Setting s { 0, 0, 0.5f, 0, 0.5f, 0.0f };
    // Rows 5, 6, 7 and 12 are the power amps with a feedback loop; 8 and 13 are built with
    // GravornFeedback::none and have nothing to show here.
    for (size_t r : std::initializer_list<size_t> { 5, 6, 7, 12 })
    {
        const auto& ref = references[r];
        SCOPED_TRACE (ref.name);
        auto stage = ref.make (curves, s);
        Walk open (48000.0f);
        ref.walk (open, curves, s, false);
        std::vector<float> x { 40.0f, 40.0f };
        stage->process (x.data(), 2);
        EXPECT_EQ (x[0], (float) open.run (40.0) * ref.gain);
        // This second call moves the open walk on to its own second sample. Both sides have then
        // seen 40 twice, and the difference left is the feedback from the first sample.
        EXPECT_NE (x[1], (float) open.run (40.0) * ref.gain);
    }
}

TEST (GravornPowerAmps, BiasSetsTheGridBias)
{
    // The three points lie on -54 + 10 * (bias - 0.5): at bias 0 that is -54 - 5 = -59. The values
    // are exact in float, so EXPECT_EQ is enough.
    for (const auto& [bias, grid] : { std::pair { 0.0f, -59.0f }, std::pair { 0.5f, -54.0f }, std::pair { 1.0f, -49.0f } })
    {
        GravornAPowerAmp a;
        GravornBRawPowerAmp raw;
        GravornBVinPowerAmp vin;
        GravornBModPowerAmp mod;
        GravornCRawVinPowerAmp cRawVin;
        GravornCModPowerAmp cMod;
        cRawVin.setBias (bias);
        cMod.setBias (bias);
        EXPECT_EQ (cRawVin.gridBias(), grid);
        EXPECT_EQ (cMod.gridBias(), grid);
        a.setBias (bias);
        raw.setBias (bias);
        vin.setBias (bias);
        mod.setBias (bias);
        EXPECT_EQ (a.gridBias(), grid);
        EXPECT_EQ (raw.gridBias(), grid);
        EXPECT_EQ (vin.gridBias(), grid);
        EXPECT_EQ (mod.gridBias(), grid);
    }
}

// Identity curves make every chain linear at small signal (the transformer
// included) and block DC: superposition holds, and a constant settles to 0.
TEST (GravornChannels, IdentityChainsSuperposeAndBlockDc)
{
    const Curves curves (identity);
    const Setting s { 0.6f, 0.4f, 0.7f, 0.9f, 0.5f, 0.0f };
    for (const auto& ch : channels)
        for (int power : { 0, 1 })
        {
            SCOPED_TRACE (ch.name + " power " + std::to_string (power));
            // The input is taken by value and processed in place, and every call makes a new
            // object, so the three responses start from the same state and can be compared.
            const auto response = [&] (std::vector<float> in)
            {
                auto stage = ch.make (curves, s, 48000.0f, power);
                runMono (*stage, in, 37);
                return in;
            };
            const auto x = frame_test::noise (4000, 3, 0.01f), y = frame_test::noise (4000, 4, 0.01f);
            std::vector<float> sum (x.size());
            for (size_t i = 0; i < x.size(); ++i)
                sum[i] = x[i] + y[i];
            const auto rx = response (x), ry = response (y), rs = response (sum);
            double worst = 0.0, scale = 0.0;
            for (size_t i = 0; i < x.size(); ++i)
            {
                // The response to x + y must be the sum of the separate responses. The error is
                // judged against the peak of the summed response, which leaves room for float
                // rounding: with a peak of 0.01 the limit is 1e-8.
                worst = std::max (worst, std::abs ((double) rs[i] - (double) rx[i] - (double) ry[i]));
                scale = std::max (scale, std::abs ((double) rs[i]));
            }
            EXPECT_GT (scale, 0.0);
            EXPECT_LT (worst, 1e-6 * scale);

            // 4 s of a constant: the last 0.1 s is 0 to within 1e-6 of the step's peak.
            const auto step = response (std::vector<float> (192000, 0.01f));
            const float settled = frame_test::peak (step, step.size() - 4800);
            // The floor of 1e-30 keeps the limit above 0 if the whole response is 0; the strict
            // comparison 0 < 0 would fail otherwise.
            EXPECT_LT (settled, 1e-6f * std::max (frame_test::peak (step), 1e-30f));
        }
}


// The generated curves over settings, rates and oversampling.
TEST (GravornChannels, GeneratedCurvesOverRatesAndPowers)
{
    const Curves curves (library);
    // The helper hands back an index into this list, so the count passed to it is taken from
    // size() and new rows are picked up by themselves.
    const std::vector<Setting> settings { { 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 1.0f }, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.3f },
                                          { 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f } };
    for (const auto& ch : channels)
    {
        SCOPED_TRACE (ch.name);
        channel_test::expectSoundOverRatesAndPowers ([&] (float fs, int power, int setting)
                                                     { return ch.make (curves, settings[(size_t) setting], fs, power); },
                                                     (int) settings.size(), ch.power ? 60.0f : 1.0f);
    }
}

// At 384 kHz the Raw preamp comes to rest exactly after silence: the tubes'
// idle offsets meet networks without a constant numerator term, which pass no
// DC at all.
TEST (GravornChannels, RawPreampComesToExactRestAt384Kilohertz)
{
    const Curves curves (library);
    const float fs = 384000.0f;
    for (int power : { 0, 1 })
        for (const Setting& s : { Setting { 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 1.0f }, Setting { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.3f } })
        {
            SCOPED_TRACE ("power " + std::to_string (power) + ", Gain " + std::to_string (s.gain));
            auto stage = channel<GravornBRawPreamp> ("GravornBRawPreamp").make (curves, s, fs, power);
            // The declaration runs left to right, so r is a copy of the finished l and both sides
            // get the same burst.
            auto l = channel_test::burstThenSilence ((int) (2.5f * fs), (double) fs, 1.0f), r = l;
            channel_test::runBlocks (*stage, l, r, 64);
            // Looks at the samples from 2 s on, which is index 768000 at this rate. The test is
            // for exactly 0 on both sides, so even a tiny decaying remainder fails.
            for (size_t i = (size_t) (2.0f * fs); i < l.size(); ++i)
                ASSERT_TRUE (l[i] == 0.0f && r[i] == 0.0f) << "sample " << i << ": " << l[i] << " " << r[i];
        }
}

TEST (GravornChannels, BlockSizesGiveTheSameBitsWithoutAllocating)
{
    const Curves curves (library);
    const Setting s { 0.8f, 0.6f, 0.4f, 0.7f, 0.3f, 0.6f };
    for (const auto& ch : channels)
    {
        SCOPED_TRACE (ch.name);
        // The helper gets a factory, not an object, so it can start runs from the same fresh
        // state. Oversampling is set to 2 here, a power the other tests in this file do not name.
        channel_test::expectSameBitsWithoutAllocating ([&] { return ch.make (curves, s, 48000.0f, 2); },
                                                       ch.power ? 40.0f : 0.8f);
    }
}
} // namespace gravorn_channels_test
