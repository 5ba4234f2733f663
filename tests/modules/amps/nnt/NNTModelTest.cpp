/*
 * Runs the three amp kinds through one set of parameterised tests, from identity, parameter maps
 * and saved state to fades, silence, block sizes and allocations. A row of kindRows supplies the
 * facts and the factory for each kind, and the fixture turns it into models built on a curve
 * folder. Tests of logic and timing use the identity curves; tests of the output's level, bits or
 * allocations use the curve library. A change goes in through set or setParameter, slower work is
 * carried out by serviceRequests, and processBlock moves the fades on, so the order of these calls
 * is part of what is tested. Lengths are measured by feeding single samples until a state is
 * reached.
 */
#include "modules/amps/nnt/ModuleAmpNNTModels.h"

#include "support/AllocationCounter.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/FrameTestSupport.h"
#include "support/modules/ModuleTestSupport.h"
#include "ui/floor/ModuleIcons.h"

#include <gtest/gtest.h>

namespace nnt_model_test
{
using namespace frame_test;
using P = NNTParameters::Index;

namespace
{
// The path is a macro, so the build has to define it for this file to compile.
const juce::File library (QORBIT_CURVE_LIBRARY);

// The NNT kinds: identity, their curve fixtures and files in reading order.
struct KindRow
{
    int id;
    const char* name;
    const char* description;
    const char* family;
    // The names are removed and broken one at a time, and their count must equal the number of
    // files in the kind's identity fixture. A curve file added to the fixture therefore needs an
    // entry here too.
    std::vector<const char*> files;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // folder is handed in at each call.
    std::unique_ptr<ModuleFrame> (*make) (const juce::File& folder);
    // The largest output in the first quarter second after a preparation at
    // the hottest settings (SilenceAfterTheWarmUp).
    float hotTail;
};

// The last number of a row is its hotTail as a linear peak: 1.0e-3 is -60 dBFS and 3.0e-4 about
// -70.5 dBFS, so A is allowed the louder tail. Names keep their letter at index 8, which the
// suite's name generator at the end of the file reads.
const KindRow kindRows[] {
    { 121, "NNT Amp A", "Beautiful and rich clean channel. Tight Lead Channel with 80s flavor.", "nnt",
      { "NNT00TP1.meta", "NNT00TP1.dat", "NNT00TP2.meta", "NNT00TP2.dat", "NNT00TP3Output.dat", "NNT00TP4.meta",
        "NNT00TP4.dat", "NNT00TP5Output.dat", "NNT00TP6Output.dat", "NNT01TP2.meta", "NNT01TP2.dat",
        "NNT00TP7Output.dat", "NNT00TPIOutput.dat", "NNT00TPAOutput.dat" },
      [] (const juce::File& folder) -> std::unique_ptr<ModuleFrame> { return std::make_unique<ModuleAmpNNTAModel> (folder); }, 1.0e-3f },
    { 122, "NNT Amp B", "Thick and full midrange with tight low end that delivers the famous brown sound.", "nntb",
      { "NNT10TP1.meta", "NNT10TP1.dat", "NNT10TP2.meta", "NNT10TP2.dat", "NNT10TP3.meta", "NNT10TP3.dat",
        "NNT11TP2.meta", "NNT11TP2.dat", "NNT11TP3Output.dat", "NNT11TP4.meta", "NNT11TP4.dat",
        "NNT11TP5Output.dat", "NNT11TP6Output.dat", "NNT10TP7Output.dat", "NNT10TPIOutput.dat",
        "NNT10TPAOutput.dat" },
      [] (const juce::File& folder) -> std::unique_ptr<ModuleFrame> { return std::make_unique<ModuleAmpNNTBModel> (folder); }, 3.0e-4f },
    { 123, "NNT Amp C", "Deep and aggressive with monstrous gain that will please all metalheads.", "nntc",
      { "NNT20TP1.meta", "NNT20TP1.dat", "NNT20TP2.meta", "NNT20TP2.dat", "NNT20TP3Output.dat", "NNT20TP4Output.dat",
        "NNT20TP5Output.dat", "NNT21TP1.meta", "NNT21TP1.dat", "NNT21ZP1.dat", "NNT21TP2.meta", "NNT21TP2.dat",
        "NNT21TP3Output.dat", "NNT21TP4.meta", "NNT21TP4.dat", "NNT21TP5Output.dat", "NNT21TP6Output.dat",
        "NNT20TPIOutput.dat", "NNT20TPAOutput.dat" },
      [] (const juce::File& folder) -> std::unique_ptr<ModuleFrame> { return std::make_unique<ModuleAmpNNTCModel> (folder); }, 3.0e-4f },
};

class NNTModel : public ::testing::TestWithParam<KindRow>
{
protected:
    // These members initialise in the order they are declared: fixtures reads kind.family and
    // identity reads fixtures, so moving one above the member it depends on would read it before
    // it exists.
    const KindRow& kind = GetParam();
    const CurveFixtures fixtures = curveFixtures (kind.family);
    const juce::File identity = fixtures.identity();

