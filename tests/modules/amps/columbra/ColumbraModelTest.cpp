/*
 * Runs the complete power amp module the way a host does and checks its parameters, stored state,
 * sound, timing and failure behaviour. Modules are built on a folder of curve files: the generated
 * library, simple fixture curves, or temporary folders in which a test rewrites or removes a file.
 * Parameters are usually set first, then the module is prepared for a rate and block size, then
 * audio is run through it in place. The linear tests compare the result with a transfer function
 * computed here, and the others look for unclean samples, leftover energy, differing output or
 * allocations.
 */
#include "modules/amps/columbra/ModuleColumbraPowerAmpModel.h"

#include "dsp/tables/CurveTableFormat.h"
#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/FrameTestSupport.h"
#include "support/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <complex>

namespace columbra_model_test
{
using namespace frame_test;
using P = ColumbraParameters::Index;

namespace
{
using Complex = std::complex<double>;

const juce::File library (QORBIT_CURVE_LIBRARY);
const CurveFixtures fixtures = curveFixtures ("columbra");
// Derived from the fixtures above, so it has to stay below them: objects at namespace scope in one
// file are initialised in order of declaration.
const juce::File identity = fixtures.identity();
// The order counts: files[0] is the one whose failure must keep files[1] from being opened.
const std::vector<juce::String> files { "CBP00TPIOutput.dat", "CBP00TPAOutput.dat" };

std::unique_ptr<ModuleColumbraPowerAmpModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleColumbraPowerAmpModel> (folder);
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    return juce::parseXML (text);
}

// A one-dimensional curve file whose header says `count` points over
// min..max, followed by `values`.
void writeCurve (const juce::File& folder, const juce::String& name, float min, float max, int count,
                 const std::vector<float>& values)
{
    namespace Format = CurveTableFormat;
    // The buffer starts as zeros, so header fields not written below are zero. Its size follows
    // the values actually given, not `count`, which lets a caller produce a file shorter than its
    // header promises.
    std::vector<unsigned char> bytes (Format::tube1HeaderSize + 4 * values.size(), 0);
    // The name occupies the start of the header and must end before byte 128, where the numeric
    // fields begin. It has to be ASCII, since length() counts characters while the copy counts
    // bytes.
    std::copy_n (name.toRawUTF8(), name.length(), bytes.begin());
    Format::writeInt (&bytes[128], 1);
    Format::writeFloat (&bytes[132], 0.0f);
    // The count is stored in two fields, here and at byte 144, and both are given the same value.
    Format::writeInt (&bytes[136], count);
    Format::writeInt (&bytes[144], count);
    Format::writeFloat (&bytes[148], min);
    Format::writeFloat (&bytes[152], max);
    for (size_t i = 0; i < values.size(); ++i)
        Format::writeFloat (&bytes[Format::tube1HeaderSize + 4 * i], values[i]);
    // A failed ASSERT in a helper only returns from the helper, so the calling test is marked as
    // failed but still goes on.
    ASSERT_TRUE (folder.getChildFile (name).replaceWithData (bytes.data(), bytes.size()));
}

void copyIdentity (const juce::File& to)
{
    for (const auto& f : identity.findChildFiles (juce::File::findFiles, false))
        ASSERT_TRUE (f.copyFileTo (to.getChildFile (f.getFileName())));
}

// Steady-state gain and phase of the module at hz: a sine of `amplitude`,
// settled for two seconds, correlated over one second.
Complex response (ModuleFrame& amp, double hz, double fs, double amplitude)
{
    // The window holds fs samples, one second, so a whole-numbered hz fits in complete cycles (20
    // Hz gives 20). The correlation then rejects DC, harmonics and the mirrored frequency without
    // a window function.
    const int settle = (int) (2.0 * fs), window = (int) fs;
    auto l = sine (settle + window, hz, fs, amplitude), r = l;
    // A copy of the input, because run() overwrites l and r.
    const auto x = l;
    run (amp, l, r, 512);
    Complex in = 0.0, out = 0.0;
    for (int i = settle; i < settle + window; ++i)
    {
        // Input and output are correlated with the same rotating phasor, so its scale and starting
        // phase cancel in the quotient and only the module's gain and phase remain.
        const Complex w = std::polar (1.0, -2.0 * M_PI * hz * i / fs);
        in += (double) x[(size_t) i] * w;
        out += (double) l[(size_t) i] * w;
    }
    return out / in;
}

// Response of a discrete system at hz from its impulse response.
template <class Step>
Complex impulseResponseAt (Step&& step, int length, double hz, double fs)
{
    // step is called once for each index in rising order, so it may wrap a filter with state. The
    // length has to cover the decay, because whatever follows the cut is missing from the sum.
    Complex sum = 0.0;
    for (int i = 0; i < length; ++i)
        sum += step (i) * std::polar (1.0, -2.0 * M_PI * hz * i / fs);
    return sum;
}

// The linear loop in closed form at the rate the stages run at: input
// high-pass, then the forward path (inverter slope, 16 kHz low-pass, 7.23 Hz
// high-pass, two push-pull stages of slope 2 each, 16 kHz low-pass,
// transformer) with the printed feedback network around it, one sub-sample
// late; then the output high-pass; the oversampling filters around it all.
enum class Feedback
{
    oneSubSampleLate,
    // What the test must tell apart.
    sameSubSample,
    none
};

Complex closedLoop (double hz, float host, int power, double inverterSlope, Feedback feedback = Feedback::oneSubSampleLate)
{
    // The stages run at the oversampled rate: a host rate of 44100 and power 3 give 352800.
    // Corners and the one-sub-sample delay refer to this rate, not to the host's.
    const double fs = (double) host * (1 << power);
    const Complex z1 = std::polar (1.0, -2.0 * M_PI * hz / fs);
    const auto lowPass = [&] (double corner) {
        // A one-pole low-pass with a gain of exactly 1 at DC. One minus its response serves as the
        // matching high-pass further down.
        const double p = std::exp (-2.0 * M_PI * corner / fs);
        return (1.0 - p) / (1.0 - p * z1);
    };
    // The bilinear substitution for s. It breaks down at half the rate, where 1 + z1 becomes zero,
    // so hz has to stay below that.
    const Complex s = 2.0 * fs * (1.0 - z1) / (1.0 + z1);
    // Zero at DC, and around 1 kHz close to 219999.99999999997 / 2032383.106, or about 0.108. So
    // roughly a tenth of the output is fed back over most of the audio range.
    const Complex network = (219999.99999999997 * s + 0.2706 * s * s) / (20322000.0 + 2032383.106 * s + 0.2706 * s * s);

    // The transformer's small-signal response, from its own impulse response.
    TransformerSS transformer;
    transformer.setSampleRate (host);
    transformer.setOversampling (power);
    // The cast keeps the single-precision rounding of 0.002, which differs slightly from the
    // double of the same digits. The 7.23f corners below are treated likewise.
    transformer.setZsZp ((double) 0.002f);
    transformer.calc();
    transformer.resetBuffer();
    const Complex t = impulseResponseAt (
        [&] (int i) {
            // A small impulse instead of 1, divided out again afterwards, keeps the transformer in
            // the range where its response is linear.
            double v = i == 0 ? 1.0e-3 : 0.0;
            transformer.process (v);
            return v / 1.0e-3;
        },
        (int) (4.0 * fs), hz, fs);

    // Multiplying the responses is valid only because the signal is small enough for each stage to
    // act linearly. The 4.0 is the two push-pull slopes of 2 multiplied together.
    const Complex forward = inverterSlope * lowPass (16000.0) * (1.0 - lowPass ((double) 7.23f)) * 4.0 * lowPass (16000.0) * t;
    // The one-sub-sample delay is a factor z1 on the network, and the other two choices differ
    // from it only in this term.
    const Complex back = feedback == Feedback::oneSubSampleLate ? z1 * network
                         : feedback == Feedback::sameSubSample ? network
                                                               : 0.0;
    // Standard negative feedback: forward / (1 + back * forward). The input and output high-passes
    // lie outside the loop, so they multiply the result and do not appear in the denominator.
    const Complex loop = (1.0 - lowPass ((double) 7.23f)) * forward / (1.0 + back * forward) * (1.0 - lowPass (10.0));
    if (power == 0)
        return loop;

    // Reached only with oversampling in use. The filter pair is measured as a whole at the host
    // rate, one host sample per step, so its response is evaluated with the host rate and not with
    // fs.
    OversamplingAlignment filters;
    filters.setSampleRate (host);
    filters.setOversampling (power);
    filters.calc();
    filters.resetBuffer();
    const Complex around = impulseResponseAt (
        [&] (int i) {
            float v = i == 0 ? 1.0f : 0.0f;
            filters.process (&v, 1);
            return (double) v;
        },
        8192, hz, (double) host);
    return loop * around;
}

// A module on the curves of a folder, prepared at a host rate and power.
std::unique_ptr<ModuleColumbraPowerAmpModel> prepared (const juce::File& folder, float fs, int power, int block = 512)
{
    auto amp = make (folder);
    // The parameter runs from 0 to 1 over four steps, so the powers 0, 1, 2 and 3 become 0, 1/3,
    // 2/3 and 1, for factors of 1, 2, 4 and 8.
    amp->setParameter (P::oversampling, (float) power / 3.0f);
    prepare (*amp, fs, block);
    return amp;
}

float outputPeak (ModuleFrame& amp, float amplitude, float fs)
{
    auto l = sine ((int) fs / 2, 1000.0, fs, amplitude), r = l;
    run (amp, l, r, 256);
    // Only the second half of the half-second sine is measured, which leaves the start-up
    // transient out of the peak.
    return peak (l, l.size() / 2);
}
} // namespace

