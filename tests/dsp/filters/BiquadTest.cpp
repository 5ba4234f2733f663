/*
 * Checks the biquad sections in two ways: by the decibels read from their impulse responses, and
 * by their coefficients, which probe subclasses expose sample by sample. Settings go in through
 * setters, calc designs a set from them, and process plays it; the real-time section also needs
 * fillCoeffs on the processing side before a later design starts its glide. Properties that the
 * sections share run over one table of factories and random setting changes. The last test puts
 * calc and process on two threads and looks for coefficient sets that match neither design.
 */
#include "support/dsp/FilterFamilies.h"

#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/BiquadPeakEQ.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <cfloat>
#include <thread>

using namespace filtertest;

namespace
{
// Derives from the section under test to read its ramp. this-> is needed because the base depends
// on F, and the values are returned as copies, so a snapshot stays put while the ramp moves on.
template <class F>
struct RampProbe : F
{
    std::vector<double> current() const { return { this->ramp.current.begin(), this->ramp.current.end() }; }
    std::vector<double> target() const { return { this->ramp.target.begin(), this->ramp.target.end() }; }
};

// The real-time biquad's coefficients played and the set its glide goes to.
template <>
struct RampProbe<BiquadFilterRT> : BiquadFilterRT
{
    std::vector<double> current() const { return { currentCoeffs().begin(), currentCoeffs().end() }; }
    std::vector<double> target() const { return { targetCoeffs().begin(), targetCoeffs().end() }; }
};

// Starts from whatever state f is in, so the caller passes a filter at rest. The 32768 samples
// overwrite that state, and a pending first design takes effect on the impulse itself.
std::vector<double> impulseResponse (ModuleBase& f, int length = 1 << 15)
{
    std::vector<double> h ((size_t) length, 0.0);
    h[0] = 1.0;
    for (auto& x : h)
        f.process (x);
    return h;
}

// Uses the filter's own rate, so hz is right for the rate the section was designed at. A response
// of exactly zero would give minus infinity.
double decibelsAt (ModuleBase& f, double hz)
{
    return 20.0 * std::log10 (std::abs (responseAt (impulseResponse (f), hz, (double) f.getSampleRate())));
}

// Moves the ramp on by count samples and drops the output; a count of 0 does nothing.
void run (ModuleBase& f, int count, double value = 0.25)
{
    for (int i = 0; i < count; ++i)
    {
        double x = value;
        f.process (x);
    }
}

// The number of samples after which the ramp's current values equal its
// targets (to the given tolerance), or -1 after limit samples.
template <class Probe>
int samplesToLand (Probe& f, double tolerance, int limit = 20000)
{
    // A sample is run before the first comparison, so 1 means the set was in place with the very
    // next sample. The first match is returned, so a ramp that is too short fails a length check
    // just as one that is too long does.
    for (int n = 1; n <= limit; ++n)
    {
        run (f, 1);
        const auto current = f.current(), target = f.target();
        bool landed = true;
        for (size_t i = 0; i < target.size(); ++i)
            landed = landed && std::abs (current[i] - target[i]) <= tolerance;
        if (landed)
            return n;
    }
    return -1;
}
} // namespace