    // Each call builds a separate model, so a test can hold several at once and none inherits
    // another's parameters or fades.
    std::unique_ptr<ModuleFrame> make (const juce::File& folder) const { return kind.make (folder); }
};

// Blocks of one sample until the test says stop: how many.
template <class Until>
int samplesUntil (ModuleFrame& amp, Until until, int limit = 1 << 20)
{
    // The condition is tested before a sample is processed, so one that already holds gives 0. The
    // limit of 1 << 20 = 1048576 samples, about 21.8 s at 48 kHz, ends a wait that would go on for
    // ever, and the length the caller compares then fails.
    int n = 0;
    while (! until() && n < limit)
    {
        // Set anew for each sample because processBlock writes its output over the input.
        float l = 0.1f, r = 0.1f;
        amp.processBlock (&l, &r, 1);
        ++n;
    }
    return n;
}
} // namespace

TEST_P (NNTModel, IdentityFactoryAndTile)
{
    expectModelIdentity ({ kind.id, kind.name, kind.description }, 12);
    // The tile is found by id alone, so this also shows that the id is known to the icon factory
    // and leads to the same name and description as the model.
    const auto tile = ModuleIconView::create (kind.id);
    ASSERT_NE (tile, nullptr);
    EXPECT_EQ (tile->getModuleName(), kind.name);
    EXPECT_EQ (tile->getModuleDescription(), kind.description);
    EXPECT_EQ (tile->getTooltip(), kind.name);
    EXPECT_EQ (tile->getModuleId(), kind.id);
    EXPECT_EQ (tile->getWidth(), 85);
    EXPECT_EQ (tile->getHeight(), 52);
}

TEST_P (NNTModel, ParameterTablesAndMaps)
{
    auto amp = make (identity);
    const char* names[] { "OnBypass", "Channel",   "Gain",   "Low",  "Mid", "High",
                          "Presence", "Resonance", "Master", "Bias", "Sag", "Oversampling" };
    // Both arrays are indexed by parameter number, so their order is that of NNTParameters::Index.
    // OnBypass at 1 means the amp starts switched on.
    const float defaults[] { 1, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0 };
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_STREQ (amp->getParameterName (i), names[i]);
        EXPECT_EQ (amp->getDefaultParameter (i), defaults[i]);
    }
    // The indexes just outside either end must give an empty name and 0 instead of reading past a
    // table.
    for (int i : { -1, 12 })
    {
        EXPECT_STREQ (amp->getParameterName (i), "");
        EXPECT_EQ (amp->getDefaultParameter (i), 0.0f);
    }
    // Three channels share the range 0 to 1. The expected values fit twice the parameter rounded
    // with ties to even: 0.25 gives 0.5 and goes to 0, while 0.75 gives 1.5 and goes to 2.
    // Rounding ties upward would turn 0.25 into channel 1.
    for (const auto& [value, channel] : { std::pair { 0.0f, 0 }, std::pair { 0.25f, 0 }, std::pair { 0.5f, 1 },
                                          std::pair { 0.75f, 2 }, std::pair { 1.0f, 2 } })
        EXPECT_EQ (amp->channelOf (value), channel) << value;
    // The result is a power of two, so 3 stands for 8x. The middle value 0.5 gives 3 x 0.5 = 1.5
    // and is expected at 2.
    for (const auto& [value, power] : { std::pair { 0.0f, 0 }, std::pair { 1.0f / 3.0f, 1 }, std::pair { 0.5f, 2 },
                                        std::pair { 1.0f, 3 } })
        EXPECT_EQ (amp->oversamplingOf (value), power) << value;
}

