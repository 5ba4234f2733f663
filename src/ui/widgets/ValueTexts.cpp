/*
 * Turns a normalised control value into the text of its value bubble. A function maps v through
 * the law of its parameter, then hands the number to a small formatter in the unnamed namespace,
 * which ends in WidgetText's fixed or shortForm or in a cut to an integer. The only shared data
 * are two constant note tables, so no order of calls is needed. Laws that take a logarithm give
 * zero a text of its own, as log10 (0) is minus infinity.
 */
#include "ui/widgets/ValueTexts.h"

#include "laws/TaperLaws.h"
#include "ui/widgets/VolumeLaws.h"
#include "ui/widgets/WidgetText.h"

#include <algorithm>
#include <cmath>

namespace
{
using TaperLaws::audioTaperDouble;
using WidgetText::fixed;
using WidgetText::shortForm;

// The cast cuts toward zero: delay10To300ms at v = 0.999 has 299.71 and shows "299 ms". x must be
// finite and fit 64 bits, or the cast is undefined.
juce::String whole (double x)
{
    return juce::String ((juce::int64) x);
}

juce::String nearestWhole (double x)
{
    return whole (std::nearbyint (x));
}

juce::String twoDecimals (double x, const char* unit)
{
    return fixed (x, 2) + unit;
}

// equals brings its own blanks, so " = " and ": " share this code. v is the share of the second
// name: 0.25 gives "L = 75.00%, R = 25.00%".
juce::String pair (const char* first, const char* second, const char* equals, double v)
{
    return juce::String (first) + equals + fixed (100.0 * (1.0 - v), 2) + "%, " + second + equals
           + fixed (100.0 * v, 2) + "%";
}

juce::String rateWithFloor (double hz)
{
    return twoDecimals (std::max ((double) 0.01f, hz), " Hz");
}

// The order and the length are tied to modulationNote: its 18 steps need exactly 19 entries, and a
// moved entry changes the note shown for a stored value.
const char* const modulationNotes[] = { "8/1",  "4/1",  "2/1",   "1/1",  "1/2D",  "1/2",  "1/2T",
                                        "1/4D", "1/4",  "1/4T",  "1/8D", "1/8",   "1/8T", "1/16D",
                                        "1/16", "1/16T", "1/32D", "1/32", "1/32T" };
// Runs the other way from the table above, and its 17 entries belong to the 16 steps in delayNote.
const char* const delayNotes[] = { "1/32T", "1/32", "1/32D", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D",
                                   "1/4T",  "1/4",  "1/4D",  "1/2T",  "1/2",  "1/2D",  "1/1",  "2/1" };
} // namespace

