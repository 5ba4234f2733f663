#include "ui/widgets/PositionKnob.h"

#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace widgettest;

namespace
{
class TenVariantKnob final : public CircuitTypeKnob
{
public:
    explicit TenVariantKnob (const juce::String& name)
        : CircuitTypeKnob (name, { "ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE" },
                           0.11111099272966385)
    {
    }
};

class ThreeChannelKnob final : public CircuitTypeKnob
{
public:
    explicit ThreeChannelKnob (const juce::String& name)
        : CircuitTypeKnob (name, { "LOW", "MID", "HIGH" }, 0.49999749660491943)
    {
    }
};

// A knob of each size, and the change each test makes on it: from a
// position to another, neither of them the first.
struct KnobRow
{
    const char* name;
    std::function<std::unique_ptr<CircuitTypeKnob> (const juce::String&)> make;
    int positions;
    double interval;
    int from, to;
};

const KnobRow rows[] {
    { "Ten", [] (const juce::String& n) { return std::make_unique<TenVariantKnob> (n); }, 10, 0.11111099272966385, 3, 7 },
    { "Three", [] (const juce::String& n) { return std::make_unique<ThreeChannelKnob> (n); }, 3, 0.49999749660491943, 1, 2 },
};

juce::String report (int from, int to)
{
    return "TolvexKnob paramName:Type oldValue:" + juce::String (from) + ".00000 curValue:" + juce::String (to) + ".00000";
}

struct ValueListener : juce::Slider::Listener
{
    int changes = 0;
    double lastValue = -1.0;
    void sliderValueChanged (juce::Slider* s) override
    {
        ++changes;
        lastValue = s->getValue();
    }
};

struct CircuitTypeKnobTest : ::testing::TestWithParam<KnobRow>
{
    TestWindow window;
    Mouse mouse { window };
    MenuCapture menus;
    std::unique_ptr<CircuitTypeKnob> knob = GetParam().make ("Type");
    ValueListener listener;
    std::unique_ptr<MessageLog> log;

    void SetUp() override
    {
        knob->setDoubleClickReturnValue (true, 0.0);
        knob->addListener (&listener);
        log = std::make_unique<MessageLog> (*knob);
    }
    void TearDown() override
    {
        if (knob != nullptr)
            knob->removeListener (&listener);
    }

    // The knob's value at a position: the slider's snapped step.
    double valueAt (int position) const { return position * GetParam().interval; }
    void standAt (int position) { knob->setValue ((double) position / (GetParam().positions - 1), juce::dontSendNotification); }
    juce::StringArray sent()
    {
        pumpMessages();
        return log->take();
    }
};
} // namespace

TEST_P (CircuitTypeKnobTest, LabelsByPositionAndNoneBeyond)
{
    const auto& row = GetParam();
    EXPECT_EQ (knob->getNumPositions(), row.positions);
    const auto last = row.positions - 1;
    for (int p = 0; p < row.positions; ++p)
        EXPECT_FALSE (knob->getTextFromValue ((double) p / last).isEmpty()) << p;
    EXPECT_EQ (knob->getTextFromValue (0.0), row.positions == 10 ? "ZERO" : "LOW");
    EXPECT_EQ (knob->getTextFromValue (valueAt (last)), row.positions == 10 ? "NINE" : "HIGH") << "the snapped end";
    EXPECT_EQ (knob->getTextFromValue (1.0 + 1.0 / last), "");
    EXPECT_EQ (knob->getTextFromValue (-1.0 / last), "");
    // Half a step: the even neighbour.
    EXPECT_EQ (knob->positionOf (4.5 / last), 4);
}

// A click opens the positions, the current one ticked; a choice moves the
// knob (its listener hears it at once) and sends one report of whole
// positions; the ticked item and a dismissed menu send nothing.
TEST_P (CircuitTypeKnobTest, AClickOpensTheMenuAndAChoiceReportsWholePositions)
{
    const auto& row = GetParam();
    window.show (*knob, { 10, 10, 48, 32 });
    standAt (row.from);

    mouse.click (*knob);
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ ((int) items.size(), row.positions);
    for (int p = 0; p < row.positions; ++p)
    {
        EXPECT_EQ (items[(size_t) p].id, p + 1);
        EXPECT_EQ (items[(size_t) p].ticked, p == row.from) << p;
        EXPECT_TRUE (items[(size_t) p].enabled);
    }
    menus.choose (row.to + 1);
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (listener.lastValue, valueAt (row.to)) << "snapped, applied before the report";
    EXPECT_EQ (sent(), juce::StringArray (report (row.from, row.to)));

    mouse.click (*knob);
    ASSERT_EQ (menus.count(), 2);
    EXPECT_TRUE (menus.items()[(size_t) row.to].ticked);
    menus.choose (row.to + 1);
    mouse.click (*knob);
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (knob->getValue(), valueAt (row.to));
}

// A menu whose knob is gone answers nobody.
TEST_P (CircuitTypeKnobTest, AMenuOutlivingItsKnobTouchesNothing)
{
    window.show (*knob, { 10, 10, 48, 32 });
    mouse.click (*knob);
    ASSERT_EQ (menus.count(), 1);
    knob->removeListener (&listener);
    log.reset();
    knob.reset();
    menus.choose (2);
    EXPECT_EQ (listener.changes, 0);
}

// A drag reports on its release from where it started to where it ends, as
// whole positions; a drag that ends on its first position sends nothing,
// nor does a release after it open a menu.
TEST_P (CircuitTypeKnobTest, ADragReportsWholePositionsOnRelease)
{
    const auto& row = GetParam();
    knob->setSliderStyle (juce::Slider::LinearVertical);
    window.show (*knob, { 10, 10, 40, 200 });
    const auto at = [this] (int position) { return juce::Point<float> (20.0f, (float) knob->getPositionOfValue (valueAt (position))); };
    standAt (row.from);

    mouse.press (*knob, at (row.from));
    mouse.drag (*knob, at (row.from) + juce::Point<float> (0.0f, -4.0f));
    mouse.drag (*knob, at (row.to));
    mouse.release (*knob, at (row.to));
    EXPECT_EQ (knob->positionOf (knob->getValue()), row.to);
    EXPECT_EQ (sent(), juce::StringArray (report (row.from, row.to)));

    mouse.press (*knob, at (row.to));
    mouse.drag (*knob, at (0));
    mouse.drag (*knob, at (row.to) + juce::Point<float> (0.0f, 1.0f));
    mouse.release (*knob, at (row.to) + juce::Point<float> (0.0f, 1.0f));
    EXPECT_EQ (knob->positionOf (knob->getValue()), row.to);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (menus.count(), 0);
}

// A double-click away from the first position reports the way back to it
// and the knob goes there; on the first position it sends nothing.
TEST_P (CircuitTypeKnobTest, ADoubleClickReturnsToTheFirstPosition)
{
    const auto& row = GetParam();
    window.show (*knob, { 10, 10, 48, 32 });
    standAt (row.from);
    mouse.doubleClick (*knob);
    EXPECT_EQ (knob->getValue(), 0.0);
    EXPECT_EQ (sent(), juce::StringArray (report (row.from, 0)));

    mouse.doubleClick (*knob);
    EXPECT_TRUE (sent().isEmpty());
}

INSTANTIATE_TEST_SUITE_P (Positions, CircuitTypeKnobTest, ::testing::ValuesIn (rows), [] (const auto& row) { return row.param.name; });