TEST (ColumbraModel, IdentityAndFactory)
{
    expectModelIdentity ({ 130, "Columbra Power Amp", "Simple power amp." }, 5);
}

TEST (ColumbraModel, ParameterNamesAndDefaults)
{
    auto amp = make (identity);
    const char* names[] { "OnBypass", "Input Boost", "Volume", "Attenuation", "Oversampling" };
    const float defaults[] { 1.0f, 0.0f, 0.5f, 0.0f, 0.0f };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_STREQ (amp->getParameterName (i), names[i]);
        EXPECT_EQ (amp->getDefaultParameter (i), defaults[i]);
        EXPECT_EQ (amp->getParameter (i), defaults[i]);
    }
    // Indices outside 0..4 have to give an empty name and 0 rather than read past the tables.
    EXPECT_STREQ (amp->getParameterName (5), "");
    EXPECT_EQ (amp->getDefaultParameter (-1), 0.0f);
}

TEST (ColumbraModel, StateWrittenAndRead)
{
    auto amp = make (identity);
    // Stepped parameters are stored as whole step numbers and continuous ones with five decimals.
    EXPECT_EQ (stateTexts (*amp->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "Input Boost=0:number", "Volume=0.50000:number",
                                            "Attenuation=0.00000:number", "Oversampling=0:number" }));

    struct Case
    {
        const char* property;
        const char* text;
        int index;
        float expected;
    };
    // Steps are divided by 3 on reading, so "2" becomes 2/3, while "33" and "-4" are limited to
    // the ends. An infinite value or an unknown property name leaves the volume at its default of
    // 0.5.
    for (const auto& c : { Case { "Input Boost", "2", P::inputBoost, 2.0f / 3.0f },
                           Case { "Input Boost", "33", P::inputBoost, 1.0f },
                           Case { "Input Boost", "-4", P::inputBoost, 0.0f },
                           Case { "Oversampling", "3", P::oversampling, 1.0f },
                           Case { "Volume", "0.25", P::volume, 0.25f },
                           Case { "Volume", "inf", P::volume, 0.5f },
                           Case { "Attenuation", "7", P::attenuation, 1.0f },
                           Case { "OnBypass", "false", P::onBypass, 0.0f },
                           Case { "Gain", "0.9", P::volume, 0.5f } })
    {
        // A new module for each case, so a rejected value shows up as the untouched default and
        // not as something left by the case before.
        auto fresh = make (identity);
        // The type attribute says "number" even for OnBypass, which is written as a boolean, so
        // the reader has to accept the text regardless of that attribute.
        const auto doc = parse (juce::String ("<MODULESTATE><Value property=\"") + c.property + "\" type=\"number\">"
                                + c.text + "</Value></MODULESTATE>");
        fresh->readPresetElement (doc->getFirstChildElement(), nullptr, false);
        EXPECT_EQ (fresh->getParameter (c.index), c.expected) << c.property << " " << c.text;
    }
    // A stored "33" is the top step: times 8, never an overflowed power.
    EXPECT_EQ (ColumbraParameters::boostGainOf (1.0f), 8.0f);
}

