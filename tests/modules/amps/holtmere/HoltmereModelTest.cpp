/*
 * Runs the three Holtmere amp models through their common ModuleFrame interface and checks state,
 * curve loading, fades and audio output. Each test builds its models with make(), from the intact
 * identity set, the curve library or a folder with one deliberately damaged file. The usual
 * sequence is to set parameters, prepare at a rate and block size, process audio, and call
 * serviceRequests so that pending rebuilds happen outside processBlock. The helpers at the top
 * share one file order, and several tests pick files from it by index.
 */
#include "modules/amps/holtmere/ModuleAmpHoltmereModels.h"

#include "dsp/tables/CurveTableFormat.h"
#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/TemporaryFolder.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/FrameTestSupport.h"
#include "support/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace holtmere_model_test
{
using namespace frame_test;
using P = HoltmereParameters::Index;

namespace
{
const juce::File library (QORBIT_CURVE_LIBRARY);
const CurveFixtures fixtures = curveFixtures ("holtmere");
const juce::File identity = fixtures.identity();

enum class Kind
{
    a,
    b,
    c
};
const Kind allKinds[] { Kind::a, Kind::b, Kind::c };

std::string nameOf (Kind k)
{
    return k == Kind::a ? "A" : k == Kind::b ? "B" : "C";
}

// Kind::c leaves the switch and is built by the final return, so every path returns a model while
// the switch still names each enumerator.
std::unique_ptr<ModuleFrame> make (Kind k, const juce::File& folder)
{
    switch (k)
    {
        case Kind::a: return std::make_unique<ModuleAmpHoltmereAModel> (folder);
        case Kind::b: return std::make_unique<ModuleAmpHoltmereBModel> (folder);
        case Kind::c: break;
    }
    return std::make_unique<ModuleAmpHoltmereCModel> (folder);
}

// The eight files of a kind in their reading order.
std::vector<juce::String> filesOf (Kind k)
{
    const juce::String p = k == Kind::a ? "HMT00" : k == Kind::b ? "HMT10" : "HMT20";
    std::vector<juce::String> files;
    // The order matters because tests index into the result: each set gives its ".meta" and then
    // its ".dat", so 0 is the TP1 meta file, 2 the TP2 meta file, 6 the TPA meta file and 7 the
    // last ".dat".
    for (const char* set : { "TP1", "TP2", "TPI", "TPA" })
    {
        files.push_back (p + set + ".meta");
        files.push_back (p + set + ".dat");
    }
    return files;
}

// Returns void because ASSERT_TRUE needs that. A failed copy therefore ends only this helper, and
// the calling test carries on with its failure recorded.
void copyIdentity (const juce::File& to)
{
    for (const auto& f : identity.findChildFiles (juce::File::findFiles, false))
        ASSERT_TRUE (f.copyFileTo (to.getChildFile (f.getFileName())));
}

// A copy of the identity set with one ".meta" field overwritten.
void patchMeta (const juce::File& folder, const juce::String& name, size_t offset, std::int32_t value)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (folder.getChildFile (name).loadFileAsData (bytes));
    // The offset counts bytes from the start of the file and must leave room for the integer. The
    // file is written back at its old length, so nothing but the patched field differs from the
    // identity set.
    CurveTableFormat::writeInt (static_cast<unsigned char*> (bytes.getData()) + offset, value);
    ASSERT_TRUE (folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize()));
}

// Parameter changes for the pass-through checks, as index and value. They move oversampling to its
// top step (1.0 is power 3) and later to power 1, with a switch off and on in between, so the
// module ends switched on.
const std::vector<std::pair<int, float>> edits { { P::normalVolume, 0.9f }, { P::oversampling, 1.0f },
                                                 { P::onBypass, 0.0f },    { P::onBypass, 1.0f },
                                                 { P::oversampling, 1.0f / 3.0f } };
} // namespace

TEST (HoltmereModel, IdentityAndFactory)
{
    for (const auto& c : { Identity { 115, "Holtmere Amp A", "Breaks up and overdrives early. Raw and raucous." },
                           Identity { 116, "Holtmere Amp B",
                                      "Fat and slightly compressed. Sounds thick with overdrive or distortion." },
                           Identity { 117, "Holtmere Amp C",
                                      "Cleaner sound with huge headroom, instantly recognizable for that loud jangly tone." } })
        expectModelIdentity (c, 10);
}

