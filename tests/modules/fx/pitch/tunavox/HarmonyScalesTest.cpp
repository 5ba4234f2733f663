// The Tunavox's scales as music: the step table, the correction tables of
// the pentatonic, blues, harmonic minor, phrygian major and ascending melodic
// minor scales, and the step rule with rules A and B for the others, each
// against values written here apart from the code: the tables as text, the
// rules as a walk over the scale's notes across octaves.
#include "modules/fx/pitch/tunavox/HarmonyScales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace HS = HarmonyScales;

namespace
{
// Rows: scale (or "0-6"), then the nominal interval of positions 0..16.
const char* const stepTable = R"(
| 0-6 | -12 | -12 | -10 | -8 | -7 | -5 | -3 | -1 | 0 | +2 | +4 | +5 | +7 | +9 | +11 | +12 | +12 |
| 7 | -12 | 0 | 0 | -12 | -10 | -8 | -5 | -3 | 0 | +2 | +4 | +7 | +9 | +12 | 0 | 0 | +12 |
| 8 | -12 | 0 | 0 | -12 | -9 | -7 | -5 | -2 | 0 | +3 | +5 | +7 | +10 | +12 | 0 | 0 | +12 |
| 9 | -12 | 0 | -12 | -9 | -7 | -6 | -5 | -2 | 0 | +3 | +5 | +6 | +7 | +10 | +12 | 0 | +12 |
| 10 | -12 | -12 | -10 | -9 | -7 | -5 | -4 | -1 | 0 | +2 | +3 | +5 | +7 | +8 | +11 | +12 | +12 |
| 11 | -12 | -12 | -11 | -9 | -8 | -6 | -4 | -2 | 0 | +1 | +3 | +4 | +6 | +8 | +10 | +12 | +12 |
| 12 | -12 | -12 | -10 | -8 | -6 | -5 | -3 | -2 | 0 | +2 | +4 | +6 | +7 | +9 | +10 | +12 | +12 |
| 13 | -12 | -12 | -11 | -8 | -7 | -5 | -4 | -2 | 0 | +1 | +4 | +5 | +7 | +8 | +10 | +12 | +12 |
| 14 | -12 | -12 | -10 | -9 | -7 | -5 | -4 | -2 | 0 | +2 | +3 | +5 | +7 | +9 | +11 | +12 | +12 |
| 15 | -12 | 0 | -12 | -10 | -8 | -6 | -4 | -2 | 0 | +2 | +4 | +6 | +8 | +10 | +12 | 0 | +12 |
| 16 | -12 | -10 | -9 | -7 | -6 | -4 | -3 | -1 | 0 | +2 | +3 | +5 | +6 | +8 | +9 | +11 | +12 |
| 17 | -12 | -11 | -9 | -8 | -6 | -5 | -3 | -2 | 0 | +1 | +3 | +4 | +6 | +7 | +9 | +10 | +12 |
)";