TEST (Biquad, CookbookResponses)
{
    // No rate is set in this test, so the probes rest on the default one; 22050 Hz is Nyquist at
    // 44.1 kHz.
    struct Case
    {
        int type;
        float hz, q, gainDb;
        double probeHz, expectedDb;
    };
    // At its corner a low-pass or high-pass of this design has a gain equal to Q. The shelves
    // reach half their decibels there: 9 dB reads 4.5 at 300 Hz, and -6 dB reads -3 at 5000 Hz.
    const double lowPassAtCutoff = 20.0 * std::log10 (0.707); // -3.01 dB
    const Case cases[] = {
        { BiquadFilter::lowPass, 1000.0f, 0.707f, 0.0f, 0.0, 0.0 },
        { BiquadFilter::lowPass, 1000.0f, 0.707f, 0.0f, 1000.0, lowPassAtCutoff },
        { BiquadFilter::highPass, 1000.0f, 0.707f, 0.0f, 22050.0, 0.0 },
        { BiquadFilter::highPass, 1000.0f, 0.707f, 0.0f, 1000.0, lowPassAtCutoff },
        { BiquadFilter::bandPass, 2000.0f, 2.0f, 0.0f, 2000.0, 0.0 },
        { BiquadFilter::notch, 3000.0f, 1.0f, 0.0f, 0.0, 0.0 },
        { BiquadFilter::notch, 3000.0f, 1.0f, 0.0f, 22050.0, 0.0 },
        { BiquadFilter::peaking, 1500.0f, 1.0f, 12.0f, 1500.0, 12.0 },
        { BiquadFilter::peaking, 1500.0f, 1.0f, 12.0f, 0.0, 0.0 },
        { BiquadFilter::peaking, 1500.0f, 1.0f, -9.0f, 1500.0, -9.0 },
        { BiquadFilter::lowShelf, 300.0f, 0.707f, 9.0f, 0.0, 9.0 },
        { BiquadFilter::lowShelf, 300.0f, 0.707f, 9.0f, 300.0, 4.5 },
        { BiquadFilter::lowShelf, 300.0f, 0.707f, 9.0f, 22050.0, 0.0 },
        { BiquadFilter::highShelf, 5000.0f, 0.707f, -6.0f, 22050.0, -6.0 },
        { BiquadFilter::highShelf, 5000.0f, 0.707f, -6.0f, 5000.0, -3.0 },
        { BiquadFilter::highShelf, 5000.0f, 0.707f, -6.0f, 0.0, 0.0 },
    };
    for (const auto& c : cases)
    {
        for (int ramped = 0; ramped < 2; ++ramped)
        {
            std::unique_ptr<BiquadFilter> f = ramped ? std::make_unique<BiquadFilterRT>() : std::make_unique<BiquadFilter>();
            EXPECT_STREQ (f->getName(), "Biquad Filter");
            f->setCoeffs (c.type, c.hz, c.q, c.gainDb);
            // fillCoeffs is not called for the ramped section: its first calc has to take effect
            // without it.
            f->calc();
            EXPECT_NEAR (decibelsAt (*f, c.probeHz), c.expectedDb, 1e-6)
                << "type " << c.type << " at " << c.probeHz << " Hz" << (ramped ? ", ramped" : "");
        }
    }

    // The notch takes out its centre frequency.
    BiquadFilter notch;
    notch.setCoeffs (BiquadFilter::notch, 3000.0f, 1.0f, 0.0f);
    notch.calc();
    // The exact response here is zero, so what is measured is rounding residue; hence a bound and
    // not an expected value.
    EXPECT_LT (decibelsAt (notch, 3000.0), -100.0);
}

TEST (Biquad, GainIsKeptWithinTwentyDecibels)
{
    struct Case
    {
        float set, expectedDb;
        bool throughSetCoeffs;
    };
    for (const auto c : { Case { 35.0f, 20.0f, false }, Case { -40.0f, -20.0f, false }, Case { 12.0f, 12.0f, false },
                          Case { 35.0f, 20.0f, true }, Case { -40.0f, -20.0f, true } })
    {
        BiquadFilter f;
        f.setSampleRate (48000.0f);
        // Starts flat at 0 dB so that the second setting, by either route, is what makes the peak.
        // A peaking filter's response at its centre is its gain in decibels, so the probe at 1000
        // Hz reads the limited value directly: 35 comes back as 20, while 12 is left alone.
        f.setCoeffs (BiquadFilter::peaking, 1000.0f, 1.0f, 0.0f);
        if (c.throughSetCoeffs)
            f.setCoeffs (BiquadFilter::peaking, 1000.0f, 1.0f, c.set);
        else
            f.setGain (c.set);
        f.calc();
        EXPECT_NEAR (decibelsAt (f, 1000.0), c.expectedDb, 1e-6) << c.set;
    }
}