TEST (HoltmereModel, StateWrittenAndRead)
{
    auto amp = make (Kind::b, identity);
    // Pins the defaults together with the text format: knobs carry five decimals, while
    // Oversampling is written as a whole step number.
    EXPECT_EQ (stateTexts (*amp->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "NormalVolume=0.50000:number",
                                            "BoostVolume=0.50000:number", "BoostLow=0.50000:number",
                                            "BoostHigh=0.50000:number", "ToneCut=0.50000:number",
                                            "Master=0.50000:number", "Bias=0.50000:number", "Sag=0.00000:number",
                                            "Oversampling=0:number" }));
    // Each value tries one reading rule. Oversampling is stored as a step and not as a knob value,
    // so 1.5 ends at power 2, where a knob value of 1.0 would give 3. "True" with a capital is not
    // "true" and switches the default off. The unknown FutureKnob is skipped, "nan" leaves Master
    // at its 0.5, and a Sag of 3 is limited to 1.
    const auto doc = juce::parseXML (R"(<MODULESTATE>
        <Value property="Oversampling" type="number">1.5</Value>
        <Value property="OnBypass" type="boolean">True</Value>
        <Value property="FutureKnob" type="number">0.9</Value>
        <Value property="Master" type="number">nan</Value>
        <Value property="Sag" type="number">3</Value>
      </MODULESTATE>)");
    // Only the first Value element is handed over. The expectations on Master and Sag depend on
    // its following siblings being read as well.
    amp->readPresetElement (doc->getFirstChildElement(), nullptr, false);
    EXPECT_EQ (amp->oversamplingOf (amp->getParameter (P::oversampling)), 2);
    EXPECT_EQ (amp->getParameter (P::onBypass), 0.0f) << "only \"true\" turns it on";
    EXPECT_EQ (amp->getParameter (P::master), 0.5f);
    EXPECT_EQ (amp->getParameter (P::sag), 1.0f);
}

TEST (HoltmereModel, OversamplingSteps)
{
    auto amp = make (Kind::a, identity);
    // Knob values go to the nearest third: 1/3 gives power 1, and 0.5, halfway between 1/3 and
    // 2/3, goes up to power 2.
    for (const auto& [value, power] : { std::pair { 0.0f, 0 }, std::pair { 1.0f / 3.0f, 1 }, std::pair { 2.0f / 3.0f, 2 },
                                        std::pair { 1.0f, 3 }, std::pair { 0.5f, 2 } })
        EXPECT_EQ (amp->oversamplingOf (value), power) << value;
}

// Each file missing or refused: the curves are reported missing and the
// input passes through untouched, across toggles, oversampling changes and
// full recomputations.
TEST (HoltmereModel, MissingOrBrokenCurvesLeaveTheInputUntouched)
{
    for (Kind k : allKinds)
    {
        for (const char* fault : { "missing", "malformed" })
            for (const auto& file : filesOf (k))
            {
                SCOPED_TRACE (nameOf (k) + " " + fault + " " + file.toStdString());
                // A new model for each case, since the curves are read during construction. Eight
                // files with two faults make 16 cases per kind.
                auto amp = make (k, fixtures.without (fault, file));
                expectInertPassThrough (*amp, edits);
                // A forced recomputation must not start using curves that failed to load, so the
                // dry comparison is repeated after it.
                amp->forceCalcParams();
                auto l = noise (256, 4), r = l;
                const auto dry = l;
                run (*amp, l, r, 64);
                EXPECT_EQ (l, dry);
            }
        // Word 2 not 1, and grid counts far beyond any file.
        for (const auto& [offset, value] : { std::pair { 128, 2 }, std::pair { 136, 0x7fffffff }, std::pair { 140, 1 << 20 } })
            for (const char* set : { "TP1", "TPA" })
            {
                // A fresh copy for each patch keeps the faults from adding up, so a refusal can
                // only come from the one changed word.
                TemporaryFolder folder;
                copyIdentity (folder.get());
                // The third character tells the sets apart: '1' in TP1 picks index 0, the first
                // meta file read, and 'A' in TPA picks index 6, the last one.
                const auto meta = filesOf (k)[set[2] == '1' ? 0 : 6];
                patchMeta (folder.get(), meta, (size_t) offset, value);
                SCOPED_TRACE (nameOf (k) + " " + meta.toStdString() + " at " + std::to_string (offset));
                expectInertPassThrough (*make (k, folder.get()), edits);
            }
        // The counterpart to the cases above: the unpatched set does load, so the refusals come
        // from the faults and not from the set itself.
        EXPECT_TRUE (make (k, identity)->areTablesLoaded());
    }
}

