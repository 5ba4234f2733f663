// The generated cabinet library: every file the amplifiers ask for, in its
// layout, with speaker-like responses, written the same way every time and
// installed where the module looks.
#include "CabinetDesigns.h"
#include "modules/cabinet/CabinetImpulse.h"
#include "modules/cabinet/CabinetLibrary.h"
#include "modules/cabinet/ModuleCabinetStandardModel.h"
#include "plugin/controller/AmpCabinetEdits.h"
#include "plugin/documents/SafeXml.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace cabinet_library_test {

namespace
{
// The helpers below read exactly this many floats from the pointer they get, so it has to be the
// start of a whole response.
constexpr int length = CabinetFiles::responseLength;
const juce::File library (QORBIT_CABINET_LIBRARY);

// |H(f)| by Goertzel's recurrence.
double magnitudeAt (const float* h, double hz)
{
    const double c = 2.0 * std::cos (2.0 * juce::MathConstants<double>::pi * hz / CabinetFiles::fileRate);
    double s1 = 0.0, s2 = 0.0;
    for (int n = 0; n < length; ++n)
    {
        const double s = (double) h[n] + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // s1 and s2 are the last two states of the recurrence, and the sum is the power at hz.
    // Rounding can leave it a hair below zero where the response has almost nothing; the max keeps
    // the square root from turning that into a NaN.
    return std::sqrt (std::max (0.0, s1 * s1 + s2 * s2 - c * s1 * s2));
}

double decibels (double ratio)
{
    return 20.0 * std::log10 (ratio);
}

// Energy between lo and hi Hz, sampled on a log grid.
double bandEnergy (const float* h, double lo, double hi)
{
    // lo must be above zero, or the multiplying step would never move f. Sums compare only over
    // the same band, as the number of points depends on it: 21 from 3000 to 8000 Hz.
    double sum = 0.0;
    for (double f = lo; f < hi; f *= 1.05)
        sum += std::pow (magnitudeAt (h, f), 2.0);
    return sum;
}

int firstAbove (const float* h, float level)
{
    for (int n = 0; n < length; ++n)
        if (std::abs (h[n]) > level)
            return n;
    // A response that never passes the level counts as starting at its end, later than any real
    // onset.
    return length;
}

// Sum of squares from start to the end. Divided by the sum from 0 it becomes a share of the whole,
// free of the response's level.
double energyFrom (const float* h, int start)
{
    double sum = 0.0;
    for (int n = start; n < length; ++n)
        sum += (double) h[n] * (double) h[n];
    return sum;
}

struct Read
{
    std::vector<float> responses;
    float gain = 0.0f;
    bool ok = false;
    // Points into the vector, so it holds only while this Read lives. Responses lie back to back:
    // index 2 starts at float 2 * length.
    const float* response (int index) const { return responses.data() + (size_t) index * length; }
};

Read read (const juce::File& folder, const std::string& cabinet, const std::string& microphone)
{
    Read r;
    r.ok = CabinetLibrary::readMicrophone (folder, cabinet, microphone, r.responses, r.gain);
    return r;
}

} // namespace

TEST (CabinetLibrary, HoldsTheCabinetOfEveryAmplifier)
{
    for (int amp = 100; amp <= 131; ++amp)
    {
        const auto filter = AmpCabinetEdits::getModulePlusPreset (amp, 1);
        // The lines below dereference the preset, so a missing one ends the test here.
        ASSERT_NE (filter, nullptr) << amp;
        juce::String cabinet, microphone;
        for (auto* text : SafeXml::children (*SafeXml::firstChild (*filter, "MODULESTATE"), "Text"))
        {
            if (text->getStringAttribute ("property") == "CabTypeA")
                cabinet = text->getAllSubText();
            if (text->getStringAttribute ("property") == "MicTypeA")
                microphone = text->getAllSubText();
        }
        const auto r = read (library, cabinet.toStdString(), microphone.toStdString());
        EXPECT_TRUE (r.ok) << amp << ": " << cabinet << " / " << microphone;
    }
}

TEST (CabinetLibrary, EveryFileHasItsLayoutAndFiniteDistinctResponses)
{
    std::vector<std::vector<float>> firstResponses;
    for (const auto& entry : CabinetDesigns::catalogue())
    {
        const auto file = CabinetLibrary::microphoneFile (library, entry.cabinet, entry.microphone);
        const bool mixReady = entry.cabinet == CabinetFiles::mixReadyCabinet;
        // A missing file has size 0 and fails here too.
        EXPECT_EQ ((size_t) file.getSize(), mixReady ? CabinetFiles::mixReadyFileBytes : CabinetFiles::fileBytes)
            << entry.cabinet;
        const auto r = read (library, entry.cabinet, entry.microphone);
        ASSERT_TRUE (r.ok) << entry.cabinet << " / " << entry.microphone;
        // Comes before the comparisons: a NaN differs even from itself, so two broken responses
        // would pass as distinct.
        for (float v : r.responses)
            ASSERT_TRUE (std::isfinite (v)) << entry.cabinet;
        if (mixReady)
        {
            // Stored at full scale; the gain brings it to the cabinets' level.
            float peak = 0.0f;
            for (float v : r.responses)
                peak = std::max (peak, std::abs (v));
            EXPECT_EQ (peak, 1.0f);
            EXPECT_GT (r.gain, 0.0f);
            continue;
        }
        // The direct box may repeat a response within its file; its first one still has to differ
        // from those of the other files below.
        if (entry.cabinet != "DI Box")
        {
            for (int a = 0; a < CabinetFiles::responsesPerFile; ++a)
                for (int b = a + 1; b < CabinetFiles::responsesPerFile; ++b)
                    EXPECT_FALSE (std::equal (r.response (a), r.response (a) + length, r.response (b)))
                        << entry.cabinet << " / " << entry.microphone << ": " << a << " and " << b;
        }
        // Copied, since r and the samples it owns end with this pass of the loop.
        firstResponses.emplace_back (r.response (0), r.response (0) + length);
    }
    for (size_t a = 0; a < firstResponses.size(); ++a)
        for (size_t b = a + 1; b < firstResponses.size(); ++b)
            EXPECT_NE (firstResponses[a], firstResponses[b]) << a << " and " << b;
}

TEST (CabinetLibrary, ResponsesSoundLikeSpeakersAtTheirPositions)
{
    for (const auto& entry : CabinetDesigns::catalogue())
    {
        if (entry.cabinet == "DI Box" || entry.cabinet == CabinetFiles::mixReadyCabinet)
            continue;
        const auto r = read (library, entry.cabinet, entry.microphone);
        // Each of the other three differs from near in one argument: the first angles the
        // microphone, the second moves it away, the third moves it towards the edge. So each
        // comparison below tests one move alone.
        const auto* near = r.response (CabinetFiles::responseIndex (0, 0, 0));
        const auto* edge = r.response (CabinetFiles::responseIndex (0, 0, 2));
        const auto* angled = r.response (CabinetFiles::responseIndex (1, 0, 0));
        const auto* far = r.response (CabinetFiles::responseIndex (0, 1, 0));
        const auto what = entry.cabinet + " / " + entry.microphone;

        double peak = 0.0;
        for (double f = 70.0; f < 8000.0; f *= 1.03)
            peak = std::max (peak, magnitudeAt (near, f));
        // A linear gain: 7 is about 16.9 dB. The tolerance leaves room for a top that falls
        // between two grid points, 3 % apart.
        EXPECT_NEAR (peak, 7.0, 0.5) << what;
        // A band-pass: rolled off well above 5-6 kHz and below the speaker's range.
        EXPECT_LT (decibels (magnitudeAt (near, 11000.0) / peak), -20.0) << what;
        EXPECT_LT (decibels (magnitudeAt (near, 20.0) / peak), -15.0) << what;
        // More top end on the dust cap than at the edge or angled.
        EXPECT_GT (bandEnergy (near, 3000.0, 8000.0), 1.5 * bandEnergy (edge, 3000.0, 8000.0)) << what;
        EXPECT_GT (bandEnergy (near, 3000.0, 8000.0), 1.5 * bandEnergy (angled, 3000.0, 8000.0)) << what;
        // Far away: later, and with more of the room after 10 ms.
        EXPECT_GT (firstAbove (far, 0.01f), firstAbove (near, 0.01f) + 40) << what;
        // Each tail is taken as a share of its own whole energy, so the levels of the two
        // responses cancel out. Sample 960 is 10 ms at 96 kHz.
        EXPECT_GT (energyFrom (far, 960) / energyFrom (far, 0), 2.0 * energyFrom (near, 960) / energyFrom (near, 0)) << what;
    }
}

TEST (CabinetLibrary, TheDirectBoxIsNearlyFlat)
{
    const auto r = read (library, "DI Box", "Direct");
    ASSERT_TRUE (r.ok);
    // Each point is measured against the response's own 1 kHz level, so this tests shape, not
    // gain. The grid has 33 points, from 40 Hz to about 13.7 kHz.
    const double reference = magnitudeAt (r.response (0), 1000.0);
    for (double f = 40.0; f < 15000.0; f *= 1.2)
        EXPECT_NEAR (decibels (magnitudeAt (r.response (0), f) / reference), 0.0, 1.0) << f;
}

TEST (CabinetLibrary, ASecondRunWritesTheSameBytes)
{
    TemporaryFolder folder;
    const std::filesystem::path root (folder.path().toStdString());
    for (const auto& entry : { CabinetDesigns::catalogue().front(), CabinetDesigns::catalogue().back() })
    {
        const auto file = root / (entry.microphone + ".dat");
        if (entry.cabinet == CabinetFiles::mixReadyCabinet)
        {
            float gain = 0.0f;
            // gain is filled in here and stored by the next call. Nested in that call's arguments,
            // it could be read before it was set.
            const auto response = CabinetDesigns::mixReadyResponse (entry.microphone, gain);
            ASSERT_TRUE (CabinetDesigns::writeMixReady (file, entry.microphone, response, gain));
        }
        else
        {
            ASSERT_TRUE (CabinetDesigns::writeTwelve (file, entry.cabinet, entry.microphone,
                                                      CabinetDesigns::twelveResponses (entry.cabinet, entry.microphone)));
        }
        juce::MemoryBlock fresh, built;
        ASSERT_TRUE (juce::File (file.string()).loadFileAsData (fresh));
        ASSERT_TRUE (CabinetLibrary::microphoneFile (library, entry.cabinet, entry.microphone).loadFileAsData (built));
        EXPECT_TRUE (fresh == built) << entry.cabinet;
    }
}

TEST (CabinetLibrary, InstallPutsItWhereTheModuleLooks)
{
    juce::TemporaryFile home;
    // Only a free path: the directory is made here, and as it is not empty by the end it has to be
    // removed recursively.
    const auto dataHome = home.getFile();
    ASSERT_TRUE (dataHome.createDirectory());
    ScopedEnvironment environment ("XDG_DATA_HOME", dataHome.getFullPathName());

    // The data home is set before this and stays set for the checks below, so the install and the
    // module resolve the same folder.
    ASSERT_EQ (installComponent (QORBIT_CMAKE_COMMAND, QORBIT_BINARY_DIR, "CabinetLibrary"), 0);
    EXPECT_EQ (CabinetLibrary::installedFolder(), dataHome.getChildFile ("Tolvex/Libraries/Cabinets"));

    // A module without a folder of its own reads the installed library.
    ModuleCabinetStandardModel m;
    m.setSampleRate (48000.0f);
    m.setParameter (ModuleCabinetStandardModel::cabOnA, 1.0f);
    m.setCabTypeA ("4x12 - Closed Back");
    m.setMicTypeA ("Dynamic 57");
    m.forceCalcParams();
    const auto& h = m.getResponseBuilder().getHostRateResponse (0);
    // When no file is found the response is all zeros, so one sample above the floor shows that
    // the installed recording was read.
    EXPECT_TRUE (std::any_of (h.begin(), h.end(), [] (double v) { return std::abs (v) > 0.01; }));
    dataHome.deleteRecursively();
}

} // namespace cabinet_library_test