// At a small level the chain is linear: the boost steps, the volume and the
// attenuation scale the output by their gains.
TEST (ColumbraModel, GainsAtASmallLevel)
{
    const float fs = 48000.0f;
    // Measured at the default volume of 0.5 and without boost, which is why a volume of 0.25
    // counts as a factor of 0.5 in the table below.
    const float reference = outputPeak (*prepared (identity, fs, 0), 0.001f, fs);
    ASSERT_GT (reference, 0.0f);

    struct Case
    {
        int parameter;
        float value;
        double factor;
    };
    // A boost of 0.5 lies between two steps: 0.5 * 3 = 1.5 goes up to step 2, a factor of 4. For a
    // volume of 0 the tolerance is also 0, so the output has to be exactly silent.
    for (const auto& c : { Case { P::inputBoost, 0.0f, 1.0 }, Case { P::inputBoost, 1.0f / 3.0f, 2.0 },
                           Case { P::inputBoost, 2.0f / 3.0f, 4.0 }, Case { P::inputBoost, 1.0f, 8.0 },
                           Case { P::inputBoost, 0.5f, 4.0 }, Case { P::volume, 0.25f, 0.5 },
                           Case { P::volume, 0.0f, 0.0 } })
    {
        auto amp = make (identity);
        amp->setParameter (c.parameter, c.value);
        prepare (*amp, fs, 512);
        EXPECT_NEAR (outputPeak (*amp, 0.001f, fs) / reference, c.factor, 0.005 * c.factor)
            << c.parameter << " " << c.value;
    }

    // The attenuation follows the stages: exactly their output times 1 - v.
    auto plain = prepared (identity, fs, 1);
    auto l0 = sine (4096, 700.0, fs, 0.01), r0 = l0;
    run (*plain, l0, r0, 256);
    for (float v : { 0.25f, 0.9f, 1.0f })
    {
        auto amp = make (identity);
        amp->setParameter (P::attenuation, v);
        // Has to match the power of 1 used for the plain module, or the two outputs could not be
        // compared sample by sample.
        amp->setParameter (P::oversampling, 1.0f / 3.0f);
        prepare (*amp, fs, 256);
        auto l = sine (4096, 700.0, fs, 0.01), r = l;
        run (*amp, l, r, 256);
        for (size_t i = 0; i < l.size(); ++i)
        {
            // The comparison starts at the first sample, so an attenuation set before prepare()
            // has to be in full effect at once, without a ramp. The tolerance shrinks with the
            // sample and leaves rounding error only.
            ASSERT_NEAR (l[i], l0[i] * (1.0f - v), 1e-6f * std::abs (l0[i])) << v << " at " << i;
        }
        if (v == 1.0f)
        {
            EXPECT_EQ (peak (l), 0.0f);
        }
    }
}

