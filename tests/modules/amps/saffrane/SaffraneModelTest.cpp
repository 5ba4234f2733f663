/*
 * Runs the three amp modules through the ModuleFrame interface and checks their identity, saved
 * state, sound, fades and real-time behaviour. A test writes parameters, builds the module with
 * prepare, then feeds it blocks. A later change of channel or oversampling is a request:
 * serviceRequests takes it up, and processBlock moves the fades on sample by sample. The order of
 * set, service and process calls is therefore part of what is tested. The kinds table lets one
 * test body cover the three modules, while the state tests use kind C alone.
 */
#include "SaffraneTestSupport.h"

#include "modules/amps/saffrane/ModuleAmpSaffraneModels.h"

#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>

namespace saffrane_model_test
{
using namespace frame_test;
using namespace saffrane_test;
namespace P = SaffraneParameters;

namespace
{
std::unique_ptr<ModuleFrame> makeSaffraneC()
{
    return std::make_unique<ModuleAmpSaffraneCModel>();
}

// The three kinds with their clean channels fed 2 x, halved: what each
// module must give with its defaults.
struct KindCase
{
    // Used in failure messages, to show which kind broke inside a shared loop.
    const char* name;
    // Builds a new module on each call, so no fade, filter or parameter state passes from one case
    // to the next.
    std::function<std::unique_ptr<ModuleFrame>()> make;
    // Takes the sample rate and the left and right input, and overwrites both buffers with the
    // expected output.
    std::function<void (float, std::vector<float>&, std::vector<float>&)> halfCleanOfTwice;
};

// Works out the reference from the channel amplifier alone, without the module around it. The
// factors 2 and 0.5 stay on their own sides of the channel because an overdriven stage is not
// linear: doubling before it and halving after it do not cancel out.
template <class Clean>
void halfCleanOfTwice (float fs, std::vector<float>& l, std::vector<float>& r)
{
    Prepared<Clean> clean (fs, 0, {});
    for (auto* x : { &l, &r })
        for (auto& v : *x)
            v *= 2.0f;
    // The block size of 128 matches the one the module is run with in the test that compares the
    // two.
    clean.run (l, r, 128);
    for (auto* x : { &l, &r })
        for (auto& v : *x)
            v *= 0.5f;
}

// The table is built on the first call and lives until the program ends, so tests may keep
// references to its entries, as the lambda in the sweep does.
const std::vector<KindCase>& kinds()
{
    static const std::vector<KindCase> all {
        { "A", [] { return std::unique_ptr<ModuleFrame> (new ModuleAmpSaffraneAModel); },
          halfCleanOfTwice<SaffraneACleanChannel> },
        { "B", [] { return std::unique_ptr<ModuleFrame> (new ModuleAmpSaffraneBModel); },
          halfCleanOfTwice<SaffraneBCleanChannel> },
        { "C", [] { return std::unique_ptr<ModuleFrame> (new ModuleAmpSaffraneCModel); },
          halfCleanOfTwice<SaffraneCCleanChannel> },
    };
    return all;
}

// Adds the root element that the XML parser needs around a list of Value elements. The result is
// null when the text is not well formed. The caller has to keep it alive while reading, since the
// child elements belong to it.
std::unique_ptr<juce::XmlElement> parse (const juce::String& children)
{
    return juce::parseXML ("<MODULESTATE>" + children + "</MODULESTATE>");
}

// Feeds both sides the same sine in one block and returns the larger peak, so 0.0 proves that both
// sides are silent. Several callers ignore the result and use the call just to move the module on
// by n samples.
float blockPeak (ModuleFrame& amp, int n, float fs)
{
    auto l = sine (n, 300.0, (double) fs, 0.5), r = l;
    amp.processBlock (l.data(), r.data(), n);
    return std::max (peak (l), peak (r));
}

// The oversampled rate a channel was last built at.
template <class Core>
float builtRateOf (ModuleFrame& amp, int channel)
{
    // A reference cast throws on the wrong type, so a module of another kind fails the test
    // instead of being read as something it is not.
    auto& core = dynamic_cast<Core&> (amp);
    // The channel index is a template argument, so the run-time number has to choose between two
    // instantiations. Any number but 0 gives channel 1.
    return channel == 0 ? core.template amplifier<0>().getOversampledRate()
                        : core.template amplifier<1>().getOversampledRate();
}

// Finds the core type with pointer casts, which give null on a mismatch. The last return has no
// test of its own: what is neither A nor B is taken as C, and the cast in builtRateOf throws if
// that is wrong.
float stageRateOf (ModuleFrame& amp, int channel)
{
    if (dynamic_cast<SaffraneA*> (&amp) != nullptr)
        return builtRateOf<SaffraneA> (amp, channel);
    if (dynamic_cast<SaffraneB*> (&amp) != nullptr)
        return builtRateOf<SaffraneB> (amp, channel);
    return builtRateOf<SaffraneC> (amp, channel);
}
} // namespace

// The ids 103, 104 and 105 also stand in idOf in the panel tests, so the two places have to change
// together.
TEST (SaffraneModels, IdentityAndFactory)
{
    expectModelIdentity ({ 103, "Saffrane Amp A", "Tube amp, warm, thick overdrive, dynamic.", "Amp", "1.0.1" }, 9);
    expectModelIdentity ({ 104, "Saffrane Amp B", "Solid state, mellow, crunchy.", "Amp", "1.0.1" }, 9);
    expectModelIdentity ({ 105, "Saffrane Amp C", "Clean, Sparkling, tight.", "Amp", "1.0.1" }, 9);
}

TEST (SaffraneModels, DefaultStateIsExactAndRoundTrips)
{
    auto amp = makeSaffraneC();
    // Comparing the whole list fixes the order of the entries, the type after the colon and the
    // number format: five decimals for a knob, a whole number for Channel and Oversampling.
    EXPECT_EQ (stateTexts (*amp->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "Channel=0:number", "Gain=0.50000:number",
                                            "Low=0.50000:number", "Mid=0.50000:number", "High=0.50000:number",
                                            "Presence=0.50000:number", "Master=0.50000:number",
                                            "Oversampling=0:number" }));