TEST_P (NNTModel, StateWrittenAndRead)
{
    auto amp = make (identity);
    // The state lists the values in parameter order. Channel and Oversampling are written as whole
    // indexes, OnBypass as a boolean and the knobs with five decimals, so saved text does not show
    // the 0 to 1 value of a channel.
    EXPECT_EQ (stateTexts (*amp->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "Channel=0:number", "Gain=0.50000:number",
                                            "Low=0.50000:number", "Mid=0.50000:number", "High=0.50000:number",
                                            "Presence=0.50000:number", "Resonance=0.50000:number",
                                            "Master=0.50000:number", "Bias=0.50000:number", "Sag=0.00000:number",
                                            "Oversampling=0:number" }));
    struct Written
    {
        int parameter;
        float value;
        const char* text;
    };
    // The two quarter values check that writing resolves ties as channelOf does: 0.25 is stored as
    // channel 0 and 0.75 as channel 2.
    for (const auto& w : { Written { P::channel, 0.25f, "Channel=0:number" }, Written { P::channel, 0.75f, "Channel=2:number" },
                           Written { P::channel, 0.5f, "Channel=1:number" },
                           Written { P::oversampling, 1.0f, "Oversampling=3:number" } })
    {
        auto written = make (identity);
        written->setParameter (w.parameter, w.value);
        // The parameter number doubles as the position in the list, which holds because the state
        // is written in parameter order.
        EXPECT_EQ (stateTexts (*written->getModuleStateElement())[(size_t) w.parameter], w.text);
    }

    struct Read
    {
        const char* document;
        int parameter;
        float expected;
    };
    // A stored index is turned back into the 0 to 1 range, so Channel 1 reads as 1/2 and
    // Oversampling 1 as 1/3. An unknown name is skipped, and of two entries with one name the last
    // wins. "True" and "1" both read as off. nan and inf leave Master at its default 0.5, but the
    // text abc reads as 0, not as Resonance's default. Numbers out of range are clamped, even
    // 1e30, which no int could hold.
    const Read cases[] {
        { R"(<Value property="Channel" type="number">1</Value>)", P::channel, 0.5f },
        { R"(<Value property="Channel" type="number">2</Value>)", P::channel, 1.0f },
        { R"(<Value property="Oversampling" type="number">3</Value>)", P::oversampling, 1.0f },
        { R"(<Value property="Oversampling" type="number">1</Value>)", P::oversampling, 1.0f / 3.0f },
        { R"(<Value property="Volume" type="number">0.9</Value><Value property="Gain" type="number">0.3</Value>)", P::gain, 0.3f },
        { R"(<Value property="Gain" type="number">0.2</Value><Value property="Gain" type="number">0.7</Value>)", P::gain, 0.7f },
        { R"(<Value property="OnBypass" type="boolean">True</Value>)", P::onBypass, 0.0f },
        { R"(<Value property="OnBypass" type="boolean">1</Value>)", P::onBypass, 0.0f },
        { R"(<Value property="Master" type="number">nan</Value>)", P::master, 0.5f },
        { R"(<Value property="Master" type="number">inf</Value>)", P::master, 0.5f },
        { R"(<Value property="Sag" type="number">3</Value>)", P::sag, 1.0f },
        { R"(<Value property="Bias" type="number">-7</Value>)", P::bias, 0.0f },
        { R"(<Value property="Channel" type="number">9</Value>)", P::channel, 1.0f },
        { R"(<Value property="Channel" type="number">-1</Value>)", P::channel, 0.0f },
        { R"(<Value property="Oversampling" type="number">1e30</Value>)", P::oversampling, 1.0f },
        { R"(<Value property="Resonance" type="number">abc</Value>)", P::resonance, 0.0f },
    };
    for (const auto& c : cases)
    {
        // A new model for each case keeps the defaults in place, which the nan and inf rows rely
        // on.
        auto amp2 = make (identity);
        const auto doc = juce::parseXML (juce::String ("<MODULESTATE>") + c.document + "</MODULESTATE>");
        ASSERT_NE (doc, nullptr) << c.document;
        // The reader gets the first Value element, not its parent, and has to walk on to the
        // siblings itself; the rows with two entries depend on that.
        amp2->readPresetElement (doc->getFirstChildElement(), nullptr, false);
        EXPECT_EQ (amp2->getParameter (c.parameter), c.expected) << c.document;
    }

    // A name in another case is no match, and a value the state leaves out
    // keeps what it was; a stored third channel plays.
    auto read = make (identity);
    // 0.4 differs from both the default 0 and the stored 0.9, so the check below tells a kept
    // value from a reset one and from a wrongly matched one.
    read->setParameter (P::sag, 0.4f);
    const auto doc = juce::parseXML (R"(<MODULESTATE><Value property="sag" type="number">0.9</Value>)"
                                     R"(<Value property="Channel" type="number">2</Value></MODULESTATE>)");
    read->readPresetElement (doc->getFirstChildElement(), nullptr, false);
    EXPECT_EQ (read->getParameter (P::sag), 0.4f);
    prepare (*read, 48000.0f, 64);
    // No block has run and no request has been serviced yet: preparation itself must start on the
    // stored channel, without a crossfade from channel 0.
    EXPECT_EQ (read->getSoundingChannel(), 2);
}