TEST (Biquad, UnknownTypesAndResetCoeffsPassTheSignal)
{
    const auto input = noise (512, 4);
    for (int type : { 7, -1, 100 })
    {
        BiquadFilter f;
        f.setCoeffs (type, 1000.0f, 0.707f, 6.0f);
        f.calc();
        for (double x : input)
        {
            double y = x;
            f.process (y);
            ASSERT_NEAR (y, x, 1e-15) << type;
        }
    }

    // A setting applies at the next sample, and resetCoeffs is pass-through at once.
    BiquadFilter f;
    f.setCoeffs (BiquadFilter::lowPass, 200.0f, 0.707f, 0.0f);
    f.calc();
    // Fills the low-pass with history. The exact comparison below leaves no room for a remainder
    // of it in the first sample after resetCoeffs.
    run (f, 1000, 0.5);
    f.resetCoeffs();
    double y = -0.75;
    f.process (y);
    EXPECT_EQ (y, -0.75);
    f.setType (BiquadFilter::highPass);
    f.calc();
    run (f, 1000, 0.5);
    // The same check by another route: an unknown type after a high-pass that has been running,
    // again exact on the first sample.
    f.setType (7);
    f.calc();
    y = 0.125;
    f.process (y);
    EXPECT_EQ (y, 0.125);
}

TEST (Biquad, EqualizerBandGains)
{
    struct Case
    {
        // Gain runs from 0 to 1 and maps to 30 (gain - 0.5) dB: 1 gives 15, 0.75 gives 7.5 and 0
        // gives -15. The shelf shows half of that at its corner, so gain 1 reads 7.5 dB at 2000
        // Hz.
        bool shelf;
        float gain;
        double probeHz, expectedDb;
    };
    for (const auto c : { Case { false, 1.0f, 2000.0, 15.0 }, Case { false, 0.0f, 2000.0, -15.0 },
                          Case { false, 0.75f, 2000.0, 7.5 }, Case { false, 1.0f, 0.0, 0.0 },
                          Case { true, 1.0f, 24000.0, 15.0 }, Case { true, 1.0f, 0.0, 0.0 },
                          Case { true, 0.0f, 24000.0, -15.0 }, Case { true, 1.0f, 2000.0, 7.5 } })
    {
        std::unique_ptr<BiquadPeakEQ> f = c.shelf ? std::make_unique<BiquadHighShelfEQ>() : std::make_unique<BiquadPeakEQ>();
        EXPECT_STREQ (f->getName(), c.shelf ? "BiquadHighShelfEQ" : "BiquadPeakEQ");
        f->setSampleRate (48000.0f);
        f->setGain (c.gain);
        f->setQ (0.9f);
        f->setFreq (2000.0f);
        f->calc();
        // Coefficients in single precision.
        EXPECT_NEAR (decibelsAt (*f, c.probeHz), c.expectedDb, 1e-3) << (c.shelf ? "shelf " : "peak ") << c.gain << " at " << c.probeHz;
    }

    // At gain 0.5 a band passes the signal unchanged.
    for (bool shelf : { false, true })
    {
        std::unique_ptr<BiquadPeakEQ> f = shelf ? std::make_unique<BiquadHighShelfEQ>() : std::make_unique<BiquadPeakEQ>();
        f->setSampleRate (44100.0f);
        // 0.5 maps to 0 dB, where numerator and denominator are the same polynomial and cancel
        // whatever Q and frequency are. The tolerance below leaves room for single-precision
        // coefficients.
        f->setGain (0.5f);
        f->setQ (2.0f);
        f->setFreq (800.0f);
        f->calc();
        for (double x : noise (2048, 9))
        {
            double y = x;
            f->process (y);
            ASSERT_NEAR (y, x, 1e-6) << shelf;
        }
    }
}