// "scale k", then rows: position, then the interval of degrees 0..11.
const char* const correctionTables = R"(
scale 7
| 4 | -10 | -10 | -10 | -10 | -9 | -9 | -10 | -10 | -10 | -9 | -10 | -10 |
| 5 | -8 | -8 | -7 | -7 | -7 | -7 | -7 | -7 | -7 | -7 | -7 | -8 |
| 6 | -5 | -5 | -5 | -5 | -4 | -4 | -5 | -5 | -5 | -5 | -5 | -5 |
| 7 | -3 | -3 | -2 | -2 | -2 | -2 | -3 | -3 | -3 | -2 | -2 | -3 |
| 9 | +2 | +2 | +2 | +2 | +3 | +3 | +2 | +2 | +3 | +3 | +3 | +2 |
| 10 | +4 | +5 | +5 | +5 | +5 | +5 | +5 | +5 | +5 | +5 | +5 | +4 |
| 11 | +7 | +7 | +7 | +8 | +8 | +8 | +7 | +7 | +7 | +7 | +7 | +7 |
| 12 | +9 | +10 | +10 | +10 | +10 | +10 | +9 | +9 | +10 | +10 | +10 | +9 |
scale 8
| 4 | -9 | -9 | -10 | -10 | -10 | -10 | -10 | -9 | -9 | -10 | -10 | -10 |
| 5 | -7 | -7 | -8 | -8 | -8 | -7 | -7 | -7 | -7 | -7 | -7 | -7 |
| 6 | -5 | -5 | -5 | -5 | -5 | -5 | -5 | -4 | -4 | -5 | -5 | -5 |
| 7 | -2 | -2 | -3 | -3 | -3 | -2 | -2 | -2 | -2 | -3 | -3 | -3 |
| 9 | +3 | +3 | +2 | +2 | +2 | +2 | +3 | +3 | +3 | +2 | +2 | +3 |
| 10 | +5 | +5 | +4 | +4 | +5 | +5 | +5 | +5 | +5 | +5 | +5 | +5 |
| 11 | +7 | +7 | +7 | +7 | +7 | +7 | +8 | +8 | +8 | +7 | +7 | +7 |
| 12 | +10 | +10 | +9 | +9 | +10 | +10 | +10 | +10 | +10 | +9 | +9 | +10 |
scale 9
| 3 | -9 | -9 | -10 | -10 | -11 | -11 | -11 | -9 | -9 | -10 | -10 | -9 |
| 4 | -7 | -7 | -8 | -9 | -10 | -10 | -8 | -7 | -7 | -7 | -7 | -7 |
| 5 | -6 | -6 | -7 | -8 | -7 | -7 | -6 | -4 | -4 | -5 | -5 | -6 |
| 6 | -5 | -5 | -5 | -5 | -5 | -5 | -3 | -2 | -3 | -4 | -4 | -5 |
| 7 | -2 | -2 | -3 | -3 | -2 | -2 | -1 | -1 | -2 | -3 | -3 | -2 |
| 9 | +3 | +3 | +2 | +2 | +1 | +1 | +1 | +3 | +3 | +2 | +2 | +3 |
| 10 | +5 | +5 | +4 | +3 | +2 | +2 | +4 | +5 | +5 | +5 | +5 | +5 |
| 11 | +6 | +6 | +5 | +4 | +5 | +5 | +6 | +8 | +8 | +7 | +7 | +6 |
| 12 | +7 | +7 | +7 | +7 | +7 | +7 | +9 | +10 | +9 | +8 | +8 | +7 |
| 13 | +10 | +10 | +9 | +9 | +10 | +10 | +11 | +11 | +10 | +9 | +9 | +10 |
scale 10
| 2 | -10 | -11 | -11 | -10 | -10 | -10 | -11 | -11 | -9 | -10 | -11 | -11 |
| 3 | -9 | -9 | -9 | -8 | -9 | -9 | -8 | -8 | -8 | -8 | -9 | -9 |
| 4 | -7 | -7 | -7 | -7 | -6 | -6 | -7 | -7 | -6 | -7 | -8 | -8 |
| 5 | -5 | -6 | -6 | -4 | -5 | -5 | -5 | -5 | -5 | -5 | -6 | -6 |
| 6 | -4 | -3 | -3 | -3 | -3 | -3 | -4 | -4 | -3 | -3 | -4 | -4 |
| 7 | -1 | -2 | -2 | -1 | -2 | -2 | -2 | -2 | -1 | -1 | -2 | -3 |
| 9 | +2 | +1 | +1 | +2 | +2 | +2 | +1 | +1 | +3 | +2 | +1 | +1 |
| 10 | +3 | +3 | +3 | +4 | +3 | +3 | +4 | +4 | +4 | +4 | +3 | +3 |
| 11 | +5 | +5 | +5 | +5 | +6 | +6 | +5 | +5 | +6 | +5 | +4 | +4 |
| 12 | +7 | +6 | +6 | +8 | +7 | +7 | +7 | +7 | +7 | +7 | +6 | +6 |
| 13 | +8 | +9 | +9 | +9 | +9 | +9 | +8 | +8 | +9 | +9 | +8 | +8 |
| 14 | +11 | +10 | +10 | +11 | +10 | +10 | +10 | +10 | +11 | +11 | +10 | +9 |
scale 13
| 2 | -11 | -9 | -10 | -11 | -11 | -10 | -11 | -11 | -10 | -10 | -10 | -11 |
| 3 | -8 | -8 | -8 | -9 | -9 | -9 | -9 | -9 | -8 | -9 | -9 | -8 |
| 4 | -7 | -6 | -7 | -8 | -8 | -7 | -7 | -7 | -7 | -6 | -6 | -7 |
| 5 | -5 | -5 | -5 | -6 | -6 | -5 | -6 | -6 | -4 | -5 | -5 | -5 |
| 6 | -4 | -3 | -3 | -4 | -4 | -4 | -3 | -3 | -3 | -3 | -3 | -4 |
| 7 | -2 | -1 | -2 | -3 | -3 | -1 | -2 | -2 | -1 | -2 | -2 | -2 |
| 9 | +1 | +3 | +2 | +1 | +1 | +2 | +1 | +1 | +2 | +2 | +2 | +1 |
| 10 | +4 | +4 | +4 | +3 | +3 | +3 | +3 | +3 | +4 | +3 | +3 | +4 |
| 11 | +5 | +6 | +5 | +4 | +4 | +5 | +5 | +5 | +5 | +6 | +6 | +5 |
| 12 | +7 | +7 | +7 | +6 | +6 | +7 | +6 | +6 | +8 | +7 | +7 | +7 |
| 13 | +8 | +9 | +9 | +8 | +8 | +8 | +9 | +9 | +9 | +9 | +9 | +8 |
| 14 | +10 | +11 | +10 | +9 | +9 | +11 | +10 | +10 | +11 | +10 | +10 | +10 |
scale 14
| 2 | -10 | -11 | -11 | -10 | -10 | -10 | -10 | -11 | -10 | -10 | -10 | -11 |
| 3 | -9 | -9 | -9 | -8 | -8 | -9 | -9 | -9 | -8 | -9 | -8 | -9 |
| 4 | -7 | -7 | -7 | -7 | -7 | -7 | -7 | -7 | -6 | -7 | -6 | -8 |
| 5 | -5 | -5 | -6 | -5 | -5 | -5 | -5 | -5 | -5 | -6 | -5 | -6 |
| 6 | -4 | -4 | -4 | -3 | -3 | -3 | -3 | -4 | -3 | -5 | -3 | -5 |
| 7 | -2 | -2 | -2 | -1 | -1 | -2 | -2 | -2 | -1 | -3 | -2 | -3 |
| 9 | +2 | +2 | +1 | +2 | +2 | +2 | +2 | +2 | +2 | +2 | +2 | +1 |
| 10 | +3 | +3 | +3 | +4 | +4 | +4 | +4 | +4 | +4 | +3 | +4 | +3 |
| 11 | +5 | +5 | +5 | +6 | +6 | +6 | +6 | +5 | +6 | +5 | +6 | +4 |
| 12 | +7 | +7 | +7 | +8 | +8 | +7 | +7 | +7 | +7 | +6 | +7 | +6 |
| 13 | +9 | +9 | +9 | +9 | +9 | +9 | +9 | +8 | +10 | +8 | +10 | +8 |
| 14 | +11 | +11 | +10 | +11 | +11 | +10 | +10 | +10 | +12 | +10 | +11 | +10 |
)";