// After the first refused file nothing more is read: the construction makes
// as many file accesses whether the later files are there or not.
TEST (HoltmereModel, LaterFilesAreNotOpened)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    const auto accesses = [] (bool laterPresent) {
        TemporaryFolder folder;
        copyIdentity (folder.get());
        // Index 2 is the TP2 meta file. It gets the same wrong word at offset 128 as in the test
        // above, so the first set still loads and reading stops at the second.
        patchMeta (folder.get(), filesOf (Kind::a)[2], 128, 2);
        // Indexes 3 to 7 are the files that follow the patched one, from the TP2 ".dat" to the TPA
        // ".dat".
        if (! laterPresent)
            for (size_t i = 3; i < 8; ++i)
                folder.get().getChildFile (filesOf (Kind::a)[i]).deleteFile();
        // Counting starts after the folder is prepared, so the copying, patching and deleting
        // above stay out of the result.
        ScopedAllocationCounter counter;
        auto amp = make (Kind::a, folder.get());
        EXPECT_FALSE (amp->areTablesLoaded());
        return counter.fileAccesses();
    };
    EXPECT_EQ (accesses (true), accesses (false));
}

TEST (HoltmereModel, FrameTimingsByRate)
{
    struct Case
    {
        float fs;
        int bypass, silence, warmUp;
    };
    // Lengths are in samples. The silence fade lasts 0.25 s (11025 at 44.1 kHz, 12000 at 48 kHz)
    // and the warm-up 0.35 s (15435 and 16800).
    for (const auto& c : { Case { 44100.0f, 198, 11025, 15435 }, Case { 48000.0f, 215, 12000, 16800 } })
    {
        auto amp = make (Kind::c, identity);
        prepare (*amp, c.fs, 64);
        EXPECT_EQ (amp->lengths().bypassFade, c.bypass);
        EXPECT_EQ (amp->lengths().silenceFade, c.silence);
        EXPECT_EQ (amp->lengths().warmUp, c.warmUp);

        // Off, and back on halfway: no step larger than one fade step.
        set (*amp, P::onBypass, 0.0f);
        std::vector<double> wet;
        // One-sample blocks let the wet gain be recorded after every sample. Stopping at half the
        // fade, 99 of 198 samples at 44.1 kHz, leaves the gain partway down when the module is
        // switched on again.
        for (int i = 0; i < c.bypass / 2; ++i)
        {
            float l = 0.0f, r = 0.0f;
            amp->processBlock (&l, &r, 1);
            wet.push_back (amp->getWetGain());
        }
        set (*amp, P::onBypass, 1.0f);
        int n = 0;
        // The cap of 10000 samples ends the loop if the module never gets back to "on".
        while (amp->getProcessState() != ModuleFrame::on && n < 10000)
        {
            float l = 0.0f, r = 0.0f;
            amp->processBlock (&l, &r, 1);
            wet.push_back (amp->getWetGain());
            ++n;
        }
        // A fade that restarted from 0 or 1 instead of the current gain would jump here. At 44.1
        // kHz the largest step allowed is 1/198, about 0.005, plus a little for rounding.
        for (size_t i = 1; i < wet.size(); ++i)
            ASSERT_LE (std::abs (wet[i] - wet[i - 1]), 1.0 / c.bypass + 1e-9) << i;
    }
}

// While bypassed an oversampling change is rebuilt at the next service and
// the output stays the input; while on it fades out, stays silent through
// the rebuild and fades back in.
TEST (HoltmereModel, OversamplingChangeBypassedAndOn)
{
    auto amp = make (Kind::a, identity);
    // Switched off before prepare, so the module starts out bypassed and the first part of the
    // test needs no fade.
    amp->setParameter (P::onBypass, 0.0f);
    prepare (*amp, 48000.0f, 64);
    set (*amp, P::oversampling, 1.0f);
    auto l = noise (4096, 1), r = l;
    const auto dry = l;
    for (int start = 0; start < 4096; start += 64)
    {
        amp->processBlock (l.data() + start, r.data() + start, 64);
        // The service call after each block is where the requested rebuild gets its chance to run.
        // After the loop nothing may be pending.
        amp->serviceRequests();
    }
    EXPECT_EQ (l, dry);
    EXPECT_FALSE (amp->hasPendingWork());

    set (*amp, P::onBypass, 1.0f);
    auto settle = noise (4096, 2), settleRight = settle;
    // Lets the switch-on finish before the next change, so that the fade-out counted below starts
    // from the running state.
    run (*amp, settle, settleRight, 64);
    set (*amp, P::oversampling, 1.0f / 3.0f);
    amp->serviceRequests();
    int samples = 0;
    while (amp->getProcessState() != ModuleFrame::muted && samples < 48000)
    {
        float a = 0.1f, b = 0.1f;
        amp->processBlock (&a, &b, 1);
        ++samples;
    }
    // 12000 samples are the 0.25 s silence fade at 48 kHz, the longer fade and not the short
    // bypass fade. The tolerance covers the samples at its edges.
    EXPECT_NEAR (samples, 12000, 2);
    auto quiet = noise (256, 3), quietRight = quiet;
    run (*amp, quiet, quietRight, 64);
    EXPECT_EQ (peak (quiet), 0.0f);
    // Muting lasts until the rebuild has been serviced. The very next sample must then already
    // belong to the fade-in.
    amp->serviceRequests();
    float a = 0.1f, b = 0.1f;
    amp->processBlock (&a, &b, 1);
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::fadeInFromSilence);
}