TEST (Biquad, EqualizerRampLengthsByRateBand)
{
    struct Case
    {
        float fs;
        // The length goes by rate band, not by a fixed time: 2048 samples last about 46 ms at 44.1
        // kHz and 43 ms at 48 kHz.
        int length;
    };
    for (const auto c : { Case { 32000.0f, 1024 }, Case { 44100.0f, 2048 }, Case { 48000.0f, 2048 },
                          Case { 96000.0f, 4096 }, Case { 136000.0f, 8192 }, Case { 192000.0f, 8192 } })
    {
        for (bool shelf : { false, true })
        {
            const std::string what = std::string (shelf ? "shelf" : "peak") + " at " + std::to_string ((int) c.fs);
            RampProbe<BiquadPeakEQ> peak;
            RampProbe<BiquadHighShelfEQ> highShelf;
            // Settings go through the common base, but current and target exist only on the
            // probes, so landing has to pick the probe itself.
            BiquadPeakEQ& f = shelf ? (BiquadPeakEQ&) highShelf : (BiquadPeakEQ&) peak;
            auto landing = [&] (double tolerance) {
                return shelf ? samplesToLand (highShelf, tolerance) : samplesToLand (peak, tolerance);
            };
            f.setSampleRate (c.fs);
            f.setQ (1.0f);
            f.setFreq (1000.0f);

            // The first calc applies at the next sample.
            f.setGain (0.2f);
            f.calc();
            EXPECT_EQ (landing (0.0), 1) << what;

            // Later ones ramp over the band length; the steps are summed, so
            // the targets are met to rounding.
            f.setGain (0.9f);
            f.calc();
            EXPECT_EQ (landing (1e-12), c.length) << what;

            // A calc mid-ramp starts a full ramp from the values reached.
            f.setGain (0.1f);
            f.calc();
            // Half the ramp is used up before the new calc. At 48 kHz that is 1024 samples, and
            // landing must then count 2048 more; a ramp that kept its old schedule would land
            // after 1024.
            run (f, c.length / 2);
            f.setGain (0.6f);
            f.calc();
            EXPECT_EQ (landing (1e-12), c.length) << what;
        }
    }
}

TEST (Biquad, RealTimeRampLengthAndHandOver)
{
    struct Case
    {
        float fs, ms;
        // The length is fs * ms / 1000 cut to a whole number, and at least 1: 44100 * 0.5 / 1000 =
        // 22.05 gives 22, while 0 and -3 ms give 1.
        int length;
    };
    for (const auto c : { Case { 44100.0f, 10.0f, 441 }, Case { 48000.0f, 10.0f, 480 }, Case { 96000.0f, 10.0f, 960 },
                          Case { 192000.0f, 2.5f, 480 }, Case { 44100.0f, 0.5f, 22 }, Case { 44100.0f, 0.0f, 1 },
                          Case { 44100.0f, -3.0f, 1 }, Case { 0.0f, 0.0f, 2205 } })
    {
        const std::string what = std::to_string (c.fs) + " Hz, " + std::to_string (c.ms) + " ms";
        RampProbe<BiquadFilterRT> f;
        // A rate of 0 marks the case that leaves the rate unset and so shows the default ramp:
        // 2205 samples, which is 50 ms at 44.1 kHz.
        if (c.fs > 0.0f)
            f.setSampleRate (c.fs, c.ms);
        f.setCoeffs (BiquadFilter::peaking, 500.0f, 0.7f, 6.0f);
        f.calc();
        f.fillCoeffs();
        run (f, 1);
        EXPECT_EQ (f.current(), f.target()) << what << ": the first calc applies at once";
        const auto before = f.current();

        // Nothing moves between calc and fillCoeffs.
        f.setFrequency (3000.0f);
        f.calc();
        // calc has a new design ready here, but the playing side must keep its old set however
        // many samples pass before fillCoeffs.
        run (f, 100);
        EXPECT_EQ (f.current(), before) << what;

        // From fillCoeffs the ramp lands exactly on the new set after its length.
        f.fillCoeffs();
        // One sample short of the end the sets must still differ. For a length of 1 this runs
        // nothing, so the comparison shows that fillCoeffs changes the target at once while the
        // played set waits for the next sample.
        run (f, c.length - 1);
        EXPECT_NE (f.current(), f.target()) << what;
        run (f, 1);
        EXPECT_EQ (f.current(), f.target()) << what;

        // A calc halts a running ramp until the next fillCoeffs.
        if (c.length > 2)
        {
            f.setGain (-6.0f);
            f.calc();
            f.fillCoeffs();
            run (f, c.length / 2);
            f.setGain (12.0f);
            f.calc();
            // Taken after calc, part of the way through the ramp. For a length of 441, 220 samples
            // have run and 221 would be left, so the 441 run next would finish the ramp if it had
            // not halted.
            const auto halted = f.current();
            run (f, c.length);
            EXPECT_EQ (f.current(), halted) << what;
        }
    }
}

