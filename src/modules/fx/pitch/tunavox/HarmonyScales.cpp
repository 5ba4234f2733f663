#include "modules/fx/pitch/tunavox/HarmonyScales.h"

#include <array>
#include <cstdint>

namespace HarmonyScales
{
namespace
{
struct Scale
{
    const char* name;
    // The degrees of the scale, ascending.
    int noteCount;
    std::array<int8_t, 8> notes;
};

constexpr Scale scales[scaleCount] {
    { "Ionian (Major)", 7, { 0, 2, 4, 5, 7, 9, 11 } },
    { "Dorian", 7, { 0, 2, 3, 5, 7, 9, 10 } },
    { "Phrygian", 7, { 0, 1, 3, 5, 7, 8, 10 } },
    { "Lydian", 7, { 0, 2, 4, 6, 7, 9, 11 } },
    { "Mixolydian", 7, { 0, 2, 4, 5, 7, 9, 10 } },
    { "Aeolian (Minor)", 7, { 0, 2, 3, 5, 7, 8, 10 } },
    { "Locrian", 7, { 0, 1, 3, 5, 6, 8, 10 } },
    { "Pentatonic Major", 5, { 0, 2, 4, 7, 9 } },
    { "Pentatonic Minor", 5, { 0, 3, 5, 7, 10 } },
    { "Blues", 6, { 0, 3, 5, 6, 7, 10 } },
    { "Harmonic Minor", 7, { 0, 2, 3, 5, 7, 8, 11 } },
    { "Super Locrian", 7, { 0, 1, 3, 4, 6, 8, 10 } },
    { "Lydian Flat 7th", 7, { 0, 2, 4, 6, 7, 9, 10 } },
    { "Phrygian Major", 7, { 0, 1, 4, 5, 7, 8, 10 } },
    { "Ascending Melodic Minor", 7, { 0, 2, 3, 5, 7, 9, 11 } },
    { "Wholetone Scale", 6, { 0, 2, 4, 6, 8, 10 } },
    { "Dim Wholetone", 8, { 0, 2, 3, 5, 6, 8, 9, 11 } },
    { "Dim Halftone", 8, { 0, 1, 3, 4, 6, 7, 9, 10 } },
};

// Where each mode of the major scale starts in it.
constexpr int modeOffsets[7] { 0, 2, 4, 5, 7, 9, 11 };

// Each position of the step table: its nominal interval in semitones, a row
// for the seven modes together and one per other scale.
constexpr std::array<std::array<int8_t, positionCount>, 12> stepRows { {
    { -12, -12, -10,  -8,  -7,  -5,  -3,  -1,   0,   2,   4,   5,   7,   9,  11,  12,  12 }, // the seven modes, 0-6
    { -12,   0,   0, -12, -10,  -8,  -5,  -3,   0,   2,   4,   7,   9,  12,   0,   0,  12 }, // scale 7
    { -12,   0,   0, -12,  -9,  -7,  -5,  -2,   0,   3,   5,   7,  10,  12,   0,   0,  12 }, // scale 8
    { -12,   0, -12,  -9,  -7,  -6,  -5,  -2,   0,   3,   5,   6,   7,  10,  12,   0,  12 }, // scale 9
    { -12, -12, -10,  -9,  -7,  -5,  -4,  -1,   0,   2,   3,   5,   7,   8,  11,  12,  12 }, // scale 10
    { -12, -12, -11,  -9,  -8,  -6,  -4,  -2,   0,   1,   3,   4,   6,   8,  10,  12,  12 }, // scale 11
    { -12, -12, -10,  -8,  -6,  -5,  -3,  -2,   0,   2,   4,   6,   7,   9,  10,  12,  12 }, // scale 12
    { -12, -12, -11,  -8,  -7,  -5,  -4,  -2,   0,   1,   4,   5,   7,   8,  10,  12,  12 }, // scale 13
    { -12, -12, -10,  -9,  -7,  -5,  -4,  -2,   0,   2,   3,   5,   7,   9,  11,  12,  12 }, // scale 14
    { -12,   0, -12, -10,  -8,  -6,  -4,  -2,   0,   2,   4,   6,   8,  10,  12,   0,  12 }, // scale 15
    { -12, -10,  -9,  -7,  -6,  -4,  -3,  -1,   0,   2,   3,   5,   6,   8,   9,  11,  12 }, // scale 16
    { -12, -11,  -9,  -8,  -6,  -5,  -3,  -2,   0,   1,   3,   4,   6,   7,   9,  10,  12 }, // scale 17
} };

constexpr int stepRowOf (int scale)
{
    return scale <= 6 ? 0 : scale - 6;
}

bool isScale (int scale)
{
    return scale >= 0 && scale < scaleCount;
}

int degreeOf (int note, int key)
{
    return ((note - key) % 12 + 12) % 12;
}

// The position whose nominal interval this is in the scale's row; -1 for none
// and for the entries 0 and +-12, which no scale corrects.
int positionOf (int interval, int scale)
{
    if (interval == 0 || interval == 12 || interval == -12)
        return -1;
    const auto& row = stepRows[(size_t) stepRowOf (scale)];
    for (int p = 0; p < positionCount; ++p)
        if (row[(size_t) p] == interval)
            return p;
    return -1;
}

int indexInScale (const Scale& s, int degree)
{
    for (int i = 0; i < s.noteCount; ++i)
        if (s.notes[(size_t) i] == degree)
            return i;
    return -1;
}

// The step rule: from a note of the scale to the note p - 8 scale steps away,
// counting only notes of the scale.
int stepInterval (const Scale& s, int index, int position)
{
    const int target = index + position - unisonPosition;
    const int octave = target >= 0 ? target / s.noteCount : -((s.noteCount - 1 - target) / s.noteCount);
    return s.notes[(size_t) (target - octave * s.noteCount)] + 12 * octave - s.notes[(size_t) index];
}

enum class Outside
{
    // Above the centre as the nearest scale note below, below it as the
    // nearest above.
    ruleA,
    // As the nearest scale note above, in both directions.
    ruleB
};

// The interval a rule-based scale gives a degree at a position; notes
// outside the scale take the interval of the scale note their rule names.
int ruleInterval (const Scale& s, int degree, int position, Outside rule)
{
    const bool upward = rule == Outside::ruleB || position < unisonPosition;
    int index = indexInScale (s, degree);
    for (int d = degree; index < 0;)
    {
        d = (d + (upward ? 1 : 11)) % 12;
        index = indexInScale (s, d);
    }
    return stepInterval (s, index, position);
}

int ruleCorrection (int interval, int scale, int degree, Outside rule)
{
    const int position = positionOf (interval, scale);
    if (position < 0)
        return 0;
    return ruleInterval (scales[scale], degree, position, rule) - interval;
}

// A row of a correction table: the interval each degree 0..11 gets at one
// position.
struct CorrectionRow
{
    int position;
    int8_t intervals[12];
};

constexpr CorrectionRow pentatonicMajorRows[] {
    {  4, { -10, -10, -10, -10,  -9,  -9, -10, -10, -10,  -9, -10, -10 } },
    {  5, {  -8,  -8,  -7,  -7,  -7,  -7,  -7,  -7,  -7,  -7,  -7,  -8 } },
    {  6, {  -5,  -5,  -5,  -5,  -4,  -4,  -5,  -5,  -5,  -5,  -5,  -5 } },
    {  7, {  -3,  -3,  -2,  -2,  -2,  -2,  -3,  -3,  -3,  -2,  -2,  -3 } },
    {  9, {   2,   2,   2,   2,   3,   3,   2,   2,   3,   3,   3,   2 } },
    { 10, {   4,   5,   5,   5,   5,   5,   5,   5,   5,   5,   5,   4 } },
    { 11, {   7,   7,   7,   8,   8,   8,   7,   7,   7,   7,   7,   7 } },
    { 12, {   9,  10,  10,  10,  10,  10,   9,   9,  10,  10,  10,   9 } },
};
constexpr CorrectionRow pentatonicMinorRows[] {
    {  4, {  -9,  -9, -10, -10, -10, -10, -10,  -9,  -9, -10, -10, -10 } },
    {  5, {  -7,  -7,  -8,  -8,  -8,  -7,  -7,  -7,  -7,  -7,  -7,  -7 } },
    {  6, {  -5,  -5,  -5,  -5,  -5,  -5,  -5,  -4,  -4,  -5,  -5,  -5 } },
    {  7, {  -2,  -2,  -3,  -3,  -3,  -2,  -2,  -2,  -2,  -3,  -3,  -3 } },
    {  9, {   3,   3,   2,   2,   2,   2,   3,   3,   3,   2,   2,   3 } },
    { 10, {   5,   5,   4,   4,   5,   5,   5,   5,   5,   5,   5,   5 } },
    { 11, {   7,   7,   7,   7,   7,   7,   8,   8,   8,   7,   7,   7 } },
    { 12, {  10,  10,   9,   9,  10,  10,  10,  10,  10,   9,   9,  10 } },
};
constexpr CorrectionRow bluesRows[] {
    {  3, {  -9,  -9, -10, -10, -11, -11, -11,  -9,  -9, -10, -10,  -9 } },
    {  4, {  -7,  -7,  -8,  -9, -10, -10,  -8,  -7,  -7,  -7,  -7,  -7 } },
    {  5, {  -6,  -6,  -7,  -8,  -7,  -7,  -6,  -4,  -4,  -5,  -5,  -6 } },
    {  6, {  -5,  -5,  -5,  -5,  -5,  -5,  -3,  -2,  -3,  -4,  -4,  -5 } },
    {  7, {  -2,  -2,  -3,  -3,  -2,  -2,  -1,  -1,  -2,  -3,  -3,  -2 } },
    {  9, {   3,   3,   2,   2,   1,   1,   1,   3,   3,   2,   2,   3 } },
    { 10, {   5,   5,   4,   3,   2,   2,   4,   5,   5,   5,   5,   5 } },
    { 11, {   6,   6,   5,   4,   5,   5,   6,   8,   8,   7,   7,   6 } },
    { 12, {   7,   7,   7,   7,   7,   7,   9,  10,   9,   8,   8,   7 } },
    { 13, {  10,  10,   9,   9,  10,  10,  11,  11,  10,   9,   9,  10 } },
};
constexpr CorrectionRow harmonicMinorRows[] {
    {  2, { -10, -11, -11, -10, -10, -10, -11, -11,  -9, -10, -11, -11 } },
    {  3, {  -9,  -9,  -9,  -8,  -9,  -9,  -8,  -8,  -8,  -8,  -9,  -9 } },
    {  4, {  -7,  -7,  -7,  -7,  -6,  -6,  -7,  -7,  -6,  -7,  -8,  -8 } },
    {  5, {  -5,  -6,  -6,  -4,  -5,  -5,  -5,  -5,  -5,  -5,  -6,  -6 } },
    {  6, {  -4,  -3,  -3,  -3,  -3,  -3,  -4,  -4,  -3,  -3,  -4,  -4 } },
    {  7, {  -1,  -2,  -2,  -1,  -2,  -2,  -2,  -2,  -1,  -1,  -2,  -3 } },
    {  9, {   2,   1,   1,   2,   2,   2,   1,   1,   3,   2,   1,   1 } },
    { 10, {   3,   3,   3,   4,   3,   3,   4,   4,   4,   4,   3,   3 } },
    { 11, {   5,   5,   5,   5,   6,   6,   5,   5,   6,   5,   4,   4 } },
    { 12, {   7,   6,   6,   8,   7,   7,   7,   7,   7,   7,   6,   6 } },
    { 13, {   8,   9,   9,   9,   9,   9,   8,   8,   9,   9,   8,   8 } },
    { 14, {  11,  10,  10,  11,  10,  10,  10,  10,  11,  11,  10,   9 } },
};
constexpr CorrectionRow phrygianMajorRows[] {
    {  2, { -11,  -9, -10, -11, -11, -10, -11, -11, -10, -10, -10, -11 } },
    {  3, {  -8,  -8,  -8,  -9,  -9,  -9,  -9,  -9,  -8,  -9,  -9,  -8 } },
    {  4, {  -7,  -6,  -7,  -8,  -8,  -7,  -7,  -7,  -7,  -6,  -6,  -7 } },
    {  5, {  -5,  -5,  -5,  -6,  -6,  -5,  -6,  -6,  -4,  -5,  -5,  -5 } },
    {  6, {  -4,  -3,  -3,  -4,  -4,  -4,  -3,  -3,  -3,  -3,  -3,  -4 } },
    {  7, {  -2,  -1,  -2,  -3,  -3,  -1,  -2,  -2,  -1,  -2,  -2,  -2 } },
    {  9, {   1,   3,   2,   1,   1,   2,   1,   1,   2,   2,   2,   1 } },
    { 10, {   4,   4,   4,   3,   3,   3,   3,   3,   4,   3,   3,   4 } },
    { 11, {   5,   6,   5,   4,   4,   5,   5,   5,   5,   6,   6,   5 } },
    { 12, {   7,   7,   7,   6,   6,   7,   6,   6,   8,   7,   7,   7 } },
    { 13, {   8,   9,   9,   8,   8,   8,   9,   9,   9,   9,   9,   8 } },
    { 14, {  10,  11,  10,   9,   9,  11,  10,  10,  11,  10,  10,  10 } },
};
constexpr CorrectionRow ascendingMelodicMinorRows[] {
    {  2, { -10, -11, -11, -10, -10, -10, -10, -11, -10, -10, -10, -11 } },
    {  3, {  -9,  -9,  -9,  -8,  -8,  -9,  -9,  -9,  -8,  -9,  -8,  -9 } },
    {  4, {  -7,  -7,  -7,  -7,  -7,  -7,  -7,  -7,  -6,  -7,  -6,  -8 } },
    {  5, {  -5,  -5,  -6,  -5,  -5,  -5,  -5,  -5,  -5,  -6,  -5,  -6 } },
    {  6, {  -4,  -4,  -4,  -3,  -3,  -3,  -3,  -4,  -3,  -5,  -3,  -5 } },
    {  7, {  -2,  -2,  -2,  -1,  -1,  -2,  -2,  -2,  -1,  -3,  -2,  -3 } },
    {  9, {   2,   2,   1,   2,   2,   2,   2,   2,   2,   2,   2,   1 } },
    { 10, {   3,   3,   3,   4,   4,   4,   4,   4,   4,   3,   4,   3 } },
    { 11, {   5,   5,   5,   6,   6,   6,   6,   5,   6,   5,   6,   4 } },
    { 12, {   7,   7,   7,   8,   8,   7,   7,   7,   7,   6,   7,   6 } },
    { 13, {   9,   9,   9,   9,   9,   9,   9,   8,  10,   8,  10,   8 } },
    { 14, {  11,  11,  10,  11,  11,  10,  10,  10,  12,  10,  11,  10 } },
};

template <std::size_t N>
int tableCorrection (int interval, int scale, const CorrectionRow (&rows)[N], int degree)
{
    const int position = positionOf (interval, scale);
    for (const auto& row : rows)
        if (row.position == position)
            return row.intervals[degree] - interval;
    return 0;
}
} // namespace

const char* name (int scale)
{
    return isScale (scale) ? scales[scale].name : "";
}

int convertHarmonyIndexToSemitone (int position, int scale)
{
    if (! isScale (scale) || position < 0 || position >= positionCount)
        return 0;
    return stepRows[(size_t) stepRowOf (scale)][(size_t) position];
}

int getFromIonianToLocrianValue (int interval, int modeOffset, int key, int note)
{
    return ruleCorrection (interval, 0, degreeOf (modeOffset + note, key), Outside::ruleA);
}

int getFromPentatonicMajorValue (int interval, int key, int note)
{
    return tableCorrection (interval, 7, pentatonicMajorRows, degreeOf (note, key));
}

int getFromPentatonicMinorValue (int interval, int key, int note)
{
    return tableCorrection (interval, 8, pentatonicMinorRows, degreeOf (note, key));
}

int getFromBluesValue (int interval, int key, int note)
{
    return tableCorrection (interval, 9, bluesRows, degreeOf (note, key));
}

int getFromHarmonicMinorValue (int interval, int key, int note)
{
    return tableCorrection (interval, 10, harmonicMinorRows, degreeOf (note, key));
}

int getFromSuperLocrianValue (int interval, int key, int note)
{
    return ruleCorrection (interval, 11, degreeOf (note, key), Outside::ruleB);
}

int getFromLydianFlat7thValue (int interval, int key, int note)
{
    return ruleCorrection (interval, 12, degreeOf (note, key), Outside::ruleB);
}

int getFromPhrygianMajorValue (int interval, int key, int note)
{
    return tableCorrection (interval, 13, phrygianMajorRows, degreeOf (note, key));
}

int getFromAscendingMelodicMinorValue (int interval, int key, int note)
{
    return tableCorrection (interval, 14, ascendingMelodicMinorRows, degreeOf (note, key));
}

int getFromDimWholetoneValue (int interval, int key, int note)
{
    return ruleCorrection (interval, 16, degreeOf (note, key), Outside::ruleB);
}

int getFromDimHalftoneValue (int interval, int key, int note)
{
    return ruleCorrection (interval, 17, degreeOf (note, key), Outside::ruleB);
}

int getAlteredPitchValue (int interval, int key, int scale, int note)
{
    switch (scale)
    {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6:
            return getFromIonianToLocrianValue (interval, modeOffsets[scale], key, note);
        case 7: return getFromPentatonicMajorValue (interval, key, note);
        case 8: return getFromPentatonicMinorValue (interval, key, note);
        case 9: return getFromBluesValue (interval, key, note);
        case 10: return getFromHarmonicMinorValue (interval, key, note);
        case 11: return getFromSuperLocrianValue (interval, key, note);
        case 12: return getFromLydianFlat7thValue (interval, key, note);
        case 13: return getFromPhrygianMajorValue (interval, key, note);
        case 14: return getFromAscendingMelodicMinorValue (interval, key, note);
        case 16: return getFromDimWholetoneValue (interval, key, note);
        case 17: return getFromDimHalftoneValue (interval, key, note);
        default: return 0; // the whole-tone scale, or no scale
    }
}
} // namespace HarmonyScales