    // One value for each parameter, in index order, and each differs from its default, so a read
    // that does nothing fails. The six knob values differ from each other, which shows up swapped
    // names, and they are exact within five decimals. The last, 2/3, is power 2 of 3.
    const std::vector<float> values { 0.0f, 1.0f, 0.125f, 0.25f, 0.375f, 0.625f, 0.75f, 0.875f, 2.0f / 3.0f };
    for (int i = 0; i < P::count; ++i)
        amp->setParameter (i, values[(size_t) i]);
    const auto state = amp->getModuleStateElement();
    auto copy = makeSaffraneC();
    // The read is given the first Value element, not the root, and must go on through its siblings
    // for the later parameters to arrive.
    copy->readPresetElement (state->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < P::count; ++i)
        EXPECT_FLOAT_EQ (copy->getParameter (i), values[(size_t) i]) << i;
}

// One table of "MODULESTATE" read cases, hostile texts among them.
TEST (SaffraneModels, ReadingState)
{
    struct Case
    {
        const char* what;
        juce::String xml;
        int parameter;
        // The value set before the read and the one expected after it. Where a text must be
        // refused the two are equal; elsewhere they differ, so that a read without effect is
        // noticed.
        float before, after;
    };
    // Oversampling is stored as power / 3 and limited to 0..1: 2 gives 2/3, 1.5 gives 0.5 and 30
    // gives 1. The number 1e39 is beyond the range of a float and must end at 1, while nan leaves
    // the old value. Just the exact text "true" switches on. Names are case sensitive, and an
    // element with type ahead of property is passed over.
    const Case cases[] {
        { "Lead", R"(<Value property="Channel" type="number">1</Value>)", P::channel, 0.0f, 1.0f },
        { "a channel of 2 is Lead", R"(<Value property="Channel" type="number">2</Value>)", P::channel, 0.0f, 1.0f },
        { "a stepped power", R"(<Value property="Oversampling" type="number">2</Value>)", P::oversampling, 0.0f,
          2.0f / 3.0f },
        { "a power of 1.5", R"(<Value property="Oversampling" type="number">1.5</Value>)", P::oversampling, 0.0f, 0.5f },
        { "a power of 30", R"(<Value property="Oversampling" type="number">30</Value>)", P::oversampling, 0.0f, 1.0f },
        { "True is off", R"(<Value property="OnBypass" type="boolean">True</Value>)", P::onBypass, 1.0f, 0.0f },
        { "1 is off", R"(<Value property="OnBypass" type="boolean">1</Value>)", P::onBypass, 1.0f, 0.0f },
        { "true is on", R"(<Value property="OnBypass" type="boolean">true</Value>)", P::onBypass, 0.0f, 1.0f },
        { "a Gain far beyond", R"(<Value property="Gain" type="number">1e39</Value>)", P::gain, 0.5f, 1.0f },
        { "not a number", R"(<Value property="Presence" type="number">nan</Value>)", P::presence, 0.3f, 0.3f },
        { "type before property", R"(<Value type="number" property="Gain">0.9</Value>)", P::gain, 0.5f, 0.5f },
        { "a name in another case", R"(<Value property="master" type="number">0.9</Value>)", P::master, 0.5f, 0.5f },
    };
    for (const auto& c : cases)
    {
        auto amp = makeSaffraneC();
        amp->setParameter (c.parameter, c.before);
        const auto state = parse (c.xml);
        // An assertion that ends the test, because the next line would otherwise go through a null
        // pointer.
        ASSERT_NE (state, nullptr) << c.what;
        amp->readPresetElement (state->getFirstChildElement(), nullptr, false);
        EXPECT_EQ (amp->getParameter (c.parameter), c.after) << c.what;
    }

    // 1.5 reads as 0.5: power 2 (ties to even).
    EXPECT_EQ (makeSaffraneC()->oversamplingOf (0.5f), 2);

    // A Gain-only state changes only Gain.
    auto amp = makeSaffraneC();
    std::vector<float> before;
    for (int i = 0; i < P::count; ++i)
        before.push_back (amp->getParameter (i));
    const auto state = parse (R"(<Value property="Gain" type="number">0.25000</Value>)");
    amp->readPresetElement (state->getFirstChildElement(), nullptr, true);
    // Only the Gain entry of the remembered values is changed, so one loop checks both the new
    // value and the eight that must stay.
    before[P::gain] = 0.25f;
    for (int i = 0; i < P::count; ++i)
        EXPECT_EQ (amp->getParameter (i), before[(size_t) i]) << i;
}