// Splits one table row at its bars, trims the spaces and drops cells with nothing left. The text
// before the leading bar vanishes this way, so cell 0 is the row's label, and a blank line returns
// an empty vector, which both parsers take as "skip".
std::vector<std::string> cellsOf (const std::string& line)
{
    std::vector<std::string> cells;
    std::stringstream in (line);
    std::string cell;
    while (std::getline (in, cell, '|'))
    {
        // For a cell of spaces only, find_first_not_of returns npos and this erases everything.
        // The next line then computes npos + 1, which wraps to 0, and erases from 0 on an empty
        // string, which is allowed.
        cell.erase (0, cell.find_first_not_of (' '));
        cell.erase (cell.find_last_not_of (' ') + 1);
        if (! cell.empty())
            cells.push_back (cell);
    }
    return cells;
}

// The nominal interval of every position, by scale.
std::map<int, std::vector<int>> parsedStepTable()
{
    std::map<int, std::vector<int>> rows;
    std::stringstream in (stepTable);
    for (std::string line; std::getline (in, line);)
    {
        const auto cells = cellsOf (line);
        // The raw string opens with a line break, so its first line is blank and has no label to
        // read.
        if (cells.empty())
            continue;
        std::vector<int> row;
        // Starts at 1 to pass over the label, so the number in cell p + 1 lands at index p, the
        // position. std::stoi accepts the leading plus sign: "+4" reads as 4.
        for (size_t k = 1; k < cells.size(); ++k)
            row.push_back (std::stoi (cells[k]));
        // The shared label has to be compared as text before any conversion: std::stoi stops at
        // the first character that is no digit, so "0-6" would read as 0 and fill scale 0 alone.
        if (cells[0] == "0-6")
            for (int s = 0; s <= 6; ++s)
                rows[s] = row;
        else
            rows[std::stoi (cells[0])] = row;
    }
    return rows;
}