// Each file missing or refused: the input passes through untouched, across
// on/off, channel and oversampling changes and full recomputations.
TEST_P (NNTModel, MissingOrBrokenCurvesLeaveTheInputUntouched)
{
    // The edits take in the changes that would start a bypass fade, a crossfade or an oversampling
    // rebuild in a working amp, and switch off and on again in between.
    const std::vector<std::pair<int, float>> edits { { P::gain, 0.9f },    { P::oversampling, 1.0f }, { P::channel, 1.0f },
                                                     { P::onBypass, 0.0f }, { P::onBypass, 1.0f },     { P::channel, 0.5f },
                                                     { P::oversampling, 1.0f / 3.0f } };
    // Compares the list with the folder, so a curve file that the list has missed cannot go
    // untested.
    EXPECT_EQ (identity.findChildFiles (juce::File::findFiles, false).size(), (int) kind.files.size());
    for (const char* fault : { "missing", "malformed" })
        for (const char* file : kind.files)
        {
            SCOPED_TRACE (std::string (fault) + " " + file);
            auto amp = make (fixtures.without (fault, file));
            expectInertPassThrough (*amp, edits);
            // A full recomputation must not bring an amp without its curves back to life, so the
            // pass-through is checked once more after it.
            amp->forceCalcParams();
            auto l = noise (256, 4), r = l;
            // run works in place, so the input is copied first. The comparison is exact, bit for
            // bit, not within a tolerance.
            const auto dry = l;
            run (*amp, l, r, 64);
            EXPECT_EQ (l, dry);
        }
    // The counterpart to the loop: with the whole folder the curves do load, so the pass-through
    // above comes from the one faulty file and not from a fixture that could never load.
    EXPECT_TRUE (make (identity)->areTablesLoaded());
}

