#pragma once

#include <juce_core/juce_core.h>

// The value bubble texts of the knobs and sliders: a normalised value v
// (0..1) in the unit of its parameter. Unit texts carry their own blank.
namespace ValueTexts
{
// 10v, at most six significant digits ("5", "2.5").
juce::String tenTimes (double v);
// "L = <100(1-v)>%, R = <100v>%", two decimals; likewise the other pairs.
juce::String leftRight (double v);
juce::String dryWetKnob (double v);   // "Dry = ..%, Wet = ..%"
juce::String dryWetSlider (double v); // "Dry: ..%, Wet: ..%"
juce::String aB (double v);           // "A = ..%, B = ..%"
// 100v, two decimals, "%".
juce::String percent (double v);
// A gain of 2v in decibels; "-Inf dB" at 0.
juce::String gain2dB (double v);
// 30v - 15 dB, two decimals; the slider's general form; 24v - 12 dB.
juce::String eq15dB (double v);
juce::String eq15dBShort (double v);
juce::String eq12dB (double v);
// 20 log10 (2 (2^(5v) - 1) / 31) dB, two decimals; "-Inf dB" at exactly 0.
juce::String log15dB (double v);
// Note values of the modulation (19, longest first) and delay (17, shortest
// first) rate knobs: entry round (18v) or round (16v), halves to even;
// empty outside the list.
juce::String modulationNote (double v);
juce::String delayNote (double v);
// Rates with a 0.01 Hz floor: (81^v - 1) / 80 x 20 Hz and
// (5.445^v - 1) / 4.445 x 20 Hz, two decimals.
juce::String rate20HzLog10 (double v);
juce::String rate20HzLog30 (double v);
// (9^v - 1) / 8 x 20 Hz with the 0.01 Hz floor, and the crossover
// (1.04121995^v - 1) x 24.2600975 x 990 + 10 Hz, two decimals.
juce::String rate20HzLog25 (double v);
juce::String crossover10To1000Hz (double v);
// The ring modulator's LFO rate and carrier, (81^v - 1) / 80 x 24.9 + 0.1 Hz
// and x 3999.4 + 0.6 Hz, two decimals.
juce::String rate25HzLog10 (double v);
juce::String carrier4kHzLog10 (double v);
// A rise time, (81^v - 1) / 80 x 4000 ms, one decimal.
juce::String rise4000msLog10 (double v);
// (81^v - 1) / 80 x 19.99 + 0.01 Hz, two decimals (0.01 to 20.00 Hz).
juce::String rate001To20Hz (double v);
// (100^v - 1) x 0.01010101 x 9900 + 100 Hz in single precision, two decimals.
juce::String sweepFrequency (double v);
// Milliseconds: 10v and 1000v with two decimals; (9^v - 1) / 8 x 2000 and
// 290v + 10 truncated to whole numbers.
juce::String delay10ms (double v);
juce::String delay1000ms (double v);
juce::String delay2000msLog (double v);
juce::String delay10To300ms (double v);
// Whole hertz, nearest: 900v + 100, 4500v + 500, the high-pass's
// (81^v - 1) / 80 x 995 + 5 and the low-pass's (81^v - 1) / 80 x 19000 + 1000.
juce::String midLowHz (double v);
juce::String midHighHz (double v);
juce::String highpassHz (double v);
juce::String lowpassHz (double v);
// The noise gate: threshold 20 log10 ((81^(v^2) - 1) / 80) dB ("-oo" at 0),
// attack and decay (81^v - 1) / 80 x 200 ms and x 2000 ms.
juce::String gateThreshold (double v);
juce::String gateAttack (double v);
juce::String gateDecay (double v);
// (81^v - 1) / 80 x 19900 + 100 Hz, two decimals.
juce::String freq100To20000 (double v);
// 100v - 50 to the nearest whole number, halves away from zero; never "-0".
juce::String plusMinus50 (double v);
// 80v + 400, two decimals, " hz".
juce::String referencePitch (double v);
// A swell's rise time (81^v - 1) / 80 x 4000 ms, one decimal.
juce::String rise4000ms (double v);
// The volume pedal's fader: the gain of the taper law (VolumeLaws) and
// maximum output at v in decibels, two decimals; at exactly 0 "-Inf dB", or
// "--" for the W-taper; empty for a taper outside the four.
juce::String volumeFader (double v, int taper, int maxOutput);

// Index of the note shown for v on a list of steps + 1 entries; -1 outside.
int noteIndex (double v, int steps);
} // namespace ValueTexts