// One cell of a correction table. The interval is the whole distance from the note played, not the
// correction: scale 7, position 4, degree 4 holds -9 where the nominal interval is -10, a
// correction of +1.
struct CorrectionCell
{
    int scale, position, degree, interval;
};

// Reads the tables line by line, remembering the scale of the last heading, since the rows
// themselves carry only a position. Every row becomes twelve cells, one for each degree.
std::vector<CorrectionCell> parsedCorrectionTables()
{
    std::vector<CorrectionCell> cells;
    std::stringstream in (correctionTables);
    int scale = -1;
    for (std::string line; std::getline (in, line);)
    {
        // Searching backwards from index 0 can match only at the start of the line, so this is a
        // "starts with" test. The number follows the six characters of the prefix.
        if (line.rfind ("scale ", 0) == 0)
        {
            scale = std::stoi (line.substr (6));
            // A heading has no bars and would come back from cellsOf as a single cell, so it must
            // not reach the loop below, which reads cells 1 to 12.
            continue;
        }
        const auto row = cellsOf (line);
        if (row.empty())
            continue;
        // Degree d stands in cell d + 1, after the position. The index is not checked, so a row
        // needs all thirteen cells.
        for (int d = 0; d < 12; ++d)
            cells.push_back ({ scale, std::stoi (row[0]), d, std::stoi (row[(size_t) d + 1]) });
    }
    return cells;
}

// The degrees of each scale.
const std::vector<int> scaleNotes[HS::scaleCount] {
    { 0, 2, 4, 5, 7, 9, 11 }, { 0, 2, 3, 5, 7, 9, 10 }, { 0, 1, 3, 5, 7, 8, 10 }, { 0, 2, 4, 6, 7, 9, 11 },
    { 0, 2, 4, 5, 7, 9, 10 }, { 0, 2, 3, 5, 7, 8, 10 }, { 0, 1, 3, 5, 6, 8, 10 }, { 0, 2, 4, 7, 9 },
    { 0, 3, 5, 7, 10 },       { 0, 3, 5, 6, 7, 10 },    { 0, 2, 3, 5, 7, 8, 11 }, { 0, 1, 3, 4, 6, 8, 10 },
    { 0, 2, 4, 6, 7, 9, 10 }, { 0, 1, 4, 5, 7, 8, 10 }, { 0, 2, 3, 5, 7, 9, 11 }, { 0, 2, 4, 6, 8, 10 },
    { 0, 2, 3, 5, 6, 8, 9, 11 }, { 0, 1, 3, 4, 6, 7, 9, 10 },
};

// Takes a degree in any octave. C++ keeps the sign in a remainder, so -1 % 12 is -1; adding 12 and
// reducing again gives 11. The walk below relies on this when it passes under 0 or over 11. The
// scale must be 0 to 17, as it indexes the array directly.
bool inScale (int scale, int degree)
{
    const auto& notes = scaleNotes[scale];
    return std::find (notes.begin(), notes.end(), ((degree % 12) + 12) % 12) != notes.end();
}

// The step rule by walking: from the note, one semitone at a time in the
// position's direction, counting the notes of the scale passed. Notes outside
// the scale first move to the scale note their rule names: rule A (the modes)
// the one below above the centre and above below it, rule B the one above.
int walkedInterval (int scale, int position, int degree)
{
    // An example in scale 0: position 10 from degree 1 first moves down to 0, then passes 2 and 4,
    // giving +4. Position 6 from degree 3 moves up to 4, then passes 2 and 0, giving -4.
    int start = degree;
    const bool ruleB = scale == 11 || scale == 12 || scale == 16 || scale == 17;
    const int towards = ruleB || position < 8 ? 1 : -1;
    // May end at 12 or -1, which is harmless: inScale folds octaves and only the difference from
    // start is returned. It ends because no scale is empty.
    while (! inScale (scale, start))
        start += towards;
    // Position 8 also gets -1 here, but its step count is 0, so the walk does not begin and the
    // result is 0.
    const int direction = position > 8 ? 1 : -1;
    int at = start;
    for (int steps = std::abs (position - 8); steps > 0;)
    {
        // Moves by a semitone every time, but a step is used up only on a note of the scale; the
        // semitones between count towards the interval alone.
        at += direction;
        if (inScale (scale, at))
            --steps;
    }
    // Measured from the moved start, not from the degree played. A note outside the scale thus
    // borrows its neighbour's interval, and the harmony keeps that distance from the note actually
    // played.
    return at - start;
}