TEST_P (NNTModel, FadeAndCrossfadeLengthsByRate)
{
    auto amp = make (identity);
    prepare (*amp, 48000.0f, 64);
    // At 48 kHz the silence fade is 0.25 s (12000 samples) and the warm-up 0.35 s (16800), while
    // the bypass fade lasts about 4.5 ms. The 44.1 kHz figures below keep the same times: 11025 is
    // 0.25 s and 15435 is 0.35 s.
    EXPECT_EQ (amp->lengths().bypassFade, 215);
    EXPECT_EQ (amp->lengths().silenceFade, 12000);
    EXPECT_EQ (amp->lengths().warmUp, 16800);
    {
        auto at = make (identity);
        prepare (*at, 44100.0f, 64);
        EXPECT_EQ (at->lengths().bypassFade, 198);
        EXPECT_EQ (at->lengths().silenceFade, 11025);
        EXPECT_EQ (at->lengths().warmUp, 15435);
        EXPECT_EQ (at->lengths().crossfade, 2048) << "the band rule";
    }
    // Unlike the fades, the crossfade is a power of two that doubles from band to band, so its
    // time is not constant: 1024 samples at 32 kHz last 32 ms and 2048 at 34050 Hz about 60 ms.
    for (const auto& [fs, crossfade] : { std::pair { 32000.0f, 1024 }, std::pair { 34050.0f, 2048 },
                                         std::pair { 68000.0f, 4096 }, std::pair { 136000.0f, 8192 } })
    {
        auto at = make (identity);
        prepare (*at, fs, 64);
        EXPECT_EQ (at->lengths().crossfade, crossfade) << fs;
    }

    // "OnBypass" 0.5 is off; switched on again halfway, the fade turns back
    // from the gains it reached.
    set (*amp, P::onBypass, 0.5f);
    // The gain falls by 1/215 a sample. After 107 samples it is 108/215, about 0.502, and after
    // 108 it is 107/215, about 0.498, the first value not above a half.
    EXPECT_EQ (samplesUntil (*amp, [&] { return amp->getWetGain() <= 0.5; }), 108);
    set (*amp, P::onBypass, 1.0f);
    // Read before the next sample, when the gain is 107/215. One sample later it must be 108/215;
    // a fade that started over from either end would miss this by far.
    const double reached = amp->getWetGain();
    float l = 0.1f, r = 0.1f;
    amp->processBlock (&l, &r, 1);
    EXPECT_NEAR (amp->getWetGain(), reached + 1.0 / 215.0, 1e-12);
}

// A channel request during a crossfade turns it to the last channel asked
// for (the one in between never plays alone); the channel already chosen
// does nothing.
TEST_P (NNTModel, AChannelRequestDuringACrossfadeTurnsItToTheLast)
{
    auto amp = make (identity);
    prepare (*amp, 48000.0f, 64);
    set (*amp, P::channel, 0.0f);
    // Serviced before looking, so the check shows that no work was left over and not merely that
    // none had started.
    amp->serviceRequests();
    EXPECT_FALSE (amp->hasPendingWork()) << "the channel already chosen";

    set (*amp, P::channel, 0.5f);
    amp->serviceRequests();
    // Servicing alone does not start the crossfade. The answer 1 means it was not running before
    // the first sample and was running after it.
    EXPECT_EQ (samplesUntil (*amp, [&] { return amp->isCrossfading(); }), 1) << "at the next block";
    set (*amp, P::channel, 1.0f);
    amp->serviceRequests();
    // The current channel is the one being moved to and changes as soon as the request is
    // serviced. The sounding channel is checked after the crossfade has ended.
    EXPECT_EQ (amp->getCurrentChannel(), 2) << "warmed up while the crossfade goes on";
    const int rest = samplesUntil (*amp, [&] { return ! amp->isCrossfading(); });
    EXPECT_EQ (amp->getSoundingChannel(), 2);
    // The first crossfade had run for a single sample when it was turned, so finishing only its
    // remaining length could look the same in a sum of both. The count starts after the turn and
    // must still come to about 2048.
    EXPECT_NEAR (rest, 2048, 2) << "the new channel rises over a whole crossfade";
}

