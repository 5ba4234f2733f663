#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/Tube1TableReader.h"

#include "CurveCatalogue.h"
#include "NntNetworks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

// This directory's tests compile as one unit: names of their own.
namespace nnt_curve_library_test {

namespace
{
namespace Format = CurveTableFormat;

const juce::File library (QORBIT_CURVE_LIBRARY);

Tube1TableData zenerCurve()
{
    Tube1TableData d;
    EXPECT_TRUE (d.loadFile (library, "NNT21ZP1.dat"));
    return d;
}
} // namespace

// The zener pair: odd to the bit, never falling, the input itself well
// below its breakdown and nearly flat beyond its knees, through the cubic
// reader that plays it (which holds its ends beyond the axis).
TEST (NntCurveLibrary, TheZenerCurveIsOddRisingAndFlatBeyondItsKnees)
{
    const auto d = zenerCurve();
    ASSERT_GT (d.count, 8);
    ASSERT_EQ (d.min, -d.max);
    for (int i = 0; i < d.count; ++i)
    {
        ASSERT_EQ (d.samples[(size_t) i], -d.samples[(size_t) (d.count - 1 - i)]) << i;
        if (i > 0)
        {
            ASSERT_GE (d.samples[(size_t) i], d.samples[(size_t) i - 1]) << i;
        }
    }
    Diode1TableReader zener;
    zener.setTableData (d);
    const auto at = [&zener] (double x) {
        zener.process (x);
        return x;
    };
    EXPECT_EQ (at (0.0), 0.0);
    for (double x : { 0.5, 2.0, 4.0, -3.0 })
        EXPECT_NEAR (at (x), x, 1.0e-4 * std::abs (x)) << x;
    const double level = at ((double) d.max);
    EXPECT_GT (level, 4.0);
    EXPECT_LT (level, 0.25 * (double) d.max) << "the axis reaches far into the flat part";
    for (double x : { 2.0 * level, 4.0 * level })
        EXPECT_LT (level - at (x), 0.03 * level) << x;
    EXPECT_NEAR (at (2.0 * (double) d.max), level, 1.0e-4 * level);
    EXPECT_NEAR (at (-2.0 * (double) d.max), -level, 1.0e-4 * level);
}

// The cubic reader holds entry n - 2 from that sample's input up (its last
// entry is never read; the curve stays continuous there) and entry 0 below
// sample 1. On the zener curve both held values lie within a grid step's
// rise of the true ends, so the odd pair stays odd to -110 dB beyond the
// axis.
TEST (NntCurveLibrary, TheCubicReaderHoldsTheZenerCurvesLastButOneEntry)
{
    const auto d = zenerCurve();
    const int n = d.count;
    Diode1TableReader zener;
    zener.setTableData (d);
    const auto at = [&zener] (double x) {
        zener.process (x);
        return x;
    };
    const double step = (double) (d.max - d.min) / (n - 1);
    for (double x : { (double) d.min + (n - 2) * step, (double) d.max, 10.0 * (double) d.max })
        EXPECT_EQ (at (x), (double) d.samples[(size_t) (n - 2)]) << x;
    for (double x : { (double) d.min + 0.999 * step, (double) d.min, -10.0 * (double) d.max })
        EXPECT_EQ (at (x), (double) d.samples[0]) << x;
    const double level = (double) d.samples[(size_t) (n - 1)];
    EXPECT_LT (std::abs (at ((double) d.max) + at ((double) d.min)), 3.0e-6 * level);
    EXPECT_LT (std::abs (at ((double) d.min + step) - at ((double) d.min + 0.999 * step)), 3.0e-6 * level)
        << "the step at sample 1";
}

// The own-name loader refuses the library's zener curve under a header that
// names the file with the "Output" ending, or one sample short; the intact
// copy loads.
TEST (NntCurveLibrary, TheZenerCurveUnderAnotherNameOrShortIsRefused)
{
    juce::MemoryBlock good;
    ASSERT_TRUE (library.getChildFile ("NNT21ZP1.dat").loadFileAsData (good));
    struct Case
    {
        const char* fault;
        std::function<void (juce::MemoryBlock&)> breakIt;
        bool loads;
    };
    const std::vector<Case> cases {
        { "intact", [] (juce::MemoryBlock&) {}, true },
        { "header names NNT21ZP1Output.dat",
          [] (juce::MemoryBlock& b) {
              std::memset (b.getData(), 0, 128);
              std::memcpy (b.getData(), "NNT21ZP1Output.dat", 18);
          },
          false },
        { "one sample short", [] (juce::MemoryBlock& b) { b.setSize (b.getSize() - 4); }, false },
    };
    juce::TemporaryFile temporary;
    const auto folder = temporary.getFile();
    ASSERT_TRUE (folder.createDirectory());
    for (const auto& c : cases)
    {
        auto bytes = good;
        c.breakIt (bytes);
        ASSERT_TRUE (folder.getChildFile ("NNT21ZP1.dat").replaceWithData (bytes.getData(), bytes.getSize()));
        Tube1TableData d;
        EXPECT_EQ (d.loadFile (folder, "NNT21ZP1.dat"), c.loads) << c.fault;
    }
    folder.deleteRecursively();
}

// The feedback networks' figures of the circuits: Presence takes the top of
// the band out of the fed-back signal, Resonance the bottom.
TEST (NntCurveLibrary, TheFeedbackNetworksPassTheCircuitsFigures)
{
    struct Case
    {
        const char* amp;
        float presence, resonance;
        double hertz, gain, tolerance;
    };
    const std::vector<Case> cases {
        { "B", 0.0f, 0.0f, 10000.0, 0.058, 0.002 }, { "B", 1.0f, 0.0f, 10000.0, 0.003, 0.0005 },
        { "B", 0.0f, 0.0f, 20.0, 0.075, 0.002 },    { "B", 0.0f, 1.0f, 20.0, 0.004, 0.0005 },
        { "B", 0.0f, 0.0f, 1000.0, 0.059, 0.001 },  { "C", 0.0f, 0.0f, 10000.0, 0.0585, 0.0005 },
        { "C", 1.0f, 0.0f, 10000.0, 0.0030, 0.0002 }, { "C", 0.0f, 0.0f, 20.0, 0.0751, 0.0005 },
        { "C", 0.0f, 1.0f, 20.0, 0.0040, 0.0002 },  { "C", 0.0f, 0.0f, 1000.0, 0.059, 0.001 },
    };
    for (const auto& c : cases)
    {
        const auto network = std::string (c.amp) == "B" ? NntNetworks::ampBFeedback (c.presence, c.resonance)
                                                        : NntNetworks::ampCFeedback (c.presence, c.resonance);
        EXPECT_NEAR (NetworkGains::magnitude (network, c.hertz), c.gain, c.tolerance)
            << c.amp << " presence " << c.presence << " resonance " << c.resonance << " at " << c.hertz;
    }
}

// The largest gains that calibrate the axes, where the circuits give them
// plainly: B's input band-pass (0.1 s over 1 + 0.101 s + 3.9e-8 s^2) peaks
// just below 1; C's DC-coupled shelf passes 580000 / 1010000 at DC; the
// fixed 0.0586875 and 0.2 sit in front of a first-order high-pass (of
// high-frequency gain 0.001 / 0.00147 and 0.00048 / 0.001285) behind a
// low-pass.
TEST (NntCurveLibrary, TheCalibratingGainsAreTheNetworksLargest)
{
    const auto b = NntNetworks::ampB();
    const auto c = NntNetworks::ampC();
    EXPECT_NEAR (b.toFirst, 0.1 / 0.10100039, 1.0e-3);
    EXPECT_LT (b.toFirst, 1.0);
    EXPECT_NEAR (c.toFifth, 580000.0 / 1010000.0, 1.0e-9);
    EXPECT_LT (b.toChannel3Third, 0.0586875 * 0.001 / 0.00147);
    EXPECT_GT (b.toChannel3Third, 0.9 * 0.0586875 * 0.001 / 0.00147);
    EXPECT_LT (c.toChannel3Third, 0.2 * 0.00048 / 0.001285);
    EXPECT_GT (c.toChannel3Third, 0.9 * 0.2 * 0.00048 / 0.001285);
    // Channel 3 of B at Gain 1: 0.01034 s^2 / (2 + 1.454 s + 0.01034 s^2),
    // unity far above its corners, reached before the 12885 Hz low-pass.
    EXPECT_GT (b.toChannel3Second, 0.99);
    EXPECT_LE (b.toChannel3Second, 1.0);
    for (double feedback : { b.feedback, c.feedback })
    {
        EXPECT_GT (feedback, 0.074);
        EXPECT_LT (feedback, 0.076);
    }
}

// Both loops below 1 with margin at every rate class, near the landed
// families' 0.5 at their hottest setting at 1 kHz, and weaker at the defaults.
TEST (NntCurveLibrary, TheLoopReportHoldsBothLoopsBelowOneAtEveryRateClass)
{
    for (const std::string stem : { "NNT10", "NNT20" })
    {
        int lines = 0;
        for (const auto& line : CurveCatalogue::loopReports())
        {
            if (line.rfind (stem + " feedback loop at ", 0) != 0)
                continue;
            ++lines;
            double rate = 0.0, hottest = 0.0, defaults = 0.0;
            ASSERT_EQ (std::sscanf (line.c_str() + stem.size(), " feedback loop at %lf Hz: linearised gain %lf (%lf", &rate,
                                    &hottest, &defaults),
                       3)
                << line;
            EXPECT_GT (hottest, 0.4) << line;
            EXPECT_LT (hottest, 0.6) << line;
            EXPECT_GT (defaults, 0.0) << line;
            EXPECT_LT (defaults, hottest) << line;
        }
        EXPECT_EQ (lines, 8) << stem;
    }
}

} // namespace nnt_curve_library_test