const char* const scaleNames[HS::scaleCount] {
    "Ionian (Major)", "Dorian", "Phrygian", "Lydian", "Mixolydian", "Aeolian (Minor)", "Locrian", "Pentatonic Major",
    "Pentatonic Minor", "Blues", "Harmonic Minor", "Super Locrian", "Lydian Flat 7th", "Phrygian Major",
    "Ascending Melodic Minor", "Wholetone Scale", "Dim Wholetone", "Dim Halftone",
};

// Picks out the nominal intervals that take no correction, so the rule test can pass over them.
bool isOctaveOrUnison (int interval)
{
    return interval == 0 || interval == 12 || interval == -12;
}
} // namespace

TEST (HarmonyScales, NamesAsTheScaleListShowsThem)
{
    for (int s = 0; s < HS::scaleCount; ++s)
        EXPECT_STREQ (HS::name (s), scaleNames[s]) << s;
    EXPECT_STREQ (HS::name (-1), "");
    EXPECT_STREQ (HS::name (18), "");
}

TEST (HarmonyScales, TheStepTableGivesEveryPositionItsNominalInterval)
{
    const auto rows = parsedStepTable();
    // The shared row fills seven scales and the other eleven rows one each, 18 in all. A lost or
    // doubly labelled row shows here, before any value is compared.
    ASSERT_EQ (rows.size(), (size_t) HS::scaleCount);
    for (const auto& [scale, row] : rows)
    {
        // An assertion that stops the test, because the loop below indexes the row by position.
        ASSERT_EQ (row.size(), (size_t) HS::positionCount);
        for (int p = 0; p < HS::positionCount; ++p)
            EXPECT_EQ (HS::convertHarmonyIndexToSemitone (p, scale), row[(size_t) p]) << scale << " " << p;
    }
    // Positions -1 and 17 and scales 18 and 99 are paired so that clamping to the nearest valid
    // index would give an octave; a result of 0 shows they are refused instead.
    for (const auto& [position, scale] : { std::pair { -1, 0 }, std::pair { 17, 0 }, std::pair { 8, -1 },
                                           std::pair { 16, 18 }, std::pair { 0, 99 } })
        EXPECT_EQ (HS::convertHarmonyIndexToSemitone (position, scale), 0) << position << " " << scale;
}

// Every cell: the nominal interval plus the correction is the cell's, in
// every key (the correction follows the degree, not the note).
TEST (HarmonyScales, TheCorrectionTablesGiveEveryCell)
{
    const auto steps = parsedStepTable();
    const auto cells = parsedCorrectionTables();
    // 62 rows of 12 degrees: 8 each for scales 7 and 8, 10 for scale 9, and 12 each for scales 10,
    // 13 and 14. A row skipped in parsing would otherwise go unnoticed.
    ASSERT_EQ (cells.size(), 744u);
    for (const auto& c : cells)
        for (int key : { 0, 5, 11 })
        {
            // Taken from the text table, so a wrong step function cannot hide a wrong correction.
            // In scale 9, position 10 is nominally +5 and degree 4 holds +2, so the correction
            // must be -3.
            const int nominal = steps.at (c.scale)[(size_t) c.position];
            const int note = (key + c.degree) % 12;
            EXPECT_EQ (nominal + HS::getAlteredPitchValue (nominal, key, c.scale, note), c.interval)
                << "scale " << c.scale << " position " << c.position << " degree " << c.degree << " key " << key;
        }
}

// The scales without a table: every position and degree against the walk.
TEST (HarmonyScales, TheRuleScalesFollowTheStepRuleAndTheirRuleOutsideTheScale)
{
    const auto steps = parsedStepTable();
    // These eleven, the six scales with tables and the whole-tone scale tested further down make
    // up all 18.
    for (int scale : { 0, 1, 2, 3, 4, 5, 6, 11, 12, 16, 17 })
        for (int p = 1; p < HS::positionCount - 1; ++p)
        {
            const int nominal = steps.at (scale)[(size_t) p];
            // In a seven-note scale positions 1 and 15 are seven steps away, a full octave. Scales
            // 16 and 17 have eight notes, so there the same positions are real steps (-10 and +11
            // in scale 16) and do get compared.
            if (isOctaveOrUnison (nominal))
                continue;
            // The walk is given only the degree, so its answer is the same for each key; the code
            // under test gets the key and the note and must find the degree itself.
            for (int key : { 0, 2, 9 })
                for (int d = 0; d < 12; ++d)
                    EXPECT_EQ (nominal + HS::getAlteredPitchValue (nominal, key, scale, (key + d) % 12),
                               walkedInterval (scale, p, d))
                        << "scale " << scale << " position " << p << " degree " << d << " key " << key;
        }
}