// An oversampling change while on: fade to silence over 0.25 s, zeros, the
// rebuild with its warm-up, then 0.25 s of fade in. A request for the power
// built is ignored until a reset; the first one after it runs the cycle.
TEST_P (NNTModel, OversamplingCycle)
{
    auto amp = make (identity);
    prepare (*amp, 48000.0f, 64);
    // A new model has power 0 built, so asking for 0 leaves nothing to service.
    set (*amp, P::oversampling, 0.0f);
    EXPECT_FALSE (amp->hasPendingWork()) << "the power built";

    set (*amp, P::oversampling, 1.0f / 3.0f);
    amp->serviceRequests();
    // The fade out takes 0.25 s, 12000 samples at 48 kHz, and ends in the muted state.
    EXPECT_NEAR (samplesUntil (*amp, [&] { return amp->getProcessState() == ModuleFrame::muted; }), 12000, 2);
    // Noise goes in while muted, so a peak of exactly 0 shows that the output is zeroed and not
    // just fed with silence.
    auto quiet = noise (256, 3), quietRight = quiet;
    run (*amp, quiet, quietRight, 64);
    EXPECT_EQ (peak (quiet), 0.0f);
    // The rebuild happens in this call. Once it is done nothing is pending, and the blocks that
    // follow fade the amp back in until the state is on.
    amp->serviceRequests();
    EXPECT_FALSE (amp->hasPendingWork());
    EXPECT_NEAR (samplesUntil (*amp, [&] { return amp->getProcessState() == ModuleFrame::on; }), 12000, 2);

    set (*amp, P::oversampling, 1.0f / 3.0f);
    EXPECT_FALSE (amp->hasPendingWork()) << "repeated";
    // A reset forgets which request came last but the power stays built, so the same value that
    // was ignored a moment ago counts as new work.
    amp->reset();
    set (*amp, P::oversampling, 1.0f / 3.0f);
    EXPECT_TRUE (amp->hasPendingWork()) << "the first after a reset";

    // Bypassed: the rebuild at the service calls around the next block, no
    // fade either side.
    auto off = make (identity);
    prepare (*off, 48000.0f, 64);
    set (*off, P::onBypass, 0.0f);
    // The count is of no interest here; the loop just runs the bypass fade out, so that the change
    // below meets an amp that is already bypassed.
    samplesUntil (*off, [&] { return off->getProcessState() == ModuleFrame::bypassed; });
    off->serviceRequests();
    set (*off, P::oversampling, 1.0f);
    // The block in each round has to come out equal to its input and leave the state at bypassed,
    // so the rebuild may not show in the sound or the state at any point.
    for (int call = 0; call < 2; ++call)
    {
        off->serviceRequests();
        auto dry = noise (64, 5 + call), dryRight = dry;
        const auto input = dry;
        run (*off, dry, dryRight, 64);
        EXPECT_EQ (dry, input) << call;
        EXPECT_EQ (off->getProcessState(), ModuleFrame::bypassed) << call;
    }
    // One more call after the last block finishes the work that the two rounds may have left.
    off->serviceRequests();
    EXPECT_FALSE (off->hasPendingWork());
}

