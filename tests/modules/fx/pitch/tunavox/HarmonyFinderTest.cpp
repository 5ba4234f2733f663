// The harmony finder: its sizes by rate, how often it estimates, the notes it
// names, and the ratios it gives the voices from the notes played.
#include "modules/fx/pitch/tunavox/HarmonyFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int ionian = 0, aeolian = 5;
constexpr int C = 0;

float ratioOf (int semitones)
{
    return std::exp2 ((float) semitones / 12.0f);
}

std::vector<double> tone (double hz, double fs, double seconds, double amplitude = 0.5, int harmonics = 1)
{
    std::vector<double> x ((size_t) (seconds * fs));
    for (size_t i = 0; i < x.size(); ++i)
        for (int h = 1; h <= harmonics; ++h)
            x[i] += amplitude / h * std::sin (2.0 * M_PI * hz * h * (double) i / fs);
    return x;
}

struct Ratios
{
    float first = 0.0f, second = 0.0f;
};

// Feeds one channel; the ratios after the last sample.
Ratios play (HarmonyFinder& finder, const std::vector<double>& x, int key, int scale)
{
    Ratios r;
    for (const double v : x)
        finder.getAlteredPitch (v, key, scale, r.first, r.second);
    return r;
}
} // namespace

TEST (HarmonyFinder, SizesByRate)
{
    const struct
    {
        float fs;
        int decimation;
        float trackerRate;
        int length;
    } cases[] {
        { 22050.0f, 4, 5512.5f, 194 },   { 32000.0f, 5, 6400.0f, 224 },   { 44100.0f, 8, 5512.5f, 194 },
        { 48000.0f, 8, 6000.0f, 210 },   { 88200.0f, 16, 5512.5f, 194 },  { 96000.0f, 16, 6000.0f, 210 },
        { 176400.0f, 32, 5512.5f, 194 }, { 192000.0f, 32, 6000.0f, 210 }, { 8000.0f, 1, 8000.0f, 280 },
        // Below 6000 Hz the trackers run at the host rate.
        { 4000.0f, 1, 4000.0f, 140 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fs);
        HarmonyFinder finder;
        finder.setSampleRate (c.fs);
        EXPECT_EQ (finder.getDecimation(), c.decimation);
        EXPECT_EQ (finder.getTrackerRate(), c.trackerRate);
        EXPECT_EQ (finder.getAnalysisLength(), c.length);
        EXPECT_EQ (finder.getAnalysisLength() % 2, 0);
    }
}

// After a reset the next sample is kept at once and the window is 4 kept
// samples from full: the first estimate comes at input sample 3 D, then one
// every 4 D (32 at 44.1 and 48 kHz).
TEST (HarmonyFinder, AnEstimateEveryFourKeptSamples)
{
    for (float fs : { 44100.0f, 48000.0f, 32000.0f })
    {
        SCOPED_TRACE (fs);
        HarmonyFinder finder;
        finder.setSampleRate (fs);
        finder.reset();
        const int d = finder.getDecimation();
        const auto x = tone (220.0, fs, 0.1);
        std::vector<int> at;
        float r1 = 0.0f, r2 = 0.0f;
        for (size_t i = 0; i < x.size(); ++i)
        {
            const long before = finder.getAnalyses();
            finder.getAlteredPitch (x[i], C, ionian, r1, r2);
            if (finder.getAnalyses() != before)
                at.push_back ((int) i);
        }
        ASSERT_GT (at.size(), 10u);
        EXPECT_EQ (at[0], 3 * d);
        for (size_t k = 1; k < at.size(); ++k)
            EXPECT_EQ (at[k] - at[k - 1], 4 * d) << k;
        if (fs != 32000.0f)
        {
            EXPECT_EQ (4 * d, 32);
        }
    }
}

TEST (HarmonyFinder, NotesFromTheReference)
{
    HarmonyFinder finder;
    const struct
    {
        float reference, hz;
        int note;
    } cases[] {
        { 440.0f, 440.0f, 9 },  { 440.0f, 261.63f, 0 }, { 440.0f, 880.0f, 9 },  { 440.0f, 55.0f, 9 },
        { 440.0f, 493.88f, 11 }, { 415.0f, 415.0f, 9 },  { 415.0f, 440.0f, 10 }, { 480.0f, 480.0f, 9 },
        // Held to 400 .. 480 Hz.
        { 300.0f, 400.0f, 9 },  { 900.0f, 480.0f, 9 },
    };
    for (const auto& c : cases)
    {
        finder.setReference (c.reference);
        EXPECT_EQ (finder.noteOf (c.hz), c.note) << c.reference << " " << c.hz;
    }
}