// After hostile texts the module renders a second, finite, with no invalid
// operation or overflow.
TEST (SaffraneModels, HostileStateThenASecondOfSound)
{
    auto amp = makeSaffraneC();
    const auto state = parse (R"(<Value property="Channel" type="number">2</Value>)"
                              R"(<Value property="Oversampling" type="number">30</Value>)"
                              R"(<Value property="Gain" type="number">1e39</Value>)"
                              R"(<Value property="Master" type="number">nan</Value>)"
                              R"(<Value property="High" type="number">-inf</Value>)");
    // The texts are read ahead of prepare, so the module is first built with whatever values they
    // left behind.
    amp->readPresetElement (state->getFirstChildElement(), nullptr, false);
    prepare (*amp, 44100.0f, 441);
    // The floating-point flags are sticky: one invalid operation in any block stays visible until
    // the check after the loop. Clearing them here, after prepare, limits the verdict to the
    // rendering.
    std::feclearexcept (FE_INVALID | FE_OVERFLOW);
    // 100 blocks of 441 samples make one second at 44100 Hz, with a new noise seed for each block.
    for (int block = 0; block < 100; ++block)
    {
        auto l = noise (441, (unsigned) block, 1.0f), r = l;
        run (*amp, l, r, 441);
        ASSERT_EQ (firstUncleanSample (l), -1) << block;
        ASSERT_EQ (firstUncleanSample (r), -1) << block;
    }
    EXPECT_FALSE (std::fetestexcept (FE_INVALID | FE_OVERFLOW));
    // Channel 2 was limited to 1, and a power of 30 to the highest one, stored as 1.0.
    EXPECT_EQ (amp->getParameter (P::channel), 1.0f);
    EXPECT_EQ (amp->getParameter (P::oversampling), 1.0f);
}

