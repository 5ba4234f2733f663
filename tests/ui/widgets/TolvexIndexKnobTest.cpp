// The index-knob design on rows of its own: history in steps, texts by
// index, the list a click without a drag opens and its answers.
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexIndexKnob.h"

#include <gtest/gtest.h>

#include <memory>

using namespace widgettest;

namespace
{
const char* const names[] { "zero", "one", "two", "three", "four" };
juce::String nameOf (int i)
{
    return names[i];
}
juce::String shoutedNameOf (int i)
{
    return juce::String (names[i]).toUpperCase();
}

using List = IndexKnobRow::List;
// Five positions a quarter apart; a third row on an interval a little under
// 1/7, as single precision gives it.
const IndexKnobRow topDown { 4, 0.25f, nameOf, List::lastToFirst, shoutedNameOf };
const IndexKnobRow inOrder { 4, 0.25f, nameOf, List::firstToLast };
const IndexKnobRow noList { 4, 0.25f, nameOf };
juce::String seventh (int i)
{
    return juce::String (i);
}
const IndexKnobRow sevenths { 7, 0.142857f, seventh, List::firstToLast };

struct IndexKnobFixture : ::testing::Test
{
    TestWindow window { 200, 400 };
    Mouse mouse { window };
    MenuCapture menus;
    std::unique_ptr<TolvexIndexKnob> knob;
    MessageLog log;

    struct Heard : juce::Slider::Listener
    {
        juce::Array<double> values;
        void sliderValueChanged (juce::Slider* s) override { values.add (s->getValue()); }
    } heard;

    void make (const IndexKnobRow& row, int index)
    {
        knob = std::make_unique<TolvexIndexKnob> ("Choice", row);
        knob->addActionListener (&log);
        knob->addListener (&heard);
        window.show (*knob, { 10, 150, 40, 40 });
        knob->setValue (index * knob->getInterval(), juce::dontSendNotification);
    }

    // The toolkit's rotary drag: 250 pixels up cover the whole range.
    void dragUp (float pixels)
    {
        const auto start = Mouse::centreOf (*knob);
        mouse.press (*knob, start);
        mouse.drag (*knob, start.translated (0.0f, -pixels / 2.0f));
        mouse.drag (*knob, start.translated (0.0f, -pixels));
        mouse.release (*knob, start.translated (0.0f, -pixels));
    }
};
} // namespace

TEST_F (IndexKnobFixture, RangeIntervalAndTextsByIndex)
{
    make (sevenths, 0);
    EXPECT_EQ (knob->getMinimum(), 0.0);
    EXPECT_EQ (knob->getMaximum(), 1.0);
    EXPECT_EQ (knob->getInterval(), (double) 0.142857f);
    for (int i = 0; i <= 7; ++i)
    {
        knob->setValue ((double) i / 7.0, juce::dontSendNotification);
        EXPECT_EQ (knob->currentIndex(), i);
        EXPECT_EQ (knob->getTextFromValue (knob->getValue()), juce::String (i));
    }
    EXPECT_EQ (knob->getTextFromValue (7.6 / 7.0), "");
    EXPECT_EQ (knob->getTextFromValue (-0.6 / 7.0), "");
    // The nearest index, halves to the even one.
    make (inOrder, 0);
    EXPECT_EQ (knob->getTextFromValue (0.625), "two");
    EXPECT_EQ (knob->getTextFromValue (0.875), "four");
    EXPECT_EQ (knob->getTextFromValue (0.3), "one");
}

// A drag reports in steps: K x value in single precision, five decimals; the
// reference keeps the steps of the last report.
TEST_F (IndexKnobFixture, ADragReportsInSteps)
{
    make (topDown, 1);
    dragUp (62.5f);
    EXPECT_EQ (knob->currentIndex(), 2);
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexKnob paramName:Choice oldValue:1.00000 curValue:2.00000"));
    EXPECT_EQ (knob->getHistoryValue(), 2.0f);
    EXPECT_EQ (menus.count(), 0);
    // One seventh in single precision, seven times, reads back a hair under 7.
    make (sevenths, 6);
    dragUp (40.0f);
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexKnob paramName:Choice oldValue:5.99999 curValue:6.99999"));
    EXPECT_EQ (menus.count(), 0);
}