// A far glide plays the designs between: halfway (a run's end) the set
// played is the low-pass whose corner is the geometric mean of the two, -3 dB
// there; a blend of the two end sets would put its corner elsewhere and, on
// a tone crossing the way, step the output. The steps of a 220 Hz tone
// through the glide stay within those of the tone itself.
TEST (Biquad, AFarGlidePlaysTheDesignsBetween)
{
    constexpr float fs = 48000.0f;
    for (const auto& [from, to] : { std::pair { 100.0f, 20000.0f }, std::pair { 20000.0f, 100.0f } })
    {
        SCOPED_TRACE (::testing::Message() << from << " to " << to);
        RampProbe<BiquadFilterRT> f;
        f.setSampleRate (fs, 10.0f);
        f.setCoeffs (BiquadFilter::lowPass, from, 0.707f, 0.0f);
        f.calc();
        f.fillCoeffs();
        const auto tone = [] (int i) { return 0.25 * std::sin (2.0 * M_PI * 220.0 * i / (double) fs); };
        double last = 0.0, steady = 0.0;
        // Shared by both loops, so the tone keeps its phase when the glide starts and a jump in
        // the output can come only from the coefficients.
        int i = 0;
        for (; i < 4800; ++i)
        {
            double y = tone (i);
            f.process (y);
            // The first 2400 samples are skipped, as the filter's start from rest is not part of
            // its steady steps.
            if (i > 2400)
                steady = std::max (steady, std::abs (y - last));
            last = y;
        }
        f.setFrequency (to);
        f.calc();
        f.fillCoeffs();
        double largest = 0.0;
        for (int k = 0; k < 480; ++k, ++i)
        {
            double y = tone (i);
            f.process (y);
            largest = std::max (largest, std::abs (y - last));
            last = y;
            // The glide is 10 ms at 48 kHz, 480 samples, so index 239 is the 240th sample and the
            // halfway point. The geometric mean of 100 and 20000 Hz is about 1414 Hz.
            if (k == 239)
            {
                const auto c = f.current();
                // The played set's response at the geometric mean.
                const double w = 2.0 * M_PI * std::sqrt ((double) from * (double) to) / (double) fs;
                const std::complex<double> z1 = std::polar (1.0, -w), z2 = z1 * z1;
                // The coefficients are stored as a1, a2, b0, b1, b2 with a0 taken as 1, so the
                // numerator starts at index 2.
                const double gain = std::abs ((c[2] + c[3] * z1 + c[4] * z2) / (1.0 + c[0] * z1 + c[1] * z2));
                EXPECT_NEAR (20.0 * std::log10 (gain), 20.0 * std::log10 (0.707), 0.05);
            }
        }
        EXPECT_EQ (f.current(), f.target());
        // The 100 Hz low-pass weakens the tone, so steady alone would be too tight for a glide
        // that opens up. The other term is the steepest step of the unfiltered tone, about 0.0072
        // a sample, which makes the smallest limit about 0.0108.
        EXPECT_LE (largest, 1.5 * std::max (steady, 0.25 * 2.0 * M_PI * 220.0 / (double) fs));
    }
}