// With the defaults the module is 0.5 x Clean (2 x input) from the first
// sample; before forceCalcParams the input passes untouched.
TEST (SaffraneModels, WetPathIsHalfTheCleanChannelOfTwiceTheInput)
{
    auto untouched = makeSaffraneC();
    // The number of inputs is set by hand here, since this module deliberately never goes through
    // prepare.
    untouched->setInputsUsed (2);
    auto l = noise (256, 1), r = noise (256, 2);
    const auto dryL = l, dryR = r;
    untouched->processBlock (l.data(), r.data(), 256);
    EXPECT_EQ (l, dryL);
    EXPECT_EQ (r, dryR);

    for (const auto& kind : kinds())
        for (float fs : { 44100.0f, 96000.0f })
        {
            auto amp = kind.make();
            prepare (*amp, fs, 128);
            // Different noise on the two sides, so that swapped or mixed channels cannot pass.
            auto a = noise (2048, 3), b = noise (2048, 4);
            // Copied before the run, because both the module and the reference work in place.
            auto ca = a, cb = b;
            run (*amp, a, b, 128);
            kind.halfCleanOfTwice (fs, ca, cb);
            // Exact equality is meant. Doubling and halving a float just shifts its exponent, so
            // at ordinary signal levels the two factors add no rounding error that would call for
            // a tolerance.
            EXPECT_EQ (a, ca) << kind.name << " " << fs;
            EXPECT_EQ (b, cb) << kind.name << " " << fs;
        }
}