// 415 Hz is A with the reference at 415 Hz ("+3rd" in C major: C, +3) and
// G# with it at 440 Hz (outside the scale: as G, whose third is B, +4).
TEST (HarmonyFinder, TheReferenceDecidesTheNote)
{
    for (const auto& [reference, interval] : { std::pair { 415.0f, 3 }, std::pair { 440.0f, 4 } })
    {
        HarmonyFinder finder;
        finder.setSampleRate (44100.0f);
        finder.setReference (reference);
        finder.setIntervals (4, 4);
        finder.reset();
        const auto r = play (finder, tone (415.0, 44100.0, 0.2), C, ionian);
        EXPECT_FLOAT_EQ (r.first, ratioOf (interval)) << reference;
        EXPECT_FLOAT_EQ (r.second, ratioOf (interval)) << reference;
    }
}

// After a reset a mode sounds the major row ("+3rd": +4) until a note is
// found; C in C minor then takes E flat (+3), held through the silence after.
TEST (HarmonyFinder, NominalUntilTheFirstEstimateThenHeldThroughSilence)
{
    HarmonyFinder finder;
    finder.setSampleRate (48000.0f);
    finder.setIntervals (4, -12);
    finder.reset();
    float r1 = 0.0f, r2 = 0.0f;
    finder.getAlteredPitch (0.0, C, aeolian, r1, r2);
    EXPECT_EQ (r1, ratioOf (4));
    EXPECT_EQ (r2, 0.5f);
    EXPECT_EQ (play (finder, std::vector<double> (4800, 0.0), C, aeolian).first, ratioOf (4)) << "silence finds nothing";

    const auto note = play (finder, tone (261.63, 48000.0, 0.2), C, aeolian);
    EXPECT_FLOAT_EQ (note.first, ratioOf (3));
    EXPECT_EQ (note.second, 0.5f) << "octaves take no correction";
    const auto after = play (finder, std::vector<double> (48000, 0.0), C, aeolian);
    EXPECT_FLOAT_EQ (after.first, ratioOf (3));

    finder.reset();
    finder.getAlteredPitch (0.0, C, aeolian, r1, r2);
    EXPECT_EQ (r1, ratioOf (4)) << "a reset returns to the nominal intervals";
}

// Low string notes (their harmonics too) in C major, "+3rd": D2 (73.4 Hz),
// found directly, gives F (+3); A1 (55 Hz), whose period is longer than half
// the window, is found an octave up and still gives C (+3).
TEST (HarmonyFinder, LowNotesKeepTheirName)
{
    for (double hz : { 73.42, 55.0 })
    {
        HarmonyFinder finder;
        finder.setSampleRate (44100.0f);
        finder.setIntervals (4, 4);
        finder.reset();
        const auto r = play (finder, tone (hz, 44100.0, 0.5, 0.3, 6), C, ionian);
        EXPECT_FLOAT_EQ (r.first, ratioOf (3)) << hz;
    }
}

// A pair: the left tracker decides voice 1, the right one voice 2. C and D
// in C major, both voices "+3rd": E (+4) and F (+3).
TEST (HarmonyFinder, APairDrivesEachVoiceFromItsChannel)
{
    HarmonyFinder finder;
    finder.setSampleRate (48000.0f);
    finder.setIntervals (4, 4);
    finder.reset();
    const auto left = tone (261.63, 48000.0, 0.3), right = tone (293.66, 48000.0, 0.3);
    float r1 = 0.0f, r2 = 0.0f;
    for (size_t i = 0; i < left.size(); ++i)
        finder.getAlteredPitch (left[i], right[i], C, ionian, r1, r2);
    EXPECT_FLOAT_EQ (r1, ratioOf (4));
    EXPECT_FLOAT_EQ (r2, ratioOf (3));
}

// Every rate the plug-in meets, silence and a loud tone: the ratios stay
// those of the intervals the scale can give (blues, its +5th 7 to 10
// semitones and its -4th -5 to -2 by the note).
TEST (HarmonyFinder, EveryRateGivesUsableRatios)
{
    for (float fs : { 4000.0f, 8000.0f, 11025.0f, 22050.0f, 44100.0f, 96000.0f, 192000.0f, 384000.0f })
    {
        HarmonyFinder finder;
        finder.setSampleRate (fs);
        finder.setIntervals (7, -5);
        finder.reset();
        play (finder, std::vector<double> ((size_t) fs / 10, 0.0), 3, 9);
        const auto r = play (finder, tone (196.0, fs, 0.3, 1.0), 3, 9);
        EXPECT_TRUE (r.first >= ratioOf (7) && r.first <= ratioOf (10)) << fs << " " << r.first;
        EXPECT_TRUE (r.second >= ratioOf (-5) && r.second <= ratioOf (-2)) << fs << " " << r.second;
    }
}