// Below -40 dBFS the curves of the fixtures are lines: the module is the
// linear loop. An inverter 40 times steeper than the identity makes the
// feedback matter (a few per cent) and shows its one-sub-sample delay.
TEST (ColumbraModel, SmallSignalsFollowTheClosedLoop)
{
    TemporaryFolder steep;
    copyIdentity (steep.get());
    // Five points from -32 to 32 lie 16 apart and rise by 640 each, a slope of 40.
    writeCurve (steep.get(), "CBP00TPIOutput.dat", -32.0f, 32.0f, 5, { -1280.0f, -640.0f, 0.0f, 640.0f, 1280.0f });

    struct Case
    {
        const juce::File& folder;
        double slope;
        float fs;
        // The transformer's input the same in both: its flux is linear there.
        double amplitude;
    };
    // The steep case gets 0.01 / 40 = 0.00025 at its input, which the inverter brings back to
    // 0.01.
    for (const auto& c : { Case { identity, 1.0, 48000.0f, 0.01 }, Case { steep.get(), 40.0, 44100.0f, 0.01 / 40.0 } })
        for (int power : { 0, 3 })
            for (double hz : { 20.0, 1000.0, 10000.0 })
            {
                SCOPED_TRACE ("slope " + std::to_string (c.slope) + " x" + std::to_string (1 << power) + " at "
                              + std::to_string (hz) + " Hz");
                auto amp = prepared (c.folder, c.fs, power);
                const Complex got = response (*amp, hz, c.fs, c.amplitude);
                const Complex expected = closedLoop (hz, c.fs, power, c.slope);
                // The distance is taken between complex numbers, so a phase error counts as well:
                // 0.005 corresponds to roughly 0.3 degrees.
                EXPECT_LT (std::abs (got - expected), 0.005 * std::abs (expected)) << got << " " << expected;
                if (c.slope > 1.0 && power == 0)
                    for (auto other : { Feedback::sameSubSample, Feedback::none })
                    {
                        const Complex wrong = closedLoop (hz, c.fs, power, c.slope, other);
                        // A delay of one sample at 44.1 kHz turns the phase by about 82 degrees at
                        // 10 kHz but only 0.16 degrees at 20 Hz. The variant without delay can
                        // therefore be told apart only at the top frequency, whereas a missing
                        // feedback path shows at each of the three.
                        if (hz == 10000.0 || other == Feedback::none)
                        {
                            EXPECT_GT (std::abs (got - wrong), 0.01 * std::abs (wrong)) << "tells the loop apart";
                        }
                    }
            }
}