TEST (HarmonyScales, ExamplesOfMusic)
{
    // Positions count scale steps from the unison at 8: a third is two steps away, hence 6 and 10,
    // and a sixth five steps, hence 13.
    enum Pos
    {
        minus3rd = 6,
        plus2nd = 9,
        plus3rd = 10,
        plus6th = 13,
        plus7th = 14
    };
    // Numbered from C = 0 by their order, which must stay chromatic, as the values are passed as
    // keys and notes.
    enum Note
    {
        C,
        Cs,
        D,
        Eb,
        E,
        F,
        Fs,
        G,
        Ab,
        A,
        Bb,
        B
    };
    // Mixes scales with a table and scales of both rules. In scale 12 the sixth above D passes E,
    // Fs, G, A and Bb: +8, where the nominal is +9. In scale 14 the seventh above Ab is corrected
    // from +11 to a full octave.
    const struct
    {
        int scale, key, position, note, interval;
    } cases[] {
        { 0, C, plus3rd, C, 4 },    { 0, C, plus3rd, E, 3 },    { 0, C, plus3rd, Cs, 4 },  { 0, C, minus3rd, E, -4 },
        { 0, C, minus3rd, Eb, -4 }, { 1, D, plus3rd, D, 3 },    { 12, C, plus6th, C, 9 },  { 12, C, plus6th, D, 8 },
        { 12, C, plus6th, E, 8 },   { 12, C, plus6th, Fs, 8 },  { 12, C, plus6th, G, 9 },  { 12, C, plus6th, A, 9 },
        { 12, C, plus6th, Bb, 9 },  { 14, C, minus3rd, C, -4 }, { 14, C, minus3rd, Eb, -3 }, { 14, C, plus7th, Ab, 12 },
        { 16, C, plus2nd, Cs, 1 },
    };
    for (const auto& c : cases)
    {
        // Unlike the table tests, this chains the two functions: the nominal interval returned by
        // the first is what the second looks up.
        const int nominal = HS::convertHarmonyIndexToSemitone (c.position, c.scale);
        EXPECT_EQ (nominal + HS::getAlteredPitchValue (nominal, c.key, c.scale, c.note), c.interval)
            << HS::name (c.scale) << " key " << c.key << " position " << c.position << " note " << c.note;
    }
}

// The whole-tone scale needs no correction because its notes lie evenly two semitones apart: a
// given number of steps spans the same interval from any of them.
TEST (HarmonyScales, IntervalsNoScaleCorrects)
{
    // The whole-tone scale keeps every nominal interval.
    for (int p = 0; p < HS::positionCount; ++p)
        for (int note = 0; note < 12; ++note)
            EXPECT_EQ (HS::getAlteredPitchValue (HS::convertHarmonyIndexToSemitone (p, HS::wholetone), 3, HS::wholetone, note), 0);
    // The pentatonic major's unused positions are unison voices.
    for (int p : { 1, 2, 14, 15 })
        EXPECT_EQ (HS::convertHarmonyIndexToSemitone (p, 7), 0) << p;
    // Octaves, unison, intervals outside a scale's row and scales outside 0..17.
    for (int scale = 0; scale < HS::scaleCount; ++scale)
        for (int interval : { 0, 12, -12, 13, -13, 99 })
            for (int note = 0; note < 12; ++note)
                EXPECT_EQ (HS::getAlteredPitchValue (interval, 0, scale, note), 0) << scale << " " << interval;
    // The correction is looked up by interval, not by position, so a value missing from the
    // scale's row has to give 0.
    EXPECT_EQ (HS::getAlteredPitchValue (6, 0, 7, 0), 0) << "+6 is no step of the pentatonic major";
    // +4 is a step of several scales, so here it is the scale index that is refused, just outside
    // both ends and far beyond.
    for (int scale : { -1, 18, 1000 })
        EXPECT_EQ (HS::getAlteredPitchValue (4, 0, scale, 1), 0);
}