// The fades by rate as one table: on/off, a reversal continuing from where
// it stands, the crossfade, an oversampling request (to silence, zeros until
// the service, then in), the same request again, and one while off.
TEST (SaffraneModels, FadesByRate)
{
    struct Case
    {
        float fs;
        // Both lengths are in samples at the host rate, whatever the oversampling.
        int bypassFade, crossfade;
    };
    // The bypass fade comes to about 4.5 ms: 144 / 32000 = 0.0045. The counts are written out
    // instead of calculated because rounding shows in them, as with 215 rather than 216 at 48000.
    // The crossfade is a power of two that grows with the rate.
    const Case cases[] { { 32000.0f, 144, 1024 },
                         { 44100.0f, 198, 2048 },
                         { 48000.0f, 215, 2048 },
                         { 96000.0f, 431, 4096 },
                         { 192000.0f, 863, 8192 } };
    for (const auto& kind : kinds())
        for (const auto& c : cases)
        {
            SCOPED_TRACE (kind.name);
            SCOPED_TRACE (c.fs);
            auto amp = kind.make();
            prepare (*amp, c.fs, 64);
            EXPECT_EQ (amp->lengths().bypassFade, c.bypassFade);
            EXPECT_EQ (amp->lengths().crossfade, c.crossfade);
            // A quarter of a second, cut to whole samples: 11025 at 44100 Hz.
            const int silenceFade = (int) ((double) c.fs * 0.25);
            EXPECT_EQ (amp->lengths().silenceFade, silenceFade);

            set (*amp, P::onBypass, 0.0f);
            EXPECT_NEAR (samplesToState (*amp, ModuleFrame::bypassed), c.bypassFade, 1);
            set (*amp, P::onBypass, 1.0f);
            EXPECT_NEAR (samplesToState (*amp, ModuleFrame::on), c.bypassFade, 1);

            // Reversed halfway, the fade turns back from the gain it reached.
            set (*amp, P::onBypass, 0.0f);
            // The most the wet gain may move in one sample of a linear fade: 1 / 144, about
            // 0.0069, at 32000 Hz.
            const double step = 1.0 / c.bypassFade;
            double previous = amp->getWetGain();
            // Twice the fade length leaves room for the way down to the middle and back. With 144
            // samples the turn comes at 72, full gain is back near 144, and the loop ends at 288.
            for (int i = 0; i < 2 * c.bypassFade; ++i)
            {
                if (i == c.bypassFade / 2)
                    set (*amp, P::onBypass, 1.0f);
                // Blocks of one sample let the gain be read after every step, so a jump inside a
                // block cannot hide.
                float l = 0.2f, r = 0.2f;
                amp->processBlock (&l, &r, 1);
                ASSERT_LE (std::abs (amp->getWetGain() - previous), step * (1.0 + 1e-9)) << i;
                previous = amp->getWetGain();
            }
            EXPECT_EQ (amp->getProcessState(), ModuleFrame::on);

            set (*amp, P::channel, 1.0f);
            amp->serviceRequests();
            int crossfading = 0;
            // Goes on until a crossfade has been seen and is over. The 64 extra samples allow for
            // a late start, and the limit ends the loop if the crossfade never starts or never
            // stops.
            for (int i = 0; i < c.crossfade + 64 && (amp->isCrossfading() || crossfading == 0); ++i)
            {
                blockPeak (*amp, 1, c.fs);
                crossfading += amp->isCrossfading() ? 1 : 0;
            }
            EXPECT_NEAR (crossfading, c.crossfade, 1);
            EXPECT_EQ (amp->getSoundingChannel(), 1);

            // One third stands for power 1, which doubles the rate.
            set (*amp, P::oversampling, 1.0f / 3.0f);
            amp->serviceRequests();
            EXPECT_NEAR (samplesToState (*amp, ModuleFrame::muted), silenceFade, 1);
            // Once muted the module must stay at exact zero for as long as nobody calls
            // serviceRequests, since the rebuild happens there and not in the audio call.
            EXPECT_EQ (blockPeak (*amp, 256, c.fs), 0.0f);
            amp->serviceRequests();
            EXPECT_EQ (stageRateOf (*amp, 1), 2.0f * c.fs);
            // The fade back in starts from zero gain, so the first sample after the rebuild is
            // still silent.
            EXPECT_EQ (blockPeak (*amp, 1, c.fs), 0.0f);
            EXPECT_NEAR (samplesToState (*amp, ModuleFrame::on), silenceFade, 1);

            // The same value again: nothing to do.
            set (*amp, P::oversampling, 1.0f / 3.0f);
            // A repeated value must not start another fade and rebuild, which would be heard as a
            // needless gap.
            EXPECT_FALSE (amp->hasPendingWork());
            EXPECT_EQ (amp->getProcessState(), ModuleFrame::on);

            // While off: no audible change; rebuilt at the next service.
            set (*amp, P::onBypass, 0.0f);
            samplesToState (*amp, ModuleFrame::bypassed);
            set (*amp, P::oversampling, 0.0f);
            amp->serviceRequests();
            // The same buffers go through two blocks with a service between them. Comparing with
            // dry once at the end covers both, as any change made by the first block would remain.
            auto l = sine (256, 300.0, (double) c.fs), r = l;
            const auto dry = l;
            amp->processBlock (l.data(), r.data(), 256);
            amp->serviceRequests();
            amp->processBlock (l.data(), r.data(), 256);
            EXPECT_EQ (l, dry);
            EXPECT_FALSE (amp->hasPendingWork());
            EXPECT_EQ (stageRateOf (*amp, 1), c.fs);
        }
}