// Each file missing or refused: the module passes its input through in every
// state, across toggles and oversampling changes.
TEST (ColumbraModel, MissingOrBrokenCurvesLeaveTheInputUntouched)
{
    // Applied in this order: boost and oversampling change while the module is on, then it is
    // switched off and on again, and the oversampling changes once more.
    const std::vector<std::pair<int, float>> edits { { P::inputBoost, 1.0f }, { P::oversampling, 1.0f },
                                                     { P::onBypass, 0.0f }, { P::onBypass, 1.0f },
                                                     { P::oversampling, 1.0f / 3.0f } };
    for (const char* fault : { "missing", "malformed" })
        for (const auto& file : files)
        {
            SCOPED_TRACE (juce::String (fault) + " " + file);
            expectInertPassThrough (*make (fixtures.without (fault, file)), edits);
        }

    // Headers the readers refuse: too few points, an empty range, a body
    // shorter than its count.
    struct Fault
    {
        const char* what;
        float min, max;
        int count;
        size_t samples;
    };
    // Each row breaks one thing only. In the first three the number of samples agrees with the
    // count, and in the last the range is valid but 4 samples follow a count of 5.
    for (const auto& f : { Fault { "one point", -1024.0f, 1024.0f, 1, 1 }, Fault { "max = min", 5.0f, 5.0f, 5, 5 },
                           Fault { "max < min", 1024.0f, -1024.0f, 5, 5 }, Fault { "truncated", -1024.0f, 1024.0f, 5, 4 } })
        for (const auto& file : files)
        {
            SCOPED_TRACE (juce::String (f.what) + " " + file);
            TemporaryFolder folder;
            copyIdentity (folder.get());
            writeCurve (folder.get(), file, f.min, f.max, f.count, std::vector<float> (f.samples, 0.5f));
            expectInertPassThrough (*make (folder.get()), edits);
        }
}

