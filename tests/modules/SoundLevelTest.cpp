// The level table: every real module kind at its defaults, switched on, fed
// the fixed plucked notes (peaks at -12 dBFS, -31 dB RMS) at 44.1, 48, 96
// and 192 kHz. Its output plays within its family's range, peaks below its
// bound and leaves no offset behind. A new kind adds its row.
#include "support/modules/SoundMeasures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

// This directory's tests compile as one unit: names of its own.
namespace sound_level_test {

using namespace sound_test;

namespace
{
// A family's stated range: the output RMS over the notes at defaults, and
// the largest mean over the whole signal (-90 dBFS: no offset where no DC
// reaches the output; -60 where the input passes at DC, whose own mean is 0).
struct Family
{
    const char* name;
    double lowest, highest, meanMax;
};

// Amplifiers: louder than the guitar by their preamps' gain, never far from
// one another: -40 to -12 dB RMS.
const Family amplifier { "amplifier", -40.0, -12.0, -90.0 };
// The power amp alone expects a preamp's level: a guitar at defaults plays
// 8 to 19 dB below its input.
const Family powerAmp { "power amp", -50.0, -39.0, -90.0 };
const Family drivePedal { "drive pedal", -30.0, -15.0, -90.0 };
// Modulation, delays and reverbs stay near the input's level.
const Family modulation { "modulation", -37.0, -29.0, -60.0 };
const Family delayReverb { "delay and reverb", -33.0, -24.0, -60.0 };
// Flangers with regeneration: the loop feeds back positively (the Jet's loop
// gain is 0.74 in mid-band at Feedback 0.5), lifting the delayed path where
// the line's few milliseconds keep it in phase with the dry one: up to about
// 3 dB above the input at defaults (the Jet: +2.2 dB).
const Family flanger { "flanger", -37.0, -27.0, -60.0 };
// Compressors: at most their make-up gain above the guitar (Fet: 3.4766 from
// the amplifier at Compressor 0.2 times 1.5 x Level 0.5, +8.3 dB: -22.7 dB
// with the channel open), less what the detector takes off. Its diodes and
// release resistor hold the amplifier near 0.2 V peak, where the FET's
// resistance meets 82 kOhm at about -13 dB on the notes' -12 dBFS peaks, and
// the slow release (0.38 s) keeps that cut over each note: -37 to -22.5 dB.
// Both couplings are AC: no offset. Opto: 5.336 x 0.4 (+6.6 dB) with the LDR
// dark, less what the notes' peaks take as they light it: -28 dB. VCA:
// the notes' peaks lower the bias current from its resting 11.6 uA: -27 dB.
const Family compressor { "compressor", -37.0, -22.5, -90.0 };
// A utility at defaults passes its input.
const Family utility { "utility", -31.3, -31.0, -60.0 };
// The noise gate at defaults (Threshold 0) opens on the first non-zero sample
// and passes the notes as a utility does.
const Family gate { "gate", -31.3, -31.0, -60.0 };
// An equalizer at defaults is flat: it passes its input as a utility does.
const Family equalizer { "equalizer", -31.3, -31.0, -60.0 };
// Wahs at defaults: the pedal at the heel (t = 0) resonates near 280 Hz (CB
// +13 dB, AX +30 dB, VG +32 dB) on the notes' fundamentals, under Level 0.5
// (0.3, -10.5 dB): -33.2 dB (CB) to -25.0 dB (AX) RMS. No constant term in
// the numerator: no offset.
const Family wah { "wah", -35.0, -23.0, -90.0 };
// The Mu Filter's low pass at defaults: its corner near 286 Hz at Q 5 over
// a pass band of x 1.8, under Level 0.5 (x 0.75): the notes' fundamentals
// rise, -23 dB RMS.
const Family envelopeFilter { "envelope filter", -29.0, -17.0, -90.0 };
// Pitch effects at defaults add a unison voice to the dry signal: the
// Tunavox's at the same level 15 ms later, about 3 dB above the input (the
// delay leaves the notes' harmonics mostly apart: they add as power), at most
// 6 dB.
const Family pitch { "pitch", -31.0, -25.0, -60.0 };
// A pitch shifter at defaults plays its wet path alone at unison: the notes
// 1 or 2 ms late through its conditioning filters, as a utility passes them.
const Family pitchShifter { "pitch shifter", -31.3, -31.0, -60.0 };
// With nothing loaded the loaders pass the input at their output level.
const Family loader { "cabinet and response loader", -46.0, -30.0, -60.0 };

struct LevelRow
{
    int id;
    const Family* family;
    double peakMax = 0.0; // dBFS
    const char* note = "";
};

const LevelRow rows[] {
    { 100, &amplifier },
    { 101, &amplifier },
    { 102, &amplifier },
    { 103, &amplifier },
    { 104, &amplifier },
    { 105, &amplifier },
    { 106, &amplifier },
    // The clean power amp's output gain is three times the drive's (0.001875
    // against 0.000625): a bright pluck's attack rises above full scale.
    { 107, &amplifier, 3.0, "clean output gain 3 x the drive's" },
    { 108, &amplifier },
    { 109, &amplifier },
    { 110, &amplifier },
    { 111, &amplifier },
    { 112, &amplifier },
    { 113, &amplifier },
    { 114, &amplifier },
    { 115, &amplifier },
    { 116, &amplifier },
    { 117, &amplifier },
    { 118, &amplifier },
    { 119, &amplifier },
    { 120, &amplifier },
    { 121, &amplifier },
    { 124, &amplifier },
    { 125, &amplifier },
    { 126, &amplifier },
    { 127, &amplifier },
    { 128, &amplifier },
    { 129, &amplifier },
    { 130, &powerAmp },
    { 131, &amplifier },
    { 122, &amplifier },
    { 123, &amplifier },
    { 200, &loader },
    { 300, &drivePedal },
    { 303, &drivePedal },
    { 304, &drivePedal },
    { 302, &drivePedal },
    { 301, &drivePedal },
    { 305, &drivePedal },
    { 400, &drivePedal },
    { 403, &drivePedal },
    { 404, &drivePedal },
    { 401, &drivePedal },
    { 402, &drivePedal },
    { 500, &drivePedal },
    { 501, &drivePedal },
    { 504, &drivePedal },
    { 505, &drivePedal },
    { 502, &drivePedal },
    { 503, &drivePedal },
    { 603, &drivePedal },
    { 700, &drivePedal },
    { 406, &drivePedal },
    { 306, &drivePedal },
    { 405, &drivePedal },
    { 600, &drivePedal },
    { 604, &drivePedal },
    { 601, &drivePedal },
    { 602, &drivePedal },
    { 801, &compressor },
    { 802, &compressor },
    { 800, &compressor },
    { 900, &gate },
    { 1000, &equalizer },
    { 1001, &equalizer },
    { 1002, &equalizer },
    { 1003, &equalizer },
    { 1100, &wah },
    { 1101, &wah },
    { 1102, &wah },
    // A 5 Hz high-pass and a 20 kHz low-pass, one section each: it passes the
    // notes as a utility does.
    { 1104, &utility },
    { 1103, &envelopeFilter },
    { 1200, &modulation },
    { 1201, &modulation },
    { 1202, &modulation },
    { 1301, &flanger },
    { 1300, &flanger },
    { 1302, &flanger },
    { 1400, &modulation },
    { 1401, &modulation },
    { 1402, &modulation },
    { 1600, &modulation },
    { 1602, &modulation },
    { 1604, &modulation },
    { 1500, &modulation },
    { 1501, &modulation },
    { 1502, &modulation },
    { 1601, &modulation },
    { 1603, &modulation },
    { 1802, &pitch },
    { 1800, &pitchShifter },
    // The Chordiva's voices are silent at defaults: it passes its input.
    { 1801, &utility },
    { 1901, &delayReverb },
    { 1900, &delayReverb },
    { 1903, &delayReverb },
    { 1902, &delayReverb },
    { 1904, &delayReverb },
    { 1905, &delayReverb },
    { 2001, &delayReverb },
    { 2000, &delayReverb },
    { 2002, &delayReverb },
    { 2003, &delayReverb },
    { 2005, &delayReverb },
    { 2004, &delayReverb },
    { 2100, &utility },
    { 2101, &utility },
    { 2102, &utility },
    { 2103, &utility },
    { 2104, &utility },
    { 2105, &loader },
    { 2106, &loader },
    { 2107, &loader },
};

// Names the row in the test list.
[[maybe_unused]] void PrintTo (const LevelRow& r, std::ostream* os)
{
    *os << r.id << " " << r.family->name;
}

std::string rowName (const ::testing::TestParamInfo<LevelRow>& info)
{
    return std::to_string (info.param.id);
}

class SoundLevel : public ::testing::TestWithParam<LevelRow>
{
protected:
    GeneratedLibraries libraries;
};
} // namespace

TEST (SoundLevelTable, HasOneRowPerRealKind)
{
    GeneratedLibraries libraries;
    const auto kinds = realKinds();
    for (int id : kinds)
        EXPECT_EQ (std::count_if (std::begin (rows), std::end (rows), [id] (const auto& r) { return r.id == id; }), 1)
            << "kind " << id << " " << getModuleNameFromId (id);
    for (const auto& r : rows)
        EXPECT_NE (std::find (kinds.begin(), kinds.end(), r.id), kinds.end()) << "row " << r.id << " is no real kind";
}

TEST_P (SoundLevel, PlaysWithinItsFamilyAndLeavesNoOffset)
{
    const auto& row = GetParam();
    SCOPED_TRACE (getModuleNameFromId (row.id).toStdString() + " (" + row.family->name + ")");
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        const auto y = play (row.id, {}, pluck (rate), rate);
        ASSERT_TRUE (y.made);
        const double rms = rmsDb (y, 0, notesEnd (rate)), peak = peakDb (y), mean = meanDb (y);
        std::printf ("%d %s at %.0f Hz: %.1f dB RMS, peak %.1f dBFS, mean %.1f dBFS\n", row.id,
                     getModuleNameFromId (row.id).toRawUTF8(), rate, rms, peak, mean);
        EXPECT_GE (rms, row.family->lowest);
        EXPECT_LE (rms, row.family->highest);
        EXPECT_LE (peak, row.peakMax) << row.note;
        EXPECT_LE (mean, row.family->meanMax);
    }
}

INSTANTIATE_TEST_SUITE_P (Kinds, SoundLevel, ::testing::ValuesIn (rows), rowName);

} // namespace sound_level_test
