// The knob table: every knob of every real module kind, turned from 0 to 1
// over the kind's defaults (48 kHz, stereo, 128-sample blocks), moves what
// its name promises, in the promised direction, by at least the row's
// amount. A knob with no audible effect at the defaults says why, and its
// row checks that nothing moves. A new kind adds a row per parameter (its
// on switch aside).
#include "support/modules/SoundMeasures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>

using namespace sound_test;

namespace
{
// What a row measures, and on which signal.
enum class Measure
{
    // Read from frame 0 to notesEnd(), so what rings on afterwards is left to tail. read() takes
    // this for each row, whatever the row measures, because the spectrum and none checks and the
    // printed line need it.
    level,      // RMS over the plucked notes, dB
    // The low, mid and high bands do not touch: 250 to 400 Hz and 2 to 2.5 kHz lie in none of
    // them. A knob that acts only in such a gap shows in level alone, so a row for a centre near
    // an edge names the side that moves more. FreqLevel2k of kind 1001, for instance, is read in
    // high.
    low,        // the band below 250 Hz, dB
    mid,        // 400 Hz to 2 kHz, dB
    high,       // above 2.5 kHz, dB
    // The only band read on a signal of its own, which costs a second play() for each reading. It
    // is not among the four moves behind spectrum and none, so a knob that acts only up here needs
    // a row that names top outright, as FreqLevel16k of kind 1003 does.
    top,        // above 8 kHz, on the sweep (the notes hold almost nothing there), dB
    // The sine's amplitude is 0.125, and 20 log10 (0.125) is about -18 dB. Everything beside the
    // tone counts, not harmonics alone: a swept delay spreads the tone into sidebands, which is
    // why the Depth and Mix knobs of the choruses and flangers are measured this way too.
    distortion, // a 1 kHz sine at -18 dBFS: what is not the tone against the tone, dB
    // Taken from the same plucked output as level, after the notes have stopped. It suits knobs
    // that lengthen or delay the sound, such as Feedback and Reverb, whose effect during the notes
    // can be small beside the notes themselves.
    tail,       // what rings on in the second after the notes, dB
    // With both inputs alike, a side signal can only come from the module treating its two
    // channels differently. That is what the StereoOn and PingpongOn switches are expected to
    // bring about, hence their direction up.
    width,      // the side signal against the middle (both inputs alike), dB
    // Positive when the right side is louder, so a panning knob that travels from hard left to
    // hard right has the direction up.
    balance,    // the right output against the left, dB
    // In seconds, so a least of 0.1 asks for 100 ms. SyncOn of kind 1905 shows the arithmetic: a
    // dotted eighth at 120 BPM is 0.25 s x 1.5 = 0.375 s against 0.160 s free, a move of 0.215 s.
    echo,       // the delay of the strongest output after a click, s
    // In Hz, read from a four second sine so that slow modulation gets through more of its cycles.
    // The SyncOn rows use it with either, because the tempo's rate may lie above or below the free
    // one.
    rate,       // the modulation rate of a 1 kHz sine's envelope, Hz
    // Shares its signal and envelope with rate. It says how far the tone's loudness travels and
    // nothing about how fast, so a deeper notch moves it while a quicker sweep by itself need not.
    swing,      // the depth of that envelope, dB
    // The test takes the largest absolute move, so the sign is lost and the result cannot be
    // negative. Rows with this measure therefore use either; down with a least above zero could
    // not pass.
    spectrum,   // the largest move of level, low, mid or high (a selector), dB
    // Kept last so that its index, 13, meets the final entry of the name list in measureName().
    // Rows with it are built by none(), and the table test demands a note from each of them.
    none        // no audible effect at the defaults: level and bands move less than 1 dB
};

// The sign a row expects of the reading at 1 minus the reading at 0. KnobRow::least is written as
// a positive amount in each case, and this choice decides how the test compares it.
enum class Direction
{
    // Passes when the move is at least +least.
    up,
    // Passes when the move is at most -least. With ToneCut of kind 115 and its least of 2.5, a
    // high band that goes from -30 to -33 dB moves by -3 and passes, while a rise of 3 dB fails.
    down,
    // Passes on the size of the move alone. It suits selectors and switches, where neither end of
    // the travel is the greater one.
    either
};

// One expectation about one knob, and at the same time the parameter of one KnobEffect test. It is
// an aggregate filled by position in the table's braces, so a field that is added or moved changes
// the meaning of each braced row; a new field belongs at the end, with a default value as note
// has.
struct KnobRow
{
    // The module kind, handed to play() to make the sound and compared with realKinds() in the
    // table test.
    int id;
    // Must equal the module's parameter name character for character, case and spaces included, as
    // with "Input Boost" or "EQFreqLEvel240", because the table test compares the two as strings.
    // Only the pointer is kept. The rows pass string literals, which live as long as the program;
    // a name built in a temporary string would dangle.
    const char* knob;
    Measure measure;
    Direction direction;
    // Its unit follows the measure: dB for most, seconds for echo, Hz for rate. A 0.2 next to rate
    // therefore means 0.2 Hz and cannot be weighed against a 0.2 next to level. The none rows hold
    // 0.0 here, which the test does not read.
    double least; // the smallest move from 0 to 1, in the measure's unit
    // Optional for a row that expects a move, obligatory for a none row. The default is an empty
    // string and not a null pointer because the test appends the note to a std::string, and
    // appending a null pointer is undefined.
    const char* note = "";
};

// Short names that let a row of the table fit on one line. Measure::none gets no such alias
// because none is the name of the function that builds those rows, and both could not stand in
// this namespace together.
constexpr auto level = Measure::level, low = Measure::low, mid = Measure::mid, high = Measure::high, top = Measure::top,
               distortion = Measure::distortion, tail = Measure::tail, width = Measure::width, balance = Measure::balance,
               echo = Measure::echo,
               rate = Measure::rate, swing = Measure::swing, spectrum = Measure::spectrum;
// The same shortening for the directions, so that a row reads as a sentence: Low, low, up, 3.0.
constexpr auto up = Direction::up, down = Direction::down, either = Direction::either;

// Builds the row of a knob that is expected to change nothing audible. Only one knob is turned at
// a time, so this also covers knobs that would act if another one were on: RateSync is turned
// while SyncOn stays at its default.
KnobRow none (int id, const char* knob, const char* why)
{
    // The direction and the least only fill their places. The test leaves its none branch before
    // it reads either of them, and the limit there is a fixed 1 dB that a row cannot set.
    return { id, knob, Measure::none, either, 0.0, why };
}

// Oversampling renders the same sound at more sub-samples.
KnobRow oversampling (int id)
{
    // The row still does real work: it fails if the level or a band shifts by 1 dB or more between
    // the two ends of the knob, for instance when a resampling stage changes the gain.
    return none (id, "Oversampling", "the same sound at more sub-samples");
}

// Rows of knobs that share one reason for no effect at defaults.
void noEffect (std::vector<KnobRow>& into, int id, std::initializer_list<const char*> knobs, const char* why)
{
    // The initializer list's own array is gone once the call ends, but each row copies the pointer
    // out of it, and the literal it points to stays. One row per name is appended, all with the
    // same reason, so a knob with a different cause needs a none() call of its own.
    for (const char* knob : knobs)
        into.push_back (none (id, knob, why));
}

// A wah's rows: at the defaults the pedal stands at the heel (t = 0, the
// resonance near 280 Hz) with no envelope.
void wahRows (std::vector<KnobRow>& into, int id)
{
    // Adds seven rows here and two more below, nine for each kind. The ranges are large because
    // the pedal rests at the heel: there the high band holds little, and SweepDownOn, PedalPos or
    // EnvAmount only has to open it. A changed default pedal position would upset most of these
    // numbers together.
    into.insert (into.end(),
                 { { id, "SweepDownOn", high, up, 25.0, "the heel opens the pedal fully (t = 1)" },
                   none (id, "LinkOn", "both inputs alike: one envelope either way"),
                   { id, "PedalPos", high, up, 25.0, "from the heel to the toe: the resonance from about 280 Hz to 1.7 kHz" },
                   { id, "Range", mid, up, 14.0, "the whole sweep moves up" },
                   { id, "Q", level, up, 4.0, "a higher, narrower peak on the notes' fundamentals" },
                   { id, "Level", level, up, 20.0 },
                   { id, "EnvAmount", high, up, 15.0, "the notes push the pedal towards the toe" } });
    // The attack and release times shape an envelope that is multiplied away while EnvAmount stays
    // at 0. Should that default ever rise, these two rows would have to become measured ones.
    noEffect (into, id, { "EnvAttack", "EnvRelease" }, "act with EnvAmount, 0 at the defaults");
}

// The rows of a delay on the delay core: its defaults are a 0.5 s echo at
// feedback 0.5, no modulation (Depth 0), unity dry and wet. A reversed echo
// is heard after the notes: a click lands on its window's zero, and the
// notes' own stretch holds little of it.
void delayRows (std::vector<KnobRow>& into, int id, bool reversed = false)
{
    // Exactly one Delay row results either way, as the table test requires. The plain delay must
    // move its strongest echo by 0.1 s, while the reversed one must gain 3 dB after the notes,
    // since the click that echo relies on gives nothing to find there.
    const KnobRow delay = reversed ? KnobRow { id, "Delay", tail, up, 3.0, "at 0 ms no segment is heard" }
                                   : KnobRow { id, "Delay", echo, up, 0.1 };
    // The amount asked for is 3 dB in both cases; only the place where it is looked for differs. A
    // plain echo overlaps the notes and lifts their level, a reversed one adds its sound after
    // them.
    const KnobRow wet = reversed ? KnobRow { id, "WetLevel", tail, up, 3.0, "the reversed echo after the notes" }
                                 : KnobRow { id, "WetLevel", level, up, 3.0 };
    // Eight rows here and four below make twelve per delay. DelaySyncOn is a case of two settings
    // that happen to agree: a quarter note at 120 BPM lasts 60 / 120 = 0.5 s, the same as the free
    // default, so the switch changes nothing until one of the two defaults does.
    into.insert (into.end(),
                 { { id, "PingpongOn", width, up, 10.0 },
                   none (id, "DelaySyncOn", "the synced default, a quarter note at 120 BPM, is the free default's 0.5 s"),
                   delay,
                   none (id, "DelaySync", "acts with DelaySyncOn"),
                   { id, "Feedback", tail, up, 6.0, "more repeats" },
                   { id, "Depth", distortion, up, 10.0, "the swept delay spreads the tone" },
                   { id, "DryLevel", level, up, 3.0 },
                   wet });
    // Each of these knobs is turned while Depth stays at 0, so no sweep exists whose rate, sync or
    // stereo spread could be heard. The Depth row above is the one that proves the modulation
    // works.
    noEffect (into, id, { "StereoModOn", "RateSyncOn", "Rate", "RateSync" }, "the modulation's Depth is 0 at defaults");
}

// Puts the whole table together: first the rows written out one by one, then those that loops and
// helpers add for kinds sharing a layout. The order has no bearing on the checks, which look rows
// up by kind and name; it only sets the order in which the tests are listed.
std::vector<KnobRow> table()
{
    // Each braced entry is a KnobRow by position: kind, knob, measure, direction, least and, if
    // wanted, the note. The row { 100, "Low", low, up, 3.0 } passes when the low band with Low at
    // 1 is at least 3 dB above the low band with Low at 0. The entries are copied into the vector,
    // so nothing refers to the list afterwards.
    std::vector<KnobRow> t {
        // Brisane (a channel per amp: clean, lead, lead boost).
        { 100, "Channel", distortion, up, 5.0, "the lead boost channel drives harder" },
        { 100, "Gain", level, up, 20.0 },
        { 100, "Low", low, up, 3.0 },
        { 100, "Mid", mid, up, 2.0 },
        { 100, "High", high, up, 8.0 },
        { 100, "Master", level, up, 20.0 },
        oversampling (100),
        { 101, "Channel", distortion, up, 3.0, "the lead boost channel drives harder" },
        { 101, "Gain", level, up, 20.0 },
        { 101, "Low", low, up, 5.0 },
        { 101, "Mid", mid, up, 3.0 },
        { 101, "High", high, up, 8.0 },
        { 101, "Master", level, up, 20.0 },
        oversampling (101),
        { 102, "Channel", distortion, up, 3.0, "the lead boost channel drives harder" },
        { 102, "Gain", level, up, 20.0 },
        { 102, "Low", low, up, 3.0 },
        { 102, "Mid", mid, up, 2.0 },
        { 102, "High", high, up, 7.0 },
        { 102, "Master", level, up, 20.0 },
        oversampling (102),
        // Saffrane (clean and lead).
        { 103, "Channel", distortion, up, 8.0, "the lead channel" },
        { 103, "Gain", level, up, 20.0 },
        { 103, "Low", low, up, 2.0 },
        { 103, "Mid", mid, up, 2.0 },
        { 103, "High", high, up, 7.0 },
        { 103, "Presence", high, up, 6.0 },
        { 103, "Master", level, up, 20.0 },
        oversampling (103),
        { 104, "Channel", distortion, up, 3.0, "the lead channel" },
        { 104, "Gain", level, up, 15.0 },
        { 104, "Low", low, up, 3.0 },
        { 104, "Mid", mid, up, 4.0 },
        { 104, "High", high, up, 6.0 },
        { 104, "Presence", high, up, 2.0 },
        { 104, "Master", level, up, 20.0 },
        oversampling (104),
        { 105, "Channel", distortion, up, 10.0, "the lead channel" },
        { 105, "Gain", level, up, 7.0 },
        { 105, "Low", low, up, 5.0 },
        { 105, "Mid", mid, up, 1.5 },
        { 105, "High", high, up, 8.0 },
        { 105, "Presence", high, up, 1.5 },
        { 105, "Master", level, up, 20.0 },
        oversampling (105),
        // Tessary (clean and drive).
        { 106, "Channel", distortion, up, 6.0, "the drive channel" },
        { 106, "Gain", level, up, 20.0 },
        { 106, "Low", low, up, 3.0 },
        { 106, "Mid", mid, up, 3.0 },
        { 106, "High", high, up, 5.0 },
        { 106, "Presence", high, up, 1.5 },
        { 106, "Bias", level, up, 10.0, "a colder bias starves the power tubes" },
        { 106, "Sag", level, up, 1.0 },
        { 106, "Master", level, up, 20.0 },
        oversampling (106),
        { 107, "Channel", distortion, up, 10.0, "the drive channel" },
        { 107, "Gain", level, up, 20.0 },
        { 107, "Low", low, up, 3.0 },
        { 107, "Mid", mid, up, 3.0 },
        { 107, "High", high, up, 5.0 },
        { 107, "Presence", high, up, 1.5 },
        { 107, "Bias", level, up, 20.0, "a colder bias starves the power tubes" },
        { 107, "Sag", level, up, 1.0 },
        { 107, "Master", level, up, 20.0 },
        oversampling (107),
        { 108, "Channel", distortion, up, 8.0, "the drive channel" },
        { 108, "Gain", level, up, 20.0 },
        { 108, "Low", low, up, 3.0 },
        { 108, "Mid", mid, up, 3.0 },
        { 108, "High", high, up, 4.0 },
        { 108, "Presence", high, up, 1.5 },
        { 108, "Bias", level, up, 20.0, "a colder bias starves the power tubes" },
        { 108, "Sag", level, up, 1.0 },
        { 108, "Master", level, up, 20.0 },
        oversampling (108),
        // Tarnhook (normal and vibrato).
        { 109, "Channel", distortion, up, 10.0, "the vibrato channel drives harder" },
        { 109, "Low", low, up, 8.0 },
        { 109, "Mid", mid, up, 3.0 },
        { 109, "High", high, up, 12.0 },
        { 109, "Volume", level, up, 20.0 },
        { 109, "BrightOn", high, up, 2.0 },
        { 109, "Bias", level, up, 5.0 },
        { 109, "Sag", level, up, 1.0 },
        oversampling (109),
        { 110, "Channel", distortion, up, 10.0, "the vibrato channel drives harder" },
        { 110, "Low", low, up, 10.0 },
        { 110, "Mid", mid, up, 2.0 },
        { 110, "High", high, up, 10.0 },
        { 110, "Volume", level, up, 20.0 },
        { 110, "BrightOn", high, up, 2.0 },
        { 110, "Bias", level, up, 5.0 },
        { 110, "Sag", level, up, 1.0 },
        oversampling (110),
        { 111, "Channel", distortion, up, 10.0, "the vibrato channel drives harder" },
        { 111, "Low", low, up, 4.0 },
        { 111, "Mid", mid, up, 3.0 },
        { 111, "High", high, up, 15.0 },
        { 111, "Volume", level, up, 20.0 },
        { 111, "BrightOn", high, up, 2.0 },
        { 111, "Bias", level, up, 2.5 },
        { 111, "Sag", level, up, 0.5 },
        oversampling (111),
        // Pellion.
        { 112, "Channel", spectrum, either, 1.0, "the second channel's voicing" },
        { 112, "Gain", level, up, 20.0 },
        { 112, "Low", low, up, 2.0 },
        { 112, "Mid", mid, up, 1.0 },
        { 112, "High", high, up, 2.5 },
        { 112, "Master", level, up, 20.0 },
        { 112, "Bias", level, up, 8.0 },
        { 112, "Sag", level, up, 2.0 },
        oversampling (112),
        { 113, "Channel", spectrum, either, 0.5, "the second channel's voicing" },
        { 113, "Gain", level, up, 20.0 },
        { 113, "Low", low, up, 2.0 },
        { 113, "Mid", mid, up, 2.5 },
        { 113, "High", high, up, 3.5 },
        { 113, "Master", level, up, 20.0 },
        { 113, "Bias", level, up, 6.0 },
        { 113, "Sag", level, up, 2.0 },
        oversampling (113),
        { 114, "Channel", spectrum, either, 0.7, "the second channel's voicing" },
        { 114, "Gain", level, up, 20.0 },
        { 114, "Low", low, up, 3.5 },
        { 114, "Mid", mid, up, 4.0 },
        { 114, "High", high, up, 5.0 },
        { 114, "Master", level, up, 20.0 },
        { 114, "Bias", level, up, 7.0 },
        { 114, "Sag", level, up, 2.0 },
        oversampling (114),
        // Holtmere (normal and boost paths mixed).
        { 115, "NormalVolume", level, up, 1.0 },
        { 115, "BoostVolume", level, up, 3.0 },
        { 115, "BoostLow", low, up, 1.0, "the bass of the boost path's tone stack" },
        { 115, "BoostHigh", high, up, 5.0 },
        { 115, "ToneCut", high, down, 2.5 },
        { 115, "Master", level, up, 20.0 },
        { 115, "Bias", level, up, 2.0 },
        { 115, "Sag", level, up, 0.7 },
        oversampling (115),
        { 116, "NormalVolume", level, up, 1.0 },
        { 116, "BoostVolume", level, up, 4.0 },
        { 116, "BoostLow", low, up, 1.0, "the bass of the boost path's tone stack" },
        { 116, "BoostHigh", high, up, 4.0 },
        { 116, "ToneCut", high, down, 2.5 },
        { 116, "Master", level, up, 20.0 },
        { 116, "Bias", level, up, 1.5 },
        { 116, "Sag", level, up, 0.7 },
        oversampling (116),
        { 117, "NormalVolume", level, up, 2.0 },
        { 117, "BoostVolume", level, up, 4.0 },
        { 117, "BoostLow", low, up, 1.0, "the bass of the boost path's tone stack" },
        { 117, "BoostHigh", high, up, 5.0 },
        { 117, "ToneCut", high, down, 2.5 },
        { 117, "Master", level, up, 20.0 },
        { 117, "Bias", level, up, 3.0 },
        { 117, "Sag", level, up, 1.0 },
        oversampling (117),
        // Gravorn (three channels).
        { 118, "Channel", spectrum, either, 2.0, "the third channel's voicing" },
        { 118, "Gain", level, up, 20.0 },
        { 118, "Low", low, up, 3.0 },
        { 118, "Mid", mid, up, 3.0 },
        { 118, "High", high, up, 3.0 },
        { 118, "Presence", high, up, 3.0 },
        { 118, "Master", level, up, 20.0 },
        { 118, "Bias", level, up, 1.0 },
        { 118, "Sag", level, up, 1.0 },
        oversampling (118),
        { 119, "Channel", spectrum, either, 1.0, "the third channel's voicing" },
        { 119, "Gain", level, up, 20.0 },
        { 119, "Low", low, up, 3.0 },
        { 119, "Mid", mid, up, 3.0 },
        { 119, "High", high, up, 3.0 },
        { 119, "Presence", high, up, 3.0 },
        { 119, "Master", level, up, 20.0 },
        { 119, "Bias", level, up, 1.0 },
        { 119, "Sag", level, up, 1.0 },
        oversampling (119),
        { 120, "Channel", spectrum, either, 1.0, "the third channel's voicing" },
        { 120, "Gain", level, up, 20.0 },
        { 120, "Low", low, up, 3.0 },
        { 120, "Mid", mid, up, 3.0 },
        { 120, "High", high, up, 1.0 },
        { 120, "Presence", high, up, 3.0, "less treble fed back" },
        { 120, "Master", level, up, 20.0 },
        { 120, "Bias", level, up, 1.0 },
        { 120, "Sag", level, up, 1.0 },
        oversampling (120),
        // NNT A.
        { 121, "Channel", spectrum, either, 2.0, "the third channel's voicing" },
        { 121, "Gain", level, up, 20.0 },
        { 121, "Low", low, up, 3.0 },
        { 121, "Mid", mid, up, 3.0 },
        { 121, "High", high, up, 4.0 },
        { 121, "Presence", high, up, 3.0, "less treble fed back" },
        { 121, "Resonance", low, up, 2.0, "less bass fed back" },
        { 121, "Master", level, up, 20.0 },
        { 121, "Bias", level, up, 2.0 },
        { 121, "Sag", level, up, 0.5 },
        oversampling (121),
        // Volmund (three voicings, a switchable equalizer).
        { 124, "Channel", spectrum, either, 1.5, "the next voicing" },
        { 124, "ModeOn", level, up, 2.0 },
        { 124, "Gain", level, up, 20.0 },
        { 124, "Low", low, up, 10.0 },
        { 124, "Mid", mid, up, 4.0 },
        { 124, "High", high, up, 15.0 },
        { 124, "Presence", high, up, 5.0 },
        { 124, "Master", level, up, 20.0 },
        { 124, "Bias", level, up, 20.0, "a colder bias starves the power tubes" },
        { 124, "Sag", level, up, 0.7 },
        oversampling (124),
        { 125, "Channel", spectrum, either, 2.0, "the next voicing" },
        { 125, "ModeOn", spectrum, either, 1.0 },
        { 125, "Gain", level, up, 20.0 },
        { 125, "Low", low, up, 2.5 },
        { 125, "Mid", mid, up, 2.0 },
        { 125, "High", high, up, 8.0 },
        { 125, "Presence", high, up, 4.0 },
        { 125, "Master", level, up, 20.0 },
        { 125, "Bias", level, up, 20.0, "a colder bias starves the power tubes" },
        { 125, "Sag", level, up, 0.7 },
        oversampling (125),
        { 126, "Channel", spectrum, either, 1.0, "the next voicing" },
        { 126, "ModeOn", spectrum, either, 1.0 },
        { 126, "Gain", level, up, 10.0 },
        { 126, "Low", low, up, 3.5 },
        { 126, "Mid", mid, up, 0.5 },
        { 126, "High", high, up, 4.0 },
        { 126, "Presence", high, up, 4.0 },
        { 126, "Master", level, up, 20.0 },
        { 126, "Bias", level, up, 20.0, "a colder bias starves the power tubes" },
        { 126, "Sag", level, up, 0.5 },
        oversampling (126),
        // Draklow bass amps.
        { 127, "Gain", level, up, 20.0 },
        none (127, "CompressorOn", "at Compressor 0.5 its threshold, -12 dBFS, is the pluck's peak"),
        none (127, "Compressor", "acts with CompressorOn"),
        { 127, "Contour", high, up, 4.0 },
        { 127, "LowBoostOn", low, up, 2.0 },
        { 127, "Low", low, up, 8.0 },
        none (127, "MidLowFreq", "the low-mid band is flat at defaults"),
        { 127, "MidLow", mid, up, 8.0 },
        none (127, "MidHighFreq", "the high-mid band is flat at defaults"),
        { 127, "MidHigh", high, up, 12.0 },
        { 127, "HighBoostOn", high, up, 2.0 },
        { 127, "High", high, up, 12.0 },
        { 127, "OutputVolume", level, up, 20.0 },
        oversampling (127),
        { 128, "Gain", level, up, 20.0 },
        none (128, "CompressorOn", "at Compressor 0.5 its threshold, -12 dBFS, is the pluck's peak"),
        none (128, "Compressor", "acts with CompressorOn"),
        { 128, "Contour", high, up, 1.0 },
        { 128, "LowBoostOn", low, up, 1.0 },
        { 128, "Low", low, up, 3.5 },
        none (128, "MidLowFreq", "the low-mid band is flat at defaults"),
        { 128, "MidLow", mid, up, 8.0 },
        none (128, "MidHighFreq", "the high-mid band is flat at defaults"),
        { 128, "MidHigh", high, up, 12.0 },
        { 128, "HighBoostOn", high, up, 2.0 },
        { 128, "High", high, up, 12.0 },
        { 128, "OutputVolume", level, up, 20.0 },
        oversampling (128),
        { 129, "Gain", level, up, 20.0 },
        none (129, "CompressorOn", "at Compressor 0.5 its threshold, -12 dBFS, is the pluck's peak"),
        none (129, "Compressor", "acts with CompressorOn"),
        { 129, "Contour", high, up, 2.0 },
        { 129, "LowBoostOn", low, up, 1.0 },
        { 129, "Low", low, up, 8.0 },
        none (129, "MidLowFreq", "the low-mid band is flat at defaults"),
        { 129, "MidLow", mid, up, 8.0 },
        none (129, "MidHighFreq", "the high-mid band is flat at defaults"),
        { 129, "MidHigh", high, up, 9.0 },
        { 129, "HighBoostOn", high, up, 2.0 },
        { 129, "High", high, up, 6.0 },
        { 129, "OutputVolume", level, up, 20.0 },
        oversampling (129),
        // Columbra power amp.
        { 130, "Input Boost", level, up, 10.0 },
        { 130, "Volume", level, up, 20.0 },
        { 130, "Attenuation", level, down, 20.0 },
        oversampling (130),
        // Lite (clean, crunch, lead).
        { 131, "Channel", distortion, up, 10.0, "the lead channel" },
        { 131, "Gain", level, up, 20.0 },
        { 131, "Low", low, up, 6.0 },
        { 131, "Mid", mid, up, 1.5 },
        { 131, "High", high, up, 8.0 },
        { 131, "Presence", high, up, 6.0 },
        { 131, "Master", level, up, 20.0 },
        oversampling (131),
        // NNT B.
        { 122, "Channel", spectrum, either, 2.0, "the third channel's voicing" },
        { 122, "Gain", level, up, 20.0 },
        { 122, "Low", low, up, 3.0 },
        { 122, "Mid", mid, up, 3.0 },
        { 122, "High", high, up, 4.0 },
        { 122, "Presence", high, up, 3.0, "less treble fed back" },
        { 122, "Resonance", low, up, 2.0, "less bass fed back" },
        { 122, "Master", level, up, 20.0 },
        { 122, "Bias", level, up, 2.0 },
        { 122, "Sag", level, up, 0.5 },
        oversampling (122),
        // NNT C.
        { 123, "Channel", spectrum, either, 2.0, "the third channel's voicing" },
        { 123, "Gain", level, up, 20.0 },
        { 123, "Low", low, up, 3.0 },
        { 123, "Mid", mid, up, 3.0 },
        { 123, "High", high, up, 4.0 },
        { 123, "Presence", high, up, 3.0, "less treble fed back" },
        { 123, "Resonance", low, up, 2.0, "less bass fed back" },
        { 123, "Master", level, up, 20.0 },
        { 123, "Bias", level, up, 2.0 },
        { 123, "Sag", level, up, 0.5 },
        oversampling (123),
        // The cabinet: none chosen at defaults.
        none (200, "StereoOn", "no cabinet at defaults"),
        { 200, "CabOnA", level, down, 20.0, "no cabinet chosen at defaults (a text parameter): on, it plays nothing" },
        { 200, "CabOnB", level, down, 20.0, "no cabinet chosen at defaults (a text parameter): on, it plays nothing" },
        none (200, "MicMixAB", "both cabinets are off at defaults"),
        none (200, "MicVolumeAB", "both cabinets are off at defaults"),
        // Drive pedals.
        { 300, "InputVolume", level, up, 20.0 },
        { 300, "Overdrive", mid, up, 6.0, "the gain before the diodes' fixed swing: the clean share beside them grows" },
        { 300, "Tone", high, up, 5.0 },
        { 300, "Level", level, up, 20.0 },
        { 300, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (300),
        { 303, "InputVolume", level, up, 20.0 },
        { 303, "Overdrive", distortion, up, 2.0 },
        { 303, "Tone", high, up, 5.0 },
        { 303, "Level", level, up, 20.0 },
        { 303, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (303),
        { 304, "InputVolume", level, up, 20.0 },
        { 304, "Overdrive", distortion, up, 2.0 },
        { 304, "Tone", high, up, 8.0 },
        { 304, "Level", level, up, 20.0 },
        { 304, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (304),
        { 302, "InputVolume", level, up, 20.0 },
        { 302, "Overdrive", distortion, up, 2.0 },
        { 302, "Tone", spectrum, either, 2.0,
          "the body control: its tone stage sounds alike at both ends (darkest at mid travel); from 0 to 1 the gain network's "
          "body side goes from 20 kOhm to 0" },
        { 302, "Level", level, up, 20.0 },
        { 302, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (302),
        { 301, "InputVolume", level, up, 20.0 },
        { 301, "Overdrive", distortion, up, 2.0 },
        { 301, "Tone", high, up, 5.0 },
        { 301, "Level", level, up, 20.0 },
        { 301, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (301),
        { 305, "InputVolume", level, up, 10.0 },
        { 305, "Type", spectrum, either, 2.0, "the tenth variant's own components, diode curve and output factor" },
        { 305, "Gain", distortion, up, 1.5 },
        { 305, "Tone", high, up, 5.0 },
        { 305, "Level", level, up, 20.0 },
        { 305, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (305),
        { 400, "InputVolume", level, up, 20.0 },
        { 400, "Distortion", distortion, up, 1.5 },
        { 400, "Tone", high, up, 5.0 },
        { 400, "Level", level, up, 20.0 },
        { 400, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (400),
        { 403, "InputVolume", level, up, 20.0 },
        { 403, "Distortion", distortion, up, 1.5 },
        { 403, "Tone", high, up, 5.0 },
        { 403, "Level", level, up, 20.0 },
        { 403, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (403),
        { 404, "InputVolume", level, up, 20.0 },
        { 404, "Distortion", distortion, up, 1.5 },
        { 404, "Tone", high, up, 5.0 },
        { 404, "Level", level, up, 20.0 },
        { 404, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (404),
        { 401, "InputVolume", level, up, 20.0 },
        { 401, "Distortion", distortion, up, 1.5 },
        { 401, "Tone", high, up, 5.0 },
        { 401, "Level", level, up, 20.0 },
        { 401, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (401),
        { 402, "InputVolume", level, up, 20.0 },
        { 402, "Distortion", distortion, up, 1.5 },
        { 402, "Tone", high, up, 5.0 },
        { 402, "Level", level, up, 20.0 },
        { 402, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (402),
        { 500, "InputVolume", level, up, 20.0 },
        { 500, "Fuzz", distortion, up, 4.0 },
        { 500, "Tone", high, up, 10.0 },
        { 500, "Level", level, up, 20.0 },
        { 500, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (500),
        { 501, "InputVolume", level, up, 20.0 },
        { 501, "Fuzz", distortion, up, 2.0, "two clippers at 30.303: hard clipped already at 0" },
        { 501, "Tone", high, up, 10.0 },
        { 501, "Level", level, up, 20.0 },
        { 501, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (501),
        { 504, "InputVolume", level, up, 20.0 },
        { 504, "Fuzz", distortion, up, 2.0, "a gain of 40 into the limiter already at 0" },
        { 504, "Tone", high, up, 10.0 },
        { 504, "Level", level, up, 20.0 },
        { 504, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (504),
        { 505, "InputVolume", level, up, 20.0 },
        { 505, "Type", spectrum, either, 3.0, "the tenth variant's components against the first's" },
        { 505, "Sustain", distortion, up, 1.5 },
        { 505, "Tone", high, up, 8.0 },
        { 505, "Level", level, up, 20.0 },
        { 505, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (505),
        { 502, "InputVolume", level, up, 20.0 },
        { 502, "Fuzz", distortion, up, 1.0, "two clippers with x 14 between them: hard clipped already at 0" },
        { 502, "Tone", high, up, 6.0, "Tone 0 a band-pass at 1.18 kHz, not a low-pass: the high band keeps some of its top" },
        { 502, "Level", level, up, 20.0 },
        { 502, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (502),
        { 503, "InputVolume", level, up, 20.0 },
        { 503, "Fuzz", distortion, up, 4.0 },
        { 503, "Tone", high, up, 10.0 },
        { 503, "Level", level, up, 20.0 },
        { 503, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (503),
        { 603, "InputVolume", level, up, 10.0 },
        { 603, "Gain", level, up, 20.0, "at 0 nothing reaches the second tube" },
        { 603, "Low", low, up, 4.0 },
        { 603, "Mid", mid, up, 4.0 },
        { 603, "High", high, up, 6.0 },
        { 603, "Volume", level, up, 20.0 },
        { 603, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (603),
        { 700, "HPFreq", low, down, 3.0, "the input high-pass from 200 to 800 Hz" },
        { 700, "Level", level, up, 20.0 },
        oversampling (700),
        { 406, "InputVolume", level, up, 3.0, "the diodes hold most of the swing" },
        { 406, "Gain", level, up, 20.0, "at 0 nothing reaches the diodes" },
        { 406, "Low", low, up, 4.0 },
        { 406, "Mid", mid, up, 4.0 },
        { 406, "High", high, up, 4.0 },
        { 406, "Volume", level, up, 20.0 },
        { 406, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (406),
        { 306, "InputVolume", level, up, 20.0 },
        { 306, "Type", spectrum, either, 0.6, "type 9 against type 0: its 1 uF input, 25 kOhm in the second section, x 0.8" },
        { 306, "Gain", distortion, up, 2.0 },
        { 306, "Tone", high, up, 3.0 },
        { 306, "Level", level, up, 20.0 },
        { 306, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (306),
        { 405, "InputVolume", level, up, 3.0, "the clipping holds most of the swing" },
        { 405, "ChannelType", spectrum, either, 1.0, "the third channel's circuit against the first's" },
        { 405, "Gain", distortion, up, 1.5 },
        { 405, "Low", low, up, 2.0 },
        { 405, "Mid", mid, up, 2.0 },
        { 405, "High", high, up, 2.0 },
        { 405, "Level", level, up, 20.0 },
        { 405, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (405),
        // Rovane HB Preamp: the clean channel plays at defaults.
        { 600, "InputVolume", level, up, 10.0 },
        { 600, "ChannelType", spectrum, either, 1.0, "the four-tube drive channel against the clean one" },
        { 600, "CleanLevel", level, up, 20.0 },
        none (600, "DriveGain", "the drive channel's: the clean channel plays at defaults"),
        none (600, "DriveLow", "the drive channel's: the clean channel plays at defaults"),
        none (600, "DriveHigh", "the drive channel's: the clean channel plays at defaults"),
        none (600, "DriveLevel", "the drive channel's: the clean channel plays at defaults"),
        { 600, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (600),
        { 604, "InputVolume", level, up, 20.0 },
        { 604, "Gain", distortion, up, 10.0, "from 2.2 x 2 to 12.2 x 22 before the op-amp blocks" },
        { 604, "Low", low, up, 10.0 },
        { 604, "High", high, up, 10.0 },
        { 604, "Presence", high, up, 6.0 },
        { 604, "Volume", level, up, 20.0 },
        { 604, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (604),
        // Rovane TD Preamp: channel 0 plays at defaults.
        { 601, "InputVolume", level, up, 10.0 },
        { 601, "ChannelType", spectrum, either, 1.0, "the other channel's circuits against channel 0's" },
        { 601, "Gain", level, up, 20.0, "the drive pot from none (the inverting stage silent) to 500 kOhm" },
        { 601, "Bias", spectrum, either, 1.0, "the normal circuit against the biased one, whose first tube idles lower" },
        { 601, "Low", low, up, 3.0 },
        { 601, "High", high, up, 3.0 },
        { 601, "Level", level, up, 10.0 },
        { 601, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (601),
        // Rovane XT Preamp: the clean channel plays at defaults.
        { 602, "InputVolume", level, up, 6.0 },
        { 602, "BoostOffOn", spectrum, either, 1.0, "the boost circuit, a tube more, against the clean one" },
        none (602, "BoostLevel", "the boost is off at defaults: its level is stored for when it comes in"),
        { 602, "Edge", spectrum, either, 1.0, "the Edge network from 10 dB down in the midrange to flat" },
        { 602, "Gain", level, up, 20.0, "the Gain pot from none to all of its network" },
        { 602, "Low", low, up, 3.0 },
        { 602, "High", high, up, 3.0 },
        { 602, "Level", level, up, 10.0 },
        { 602, "DryWet", spectrum, either, 3.0, "the dry guitar against the pedal" },
        oversampling (602),
        // Fet compressor: both inputs play the same notes.
        none (801, "LinkOn", "both inputs alike: the two detectors already agree"),
        { 801, "Compressor", level, up, 3.0, "20.8 dB more gain before the FET, which the detector mostly takes back" },
        // What the capacitor loses between the tone's peaks, and so the ripple
        // the FET turns into distortion, falls with the release resistor (20 to
        // 300 kOhm); the charging pulses through 1.5 kOhm stay.
        { 801, "Release", distortion, down, 3.0, "less ripple left on the capacitor between the tone's peaks" },
        { 801, "Level", level, up, 20.0 },
        // Opto compressor: both inputs play the same notes.
        none (802, "LinkOn", "both inputs alike: the two LDRs already agree"),
        { 802, "Compressor", level, up, 3.0, "the amplifier's gain from 3.9 to 69 (+25 dB), of which the LDR takes back about 11 dB" },
        { 802, "Release", level, down, 1.0, "a slower return to the dark LDR holds the gain down between the notes" },
        { 802, "Level", level, up, 20.0 },
        // VCA compressor: both inputs play the same notes.
        none (800, "LinkOn", "both inputs alike: the two bias currents already agree"),
        { 800, "Compressor", level, up, 3.0, "the sustain resistance from 1.027 MOhm to 27 kOhm: more bias current, +11 dB" },
        { 800, "Release", level, down, 1.0, "a slower recharge of the detector's capacitor holds the gain down between the notes" },
        { 800, "Level", level, up, 20.0 },
        // Noise gate: at Threshold 0 only exact zeros count as below it.
        none (900, "LinkOn", "both inputs alike: the two envelopes already agree"),
        { 900, "Threshold", level, down, 20.0, "at 1 nothing under full scale opens the gate" },
        { 900, "Attack", level, down, 0.4, "at Threshold 0 the gate opens once, on the first note: 200 ms soften its pluck" },
        none (900, "Decay", "at Threshold 0 the notes never fall below it: nothing closes the gate"),
        // Graphic equalizers: each band from -15 to +15 dB (Decaplex about
        // -13 to +13) at its centre, measured in the band of the table that
        // holds the centre (a band on an edge: the side it moves most). The
        // least moves are about 60 % of what the cookbook filters (the
        // circuit's nodal solution) give on the notes' harmonics; the top
        // shelves act above the notes and are read on the sweep.
        { 1000, "FreqLevel100", low, up, 9.0 },
        { 1000, "FreqLevel200", low, up, 10.0 },
        { 1000, "FreqLevel400", mid, up, 8.0 },
        { 1000, "FreqLevel800", mid, up, 9.0 },
        { 1000, "FreqLevel1.6k", mid, up, 5.0 },
        { 1000, "FreqLevel3.2k", high, up, 12.0 },
        { 1000, "FreqLevel6.4k", top, up, 16.0 },
        { 1000, "Level", level, up, 29.5, "30 L - 15 dB" },
        { 1001, "FreqLevel62", low, up, 4.0 },
        { 1001, "FreqLevel125", low, up, 10.0 },
        { 1001, "FreqLevel250", low, up, 8.0 },
        { 1001, "FreqLevel500", mid, up, 9.0 },
        { 1001, "FreqLevel1k", mid, up, 8.0 },
        { 1001, "FreqLevel2k", high, up, 9.0 },
        { 1001, "FreqLevel4k", high, up, 5.0 },
        { 1001, "Level", level, up, 29.5, "30 L - 15 dB" },
        { 1002, "FreqLevel50", low, up, 2.5 },
        { 1002, "FreqLevel120", low, up, 10.0 },
        { 1002, "FreqLevel400", mid, up, 8.0 },
        { 1002, "FreqLevel500", mid, up, 9.0 },
        { 1002, "FreqLevel800", mid, up, 9.0 },
        { 1002, "FreqLevel4.5k", high, up, 8.0 },
        { 1002, "FreqLevel10k", top, up, 12.0 },
        { 1002, "Level", level, up, 29.5, "30 L - 15 dB" },
        { 1003, "FreqLevel31", low, up, 1.0, "the lowest note is 82 Hz: the 34 Hz band reaches its skirt" },
        { 1003, "FreqLevel62", low, up, 5.0 },
        { 1003, "FreqLevel125", low, up, 9.0 },
        { 1003, "FreqLevel250", low, up, 8.0 },
        { 1003, "FreqLevel500", mid, up, 9.0 },
        { 1003, "FreqLevel1k", mid, up, 7.0 },
        { 1003, "FreqLevel2k", high, up, 8.0 },
        { 1003, "FreqLevel4k", high, up, 9.0 },
        { 1003, "FreqLevel8k", high, up, 3.0 },
        { 1003, "FreqLevel16k", top, up, 13.0 },
        { 1003, "OutputLevel", level, up, 23.5, "24 p - 12 dB" },
        // Ensemble chorus.
        { 1200, "Rate", rate, up, 1.0 },
        none (1200, "RateSync", "acts with SyncOn"),
        { 1200, "Depth", distortion, up, 10.0, "a deeper sweep spreads the tone" },
        { 1200, "Mix", distortion, up, 20.0, "the swept voice against the dry one" },
        { 1200, "Level", level, up, 20.0 },
        { 1200, "StereoOn", width, up, 10.0 },
        { 1200, "SyncOn", rate, either, 0.2, "the rate follows the tempo" },
        // Dimension and Chorvane choruses.
        { 1201, "Rate", rate, up, 1.0 },
        none (1201, "RateSync", "acts with SyncOn"),
        { 1201, "Depth", distortion, up, 10.0, "a deeper sweep spreads the tone" },
        { 1201, "Mix", distortion, up, 20.0, "the swept voices against the dry signal" },
        { 1201, "Level", level, up, 20.0 },
        { 1201, "StereoOn", width, up, 10.0 },
        { 1201, "SyncOn", rate, either, 0.2, "the rate follows the tempo" },
        { 1202, "Rate", rate, up, 1.0 },
        none (1202, "RateSync", "acts with SyncOn"),
        { 1202, "Depth", distortion, up, 10.0, "a deeper sweep spreads the tone" },
        { 1202, "Mix", distortion, up, 20.0, "the swept voices against the dry signal" },
        { 1202, "Level", level, up, 20.0 },
        { 1202, "StereoOn", width, up, 10.0 },
        { 1202, "SyncOn", rate, either, 0.2, "the rate follows the tempo" },
        // Jet flanger.
        { 1301, "Rate", rate, up, 1.0 },
        none (1301, "RateSync", "acts with SyncOn"),
        { 1301, "Depth", distortion, up, 10.0, "a wider sweep spreads the tone" },
        { 1301, "Feedback", distortion, up, 3.0, "the regenerated comb colours the tone" },
        { 1301, "Delay", spectrum, either, 2.0, "10 ms more line packs the comb's notches closer together: the lows move" },
        { 1301, "Mix", distortion, up, 10.0, "the swept line against the dry signal" },
        { 1301, "Level", level, up, 20.0 },
        { 1301, "StereoOn", width, up, 10.0 },
        { 1301, "SyncOn", rate, either, 0.2, "the rate follows the tempo" },
        // Royal and Electro flangers.
        { 1300, "Rate", rate, up, 1.0 },
        none (1300, "RateSync", "acts with SyncOn"),
        { 1300, "Depth", distortion, up, 10.0, "a wider sweep spreads the tone" },
        { 1300, "Delay", spectrum, either, 1.5, "10 ms more line packs the comb's notches closer together: the lows move" },
        { 1300, "Feedback", distortion, up, 3.0, "the regenerated comb colours the tone" },
        { 1300, "Mix", distortion, up, 10.0, "the swept line against the dry signal" },
        { 1300, "Level", level, up, 20.0 },
        { 1300, "StereoOn", width, up, 10.0 },
        { 1300, "SyncOn", rate, either, 0.2, "the rate follows the tempo" },
        { 1302, "Rate", rate, up, 1.0 },
        none (1302, "RateSync", "acts with SyncOn"),
        { 1302, "Depth", distortion, up, 10.0, "a wider sweep spreads the tone" },
        { 1302, "Delay", spectrum, either, 1.5, "10 ms more line packs the comb's notches closer together: the lows move" },
        { 1302, "Feedback", distortion, up, 3.0, "the regenerated comb colours the tone" },
        { 1302, "Mix", distortion, up, 10.0, "the swept line against the dry signal" },
        { 1302, "Level", level, up, 20.0 },
        { 1302, "StereoOn", width, up, 10.0 },
        { 1302, "SyncOn", rate, either, 0.2, "the rate follows the tempo" },
        // Phasers: a 1 kHz tone's envelope swings as the notches pass it (at
        // twice the LFO's rate where two notches sweep by).
        { 1400, "Rate", rate, up, 10.0 },
        none (1400, "RateSync", "acts with SyncOn"),
        { 1400, "Depth", swing, up, 4.5, "a wider sweep" },
        { 1400, "Feedback", swing, up, 6.0, "the loop deepens the notch" },
        { 1400, "Mix", swing, up, 2.5, "the swept signal against the dry one" },
        { 1400, "Level", level, up, 20.0 },
        { 1400, "StereoOn", width, up, 10.0 },
        { 1400, "SyncOn", rate, either, 0.5, "the rate follows the tempo" },
        { 1401, "Rate", rate, up, 20.0 },
        none (1401, "RateSync", "acts with SyncOn"),
        { 1401, "Depth", swing, up, 6.5, "a wider sweep" },
        { 1401, "Feedback", swing, down, 4.0, "the inverted loop fills the notches the tone meets" },
        { 1401, "Mix", swing, up, 4.0, "the swept signal against the dry one" },
        { 1401, "Level", level, up, 20.0 },
        { 1401, "StereoOn", width, up, 10.0 },
        { 1401, "SyncOn", rate, either, 1.0, "the rate follows the tempo" },
        { 1402, "Rate", rate, up, 20.0 },
        none (1402, "RateSync", "acts with SyncOn"),
        { 1402, "Depth", spectrum, either, 1.5, "the notches reach higher; the tone meets as many at either end" },
        { 1402, "Feedback", swing, up, 5.0, "the loop deepens the notches" },
        { 1402, "Mix", swing, up, 4.5, "the swept signal against the dry one" },
        { 1402, "Level", level, up, 20.0 },
        { 1402, "StereoOn", width, up, 10.0 },
        { 1402, "SyncOn", rate, either, 1.0, "the rate follows the tempo" },
        // Optical vibe: at Mix 0.5 the phase-shifted voice against the dry
        // buffer makes notches that the lamp sweeps.
        { 1600, "Rate", rate, up, 10.0 },
        none (1600, "RateSync", "acts with SyncOn"),
        { 1600, "Depth", swing, up, 10.0 },
        { 1600, "Waveform", spectrum, either, 10.0, "a steeper lamp curve keeps the cells darker: the notches move down" },
        { 1600, "Voice", spectrum, either, 5.0, "the lamp's resting light places the notches" },
        { 1600, "Feedback", spectrum, either, 1.0, "the fed-back output deepens the notches" },
        { 1600, "Mix", spectrum, either, 1.5, "the phase-shifted voice against the dry buffer" },
        { 1600, "Level", level, up, 20.0 },
        { 1600, "StereoOn", width, up, 20.0 },
        { 1600, "SyncOn", rate, either, 0.5, "the rate follows the tempo" },
        // Rotary: two bands turning at the default 5 Hz, both inputs alike
        // (StereoOn off: no pan); at Mix 0.5 the wet voice's phase against
        // the dry one swings the level as much as the swell does.
        none (1602, "ReverseOn", "mirrors the pan, which turns with StereoOn"),
        { 1602, "Rate", rate, up, 20.0 },
        none (1602, "RateSync", "acts with SyncOn"),
        { 1602, "Depth", spectrum, either, 1.5, "the phase stages reach higher" },
        { 1602, "Distance", swing, either, 3.0, "the swell scales the wet voice against the dry one" },
        { 1602, "Intensity", spectrum, either, 0.7, "the Doppler's reach" },
        { 1602, "CrossoverShiftOn", spectrum, either, 0.5, "the low band swells opposite the high band" },
        { 1602, "CrossoverFreq", spectrum, either, 0.25, "where the bands part" },
        { 1602, "Mix", spectrum, either, 3.0, "the turning voice against the dry signal" },
        { 1602, "DryLevel", level, up, 20.0 },
        none (1602, "Width", "the pan turns with StereoOn"),
        { 1602, "StereoOn", width, up, 20.0 },
        { 1602, "SyncOn", rate, either, 4.0, "the rate follows the tempo" },
        // Modulated filter: at the defaults the start and end frequencies
        // meet at 1000 Hz, so the LFO has nothing to sweep, and the
        // distortion is off.
        none (1604, "LFOMode", "the start and end meet at the defaults: nothing to sweep"),
        none (1604, "LFORate", "the start and end meet at the defaults: nothing to sweep"),
        none (1604, "LFORateSync", "acts with SyncOn, and the start and end meet"),
        none (1604, "LFODepth", "the start and end meet at the defaults: nothing to sweep"),
        { 1604, "FilType", spectrum, either, 2.0, "low-pass to notch at 1000 Hz" },
        { 1604, "FilStartFreq", high, up, 3.0, "the low-pass opens" },
        { 1604, "FilEndFreq", swing, either, 0.5, "the sweep's far end: how far a 1 kHz tone swings" },
        { 1604, "FilQ", mid, up, 5.0, "the resonance at 1000 Hz" },
        { 1604, "DistOn", distortion, up, 50.0 },
        none (1604, "DistGain", "acts with DistOn"),
        none (1604, "DistTone", "acts with DistOn"),
        none (1604, "DistPrePost", "acts with DistOn"),
        { 1604, "Mix", high, down, 8.0, "the low-passed signal against the dry one" },
        { 1604, "Level", level, up, 20.0 },
        none (1604, "StereoOn", "the start and end meet: both channels filtered alike"),
        none (1604, "StereoModeType", "acts with StereoOn"),
        none (1604, "StereoWidth", "acts with StereoOn"),
        none (1604, "StereoReverseOn", "acts with StereoOn"),
        none (1604, "SyncOn", "the start and end meet at the defaults: nothing to sweep"),
        oversampling (1604),
        // Tremolos.
        { 1500, "StereoOn", width, up, 10.0 },
        { 1500, "Rate", rate, up, 2.0 },
        none (1500, "RateSync", "acts with SyncOn"),
        { 1500, "Shape", spectrum, either, 1.0, "the wave's shape" },
        { 1500, "Depth", swing, up, 10.0 },
        { 1500, "Level", level, up, 20.0 },
        { 1500, "SyncOn", rate, either, 0.2, "the rate follows the tempo" },
        { 1501, "StereoOn", width, up, 10.0 },
        { 1501, "Rate", rate, up, 2.0 },
        none (1501, "RateSync", "acts with SyncOn"),
        { 1501, "Shape", spectrum, either, 0.7, "the wave's shape" },
        { 1501, "Depth", swing, up, 10.0 },
        { 1501, "Level", level, up, 20.0 },
        { 1501, "SyncOn", rate, either, 0.2, "the rate follows the tempo" },
        { 1502, "StereoOn", width, up, 10.0 },
        { 1502, "Rate", rate, up, 2.0 },
        none (1502, "RateSync", "acts with SyncOn"),
        { 1502, "Shape", spectrum, either, 2.0, "the wave's shape" },
        { 1502, "Depth", swing, up, 10.0 },
        { 1502, "Level", level, up, 20.0 },
        { 1502, "SyncOn", rate, either, 0.2, "the rate follows the tempo" },
        // Tunavox: voice 1 at unison beside the dry signal, voice 2 silent.
        { 1802, "DryLevel", level, up, 3.0 },
        { 1802, "DryPanning", balance, up, 10.0, "the dry signal from hard left to hard right" },
        none (1802, "Key", "the voices sit at unison at defaults: no key moves them"),
        none (1802, "Scale", "the voices sit at unison at defaults: no scale moves them"),
        { 1802, "Harmony1Note", spectrum, either, 3.0, "voice 1 an octave down against an octave up" },
        { 1802, "Harmony1Level", level, up, 3.0 },
        { 1802, "Harmony1Panning", balance, up, 6.0, "voice 1 from hard left to hard right" },
        { 1802, "Harmony1Delay", tail, up, 6.0, "voice 1 a second late plays on after the notes" },
        none (1802, "Harmony2Note", "voice 2 is silent at defaults (Harmony2Level 0)"),
        { 1802, "Harmony2Level", level, up, 3.0 },
        none (1802, "Harmony2Panning", "voice 2 is silent at defaults (Harmony2Level 0)"),
        none (1802, "Harmony2Delay", "voice 2 is silent at defaults (Harmony2Level 0)"),
        none (1802, "LowpassDryIn", "the output low-pass is open at defaults (20 kHz)"),
        { 1802, "LowpassFreq", high, up, 1.5, "the voice from 100 Hz to 20 kHz; the dry signal keeps its highs" },
        { 1802, "Level", level, up, 20.0 },
        none (1802, "LinkOn", "both inputs alike: one tracker or two, one read path or two agree"),
        none (1802, "ReferenceFrequency", "the voices sit at unison at defaults: no note moves them"),
        // Pitchula: the wet signal alone, at unison from pedal 0 to 1.
        none (1800, "PedalPosition", "start and end both at unison at defaults: the pedal bends nothing"),
        { 1800, "PitchStart", spectrum, either, 3.0, "the pedal at 0 plays the start: -36 against +24 semitones" },
        none (1800, "PitchEnd", "the pedal at 0 plays the start interval"),
        { 1800, "DryLevel", level, up, 3.0 },
        { 1800, "WetLevel", level, up, 20.0 },
        none (1800, "LinkOn", "both inputs alike: one read head or two agree"),
        none (1800, "LowpassDryIn", "the dry signal is off at defaults"),
        { 1800, "LowpassFreq", high, up, 10.0, "the wet signal from 100 Hz to 20 kHz" },
        none (1800, "Mode", "both engines pass the notes at unison, 1 or 2 ms late"),
        // Chordiva: the four voices and the detune are silent at defaults.
        none (1801, "DryAlignOn", "a 12 ms delay of the dry signal alone"),
        { 1801, "DryLevel", level, up, 20.0 },
        { 1801, "DryPanning", balance, up, 10.0, "the dry signal from hard left to hard right" },
        { 1801, "Pitch1Level", level, up, 1.0, "voice 1 joins the dry signal" },
        none (1801, "Pitch1Panning", "voice 1 is silent at defaults (Pitch1Level 0)"),
        none (1801, "Pitch1SemiTone", "voice 1 is silent at defaults (Pitch1Level 0)"),
        { 1801, "Pitch2Level", level, up, 1.0, "voice 2 joins the dry signal" },
        none (1801, "Pitch2Panning", "voice 2 is silent at defaults (Pitch2Level 0)"),
        none (1801, "Pitch2SemiTone", "voice 2 is silent at defaults (Pitch2Level 0)"),
        { 1801, "Pitch3Level", level, up, 1.0, "voice 3 joins the dry signal" },
        none (1801, "Pitch3Panning", "voice 3 is silent at defaults (Pitch3Level 0)"),
        none (1801, "Pitch3SemiTone", "voice 3 is silent at defaults (Pitch3Level 0)"),
        { 1801, "Pitch4Level", level, up, 1.0, "voice 4 joins the dry signal" },
        none (1801, "Pitch4Panning", "voice 4 is silent at defaults (Pitch4Level 0)"),
        none (1801, "Pitch4SemiTone", "voice 4 is silent at defaults (Pitch4Level 0)"),
        none (1801, "DetuneDryIn", "the detune level is 0 at defaults"),
        none (1801, "DetuneP1P2In", "the detune level is 0 at defaults"),
        none (1801, "DetuneP3P4In", "the detune level is 0 at defaults"),
        none (1801, "DetuneCent", "the detune level is 0 at defaults"),
        none (1801, "DetuneLevel", "its source at defaults, voices 3 and 4, is silent"),
        none (1801, "EnvelopeLinkOn", "the envelope is off at defaults (EnvelopeSensitivity 0)"),
        none (1801, "EnvelopeDryIn", "the envelope is off at defaults: a 3 ms delay of the dry signal alone"),
        none (1801, "EnvelopeSensitivity", "it mutes the voices, silent at defaults, unless EnvelopeDryIn"),
        none (1801, "EnvelopeAttack", "the envelope is off at defaults (EnvelopeSensitivity 0)"),
        none (1801, "LowpassDryIn", "the output low-pass is open at defaults (20 kHz)"),
        none (1801, "LowpassFreq", "it filters the voices, silent at defaults, unless LowpassDryIn"),
        none (1801, "LowpassQ", "it filters the voices, silent at defaults, unless LowpassDryIn"),
        { 1801, "Level", level, up, 20.0 },
        // Analog delay.
        { 1901, "PingpongOn", width, up, 10.0 },
        none (1901, "DelaySyncOn", "the synced default, a quarter note at 120 BPM, is the free default's 0.5 s"),
        { 1901, "Delay", echo, up, 0.1 },
        none (1901, "DelaySync", "acts with DelaySyncOn"),
        { 1901, "Feedback", tail, up, 6.0, "more repeats" },
        none (1901, "StereoModOn", "the modulation's Depth is 0 at defaults"),
        none (1901, "RateSyncOn", "the modulation's Depth is 0 at defaults"),
        none (1901, "Rate", "the modulation's Depth is 0 at defaults"),
        none (1901, "RateSync", "the modulation's Depth is 0 at defaults"),
        { 1901, "Depth", distortion, up, 10.0, "the swept delay spreads the tone" },
        { 1901, "DryLevel", level, up, 3.0 },
        { 1901, "WetLevel", level, up, 3.0 },
        // Hall reverb.
        { 2001, "StereoOn", width, up, 6.0 },
        { 2001, "Reverb", tail, up, 6.0, "a longer decay" },
        { 2001, "Tone", high, up, 1.0 },
        { 2001, "DryLevel", level, up, 3.0 },
        { 2001, "WetLevel", level, up, 3.0 },
        // Room reverb.
        { 2000, "StereoOn", width, up, 6.0 },
        { 2000, "Reverb", tail, up, 6.0, "a longer decay" },
        { 2000, "Tone", high, up, 1.0, "less of the stages' 40 Hz - 1 kHz band" },
        { 2000, "DryLevel", level, up, 3.0 },
        { 2000, "WetLevel", level, up, 3.0 },
        // Plate reverb.
        { 2002, "StereoOn", width, up, 6.0 },
        { 2002, "Reverb", tail, up, 6.0, "a longer decay" },
        { 2002, "Tone", high, up, 1.0, "less of the branches' 1 kHz damping" },
        { 2002, "DryLevel", level, up, 3.0 },
        { 2002, "WetLevel", level, up, 3.0 },
        // Spring reverb.
        { 2003, "StereoOn", width, up, 6.0 },
        { 2003, "Reverb", tail, up, 6.0, "a longer decay" },
        { 2003, "Tone", mid, up, 0.4, "the shelf above 1 kHz acts on the low loops' return, below the wet band's 4.2 kHz edge" },
        { 2003, "DryLevel", level, up, 3.0 },
        { 2003, "WetLevel", level, up, 3.0 },
        // S-Spring reverb.
        { 2005, "StereoOn", width, up, 6.0 },
        { 2005, "WetLevel", level, up, 1.0 },
        { 2005, "DryLevel", level, up, 3.0 },
        // Shimmer reverb.
        { 2004, "StereoOn", width, up, 6.0 },
        { 2004, "Reverb", tail, up, 6.0, "a longer decay" },
        { 2004, "Tone", high, up, 1.0, "less of the branches' 70 Hz - 4 kHz band limit" },
        { 2004, "DryLevel", level, up, 3.0 },
        { 2004, "WetLevel", level, up, 3.0 },
        // The IRQuad: a unit response in slot 1 at defaults, nothing in the others.
        { 2105, "StereoOn", spectrum, either, 2.0, "the slots' responses per side" },
        none (2105, "IRType", "no response set loaded at defaults"),
        none (2105, "IRVolAsRatio", "one slot playing at defaults"),
        { 2105, "IR1On", level, up, 20.0 },
        none (2105, "IR1PhaseOn", "turns slot 1's one response over: inaudible alone"),
        { 2105, "IR1Delay", level, up, 20.0, "slot 1's unit response moved -200 .. +200 samples: at 0 it leaves the block" },
        { 2105, "IR1Level", level, up, 20.0 },
        none (2105, "IR1Pan", "one response on both sides at defaults"),
        none (2105, "IR1ResampleOn", "the unit response needs no resampling"),
        { 2105, "OutputLevel", level, up, 20.0 },
        // The long response loader: no response loaded at defaults.
        { 2106, "DryLevel", level, up, 20.0 },
        // The neural model loader: no model loaded at defaults.
        { 2107, "InputLevel", level, up, 20.0 },
        none (2107, "InputCalibrationOn", "no model loaded at defaults"),
        none (2107, "InputCalibrationLevel", "no model loaded at defaults"),
        none (2107, "EQOn", "the equalizer is flat at defaults"),
        { 2107, "Bass", low, up, 10.0 },
        { 2107, "Middle", mid, up, 8.0 },
        { 2107, "Treble", high, up, 8.0 },
        { 2107, "OutputLevel", level, up, 20.0 },
        none (2107, "OutputMode", "no model loaded at defaults"),
        none (2107, "Slim", "no model loaded at defaults"),
    };
    // Six rows for each of the three kinds, 18 in all, which complete the rows these kinds already
    // have above. Each group of knobs hides the other: the switch brings in flat bands, and a band
    // is turned while the switch is off.
    for (int id : { 124, 125, 126 })
    {
        // If a band's default ever left the flat position, this switch would become audible and
        // the row would need a measure.
        t.push_back (none (id, "EQOn", "the equalizer's bands are flat at defaults"));
        // The capital E in "LEvel" belongs to the names as the table uses them. Tidying the
        // spelling here alone would leave the module's parameter without a row, and the count in
        // the table test would be 0 instead of 1.
        noEffect (t, id, { "EQFreqLevel80", "EQFreqLEvel240", "EQFreqLEvel750", "EQFreqLEvel2200", "EQFreqLEvel6600" },
                  "a band gain of the equalizer, off at defaults");
    }
    // Seven microphone knobs of a cabinet that does not play. CabOnA itself has a measured row
    // above, because switching it on without a cabinet chosen silences the output.
    noEffect (t, 200, { "MicPhaseOnA", "MicAngleA", "MicAxisA", "MicDistanceA", "MicDelayA", "MicPanningA", "MicVolumeA" },
              "cabinet A is off at defaults");
    // The same seven knobs for the second cabinet. They are separate parameters with separate
    // names, so the rows of cabinet A do not cover them.
    noEffect (t, 200, { "MicPhaseOnB", "MicAngleB", "MicAxisB", "MicDistanceB", "MicDelayB", "MicPanningB", "MicVolumeB" },
              "cabinet B is off at defaults");
    // Six knobs for each of three slots, 18 rows. The On switches belong here as well: switching
    // on a slot that holds no response adds nothing to what slot 1 already plays.
    noEffect (t, 2105, { "IR2On", "IR2PhaseOn", "IR2Delay", "IR2Level", "IR2Pan", "IR2ResampleOn", "IR3On", "IR3PhaseOn",
                         "IR3Delay", "IR3Level", "IR3Pan", "IR3ResampleOn", "IR4On", "IR4PhaseOn", "IR4Delay", "IR4Level",
                         "IR4Pan", "IR4ResampleOn" },
              "slots 2 to 4 hold no response at defaults");
    // With no response loaded the dry path is all there is to hear, so DryLevel is the one knob of
    // this kind with a measured row. WetLevel scales a silent signal and the remaining knobs shape
    // a response that is not there.
    noEffect (t, 2106, { "WetLevel", "PreDelay", "HPFreq", "LPFreq", "EngineType", "ResampleOn", "Shift", "Length",
                         "FadeInType", "FadeIn", "FadeOutType", "FadeOut" },
              "no response loaded at defaults");
    // The three kinds share one set of nine rows, 27 in all, and so one set of least moves. An
    // amount raised in wahRows() must hold for each of them, and for kind 1103 below, which uses
    // the same rows.
    for (int id : { 1100, 1101, 1102 })
        wahRows (t, id);
    // The HPLP filter: the high-pass at 5 Hz and the low-pass at 20 kHz at defaults.
    t.insert (t.end(), { none (1104, "HPOrderType", "the high-pass corner sits at 5 Hz, far below the notes"),
                         { 1104, "LPOrderType", top, down, 0.8, "four sections at 20 kHz take more of the top band" },
                         { 1104, "HPFreq", low, down, 10.0, "the corner from 5 Hz to 1 kHz" },
                         { 1104, "LPFreq", high, up, 6.0, "the corner from 1 kHz to 20 kHz" } });
    // The Mu Filter: the low pass of the wahs' control chain at its defaults.
    wahRows (t, 1103);
    // The one parameter this kind has beyond the nine of wahRows(), which brings it to ten rows.
    // It is a selector, so the size of the change is asked for and not its sign.
    t.push_back ({ 1103, "kFilterType", spectrum, either, 6.0, "from the low pass to the high pass" });
    // The volume: linear, x1, at the top of the fader.
    t.insert (t.end(), { none (2100, "PotType", "every taper gives the maximum at the top of the fader"),
                         { 2100, "MaxOutputType", level, up, 11.9, "x1 to x4" },
                         { 2100, "Level", level, up, 40.0, "from silence" },
                         none (2100, "PhaseOn", "an inverted polarity alone sounds the same") });
    // The stereo panner: both inputs alike.
    t.insert (t.end(), { { 2101, "Source", level, up, 40.0, "from no source to both inputs" },
                         { 2101, "Level", level, up, 40.0, "from silence" },
                         none (2101, "Width", "both inputs alike: each is their mean"),
                         { 2101, "Panning", balance, up, 20.0, "from hard left to hard right" },
                         none (2101, "PhaseOn", "an inverted polarity alone sounds the same") });
    // Kinds whose echo can be found from a click, with the default reversed = false: twelve rows
    // each, 36 together.
    for (int id : { 1900, 1903, 1902 })
        delayRows (t, id);
    // The flag swaps only the Delay and WetLevel rows to the tail measure. The other ten rows are
    // the same as those of the plain delays, Feedback and Depth included.
    delayRows (t, 1904, true);
    // The Repetra Delay on its first engine, 160 ms free, 375 ms synced.
    t.insert (t.end(), { { 1905, "kDelayType", tail, up, 3.0, "the third engine's path carries more of the echo than the first's" },
                         { 1905, "SyncOn", echo, up, 0.1, "an eighth dotted at 120 BPM after 160 ms" },
                         { 1905, "Delay", echo, up, 0.1, "from 20 ms to 300 ms" },
                         none (1905, "DelaySync", "acts with SyncOn"),
                         { 1905, "Feedback", tail, up, 6.0, "more repeats" },
                         { 1905, "Level", tail, up, 6.0, "the echo from silence" } });
    // The ring modulator: at Mix 0.5 the product of the notes and the 400 Hz
    // carrier against the dry notes.
    t.insert (t.end(), { { 1601, "LFOMode", spectrum, either, 0.3, "the sweep's shape moves the carrier" },
                         { 1601, "LFORate", spectrum, either, 0.07, "a faster sweep of the carrier (by a tenth at the default depth)" },
                         none (1601, "LFORateSync", "acts with SyncOn"),
                         { 1601, "LFODepth", high, up, 2.0, "the carrier swept up to 4 kHz" },
                         { 1601, "ModFrequency", high, up, 3.5, "the carrier from 0.6 Hz to 4 kHz lifts the product's upper band" },
                         { 1601, "ModWaveform", spectrum, either, 1.5, "a square carrier's harmonics" },
                         { 1601, "ModShape", spectrum, either, 5.0, "the carrier's peaks narrow or widen" },
                         { 1601, "Mix", spectrum, either, 5.0, "the product against the dry notes" },
                         { 1601, "Level", level, up, 20.0 },
                         { 1601, "StereoOn", width, up, 20.0 },
                         { 1601, "SyncOn", spectrum, either, 0.06, "the rate follows the tempo" } });
    // The vibrato, on the 1 kHz sine's second half: the sweep moves the tone
    // off itself, more for a wider sweep; the onset at the sine's start resets
    // rate and depth, which rise back over 400 ms.
    t.insert (t.end(), { none (1603, "LinkOn", "acts with StereoOn"),
                         { 1603, "RateSensitivity", distortion, down, 3.0, "an onset that resets the rate" },
                         { 1603, "RateRise", distortion, down, 10.0, "the rate held low for longer after the onset" },
                         { 1603, "RateInvertOn", distortion, up, 8.5, "the rate starts high and dies away" },
                         { 1603, "RateFreq", distortion, either, 1.1,
                           "at 0.01 Hz the rising depth alone shifts the tone, at 20 Hz sidebands 20 Hz off it" },
                         none (1603, "RateFreqSync", "acts with SyncOn"),
                         { 1603, "DepthSensitivity", distortion, down, 2.3, "an onset that resets the depth" },
                         { 1603, "DepthRise", distortion, down, 16.0, "the depth held low for longer after the onset" },
                         { 1603, "DepthInvertOn", distortion, up, 4.6, "the depth starts full and dies away" },
                         { 1603, "DepthAmount", distortion, up, 70.0, "from no sweep to 20 ms" },
                         { 1603, "Level", level, up, 20.0 },
                         { 1603, "StereoOn", width, up, 20.0 },
                         { 1603, "SyncOn", distortion, down, 6.8, "a whole note at 120 BPM, slower than the free 2 Hz" } });
    // The audio player and recorder without a file: the input at the level.
    t.insert (t.end(), { none (2104, "OnBypass", "stored only: the module always plays, mixes and records"),
                         { 2104, "OutputLevel", level, up, 40.0, "from silence" } });
    // Handed over by value; rows() keeps the result, so the building above runs once and not for
    // each test.
    return t;
}

// The single shared copy of the table. The table test asks for rows().begin() and rows().end() in
// two separate calls, which only form a valid range because both calls return the same vector.
// Returning by value here would break that pair.
const std::vector<KnobRow>& rows()
{
    // A static inside the function is built on the first call, and so is ready whenever the test
    // registration asks for it. A global vector would instead depend on the order in which globals
    // are initialised.
    static const auto all = table();
    return all;
}

// Gives the word for a measure in the failure trace and in the printed line; nothing is decided by
// it.
const char* measureName (Measure m)
{
    // The entries stand in the order of Measure, since the enumerator's value is the index: level
    // is 0, top is 4, spectrum is 12 and none is 13. A measure inserted in the enum needs its word
    // at the same place here, or each later measure is printed under its neighbour's name.
    static const char* const names[] { "level", "low band", "mid band", "high band", "top band", "distortion", "tail", "width",
                                       "balance", "echo", "rate", "swing", "spectrum", "nothing" };
    // There is no bounds check, so the list must be as long as the enum. At present both have 14
    // entries.
    return names[(int) m];
}

// What the row reads of the kind with the knob at v.
struct Reading
{
    // The first four are filled for each row and feed the spectrum and none checks as well as the
    // printout. Only value depends on the row's measure, and it is the one whose difference is
    // held against least.
    double level, low, mid, high, value;
};

// Takes one end of the comparison: the test calls it with v = 0 and v = 1 and subtracts. It plays
// the notes in each case and then, for measures that need another signal, plays the kind a second
// time with the same setting. Rows for top, distortion, echo, rate and swing thus cost four plays,
// the others two.
Reading read (const KnobRow& row, float v)
{
    // The only setting passed on, so the rest of the module stays at its defaults. That is why a
    // knob that depends on a switch shows nothing here, and why its row is written with none().
    const std::vector<Setting> knob { { row.knob, v } };
    // The empty braces set each field to zero before the real numbers arrive.
    Reading r {};
    // Played even when the row measures something on another signal, because the four general
    // figures are printed for each row. When a distortion row fails, they show whether the knob
    // also changed the level.
    const auto pluckOut = play (row.id, knob, pluck (defaultRate));
    // Stops where the notes end, so a longer echo or reverb does not pull this average up or down
    // through the time that follows them.
    r.level = rmsDb (pluckOut, 0, notesEnd (defaultRate));
    // The band figures come from the same output as the level, so the four moves of one row
    // describe a single performance and can be compared with one another.
    r.low = bandDb (pluckOut, lowBand);
    r.mid = bandDb (pluckOut, midBand);
    r.high = bandDb (pluckOut, highBand);
    // Each enumerator has a case and there is no default, which lets a compiler that checks
    // switches over enums warn when a new measure is added without a way to read it. Without a
    // case, value would stay at 0 and the move would be 0 as well.
    switch (row.measure)
    {
        case Measure::level: r.value = r.level; break;
        case Measure::low: r.value = r.low; break;
        case Measure::mid: r.value = r.mid; break;
        case Measure::high: r.value = r.high; break;
        // The notes hold almost nothing above 8 kHz, so a difference taken there would compare two
        // near silences. The sweep puts signal into the band for a filter to act on.
        case Measure::top: r.value = bandDb (play (row.id, knob, sweep (defaultRate)), topBand); break;
        // The three stereo and decay measures need no signal of their own: the plucked output
        // already holds both channels and the second after the notes.
        case Measure::tail: r.value = tailDb (pluckOut); break;
        case Measure::width: r.value = widthDb (pluckOut); break;
        case Measure::balance: r.value = balanceDb (pluckOut); break;
        case Measure::distortion:
        {
            // One second at amplitude 0.125. The frequency appears again in the call below and
            // must be the same in both, since the measure separates that tone from the rest.
            const auto y = play (row.id, knob, sine (defaultRate, 1000.0, 0.125, 1.0));
            // Only the second half is analysed, so the module's start-up and the onset itself stay
            // out of the figure. For an output of 48000 samples that is sample 24000 to 48000, or
            // 500 whole periods of the tone. The 1603 rows count on this, because there rate and
            // depth are still rising back after the onset.
            r.value = distortionDb (y.left, 1000.0, defaultRate, y.left.size() / 2, y.left.size());
            break;
        }
        // A click marks a single instant, which lets the strongest later output be given a time.
        // With the plucked notes, several onsets would compete for that place.
        case Measure::echo: r.value = echoSeconds (play (row.id, knob, click (defaultRate))); break;
        case Measure::rate:
        case Measure::swing:
        {
            // Four seconds and not one, because modulation can be slow: a 1 Hz sweep passes four
            // times here but would pass only once in the signal used for distortion.
            const auto y = play (row.id, knob, sine (defaultRate, 1000.0, 0.125, 4.0));
            // The last argument is half a second counted in samples, 24000 at 48 kHz. It is
            // derived from defaultRate, so it keeps the same length in time if the rate changes.
            const auto e = periodEnvelope (y, 1000.0, defaultRate, (size_t) (0.5 * defaultRate));
            // Both measures read one envelope. The 1000.0 is the envelope's own rate, not an audio
            // rate: a 1 kHz tone has 1000 periods in a second. If the test tone changes, this
            // number has to change with it, or the modulation comes out scaled by the same factor.
            r.value = row.measure == Measure::rate ? modulationHz (e, 1000.0) : swingDb (e);
            break;
        }
        // Neither has a single figure of its own, since the test works out their move from the
        // four general ones. The printed line therefore shows 0.00 at 0 and 0.00 at 1 for these
        // rows, next to a move that need not be zero.
        case Measure::spectrum:
        case Measure::none: r.value = 0.0; break;
    }
    return r;
}

// Names the row in the test list.
[[maybe_unused]] void PrintTo (const KnobRow& r, std::ostream* os)
{
    *os << r.id << " " << r.knob;
}

// Turns a row into the last part of its test's name, so that one knob can be run with a filter.
// GoogleTest accepts only letters, digits and underscores there and wants each name once. The kind
// at the front does the latter, since knobs such as Level occur in many kinds.
std::string rowName (const ::testing::TestParamInfo<KnobRow>& info)
{
    // For the seventh band of kind 1002 this gives "1002_FreqLevel10k", which needs no change
    // below.
    std::string name = std::to_string (info.param.id) + "_" + info.param.knob;
    // "1000_FreqLevel1.6k" becomes "1000_FreqLevel1_6k", and "130_Input Boost" becomes
    // "130_Input_Boost". Two knobs of one kind that differed only in such a character would end up
    // with the same name. The cast is needed because isalnum() is undefined for negative values,
    // which a plain char can have.
    for (auto& c : name)
        if (! std::isalnum ((unsigned char) c))
            c = '_';
    return name;
}

// The fixture of the test that runs once per row. GoogleTest makes a fresh object for each row, so
// no state passes from one knob to the next through it.
class KnobEffect : public ::testing::TestWithParam<KnobRow>
{
protected:
    // Exists from before the test body until after it, and so covers each play() that read()
    // makes. The table test is a plain TEST without this fixture and holds a copy of its own.
    GeneratedLibraries libraries;
};
} // namespace

// Guards the table and plays no sound. It goes through it in both directions: from the modules to
// the rows, so that a new parameter cannot go unmeasured, and from the rows to the modules, so
// that no row stays behind for a kind that is gone.
TEST (KnobEffectTable, HasOneRowPerKnobOfEveryRealKind)
{
    // Declared before the models, so it is destroyed after them when the test ends.
    GeneratedLibraries libraries;
    const auto kinds = realKinds();
    for (int id : kinds)
    {
        // The parameters are read from a real model and not from a second list, so a parameter
        // added to a module makes this test fail until the table has a row for it.
        auto m = createNewModuleModel (id);
        for (int p = 0; p < m->getParameterNum(); ++p)
        {
            const juce::String name (m->getParameterName (p));
            // The on switch is excused from having a row, not forbidden one. Kind 2104 has a row
            // for it, where the switch is only stored, and that row is still played by the other
            // test.
            if (name == "OnBypass")
                continue;
            // Exactly one: 0 means a parameter nobody measures, often through a spelling that
            // differs in one letter, and 2 means a row entered twice, which would also give two
            // tests one name. EXPECT lets the loops go on after a mismatch, so a new kind has its
            // absent knobs listed in a single run.
            EXPECT_EQ (std::count_if (rows().begin(), rows().end(),
                                      [&] (const auto& r) { return r.id == id && name == r.knob; }),
                       1)
                << id << " " << m->getName() << ": " << name;
        }
    }
    // The way back, from the rows to the kinds.
    for (const auto& r : rows())
    {
        // Catches a mistyped kind number, or rows whose kind has been taken out of realKinds().
        EXPECT_NE (std::find (kinds.begin(), kinds.end(), r.id), kinds.end()) << "row " << r.id << " is no real kind";
        // Only none rows have to explain themselves. For the others the measure, direction and
        // amount already say what is expected, and their note may stay empty.
        EXPECT_TRUE (r.measure != Measure::none || juce::String (r.note).isNotEmpty())
            << r.id << " " << r.knob << ": a knob without effect says why";
    }
}

// Plays the kind with the knob at both ends, takes the difference and holds it against the row.
// Only the two ends are compared: a knob that does its work in mid travel and returns has to be
// given a measure that tells 0 from 1, as the Tone row of kind 302 does.
TEST_P (KnobEffect, MovesWhatItsNamePromises)
{
    const auto& row = GetParam();
    // Added by GoogleTest to any failure below, since the comparisons by themselves would show two
    // bare numbers. For ToneCut of kind 115 it reads as the module's name followed by "ToneCut:
    // high band", and a note would follow that.
    SCOPED_TRACE (getModuleNameFromId (row.id).toStdString() + ", " + row.knob + ": " + measureName (row.measure) + " "
                  + row.note);
    // The same row read twice with nothing but the knob's value changed, so whatever the measure
    // itself adds is in both readings and largely cancels in the difference.
    const auto at0 = read (row, 0.0f), at1 = read (row, 1.0f);
    // The order level, low, mid, high is relied on by the printed line, which picks the entries by
    // index.
    const double moves[] { at1.level - at0.level, at1.low - at0.low, at1.mid - at0.mid, at1.high - at0.high };
    double largest = 0.0;
    // Absolute values, so a loss counts as much as a gain. Moves of +0.3, -2.1, +0.5 and +1.0 dB
    // give 2.1.
    for (double m : moves)
        largest = std::max (largest, std::abs (m));
    // For spectrum and none the result is a size without a sign, for the rest a signed difference.
    // A knob that lowers the level by 4 dB gives 4 in a spectrum row but -4 in a level row.
    const double move = row.measure == Measure::spectrum || row.measure == Measure::none ? largest
                                                                                          : at1.value - at0.value;
    // Printed for passing rows as well, and ahead of the early return so that the none rows appear
    // too. This is where the measured amounts can be read when a least for a new row has to be
    // chosen, or to see how much margin an existing one has.
    std::printf ("%d %s: %s %+.2f (%.2f at 0, %.2f at 1); level %+.2f low %+.2f mid %+.2f high %+.2f\n", row.id,
                 row.knob, measureName (row.measure), move, at0.value, at1.value, moves[0], moves[1], moves[2], moves[3]);
    // Handled apart because here a small move is the success, whereas each comparison further down
    // asks for a large one.
    if (row.measure == Measure::none)
    {
        // The limit applies to level, low, mid and high at once, as largest is the greatest of the
        // four. A move of 0.9 dB passes and one of exactly 1 dB fails.
        EXPECT_LT (largest, 1.0);
        // Without this the none row would go on to the comparison for either, which its least of
        // 0.0 lets any move pass.
        return;
    }
    // The row's least is positive, so the sign is put in here: with a least of 3, up wants +3 or
    // more, down wants -3 or less, and either takes both. A move of the right size in the wrong
    // direction fails the first two, which is how a knob wired backwards is noticed.
    if (row.direction == Direction::up)
        EXPECT_GE (move, row.least);
    else if (row.direction == Direction::down)
        EXPECT_LE (move, -row.least);
    else
        EXPECT_GE (std::abs (move), row.least);
}

// Makes one test per row, with names such as
// "Knobs/KnobEffect.MovesWhatItsNamePromises/100_Channel". ValuesIn() copies the rows, so adding a
// row to the table is all it takes to add a test.
INSTANTIATE_TEST_SUITE_P (Knobs, KnobEffect, ::testing::ValuesIn (rows()), rowName);