// With the first file refused, the second is never read: the construction
// touches as many files whether the second is there or not.
TEST (ColumbraModel, TheSecondFileIsNotOpenedWhenTheFirstFails)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    const auto accesses = [] (bool secondPresent) {
        TemporaryFolder folder;
        copyIdentity (folder.get());
        // An empty range, 0 to 0, makes the first file one that is present but refused.
        writeCurve (folder.get(), files[0], 0.0f, 0.0f, 5, std::vector<float> (5, 0.0f));
        if (! secondPresent)
            folder.get().getChildFile (files[1]).deleteFile();
        // Created after the folder is set up, so that copying, writing and deleting files is not
        // counted, only the construction of the module.
        ScopedAllocationCounter counter;
        auto amp = make (folder.get());
        EXPECT_FALSE (amp->areTablesLoaded());
        return counter.fileAccesses();
    };
    EXPECT_EQ (accesses (true), accesses (false));
    // The counterpart on intact curves: it shows that the refusal above comes from the damaged
    // file and not from loading in general.
    EXPECT_TRUE (make (identity)->areTablesLoaded());
}

// With the generated curves the feedback loop is stable at every rate and
// power: an impulse and a full-scale burst (boosted to the top step) die
// away below -120 dBFS within a second.
TEST (ColumbraModel, ImpulsesAndBurstsDecayAtEveryRateAndPower)
{
    for (float fs : { 8000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f })
        for (int power = 0; power < 4; ++power)
            for (bool burst : { false, true })
            {
                SCOPED_TRACE (std::to_string (fs) + " x" + std::to_string (1 << power) + (burst ? " burst" : " impulse"));
                auto amp = make (library);
                amp->setParameter (P::inputBoost, 1.0f);
                amp->setParameter (P::volume, 1.0f);
                amp->setParameter (P::oversampling, (float) power / 3.0f);
                prepare (*amp, fs, 512);
                // The signal starts after 0.1 s of silence. The burst lasts 0.05 s, which is 11
                // full cycles of 220 Hz, and the impulse is a single sample of 1.
                const int start = (int) (0.1f * fs), length = burst ? (int) (0.05f * fs) : 1;
                // The 1.25 s after the signal leave about a quarter of a second to measure once
                // the allowed second has passed. At 48 kHz a burst ends at 7200, the tail begins
                // at 55200 and the buffer ends at 67200.
                std::vector<float> l ((size_t) start + (size_t) length + (size_t) (1.25f * fs), 0.0f);
                for (int i = 0; i < length; ++i)
                    l[(size_t) (start + i)] = burst ? (float) std::sin (2.0 * M_PI * 220.0 * i / (double) fs) : 1.0f;
                auto r = l;
                run (*amp, l, r, 512);
                ASSERT_EQ (firstUncleanSample (l), -1);
                const size_t end = (size_t) (start + length), second = end + (size_t) fs;
                // Guards against a silent module, which would pass the decay checks without
                // showing anything.
                EXPECT_GT (peak (l, end - (size_t) length), 1e-3f) << "the amp sounds";
                EXPECT_LT (peak (l, second), 1e-6f);
                // Nothing alternates at Nyquist in the tail.
                float nyquist = 0.0f;
                // Half the difference of neighbours equals the amplitude of an alternating signal:
                // +a and -a differ by 2a. Starting one past `second` keeps both samples inside the
                // tail.
                for (size_t i = second + 1; i < l.size(); ++i)
                    nyquist = std::max (nyquist, std::abs (l[i] - l[i - 1]) * 0.5f);
                EXPECT_LT (nyquist, 1e-7f);
            }
}

TEST (ColumbraModel, OutputStaysCleanOverTheParameterGrid)
{
    for (float fs : { 8000.0f, 44100.0f, 192000.0f, 384000.0f })
        for (int power : { 0, 3 })
            for (float boost : { 0.0f, 1.0f })
                for (float volume : { 0.0f, 0.5f, 1.0f })
                    for (float attenuation : { 0.0f, 0.5f })
                    {
                        auto amp = make (library);
                        amp->setParameter (P::inputBoost, boost);
                        amp->setParameter (P::volume, volume);
                        amp->setParameter (P::attenuation, attenuation);
                        amp->setParameter (P::oversampling, (float) power / 3.0f);
                        prepare (*amp, fs, 4096);
                        // A twentieth of a second of full-scale noise, different on the two
                        // channels. At 8 kHz that is 400 samples, less than one block of 4096, and
                        // at 384 kHz it is 19200, which takes several blocks.
                        auto l = noise ((int) (fs / 20), 3, 1.0f), r = noise ((int) (fs / 20), 4, 1.0f);
                        run (*amp, l, r, 4096);
                        ASSERT_EQ (firstUncleanSample (l), -1) << fs << " " << power << " " << boost << " " << volume;
                        ASSERT_EQ (firstUncleanSample (r), -1);
                    }
}