// Generated curves over knobs, rates and powers: clean output, and silence
// after silence.
TEST (HoltmereModel, GeneratedCurvesStayCleanAndFallSilent)
{
    CaseSpread spread (5);
    for (Kind k : allKinds)
        for (float fs : { 8000.0f, 48000.0f, 384000.0f })
            for (int power : { 0, 3 })
                for (float knobs : { 0.0f, 1.0f })
                {
                    // Three kinds, three rates, two powers and two knob positions make 36
                    // combinations. take() decides which of them run, and it is asked before a
                    // model is built, so a skipped one costs almost nothing.
                    if (! spread.take())
                        continue;
                    SCOPED_TRACE (nameOf (k) + " " + std::to_string (fs) + " x" + std::to_string (1 << power) + " knobs "
                                  + std::to_string (knobs));
                    auto amp = make (k, library);
                    for (int i = P::normalVolume; i <= P::sag; ++i)
                        amp->setParameter (i, knobs);
                    amp->setParameter (P::oversampling, (float) power / 3.0f);
                    prepare (*amp, fs, 512);
                    auto l = noise ((int) fs / 10, 11, 1.0f), r = noise ((int) fs / 10, 12, 1.0f);
                    run (*amp, l, r, 512);
                    ASSERT_EQ (firstUncleanSample (l), -1);
                    ASSERT_EQ (firstUncleanSample (r), -1);
                    // The silence goes through the same model right after the noise, so what comes
                    // out is the decay of its own filters. It has to last longer than two seconds
                    // because the peaks below are read from 2 * second onward.
                    std::vector<float> sl ((size_t) (2.5f * fs), 0.0f), sr = sl;
                    run (*amp, sl, sr, 512);
                    ASSERT_EQ (firstUncleanSample (sl), -1);
                    const size_t second = (size_t) fs;
                    EXPECT_LT (peak (sl, 2 * second), 1e-5f) << "below -100 dBFS after two seconds";
                    EXPECT_LE (peak (sl, 2 * second), peak (sl, second)) << "and falling";
                }
}

TEST (HoltmereModel, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (Kind k : allKinds)
    {
        // Builds a new model for each block size, so no filter state carries over. The noise seeds
        // 31 and 32 are fixed, which gives every run the same input.
        const auto render = [k] (int block) {
            auto amp = make (k, library);
            amp->setParameter (P::oversampling, 1.0f / 3.0f);
            amp->setParameter (P::sag, 0.6f);
            prepare (*amp, 48000.0f, block);
            std::array<std::vector<float>, 2> out { noise (9000, 31), noise (9000, 32) };
            run (*amp, out[0], out[1], block);
            return out;
        };
        // Single-sample blocks serve as the reference. 9000 samples hold 140 blocks of 64 with 40
        // left over, but exactly 9 blocks of 1000. The comparison is exact, so even a rounding
        // difference fails.
        const auto one = render (1);
        EXPECT_EQ (render (64), one) << nameOf (k);
        EXPECT_EQ (render (1000), one) << nameOf (k);
    }
}

TEST (HoltmereModel, ProcessingAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (Kind k : allKinds)
    {
        auto amp = make (k, library);
        prepare (*amp, 48000.0f, 64);
        // Filled before the measurement begins, so the vector's own allocation is not counted.
        // Switching off and on comes last, after the knob changes have been made on a running
        // module.
        const std::vector<std::pair<int, float>> changes { { P::normalVolume, 1.0f }, { P::boostLow, 0.2f },
                                                           { P::master, 0.9f },      { P::bias, 0.1f },
                                                           { P::sag, 0.8f },         { P::onBypass, 0.0f },
                                                           { P::onBypass, 1.0f } };
        const long count = allocationsAfterChanges (*amp, (int) changes.size(), [&] (int i) {
            set (*amp, changes[(size_t) i].first, changes[(size_t) i].second);
            amp->serviceRequests();
        });
        EXPECT_EQ (count, 0) << nameOf (k);
    }
}
} // namespace holtmere_model_test