namespace
{
// Each section behind one interface for the properties all of them share.
struct Section
{
    const char* name;
    // Returns a new section at rest on each call, owned by the caller.
    std::function<std::unique_ptr<ModuleBase>()> make;
    // New random settings, then calc.
    std::function<void (ModuleBase&, std::mt19937&)> change;
    // Runs on the processing side after change. It does nothing by default; only the real-time
    // entry replaces it, with fillCoeffs, without which its later designs would not be played.
    std::function<void (ModuleBase&)> startBlock = [] (ModuleBase&) {};
};

void randomBiquad (ModuleBase& m, std::mt19937& rng)
{
    // The cast is unchecked, so this may be paired only with sections derived from BiquadFilter.
    auto& f = static_cast<BiquadFilter&> (m);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    const float nyquist = f.getSampleRate() / 2.0f;
    // Frequencies are spread evenly by ratio from 20 Hz to 0.9 of Nyquist: at 48 kHz a draw of 0.5
    // gives sqrt (20 * 21600), about 657 Hz. The type is cut to a whole number, so 0.5 * 7 = 3.5
    // gives type 3.
    f.setCoeffs ((int) (unit (rng) * 7.0f), 20.0f * std::pow (0.9f * nyquist / 20.0f, unit (rng)), 0.3f + 9.7f * unit (rng),
                 -20.0f + 40.0f * unit (rng));
    f.calc();
}

void randomBand (ModuleBase& m, std::mt19937& rng)
{
    auto& f = static_cast<BiquadPeakEQ&> (m);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    f.setGain (unit (rng));
    f.setQ (0.3f + 5.0f * unit (rng));
    // The same even spread by ratio, from 30 Hz to 0.9 of Nyquist.
    f.setFreq (30.0f * std::pow (0.9f * f.getSampleRate() / 2.0f / 30.0f, unit (rng)));
    f.calc();
}

std::vector<Section> sections()
{
    return {
        { "BiquadFilter", [] { return std::make_unique<BiquadFilter>(); }, randomBiquad },
        { "BiquadFilterRT", [] { return std::make_unique<BiquadFilterRT>(); }, randomBiquad,
          [] (ModuleBase& m) { static_cast<BiquadFilterRT&> (m).fillCoeffs(); } },
        { "BiquadPeakEQ", [] { return std::make_unique<BiquadPeakEQ>(); }, randomBand },
        { "BiquadHighShelfEQ", [] { return std::make_unique<BiquadHighShelfEQ>(); }, randomBand },
    };
}

bool isCleanSample (double y)
{
    // FLT_MIN is the smallest normal float, about 1.2e-38. Exact zero passes; a nonzero value
    // below that limit, an infinity or a NaN fails.
    return std::isfinite (y) && (y == 0.0 || std::abs (y) >= (double) FLT_MIN);
}
} // namespace

TEST (Biquad, StereoAdvancesOncePerFrame)
{
    const auto leftIn = noise (5000, 1), rightIn = noise (5000, 2);
    for (const auto& section : sections())
    {
        auto left = section.make(), right = section.make(), stereo = section.make();
        // Three generators with one seed, so the two mono sections and the stereo one get the same
        // settings at the same sample.
        std::mt19937 a (3), b (3), c (3);
        auto l = leftIn, r = rightIn, monoL = leftIn, monoR = rightIn;
        for (size_t i = 0; i < l.size(); ++i)
        {
            // 1000 samples is shorter than the shortest equalizer ramp tested above, 1024, so a
            // new design also arrives while a ramp is running. If the stereo call moved the ramp
            // once per channel, its coefficients would run ahead of the mono ones and the exact
            // comparison would fail.
            if (i % 1000 == 0)
            {
                section.change (*left, a);
                section.change (*right, b);
                section.change (*stereo, c);
                section.startBlock (*left);
                section.startBlock (*right);
                section.startBlock (*stereo);
            }
            left->process (monoL[i]);
            right->process (monoR[i]);
            stereo->process (l[i], r[i]);
        }
        EXPECT_EQ (l, monoL) << section.name;
        EXPECT_EQ (r, monoR) << section.name;
    }
}

