/*
 * Checks the texts, ranges, typed input and reports of the knobs and sliders that show their value
 * in a unit. Two tables drive the first tests: classes() gives a factory and an interval per
 * class, and textCases pairs a class and a value with the expected text, joined by find(). Later
 * tests put a widget in a window, change it between press and release, and read the message it
 * sends. Note-value widgets hold a position from 0 to 1 but report steps, so intervals and
 * rounding matter throughout.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexSliders.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <gtest/gtest.h>

#include <functional>

using namespace widgettest;

namespace
{
using Make = std::function<std::unique_ptr<juce::Slider>()>;

// Wraps the construction of one widget class in a factory, so that a single table can hold widgets
// of different types. The pointer to the widget converts to a pointer to juce::Slider on return,
// and the tests reach the class's own texts through the base's virtual methods.
template <typename Widget>
Make make()
{
    return [] { return std::make_unique<Widget> ("P"); };
}

// One row of the class table. A class needs a row here before textCases can name it, because
// find() throws for a name that is not listed.
struct WidgetClass
{
    const char* name;
    // Builds a fresh widget per call, so no value set by one case is left for the next.
    Make create;
    // The widget rounds its value to multiples of this, which decides the texts it can reach.
    double interval;
};

// A little below 1/18, so 18 steps come to 0.99999947 and not to 1. The step tests further down
// depend on this shortfall.
constexpr double eighteenth = 0.05555552616715431;
// A little below 1/16 in the same way: 16 steps come to 0.99999940.
constexpr double sixteenth = 0.062499962747097015;

// Every value-text knob and slider with its interval.
const std::vector<WidgetClass>& classes()
{
    // Built on first use and kept until the program ends, so the references handed out by
    // classes() and find() stay valid.
    static const std::vector<WidgetClass> all = {
        { "TolvexKnob10", make<TolvexKnob10>(), 0.00001 },
        { "TolvexKnob10MI", make<TolvexKnob10MI>(), 0.00001 },
        { "TolvexKnobLR", make<TolvexKnobLR>(), 0.0001 },
        { "TolvexKnobLRMI", make<TolvexKnobLRMI>(), 0.0001 },
        { "TolvexKnobDryWet", make<TolvexKnobDryWet>(), 0.0001 },
        { "TolvexKnobWidth", make<TolvexKnobWidth>(), 0.0001 },
        { "TolvexKnob2dBMI", make<TolvexKnob2dBMI>(), 0.00001 },
        { "TolvexKnobGEQMI", make<TolvexKnobGEQMI>(), 0.00001 },
        { "TolvexModDelaySyncKnobMI", make<TolvexModDelaySyncKnobMI>(), eighteenth },
        { "TolvexDelaySyncKnobMI", make<TolvexDelaySyncKnobMI>(), sixteenth },
        { "TolvexModDelayFreq20HzMaxLog10KnobMI", make<TolvexModDelayFreq20HzMaxLog10KnobMI>(), 0.00001 },
        { "TolvexModDelayFreq20HzMaxLog30KnobMI", make<TolvexModDelayFreq20HzMaxLog30KnobMI>(), 0.00001 },
        { "TolvexDelay10MSKnobMI", make<TolvexDelay10MSKnobMI>(), 0.00001 },
        { "Tolvex2000msLog25KnobMI", make<Tolvex2000msLog25KnobMI>(), 0.00001 },
        { "Tolvex10to300msAntiLogKnobMI", make<Tolvex10to300msAntiLogKnobMI>(), 0.00001 },
        { "TolvexMidLowFreqKnobMI", make<TolvexMidLowFreqKnobMI>(), 0.00001 },
        { "TolvexMidHighFreqKnobMI", make<TolvexMidHighFreqKnobMI>(), 0.00001 },
        { "HPLPHighpassKnobMI", make<HPLPHighpassKnobMI>(), 0.00001 },
        { "HPLPLowpassKnobMI", make<HPLPLowpassKnobMI>(), 0.00001 },
        { "SilencerThresholdKnobMI", make<SilencerThresholdKnobMI>(), 0.00001 },
        { "SilencerAttackKnobMI", make<SilencerAttackKnobMI>(), 0.00001 },
        { "SilencerDecayKnobMI", make<SilencerDecayKnobMI>(), 0.00001 },
        { "TolvexFreq100To20000LogPotKnobMI", make<TolvexFreq100To20000LogPotKnobMI>(), 0.001 },
        { "TolvexKnobPlusMin50Int", make<TolvexKnobPlusMin50Int>(), 0.001 },
        { "TolvexDelay1000MSKnob", make<TolvexDelay1000MSKnob>(), 0.00001 },
        { "TolvexReferenceFrequencyKnob", make<TolvexReferenceFrequencyKnob>(), 0.00001 },
        { "TolvexVerticalSlider10MI", make<TolvexVerticalSlider10MI>(), 0.00001 },
        { "TolvexGainEQSliderMI", make<TolvexGainEQSliderMI>(), 0.00001 },
        { "TolvexGainEQ12SliderMI", make<TolvexGainEQ12SliderMI>(), 0.00001 },
        { "TolvexLog15SliderMI", make<TolvexLog15SliderMI>(), 0.00001 },
        { "TolvexVerticalSliderMixMI", make<TolvexVerticalSliderMixMI>(), 0.00001 },
        { "TolvexLog10ModDelay20HzMaxVerticalMI", make<TolvexLog10ModDelay20HzMaxVerticalMI>(), 0.00001 },
        { "TolvexModDelaySyncVerticalSliderMI", make<TolvexModDelaySyncVerticalSliderMI>(), eighteenth },
        { "TolvexHorizontalSlider10", make<TolvexHorizontalSlider10>(), 0.00001 },
        { "TolvexHorizontalSliderLR", make<TolvexHorizontalSliderLR>(), 0.0001 },
        { "TolvexHorizontalSliderAB", make<TolvexHorizontalSliderAB>(), 0.0001 },
        { "TolvexFaderSliderMI", make<TolvexFaderSliderMI>(), 0.00001 },
        { "TolvexLog25ModDelay20HzMaxVerticalMI", make<TolvexLog25ModDelay20HzMaxVerticalMI>(), 0.00001 },
        { "TolvexFreq10to990HzMaxVerticalMI", make<TolvexFreq10to990HzMaxVerticalMI>(), 0.00001 },
        { "TolvexLog10ModDelay01to25HzMaxVerticalMI", make<TolvexLog10ModDelay01to25HzMaxVerticalMI>(), 0.00001 },
        { "TolvexLog10ModDelay06to4kHzMaxVerticalMI", make<TolvexLog10ModDelay06to4kHzMaxVerticalMI>(), 0.00001 },
        { "TolvexVerticalRise4000msSliderMI", make<TolvexVerticalRise4000msSliderMI>(), 0.00001 },
    };
    return all;
}

// Finds a row by its name. The comparison goes through juce::String because == on two const char
// pointers would compare addresses and not letters.
const WidgetClass& find (const char* name)
{
    for (const auto& c : classes())
        if (juce::String (c.name) == name)
            return c;
    // A misspelt name in a case table fails the test with that name as the message instead of
    // passing unnoticed.
    throw std::runtime_error (name);
}

// Rows cover the ends and middle of a range and the values where rounding shows. The rule differs
// by class: 0.99999 on the 10 to 300 ms knob is 299.997 and is cut to "299 ms", while 0.99999 on
// the 100 to 1000 Hz knob is 999.991 and is rounded to "1000 Hz".
struct TextCase
{
    const char* widget;
    // The position from 0 to 1, not the quantity shown. For note lists it is a multiple of the
    // interval: 10 x sixteenth selects entry 10 of TolvexDelaySyncKnobMI, "1/4".
    double value;
    // The exact text, with its decimals and unit. TolvexKnob2dBMI shows 20 log10 of twice the
    // position: 0.25 gives a gain of 0.5 and "-6.02 dB", and 0, which has no logarithm, gives
    // "-Inf dB". TolvexKnobPlusMin50Int shows (position - 0.5) x 100 with halves away from zero:
    // 0.745 gives 24.5 and "25", 0.255 gives -24.5 and "-25", and 0.499 gives -0.1, which must
    // show as "0" without a sign.
    const char* text;
};

// The bubble texts, at the values the widget's range reaches.
const TextCase textCases[] = {
    { "TolvexKnob10", 0.5, "5" },
    { "TolvexKnob10", 0.25, "2.5" },
    { "TolvexKnob10", 0.0, "0" },
    { "TolvexKnob10", 0.00001, "0.0001" },
    { "TolvexKnob10MI", 1.0, "10" },
    { "TolvexKnob10MI", 0.12345, "1.2345" },
    { "TolvexKnobLR", 0.25, "L = 75.00%, R = 25.00%" },
    { "TolvexKnobLRMI", 1.0, "L = 0.00%, R = 100.00%" },
    { "TolvexKnobDryWet", 0.3, "Dry = 70.00%, Wet = 30.00%" },
    { "TolvexKnobWidth", 0.1234, "12.34%" },
    { "TolvexKnob2dBMI", 0.0, "-Inf dB" },
    { "TolvexKnob2dBMI", 0.5, "0.00 dB" },
    { "TolvexKnob2dBMI", 1.0, "6.02 dB" },
    { "TolvexKnob2dBMI", 0.25, "-6.02 dB" },
    { "TolvexKnobGEQMI", 0.5, "0.00 dB" },
    { "TolvexKnobGEQMI", 0.0, "-15.00 dB" },
    { "TolvexKnobGEQMI", 0.49999, "0.00 dB" }, // -0.0003: no "-0.00"
    { "TolvexModDelaySyncKnobMI", 0.0, "8/1" },
    { "TolvexModDelaySyncKnobMI", 1.0, "1/32T" },
    { "TolvexModDelaySyncKnobMI", 2 * eighteenth, "2/1" },
    { "TolvexModDelaySyncKnobMI", 9 * eighteenth, "1/4T" },
    { "TolvexDelaySyncKnobMI", 0.0, "1/32T" },
    { "TolvexDelaySyncKnobMI", 1.0, "2/1" },
    { "TolvexDelaySyncKnobMI", 10 * sixteenth, "1/4" },
    { "TolvexModDelayFreq20HzMaxLog10KnobMI", 0.0, "0.01 Hz" },
    { "TolvexModDelayFreq20HzMaxLog10KnobMI", 1.0, "20.00 Hz" },
    { "TolvexModDelayFreq20HzMaxLog10KnobMI", 0.5, "2.00 Hz" },
    { "TolvexModDelayFreq20HzMaxLog30KnobMI", 0.0, "0.01 Hz" },
    { "TolvexModDelayFreq20HzMaxLog30KnobMI", 1.0, "20.00 Hz" },
    { "TolvexDelay10MSKnobMI", 0.55555, "5.56 ms" },
    { "Tolvex2000msLog25KnobMI", 1.0, "2000 ms" },
    { "Tolvex2000msLog25KnobMI", 0.5, "500 ms" },
    { "Tolvex2000msLog25KnobMI", 0.0, "0 ms" },
    { "Tolvex2000msLog25KnobMI", 0.25, "183 ms" }, // 183.97: truncated
    { "Tolvex10to300msAntiLogKnobMI", 1.0, "300 ms" },
    { "Tolvex10to300msAntiLogKnobMI", 0.0, "10 ms" },
    { "Tolvex10to300msAntiLogKnobMI", 0.99999, "299 ms" }, // 299.997: truncated
    { "TolvexMidLowFreqKnobMI", 0.0, "100 Hz" },
    { "TolvexMidLowFreqKnobMI", 0.99999, "1000 Hz" }, // 999.991: nearest
    { "TolvexMidHighFreqKnobMI", 0.5, "2750 Hz" },
    { "TolvexMidHighFreqKnobMI", 0.00011, "500 Hz" }, // 500.495
    { "HPLPHighpassKnobMI", 0.0, "5 Hz" },
    { "HPLPHighpassKnobMI", 1.0, "1000 Hz" },
    { "HPLPLowpassKnobMI", 0.0, "1000 Hz" },
    { "HPLPLowpassKnobMI", 1.0, "20000 Hz" },
    { "SilencerThresholdKnobMI", 0.0, "-oo" },
    { "SilencerThresholdKnobMI", 1.0, "0.00 dB" },
    { "SilencerThresholdKnobMI", 0.5, "-32.04 dB" }, // 20 log10 ((3 - 1) / 80)
    { "SilencerAttackKnobMI", 1.0, "200.00 ms" },
    { "SilencerAttackKnobMI", 0.5, "20.00 ms" },
    { "SilencerDecayKnobMI", 1.0, "2000.00 ms" },
    { "TolvexFreq100To20000LogPotKnobMI", 0.0, "100.00 Hz" },
    { "TolvexFreq100To20000LogPotKnobMI", 1.0, "20000.00 Hz" },
    { "TolvexKnobPlusMin50Int", 0.0, "-50" },
    { "TolvexKnobPlusMin50Int", 1.0, "50" },
    { "TolvexKnobPlusMin50Int", 0.745, "25" },
    { "TolvexKnobPlusMin50Int", 0.255, "-25" },
    { "TolvexKnobPlusMin50Int", 0.496, "0" },
    { "TolvexKnobPlusMin50Int", 0.499, "0" },
    { "TolvexKnobPlusMin50Int", 0.505, "1" },
    { "TolvexDelay1000MSKnob", 0.12345, "123.45 ms" },
    { "TolvexReferenceFrequencyKnob", 0.0, "400.00 hz" },
    { "TolvexReferenceFrequencyKnob", 1.0, "480.00 hz" },
    { "TolvexVerticalSlider10MI", 0.5, "5" },
    { "TolvexGainEQSliderMI", 0.5, "0 dB" },
    { "TolvexGainEQSliderMI", 0.12345, "-11.2965 dB" },
    { "TolvexGainEQSliderMI", 1.0, "15 dB" },
    { "TolvexGainEQ12SliderMI", 0.25, "-6.00 dB" },
    { "TolvexLog15SliderMI", 0.0, "-Inf dB" },
    { "TolvexLog15SliderMI", 1.0, "6.02 dB" },
    { "TolvexLog15SliderMI", 0.00001, "-113.01 dB" },
    { "TolvexVerticalSliderMixMI", 0.25, "Dry: 75.00%, Wet: 25.00%" },
    { "TolvexLog10ModDelay20HzMaxVerticalMI", 0.0, "0.01 Hz" },
    { "TolvexLog10ModDelay20HzMaxVerticalMI", 1.0, "20.00 Hz" },
    { "TolvexModDelaySyncVerticalSliderMI", 0.0, "8/1" },
    { "TolvexModDelaySyncVerticalSliderMI", 1.0, "1/32T" },
    { "TolvexModDelaySyncVerticalSliderMI", 9.0 / 18.0, "1/4T" },
    { "TolvexHorizontalSlider10", 0.75, "7.5" },
    { "TolvexHorizontalSliderLR", 0.25, "L = 75.00%, R = 25.00%" },
    { "TolvexHorizontalSliderAB", 0.6, "A = 40.00%, B = 60.00%" },
    // Built linear at x1.
    { "TolvexFaderSliderMI", 0.5, "-6.02 dB" },
    { "TolvexFaderSliderMI", 0.0, "-Inf dB" },
    // The rotary's rate, 0.01 Hz at the least, and its crossover.
    { "TolvexLog25ModDelay20HzMaxVerticalMI", 0.0, "0.01 Hz" },
    { "TolvexLog25ModDelay20HzMaxVerticalMI", 0.0001, "0.01 Hz" },
    { "TolvexLog25ModDelay20HzMaxVerticalMI", 0.3, "2.33 Hz" },
    { "TolvexLog25ModDelay20HzMaxVerticalMI", 0.5, "5.00 Hz" },
    { "TolvexLog25ModDelay20HzMaxVerticalMI", 1.0, "20.00 Hz" },
    { "TolvexFreq10to990HzMaxVerticalMI", 0.0, "10.00 Hz" },
    { "TolvexFreq10to990HzMaxVerticalMI", 0.25, "253.76 Hz" },
    { "TolvexFreq10to990HzMaxVerticalMI", 0.5, "500.00 Hz" },
    { "TolvexFreq10to990HzMaxVerticalMI", 1.0, "1000.00 Hz" },
    // The ring modulator's LFO rate and carrier, no floor below their ranges.
    { "TolvexLog10ModDelay01to25HzMaxVerticalMI", 0.0, "0.10 Hz" },
    { "TolvexLog10ModDelay01to25HzMaxVerticalMI", 0.5, "2.59 Hz" },
    { "TolvexLog10ModDelay01to25HzMaxVerticalMI", 1.0, "25.00 Hz" },
    { "TolvexLog10ModDelay06to4kHzMaxVerticalMI", 0.0, "0.60 Hz" },
    { "TolvexLog10ModDelay06to4kHzMaxVerticalMI", 0.5, "400.54 Hz" },
    { "TolvexLog10ModDelay06to4kHzMaxVerticalMI", 1.0, "4000.00 Hz" },
    // The vibrato's rise times, one decimal.
    { "TolvexVerticalRise4000msSliderMI", 0.0, "0.0 ms" },
    { "TolvexVerticalRise4000msSliderMI", 0.5, "400.0 ms" },
    { "TolvexVerticalRise4000msSliderMI", 1.0, "4000.0 ms" },
};
} // namespace

TEST (ValueTexts, EveryClassHasItsRangeAndInterval)
{
    for (const auto& c : classes())
    {
        SCOPED_TRACE (c.name);
        const auto widget = c.create();
        EXPECT_EQ (widget->getName(), "P");
        EXPECT_DOUBLE_EQ (widget->getMinimum(), 0.0);
        EXPECT_DOUBLE_EQ (widget->getMaximum(), 1.0);
        // A changed interval would shift the values a widget can hold, and for note lists the
        // entry shown, so it is compared at double precision.
        EXPECT_DOUBLE_EQ (widget->getInterval(), c.interval);
    }
}

TEST (ValueTexts, BubbleTextsOfEveryClass)
{
    // Some rows trace a curve that starts above zero: TolvexLog10ModDelay01to25HzMaxVerticalMI at
    // 0.5 has covered a tenth of its span, 0.1 + 0.1 x 24.9 = 2.59 Hz.
    for (const auto& c : textCases)
    {
        SCOPED_TRACE (juce::String (c.widget) + " at " + juce::String (c.value, 6));
        // Six decimals keep values such as 0.00001 readable in a failure message.
        const auto widget = find (c.widget).create();
        // setValue() limits and rounds the value first, so the text is tested at a value the
        // widget can hold. A TolvexModDelaySyncKnobMI given 1.0 holds 0.99999947; times 18 that is
        // 17.99999, which must still select the last entry, "1/32T". Truncation would pick entry
        // 17.
        widget->setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (widget->getTextFromValue (widget->getValue()), c.text);
    }
}

TEST (ValueTexts, NoteListsEndOutsideTheirRange)
{
    const auto knob = find ("TolvexDelaySyncKnobMI").create();
    // Asks with raw positions that setValue() would have limited. 16 x -0.1 = -1.6 and 16 x 1.1 =
    // 17.6 lie outside entries 0 to 16, and the answer is an empty text.
    EXPECT_EQ (knob->getTextFromValue (-0.1), "");
    EXPECT_EQ (knob->getTextFromValue (1.1), "");
    const auto slider = find ("TolvexModDelaySyncVerticalSliderMI").create();
    EXPECT_EQ (slider->getTextFromValue (1.1), "");
    // Halves to even: 18 x 0.25 = 4.5 shows entry 4.
    EXPECT_EQ (slider->getTextFromValue (0.25), "1/2D");
}

TEST (ValueTexts, TypedNumbersReadBack)
{
    struct Case
    {
        const char* widget;
        // Typed text is read leniently: spaces around the sign are skipped, "5x" is read up to the
        // letter, and text without a number counts as 0.
        const char* typed;
        // The position after undoing the display rule: "25" gives 25 / 100 + 0.5 = 0.75, and "7.5"
        // gives 0.75 through a division by 10. TolvexKnobLR does not scale, so "0.3" is taken as
        // the position itself.
        double value;
    };
    for (const auto& c : { Case { "TolvexKnobPlusMin50Int", "25", 0.75 }, Case { "TolvexKnobPlusMin50Int", "-50", 0.0 },
                           Case { "TolvexKnob10", "7.5", 0.75 }, Case { "TolvexKnob10MI", "  + 2.5", 0.25 },
                           Case { "TolvexVerticalSlider10MI", "7.5", 0.75 }, Case { "TolvexHorizontalSlider10", "5x", 0.5 },
                           Case { "TolvexHorizontalSlider10", "none", 0.0 }, Case { "TolvexKnobLR", "0.3", 0.3 } })
    {
        SCOPED_TRACE (juce::String (c.widget) + " <- " + c.typed);
        EXPECT_DOUBLE_EQ (find (c.widget).create()->getValueFromText (c.typed), c.value);
    }
}

// ---------------------------------------------------------------------------
// Note-value knobs report steps.

namespace
{
// Takes a widget from one step to another within a single press and release and returns the
// messages sent. The value is set directly while the button is down, so the steps do not depend on
// mouse distances.
template <typename Knob>
juce::StringArray moveBetweenSteps (int from, int to)
{
    TestWindow window;
    Mouse mouse (window);
    Knob knob ("Rate");
    MessageLog log (knob);
    window.show (knob, { 0, 0, 40, 40 });
    // Read from the widget, so the same code serves the lists of 18 and of 16 steps.
    const double step = knob.getInterval();
    // Has to come before the press, which records the value the report gives as old.
    knob.setValue (from * step, juce::dontSendNotification);
    mouse.press (knob, Mouse::centreOf (knob));
    // Replaces whatever the press did to the value; the release compares this one with the
    // recorded start.
    knob.setValue (to * step, juce::dontSendNotification);
    mouse.release (knob, Mouse::centreOf (knob));
    return log.take();
}
} // namespace

TEST (NoteValueKnobs, ReportTheirSteps)
{
    // The report counts steps and not positions: 3 intervals x 18 = 2.9999984, which prints as
    // 3.00000.
    EXPECT_EQ (moveBetweenSteps<TolvexModDelaySyncKnobMI> (3, 4),
               juce::StringArray ("TolvexKnob paramName:Rate oldValue:3.00000 curValue:4.00000"));
    EXPECT_EQ (moveBetweenSteps<TolvexDelaySyncKnobMI> (3, 4),
               juce::StringArray ("TolvexKnob paramName:Rate oldValue:3.00000 curValue:4.00000"));
    // Step 10 is 10 x an interval a little below 1/18.
    EXPECT_EQ (moveBetweenSteps<TolvexModDelaySyncKnobMI> (9, 10),
               juce::StringArray ("TolvexKnob paramName:Rate oldValue:9.00000 curValue:9.99999"));
    // The same step before and after leaves nothing to undo, so no message is sent.
    EXPECT_TRUE (moveBetweenSteps<TolvexDelaySyncKnobMI> (5, 5).isEmpty());
    // The note-value slider counts the same steps: an undo of "1/4" restores 8/18.
    EXPECT_EQ (moveBetweenSteps<TolvexModDelaySyncVerticalSliderMI> (8, 7),
               juce::StringArray ("TolvexVerticalSlider paramName:Rate oldValue:8.00000 curValue:7.00000"));
    EXPECT_TRUE (moveBetweenSteps<TolvexModDelaySyncVerticalSliderMI> (5, 5).isEmpty());
}

TEST (NoteValueKnobs, DoubleClickReportsInStepsToo)
{
    TestWindow window;
    Mouse mouse (window);
    TolvexDelaySyncKnobMI knob ("Time");
    MessageLog log (knob);
    window.show (knob, { 0, 0, 40, 40 });
    const double step = knob.getInterval();
    knob.setValue (4 * step, juce::dontSendNotification);
    // The return value is a multiple of the interval as well, so the report ends on a whole step.
    knob.setDoubleClickReturnValue (true, 8 * step);
    mouse.doubleClick (knob);
    // Positions 0.25 and 0.5 would be wrong here: the double click uses the same step count as a
    // drag.
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexKnob paramName:Time oldValue:4.00000 curValue:8.00000"));
    // Afterwards the history value holds the step from before the double click, in steps too. The
    // tolerance covers 4 x 0.99999940 = 3.9999976.
    EXPECT_NEAR (knob.getHistoryValue(), 4.0f, 1.0e-5f);
}

TEST (NoteValueKnobs, TopOfTheRangeIsTheLastStep)
{
    TolvexModDelaySyncKnobMI knob ("Rate");
    knob.setValue (1.0, juce::dontSendNotification);
    // 1.0 is 18.0000095 intervals, which rounds to 18, and 18 intervals are 0.99999947. Comparing
    // the value with 1.0 would therefore fail at the top of the range.
    EXPECT_NEAR (knob.getValue(), 0.99999947, 1.0e-8);
    TolvexDelaySyncKnobMI delay ("Time");
    delay.setValue (1.0, juce::dontSendNotification);
    EXPECT_NEAR (delay.getValue(), 0.99999940, 1.0e-8);
}

// The volume pedal's fader: the gain of the law and maximum its panel set,
// in decibels; at 0 "-Inf dB", or "--" with the W-taper; a law outside the
// four shows nothing.
TEST (ValueTexts, TheVolumeFaderFollowsItsLawAndMaximum)
{
    const struct
    {
        // At half travel and maximum 0, taper 0 gives a gain of 0.5, taper 1 about 0.15, taper 2
        // about 0.85, and taper 3 gives 0.5 again but falls faster below: -21.58 dB at 0.25, where
        // a linear law would give -12.04 dB. A maxOutput of 0, 1 or 2 multiplies the gain by 1, 2
        // or 4, so full travel shows 0.00, 6.02 or 12.04 dB.
        int taper, maxOutput;
        double value;
        const char* text;
    } cases[] {
        { 0, 0, 0.5, "-6.02 dB" },  { 1, 0, 0.5, "-16.47 dB" }, { 2, 0, 0.5, "-1.41 dB" }, { 3, 0, 0.5, "-6.02 dB" },
        { 0, 0, 1.0, "0.00 dB" },   { 1, 0, 1.0, "0.00 dB" },   { 2, 0, 1.0, "0.00 dB" },  { 3, 0, 1.0, "0.00 dB" },
        { 0, 2, 1.0, "12.04 dB" },  { 3, 2, 1.0, "12.04 dB" },  { 1, 1, 1.0, "6.02 dB" },  { 3, 0, 0.25, "-21.58 dB" },
        { 0, 0, 0.0, "-Inf dB" },   { 1, 2, 0.0, "-Inf dB" },   { 2, 1, 0.0, "-Inf dB" },  { 3, 0, 0.0, "--" },
        { 4, 0, 0.5, "" },          { -1, 0, 0.5, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.taper << ", " << c.maxOutput << " at " << c.value);
        // A new fader per row, so no law or maximum carries over from the row before.
        TolvexFaderSliderMI fader ("Level");
        fader.setTaper (c.taper);
        fader.setMaxOutput (c.maxOutput);
        // The position is passed in directly; the fader's own value plays no part in the text.
        EXPECT_EQ (fader.getTextFromValue (c.value), c.text);
    }
}