namespace ValueTexts
{
// With 18 steps v = 0.5 gives 9, "1/4T" in the modulation table; v = 0.25 gives 4.5, which goes to
// the even 4, "1/2D". The range is tested on the double before the cast, so a NaN fails both
// comparisons and gives -1 too. Callers must test for -1 before they index a table.
int noteIndex (double v, int steps)
{
    const double index = std::nearbyint ((double) steps * v);
    return (index >= 0.0 && index <= (double) steps) ? (int) index : -1;
}

juce::String tenTimes (double v) { return shortForm (10.0 * v); }
juce::String leftRight (double v) { return pair ("L", "R", " = ", v); }
juce::String dryWetKnob (double v) { return pair ("Dry", "Wet", " = ", v); }
juce::String dryWetSlider (double v) { return pair ("Dry", "Wet", ": ", v); }
juce::String aB (double v) { return pair ("A", "B", " = ", v); }
juce::String percent (double v) { return twoDecimals (100.0 * v, "%"); }

// 2v makes the middle of the travel unity gain: v = 0.5 shows "0.00 dB" and v = 1 shows "6.02 dB".
juce::String gain2dB (double v)
{
    return v == 0.0 ? juce::String ("-Inf dB") : twoDecimals (20.0 * std::log10 (2.0 * v), " dB");
}

juce::String eq15dB (double v) { return twoDecimals (30.0 * v - 15.0, " dB"); }
juce::String eq15dBShort (double v) { return shortForm (30.0 * v - 15.0) + " dB"; }
juce::String eq12dB (double v) { return twoDecimals (24.0 * v - 12.0, " dB"); }

// At v = 1 the fraction is 31 / 31, leaving a gain of 2 or "6.02 dB"; v = 0.5 gives 0.3004 or
// "-10.44 dB".
juce::String log15dB (double v)
{
    if (v == 0.0)
        return "-Inf dB";
    return twoDecimals (20.0 * std::log10 (2.0 * (std::pow (2.0, 5.0 * v) - 1.0) / 31.0), " dB");
}

juce::String modulationNote (double v)
{
    const int index = noteIndex (v, 18);
    return index < 0 ? juce::String() : juce::String (modulationNotes[index]);
}

juce::String delayNote (double v)
{
    const int index = noteIndex (v, 16);
    return index < 0 ? juce::String() : juce::String (delayNotes[index]);
}

juce::String rate20HzLog10 (double v) { return rateWithFloor (audioTaperDouble (v) * 20.0); }
juce::String rate20HzLog30 (double v) { return rateWithFloor ((std::pow (5.445, v) - 1.0) / 4.445 * 20.0); }
juce::String rate20HzLog25 (double v) { return twoDecimals (std::max (0.01, (std::pow (9.0, v) - 1.0) * 0.125 * 20.0), " Hz"); }
juce::String crossover10To1000Hz (double v) { return twoDecimals ((std::pow (1.04121995, v) - 1.0) * 24.2600975 * 990.0 + 10.0, " Hz"); }
juce::String rate25HzLog10 (double v) { return twoDecimals (audioTaperDouble (v) * 24.9 + 0.1, " Hz"); }
juce::String carrier4kHzLog10 (double v) { return twoDecimals (audioTaperDouble (v) * 3999.4 + 0.6, " Hz"); }
juce::String rise4000msLog10 (double v) { return fixed (audioTaperDouble (v) * 4000.0, 1) + " ms"; }
juce::String rate001To20Hz (double v) { return twoDecimals (audioTaperDouble (v) * 19.99 + 0.01, " Hz"); }
juce::String sweepFrequency (double v)
{
    // The float argument and constants keep the whole law in single precision; a double among them
    // would change the rounding of the last digits. v = 0.5 gives 9 x 0.01010101 x 9900 + 100,
    // about 1000 Hz.
    const float p = (float) v;
    return twoDecimals ((double) ((std::pow (100.0f, p) - 1.0f) * 0.01010101f * 9900.0f + 100.0f), " Hz");
}
juce::String delay10ms (double v) { return twoDecimals (10.0 * v, " ms"); }
juce::String delay1000ms (double v) { return twoDecimals (1000.0 * v, " ms"); }
juce::String delay2000msLog (double v) { return whole ((std::pow (9.0, v) - 1.0) * 0.125 * 2000.0) + " ms"; }
juce::String delay10To300ms (double v) { return whole (290.0 * v + 10.0) + " ms"; }
juce::String midLowHz (double v) { return nearestWhole (900.0 * v + 100.0) + " Hz"; }
juce::String midHighHz (double v) { return nearestWhole (4500.0 * v + 500.0) + " Hz"; }
juce::String highpassHz (double v) { return nearestWhole (audioTaperDouble (v) * 995.0 + 5.0) + " Hz"; }
juce::String lowpassHz (double v) { return nearestWhole (audioTaperDouble (v) * 19000.0 + 1000.0) + " Hz"; }

// v is squared before the taper: 0.5 becomes 0.25, the taper gives (3 - 1) / 80 = 0.025, and the
// text is "-32.04 dB".
juce::String gateThreshold (double v)
{
    return v <= 0.0 ? juce::String ("-oo") : twoDecimals (20.0 * std::log10 (audioTaperDouble (v * v)), " dB");
}

juce::String gateAttack (double v) { return twoDecimals (audioTaperDouble (v) * 200.0, " ms"); }
juce::String gateDecay (double v) { return twoDecimals (audioTaperDouble (v) * 2000.0, " ms"); }
juce::String freq100To20000 (double v) { return twoDecimals (audioTaperDouble (v) * 19900.0 + 100.0, " Hz"); }
juce::String plusMinus50 (double v) { return shortForm (std::round (100.0 * v - 50.0)); }
juce::String referencePitch (double v) { return twoDecimals (80.0 * v + 400.0, " hz"); }
juce::String rise4000ms (double v) { return fixed (audioTaperDouble (v) * 4000.0, 1) + " ms"; }

juce::String volumeFader (double v, int taper, int maxOutput)
{
    // Must come before the gain: VolumeLaws::gain returns 0 for an unknown taper, which would show
    // as "-Inf dB" instead of an empty text.
    if (taper < 0 || taper >= VolumeLaws::tapers)
        return {};
    const float gain = VolumeLaws::gain (taper, maxOutput, (float) v);
    // A tiny v above 0 can still round to a gain of 0 in single precision, so the gain is tested
    // as well, before the logarithm. The negated comparison also catches a NaN.
    if (v == 0.0 || ! (gain > 0.0f))
        return taper == VolumeLaws::wTaper ? "--" : "-Inf dB";
    return twoDecimals (20.0 * std::log10 ((double) gain), " dB");
}
} // namespace ValueTexts