TEST (Biquad, SilenceRandomSettingsAndBadSettingsStayClean)
{
    for (const auto& section : sections())
    {
        for (float fs : { 44100.0f, 96000.0f, 192000.0f })
        {
            auto f = section.make();
            f->setSampleRate (fs);
            std::mt19937 rng (17);
            section.change (*f, rng);
            section.startBlock (*f);

            // From rest, silence stays exact silence.
            for (int i = 0; i < 4096; ++i)
            {
                double x = 0.0;
                f->process (x);
                ASSERT_EQ (x, 0.0) << section.name;
            }

            // New random settings every block of 1 to 512 samples.
            std::uniform_int_distribution<int> blockSize (1, 512);
            const auto input = noise (512, 12);
            // About one second of signal; the last block may run past it. Blocks differ in length,
            // so ramps are cut short at varying points.
            for (int done = 0; done < (int) fs;)
            {
                section.change (*f, rng);
                section.startBlock (*f);
                const int count = blockSize (rng);
                for (int i = 0; i < count; ++i)
                {
                    double x = input[(size_t) i];
                    f->process (x);
                    ASSERT_TRUE (isCleanSample (x)) << section.name << " at " << fs << ": " << x;
                }
                done += count;
            }

            // The tail of silence never passes through subnormal values.
            for (int i = 0; i < (int) fs; ++i)
            {
                // The section is still ringing from the noise. Over this second its tail has to
                // reach exact zero without an output in between that is below the normal float
                // range.
                double x = 0.0;
                f->process (x);
                ASSERT_TRUE (isCleanSample (x)) << section.name;
            }
        }
    }

    // A gain that is not a number makes non-finite coefficients: refused,
    // the last good set stays.
    BiquadPeakEQ f, twin;
    for (auto* x : { &f, &twin })
    {
        x->setFreq (1000.0f);
        x->setGain (0.7f);
        x->calc();
    }
    // Only f gets the bad gain. Exact agreement with twin over the noise shows that calc left f's
    // coefficients as they were.
    f.setGain (std::nanf (""));
    f.calc();
    for (double x : noise (1024, 5))
    {
        double y = x, z = x;
        f.process (y);
        twin.process (z);
        ASSERT_EQ (y, z);
    }
}

TEST (Biquad, DesignsStayBelowNyquistWithAPositiveQAtEveryRate)
{
    // Every design frequency at or past 0.45 of the rate is designed at 0.45
    // of it, and a Q that is 0, negative or not a number is held positive: the
    // output stays clean and bounded from 8 kHz to 384 kHz.
    const auto input = noise (4096, 3);
    for (float fs : { 8000.0f, 11025.0f, 44100.0f, 384000.0f })
    {
        std::vector<std::unique_ptr<ModuleBase>> designs;
        std::vector<std::unique_ptr<ModuleBase>> references;
        for (float share : { 0.45f, 0.5f, 0.75f, 1.0f, 3.0f })
            for (float q : { 0.7f, 0.0f, -2.0f, std::nanf ("") })
                for (int type = BiquadFilter::lowPass; type <= BiquadFilter::highShelf + 1; ++type)
                {
                    // One step past the last biquad type stands for the equalizer band, so it
                    // shares the loops over frequency and Q.
                    const bool equalizer = type > BiquadFilter::highShelf;
                    for (int copy = 0; copy < 2; ++copy)
                    {
                        // Copy 0 asks for the frequency under test and copy 1 for the limit. Both
                        // are pushed in the same order, so index k pairs a design with its
                        // reference; at 48 kHz the limit would be 21600 Hz. Q is the same in both,
                        // so the pair isolates the frequency limit.
                        const float hz = copy == 0 ? share * fs : 0.45f * fs;
                        std::unique_ptr<ModuleBase> f;
                        if (equalizer)
                        {
                            auto eq = std::make_unique<BiquadPeakEQ>();
                            eq->setSampleRate (fs);
                            eq->setFreq (hz);
                            eq->setQ (q);
                            eq->setGain (0.9f);
                            f = std::move (eq);
                        }
                        else
                        {
                            auto bq = std::make_unique<BiquadFilter>();
                            bq->setSampleRate (fs);
                            bq->setCoeffs (type, hz, q, 12.0f);
                            f = std::move (bq);
                        }
                        f->calc();
                        (copy == 0 ? designs : references).push_back (std::move (f));
                    }
                }

        for (size_t k = 0; k < designs.size(); ++k)
            for (double x : input)
            {
                double y = x, z = x;
                designs[k]->process (y);
                references[k]->process (z);
                // Rounded to float before the test: a double too small for any float becomes 0 and
                // passes, while one that lands on a subnormal float still fails.
                ASSERT_TRUE (isCleanSample ((float) y) && std::abs (y) < 1.0e3) << fs << " design " << k << ": " << y;
                // Past 0.45 of the rate the design is the one at 0.45.
                ASSERT_EQ (y, z) << fs << " design " << k;
            }
    }
}