TEST (ColumbraModel, FrameTimingsByRate)
{
    struct Case
    {
        float fs;
        int bypass, silence, warmUp;
    };
    // The silence fade is a quarter of a second and the warm-up 0.35 s at both rates, so the
    // counts scale with the rate: 0.25 * 44100 = 11025 and 0.35 * 48000 = 16800.
    for (const auto& c : { Case { 44100.0f, 198, 11025, 15435 }, Case { 48000.0f, 215, 12000, 16800 } })
    {
        auto amp = prepared (identity, c.fs, 0, 64);
        EXPECT_EQ (amp->lengths().bypassFade, c.bypass);
        EXPECT_EQ (amp->lengths().silenceFade, c.silence);
        EXPECT_EQ (amp->lengths().warmUp, c.warmUp);

        set (*amp, P::onBypass, 0.0f);
        int n = 0;
        // Blocks of one sample make n the exact number of samples until the state changes. The
        // limit of 100000 ends the loop if that state is not reached, and the check below then
        // fails.
        while (amp->getProcessState() != ModuleFrame::bypassed && n < 100000)
        {
            float l = 0.1f, r = 0.1f;
            amp->processBlock (&l, &r, 1);
            ++n;
        }
        EXPECT_NEAR (n, c.bypass, 2) << c.fs;

        set (*amp, P::onBypass, 1.0f);
        set (*amp, P::oversampling, 1.0f);
        // 400 samples are more than the bypass fade of 198 or 215, so the module has finished
        // switching back on before the request is serviced.
        for (int i = 0; i < 400; ++i)
        {
            float l = 0.1f, r = 0.1f;
            amp->processBlock (&l, &r, 1);
        }
        // The count starts after this call, and the full silence length is expected from here on.
        // The changed oversampling alone must therefore not have started the fade during the
        // samples above.
        amp->serviceRequests();
        n = 0;
        while (amp->getProcessState() != ModuleFrame::muted && n < 100000)
        {
            float l = 0.1f, r = 0.1f;
            amp->processBlock (&l, &r, 1);
            ++n;
        }
        EXPECT_NEAR (n, c.silence, 2) << c.fs;
    }
}

TEST (ColumbraModel, OutputIsBitIdenticalAcrossBlockSizes)
{
    // Each call builds its own module and the same noise, so the block size is the only thing that
    // differs between the results.
    const auto render = [] (int block) {
        auto amp = make (library);
        amp->setParameter (P::inputBoost, 2.0f / 3.0f);
        amp->setParameter (P::oversampling, 1.0f / 3.0f);
        prepare (*amp, 48000.0f, block);
        std::array<std::vector<float>, 2> out { noise (9000, 21), noise (9000, 22) };
        run (*amp, out[0], out[1], block);
        return out;
    };
    const auto one = render (1);
    // Exact equality, not a tolerance. 9000 is not a multiple of 64, so this run also ends on a
    // partial block, while the blocks of 1000 divide it evenly.
    EXPECT_EQ (render (64), one);
    EXPECT_EQ (render (1000), one);
}

TEST (ColumbraModel, ProcessingAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    auto amp = prepared (library, 48000.0f, 1, 64);
    const std::vector<std::pair<int, float>> changes { { P::inputBoost, 1.0f }, { P::volume, 0.9f },
                                                       { P::attenuation, 0.3f }, { P::onBypass, 0.0f },
                                                       { P::onBypass, 1.0f } };
    // The requests are serviced inside the callback, right after each change, so work put off by a
    // parameter change is done before the next one arrives.
    const long count = allocationsAfterChanges (*amp, (int) changes.size(), [&] (int k) {
        set (*amp, changes[(size_t) k].first, changes[(size_t) k].second);
        amp->serviceRequests();
    });
    EXPECT_EQ (count, 0);
}
} // namespace columbra_model_test