// A click that changes nothing opens the list: one enabled item per index, id
// index + 1, in the row's order and texts, the current one ticked, aimed at
// the knob. The click itself reports nothing.
TEST_F (IndexKnobFixture, AClickWithoutADragOpensTheListOfEveryChoice)
{
    const struct
    {
        const IndexKnobRow& row;
        std::vector<int> ids;
        std::vector<juce::String> texts;
    } cases[] {
        { topDown, { 5, 4, 3, 2, 1 }, { "FOUR", "THREE", "TWO", "ONE", "ZERO" } },
        { inOrder, { 1, 2, 3, 4, 5 }, { "zero", "one", "two", "three", "four" } },
    };
    for (const auto& c : cases)
    {
        make (c.row, 3);
        const int shown = menus.count();
        mouse.click (*knob);
        ASSERT_EQ (menus.count(), shown + 1);
        const auto items = menus.items();
        ASSERT_EQ (items.size(), 5u);
        for (size_t k = 0; k < items.size(); ++k)
        {
            SCOPED_TRACE (k);
            EXPECT_EQ (items[k].id, c.ids[k]);
            EXPECT_EQ (items[k].text, c.texts[k]);
            EXPECT_TRUE (items[k].enabled);
            EXPECT_EQ (items[k].ticked, items[k].id == 4);
        }
        EXPECT_EQ (menus.lastOptions().getTargetComponent(), knob.get());
        EXPECT_TRUE (log.take().isEmpty());
        menus.choose (0);
    }
}

TEST_F (IndexKnobFixture, ARowWithoutAListNeverOpensOne)
{
    make (noList, 2);
    mouse.click (*knob);
    dragUp (62.5f);
    EXPECT_EQ (menus.count(), 0);
    EXPECT_EQ (log.take().size(), 1);
}

// Another choice turns the knob at once (its listeners hear it before the
// answer returns) and reports the step from the reference; the current one
// turns it back onto its index and reports nothing; a dismissed list does
// nothing.
TEST_F (IndexKnobFixture, TheListsAnswers)
{
    make (topDown, 1);
    mouse.click (*knob);
    menus.choose (4);
    EXPECT_EQ (knob->currentIndex(), 3);
    EXPECT_EQ (heard.values, juce::Array<double> (0.75));
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexKnob paramName:Choice oldValue:1.00000 curValue:3.00000"));
    EXPECT_EQ (knob->getHistoryValue(), 3.0f);

    mouse.click (*knob);
    menus.choose (4);
    EXPECT_EQ (knob->currentIndex(), 3);
    EXPECT_TRUE (log.take().isEmpty());

    mouse.click (*knob);
    menus.choose (0);
    EXPECT_EQ (knob->currentIndex(), 3);
    EXPECT_EQ (heard.values.size(), 1);
    EXPECT_TRUE (log.take().isEmpty());
}

// An alt-click's reset is an edit, reported as after a drag, with no list; a
// double click resets with one report and opens no second list.
TEST_F (IndexKnobFixture, ResetsAreReportedInStepsAndOpenNoList)
{
    make (inOrder, 1);
    knob->setDoubleClickReturnValue (true, 0.5, juce::ModifierKeys::altModifier);
    mouse.holding (juce::ModifierKeys::altModifier).click (*knob);
    mouse.holding (juce::ModifierKeys());
    EXPECT_EQ (knob->currentIndex(), 2);
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexKnob paramName:Choice oldValue:1.00000 curValue:2.00000"));
    EXPECT_EQ (menus.count(), 0);

    knob->setValue (1.0, juce::dontSendNotification);
    mouse.doubleClick (*knob);
    EXPECT_EQ (knob->currentIndex(), 2);
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexKnob paramName:Choice oldValue:4.00000 curValue:2.00000"));
    EXPECT_EQ (menus.count(), 1) << "the first click's list only";
}

TEST_F (IndexKnobFixture, ARightClickOpensNothingAndChangesNothing)
{
    make (topDown, 2);
    mouse.rightClick (*knob);
    EXPECT_EQ (menus.count(), 0);
    EXPECT_EQ (knob->currentIndex(), 2);
    EXPECT_TRUE (log.take().isEmpty());
}

TEST_F (IndexKnobFixture, AnAnswerAfterTheKnobIsGoneDoesNothing)
{
    make (topDown, 0);
    mouse.click (*knob);
    ASSERT_EQ (menus.count(), 1);
    knob.reset();
    menus.choose (3);
    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_TRUE (heard.values.isEmpty());
}