TEST (Biquad, HandOverRefusesSetsWithPolesOutsideTheUnitCircle)
{
    // a1, a2, b0, b1, b2: poles at 0.9 (twice), at 1.5 and 1, at -1.2 +/- 0.5i.
    CoeffHandOver<5> second;
    // The product of the two poles is a2, so both must lie inside the circle for it to stay below
    // 1: 0.81 does, while 1.5 and 1.69 below do not.
    EXPECT_TRUE (second.publish ({ -1.8, 0.81, 1.0, 0.0, 0.0 }));
    EXPECT_FALSE (second.publish ({ -2.5, 1.5, 1.0, 0.0, 0.0 }));
    EXPECT_FALSE (second.publish ({ 2.4, 1.69, 1.0, 0.0, 0.0 }));
    // First order: an integrator (pole on the circle) is kept, a pole at 1.5 is not.
    CoeffHandOver<3> first;
    // With three values the order is a1, b0, b1 and the pole is at -a1, so -1.0 puts it at 1 and
    // -1.5 at 1.5.
    EXPECT_TRUE (first.publish ({ -1.0, 0.5, 0.5 }));
    EXPECT_FALSE (first.publish ({ -1.5, 0.5, 0.5 }));
    // The refused set never reaches the reader: the last good one does.
    const auto delivery = first.receive();
    // The most recent publish was refused, yet there must still be a delivery to read; the check
    // comes first because the next line dereferences it.
    ASSERT_TRUE (delivery);
    EXPECT_EQ ((*delivery.values)[0], -1.0);
}

TEST (Biquad, NothingAllocatesWhileProcessing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (const auto& section : sections())
    {
        auto f = section.make();
        std::mt19937 rng (2);
        // Starts after the section is built, so construction may allocate, but the setters, calc
        // and fillCoeffs are counted along with process.
        ScopedAllocationCounter counter;
        for (int block = 0; block < 8; ++block)
        {
            section.change (*f, rng);
            section.startBlock (*f);
            double l = 0.5, r = -0.5;
            for (int i = 0; i < 512; ++i)
            {
                f->process (l);
                f->process (l, r);
            }
        }
        EXPECT_EQ (counter.count(), 0) << section.name;
    }
}

// Settings change on one thread while another processes: the audio side only
// ever holds whole coefficient sets.
TEST (Biquad, TheAudioThreadOnlySeesWholeSets)
{
    // Both settings change before the one calc, so a target made of parts of two designs would
    // match neither recorded set.
    auto twoSets = [] (BiquadFilterRT& f, int step) {
        f.setFrequency (step % 2 == 0 ? 500.0f : 4000.0f);
        f.setGain (step % 2 == 0 ? -6.0f : 9.0f);
        f.calc();
    };
    RampProbe<BiquadFilterRT> reference;
    std::vector<std::vector<double>> sets;
    reference.setCoeffs (BiquadFilter::peaking, 500.0f, 1.0f, -6.0f);
    for (int step = 0; step < 2; ++step)
    {
        twoSets (reference, step);
        reference.fillCoeffs();
        // Recorded on one thread: even steps give 500 Hz at -6 dB in sets[0], odd ones 4000 Hz at
        // 9 dB in sets[1]. The same settings give the same doubles, which is why the comparison
        // below can be exact.
        run (reference, 1);
        sets.push_back (reference.target());
    }

    RampProbe<BiquadFilterRT> f;
    f.setCoeffs (BiquadFilter::peaking, 500.0f, 1.0f, -6.0f);
    // Designed before the writer starts, so the first block has a set to play, equal to sets[0].
    f.calc();
    std::atomic<bool> stop { false };
    std::thread writer ([&] {
        // Relaxed order is enough, as the flag guards no other data and join does the final
        // synchronizing.
        for (int step = 1; ! stop.load (std::memory_order_relaxed); ++step)
            twoSets (f, step);
    });
    // Counted and checked after join: a failed ASSERT in the loop would return with the thread
    // still joinable, and its destructor would end the program.
    int mixed = 0;
    for (int block = 0; block < 20000; ++block)
    {
        f.fillCoeffs();
        run (f, 32);
        const auto target = f.target();
        // Compares targets, not the played values, since those pass through designs between the
        // two during a glide.
        if (target != sets[0] && target != sets[1])
            ++mixed;
    }
    stop = true;
    writer.join();
    EXPECT_EQ (mixed, 0);
}
