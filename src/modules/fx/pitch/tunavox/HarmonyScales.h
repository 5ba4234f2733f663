#pragma once

// The Tunavox's music: its eighteen scales, the nominal interval of each of
// the seventeen harmony steps, and the correction a scale in a key gives that
// interval for each note played, so that the harmony note falls on the scale.
//
// Notes and keys are numbered 0 to 11 from C; the degree of a note is its
// distance above the key, (note - key) mod 12. Position p moves p - 8 scale
// steps from the note played (8: unison, 0 and 16: an octave).
namespace HarmonyScales
{
inline constexpr int scaleCount = 18;
inline constexpr int positionCount = 17;
inline constexpr int unisonPosition = 8;
// The scale that keeps every nominal interval.
inline constexpr int wholetone = 15;

// The scale's name as the scale list shows it; "" outside 0..17.
const char* name (int scale);

// The nominal interval of a position in a scale, in semitones (the step
// table); 0 (unison) for a position outside 0..16 or a scale outside 0..17,
// and for a position the scale does not use.
int convertHarmonyIndexToSemitone (int position, int scale);

// The correction in semitones that a scale in a key applies to a nominal
// interval for the note played; it depends only on the note's degree. 0 for
// an interval that is not an entry of the scale's step row, for the entries 0
// and +-12, for the whole-tone scale and for a scale outside 0..17.
int getAlteredPitchValue (int interval, int key, int scale, int note);

// One per scale, as getAlteredPitchValue dispatches. The seven modes share one
// set of corrections: the degree is taken in their parent major scale,
// (modeOffset + note - key) mod 12, modeOffset 0, 2, 4, 5, 7, 9, 11 for
// scales 0..6.
int getFromIonianToLocrianValue (int interval, int modeOffset, int key, int note);
int getFromPentatonicMajorValue (int interval, int key, int note);
int getFromPentatonicMinorValue (int interval, int key, int note);
int getFromBluesValue (int interval, int key, int note);
int getFromHarmonicMinorValue (int interval, int key, int note);
int getFromSuperLocrianValue (int interval, int key, int note);
int getFromLydianFlat7thValue (int interval, int key, int note);
int getFromPhrygianMajorValue (int interval, int key, int note);
int getFromAscendingMelodicMinorValue (int interval, int key, int note);
int getFromDimWholetoneValue (int interval, int key, int note);
int getFromDimHalftoneValue (int interval, int key, int note);
} // namespace HarmonyScales