// Switched off during the fade to silence: a fade to dry, the wet gain going
// on down from where it stood, and the module still ends at the new power.
TEST (SaffraneModels, OffDuringTheFadeToSilence)
{
    auto amp = makeSaffraneC();
    prepare (*amp, 48000.0f, 64);
    // A stored 1.0 is power 3, so the rate to end at is 8 x 48000 = 384000.
    set (*amp, P::oversampling, 1.0f);
    amp->serviceRequests();
    // 20 blocks of 64 are 1280 samples, well inside the silence fade of 12000 at this rate, so the
    // switch-off below falls in the middle of it.
    for (int i = 0; i < 20; ++i)
        blockPeak (*amp, 64, 48000.0f);
    ASSERT_EQ (amp->getProcessState(), ModuleFrame::fadeOutToSilence);
    set (*amp, P::onBypass, 0.0f);
    // Read after the switch-off but before the next block, so the check below sees the very first
    // step of the new fade.
    const double wet = amp->getWetGain();
    blockPeak (*amp, 1, 48000.0f);
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::fadeOutToDry);
    EXPECT_NEAR (amp->getWetGain(), wet, 1.0 / amp->lengths().bypassFade + 1e-9) << "continues from where it stands";
    // At most 50 blocks, or 3200 samples, which is far longer than the bypass fade of 215. The
    // limit keeps work that never finishes from hanging the test.
    for (int i = 0; i < 50 && amp->hasPendingWork(); ++i)
    {
        blockPeak (*amp, 64, 48000.0f);
        amp->serviceRequests();
    }
    EXPECT_FALSE (amp->hasPendingWork());
    samplesToState (*amp, ModuleFrame::bypassed, 4096);
    EXPECT_EQ (stageRateOf (*amp, 0), 384000.0f);
}

// Over the knobs, rates from 8 to 384 kHz and every power: finite and clean,
// the same bits at block sizes 1, 64 and 1000; a block allocates nothing.
TEST (SaffraneModels, SweepBlocksAndAllocations)
{
    CaseSpread spread;
    for (const auto& kind : kinds())
        for (float channel : { 0.0f, 1.0f })
            for (float fs : { 8000.0f, 44100.0f, 192000.0f, 384000.0f })
                for (int power = 0; power <= 3; ++power)
                    for (float v : { 0.0f, 1.0f })
                    {
                        // A case that is not taken is left before its module is built, so it costs
                        // next to nothing.
                        if (! spread.take())
                            continue;
                        auto amp = kind.make();
                        // Relies on the knobs having consecutive indices from gain to master.
                        for (int p = P::gain; p <= P::master; ++p)
                            amp->setParameter (p, v);
                        amp->setParameter (P::channel, channel);
                        amp->setParameter (P::oversampling, (float) power / 3.0f);
                        // Prepared after the parameters are set, so the first sample already runs
                        // at the wanted channel and power, with no fade in the way.
                        prepare (*amp, fs, 512);
                        auto l = noise (1024, 13, 1.0f), r = noise (1024, 14, 1.0f);
                        run (*amp, l, r, 512);
                        ASSERT_EQ (firstUncleanSample (l), -1) << kind.name << " " << fs << " " << power << " " << v;
                        ASSERT_EQ (firstUncleanSample (r), -1) << kind.name << " " << fs << " " << power << " " << v;
                    }

    for (const auto& kind : kinds())
    {
        // The 3000 samples are no multiple of 64, so that run also ends in a short block: 46 x 64
        // = 2944, then 56. The lambda hands out a new module with the same settings each time.
        expectSameBitsAtBlockSizes (
            [&kind]
            {
                auto amp = kind.make();
                amp->setParameter (P::channel, 1.0f);
                amp->setParameter (P::oversampling, 2.0f / 3.0f);
                return amp;
            },
            48000.0f, { 1, 64, 1000 }, 3000);

        // Without a working counter just the allocation part is left out; the comparison of block
        // sizes above has already run.
        if (! ScopedAllocationCounter::isAvailable())
            continue;
        auto amp = kind.make();
        amp->setParameter (P::oversampling, 1.0f);
        prepare (*amp, 48000.0f, 128);
        // Changed after prepare and then serviced, so the counted run takes place during a
        // crossfade. The 1280 samples lie within its 2048 at this rate.
        set (*amp, P::channel, 1.0f);
        amp->serviceRequests();
        auto l = noise (1280, 15), r = l;
        // Created after the buffers, so that their own allocations are not counted.
        ScopedAllocationCounter counter;
        run (*amp, l, r, 128);
        EXPECT_EQ (counter.count(), 0) << kind.name;
        EXPECT_EQ (counter.locks(), 0) << kind.name;
    }
}
} // namespace saffrane_model_test