// Silence in gives silence out from the first block after a preparation,
// on each channel at 1x and 8x: the tubes' memories start at rest, so the
// warm-up has settled the channel. At the hottest settings the tubes' small
// idle outputs, stepping into their low-passes at the clear, leave a tail
// the driver network's slow pole (about 3.4 s) holds, as loud as the gain
// before it: far below the notes (NNT Amp A's channel 3, the hottest, near
// -64 dBFS for its first 30 ms), and gone within a second.
TEST_P (NNTModel, SilenceAfterTheWarmUp)
{
    // The settings go in before prepare, so the preparation builds that channel and power directly
    // and its own warm-up is what is measured, with no crossfade or rebuild in the way. Power 3
    // becomes 3/3 = 1, which is 8x.
    const auto silenceAfterPreparation = [this] (float channel, int power, bool hot, int samples)
    {
        auto amp = make (library);
        amp->setParameter (P::channel, channel);
        amp->setParameter (P::oversampling, (float) power / 3.0f);
        // Mid, Presence, Resonance and Sag keep their defaults; the five knobs listed go to full.
        if (hot)
            for (int p : { (int) P::gain, (int) P::master, (int) P::bias, (int) P::low, (int) P::high })
                amp->setParameter (p, 1.0f);
        prepare (*amp, 48000.0f, 128);
        std::vector<float> l ((size_t) samples, 0.0f), r = l;
        run (*amp, l, r, 128);
        // Left and right get the same input, so their outputs must match exactly; that also lets
        // the caller judge one side for both.
        EXPECT_EQ (l, r);
        return l;
    };
    for (float channel : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE ("channel " + std::to_string (channel));
        // 12000 samples are the first quarter second, and 1.0e-6 is -120 dBFS.
        for (int power : { 0, 3 })
            EXPECT_LT (peak (silenceAfterPreparation (channel, power, false, 12000)), 1.0e-6f) << power;
        // 60000 samples are 1.25 s. The first 12000 are held to the kind's own hotTail, and the
        // last 12000, from 1.0 s to 1.25 s, to the strict limit used at the default settings.
        const auto hot = silenceAfterPreparation (channel, 0, true, 60000);
        EXPECT_LT (peak (std::vector<float> (hot.begin(), hot.begin() + 12000)), kind.hotTail) << "hot";
        EXPECT_LT (peak (std::vector<float> (hot.end() - 12000, hot.end())), 1.0e-6f) << "hot, after a second";
    }
}

TEST_P (NNTModel, BlockSizesGiveTheSameBits)
{
    // The factory gives a fresh amp for each run, so no state carries over. The third channel, 2x
    // and a Sag above its default of 0 bring in parts whose memory must not depend on where a
    // block ends. Sizes of 1 and 1000 lie on either side of the usual 64.
    expectSameBitsAtBlockSizes (
        [this]
        {
            auto amp = make (library);
            amp->setParameter (P::channel, 1.0f);
            amp->setParameter (P::oversampling, 1.0f / 3.0f);
            amp->setParameter (P::sag, 0.6f);
            return amp;
        },
        48000.0f, { 1, 64, 1000 }, 9000);
}

TEST_P (NNTModel, ProcessingAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    auto amp = make (library);
    prepare (*amp, 48000.0f, 64);
    // The changes include a channel change and a switch off and on, so fades and crossfades are
    // covered as well as knobs. Oversampling is not among them, so this test says nothing about
    // allocations in a rebuild.
    const std::vector<std::pair<int, float>> changes { { P::gain, 1.0f },      { P::resonance, 0.2f }, { P::master, 0.9f },
                                                       { P::bias, 0.1f },      { P::sag, 0.8f },       { P::channel, 1.0f },
                                                       { P::onBypass, 0.0f }, { P::onBypass, 1.0f } };
    const long count = allocationsAfterChanges (*amp, (int) changes.size(), [&] (int i) {
        set (*amp, changes[(size_t) i].first, changes[(size_t) i].second);
        // Serviced after each change because a channel request takes effect only through this
        // call.
        amp->serviceRequests();
    });
    EXPECT_EQ (count, 0);
}
// Test names end in the letter of the kind: "NNT Amp A" has its A at index 8. Two rows with the
// same character there would give duplicate names, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P (Kinds, NNTModel, ::testing::ValuesIn (kindRows),
                          [] (const auto& row) { return std::string (1, row.param.name[8]); });
} // namespace nnt_model_test
