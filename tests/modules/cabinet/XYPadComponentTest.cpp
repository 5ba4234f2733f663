#include "modules/cabinet/XYPadComponent.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
struct CountingListener : XYPadComponent::Listener
{
    explicit CountingListener (juce::StringArray* order = nullptr, juce::String tag = {}) : calls (order), name (std::move (tag)) {}
    void xyPadValueChanged (XYPadComponent*) override
    {
        ++count;
        if (calls != nullptr)
            calls->add (name);
    }
    int count = 0;
    juce::StringArray* calls;
    juce::String name;
};

// A pad of 120 x 120 whose 10 x 10 handle travels over (5, 5, 81, 81).
struct XYPadTest : ::testing::Test
{
    TestWindow window { 200, 200 };
    Mouse mouse { window };
    XYPadComponent pad { "pad" };
    CountingListener listener;
    MessageLog log { pad };

    void SetUp() override
    {
        pad.setHandleImage (solidStrip (10, 10, 1));
        pad.setTravelArea ({ 5, 5, 81, 81 });
        pad.setParamNames ("MicAxisA", "MicDistanceA");
        pad.addListener (&listener);
        window.show (pad, { 0, 0, 120, 120 });
    }

    juce::Point<float> handleCentre() const { return pad.getHandleBounds().toFloat().getCentre(); }

    // Presses the handle's centre, drags by (dx, dy) and releases there.
    void dragHandle (float dx, float dy)
    {
        // A click elsewhere first: the press never joins an earlier click.
        mouse.click (window, { 190.0f, 190.0f });
        const auto start = handleCentre();
        mouse.press (pad, start);
        mouse.drag (pad, start + juce::Point<float> (dx, dy));
        mouse.release (pad, start + juce::Point<float> (dx, dy));
    }
};
} // namespace

TEST_F (XYPadTest, DragDistancesBecomePositionsRoundedUpAndClampedToTheArea)
{
    struct Case
    {
        float dx, dy;
        float x, y;
    };
    // 10 / 81 = 0.1234567...; 40.5 / 81 is taken from whole pixels.
    for (auto c : { Case { 10.0f, 0.0f, 0.12346f, 0.0f }, Case { 0.0f, 81.0f, 0.0f, 1.0f }, Case { 1.0f, 40.0f, 0.01235f, 0.49383f },
                    Case { 500.0f, 500.0f, 1.0f, 1.0f } })
    {
        pad.setValueX (0.0f);
        pad.setValueY (0.0f);
        dragHandle (c.dx, c.dy);
        // Within a few units in the last place of the five-decimal value.
        EXPECT_FLOAT_EQ (pad.getPositionX(), c.x) << c.dx;
        EXPECT_FLOAT_EQ (pad.getPositionY(), c.y) << c.dy;
    }

    // Far past the left and top edges: exactly 0.
    pad.setValueX (0.5f);
    pad.setValueY (0.5f);
    dragHandle (-300.0f, -300.0f);
    EXPECT_EQ (pad.getPositionX(), 0.0f);
    EXPECT_EQ (pad.getPositionY(), 0.0f);
}

TEST_F (XYPadTest, AFinishedGestureReportsBothParameterValuesOnce)
{
    // Y 0.25 draws the handle at pixel round (20.25) = 20; a drag takes both
    // axes from pixels, so Y becomes 20 / 81.
    pad.setValueY (0.25f);
    dragHandle (10.0f, 0.0f);
    EXPECT_EQ (log.take().joinIntoString ("|"), juce::String ("XYPadComponent paramName1:MicAxisA oldValueX:0.00000 curValueX:0.12346 "
                                              "paramName2:MicDistanceA oldValueY:0.25000 curValueY:0.24692"));
    pumpMessages();
    EXPECT_EQ (listener.count, 1);
}

TEST_F (XYPadTest, AnInvertedAxisReportsParameterValuesNotPositions)
{
    pad.setInvertedX (true);
    pad.setValueX (1.0f); // position 0: the left edge
    EXPECT_EQ (pad.getPositionX(), 0.0f);
    dragHandle (300.0f, 10.0f);
    EXPECT_EQ (pad.getPositionX(), 1.0f);
    EXPECT_EQ (pad.getValueX(), 0.0f);
    EXPECT_EQ (log.take().joinIntoString ("|"), juce::String ("XYPadComponent paramName1:MicAxisA oldValueX:1.00000 curValueX:0.00000 "
                                              "paramName2:MicDistanceA oldValueY:0.00000 curValueY:0.12346"));
    // The owner's value comes back as the same position.
    pad.setValueX (0.25f);
    EXPECT_EQ (pad.getPositionX(), 0.75f);
}

TEST_F (XYPadTest, PressesThatMoveNothingOrMissTheHandleReportNothing)
{
    dragHandle (0.0f, 0.0f);
    EXPECT_TRUE (log.take().isEmpty());

    // A press beside the handle neither drags nor captures, even after the
    // owner moved the handle since the last gesture.
    pad.setValueX (0.5f);
    const auto beside = pad.getHandleBounds().getBottomRight().toFloat() + juce::Point<float> (20.0f, 20.0f);
    mouse.press (pad, beside);
    mouse.drag (pad, beside + juce::Point<float> (15.0f, 0.0f));
    mouse.release (pad, beside + juce::Point<float> (15.0f, 0.0f));
    EXPECT_EQ (pad.getPositionX(), 0.5f);
    EXPECT_TRUE (log.take().isEmpty());
    pumpMessages();
    EXPECT_EQ (listener.count, 0);

    // The handle's right edge is outside it.
    const auto handle = pad.getHandleBounds();
    mouse.press (pad, { (float) handle.getRight(), (float) handle.getY() + 1.0f });
    mouse.drag (pad, { (float) handle.getRight() + 20.0f, (float) handle.getY() + 1.0f });
    mouse.release (pad, { (float) handle.getRight() + 20.0f, (float) handle.getY() + 1.0f });
    EXPECT_EQ (pad.getPositionX(), 0.5f);
}

TEST_F (XYPadTest, DoubleClickReturnsToTheDefaults)
{
    // Already at the defaults: no text, but the listeners hear once.
    mouse.doubleClick (pad, handleCentre());
    EXPECT_TRUE (log.take().isEmpty());
    pumpMessages();
    EXPECT_EQ (listener.count, 1);

    dragHandle (20.0f, 30.0f);
    log.take();
    mouse.doubleClick (pad, handleCentre());
    EXPECT_EQ (log.take().joinIntoString ("|"), juce::String ("XYPadComponent paramName1:MicAxisA oldValueX:0.24692 curValueX:0.00000 "
                                              "paramName2:MicDistanceA oldValueY:0.37038 curValueY:0.00000"));
    EXPECT_EQ (pad.getPositionX(), 0.0f);
    EXPECT_EQ (pad.getPositionY(), 0.0f);

    dragHandle (0.0f, 0.0f);
    EXPECT_TRUE (log.take().isEmpty());

    // A double click beside the handle does nothing.
    dragHandle (20.0f, 0.0f);
    log.take();
    mouse.doubleClick (pad, { 110.0f, 110.0f });
    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_GT (pad.getPositionX(), 0.0f);
}

TEST_F (XYPadTest, ListenersHearOnceAfterManyStepsLastAddedFirst)
{
    juce::StringArray order;
    CountingListener first (&order, "first"), second (&order, "second");
    pad.removeListener (&listener);
    pad.addListener (&first);
    pad.addListener (&second);
    pad.addListener (&first);

    const auto start = handleCentre();
    mouse.press (pad, start);
    for (float dx = 1.0f; dx <= 5.0f; dx += 1.0f)
        mouse.drag (pad, start + juce::Point<float> (dx, 0.0f));
    // Deferred: nothing is called from inside the mouse handler.
    EXPECT_TRUE (order.isEmpty());
    pumpMessages();
    EXPECT_EQ (order, juce::StringArray ("second", "first"));
    mouse.release (pad, start + juce::Point<float> (5.0f, 0.0f));
}

TEST_F (XYPadTest, AListenerMayDeleteThePad)
{
    auto owned = std::make_unique<XYPadComponent> ("doomed");
    struct Deleter : XYPadComponent::Listener
    {
        std::unique_ptr<XYPadComponent>* owner;
        int calls = 0;
        void xyPadValueChanged (XYPadComponent*) override
        {
            ++calls;
            owner->reset();
        }
    } deleter;
    deleter.owner = &owned;
    CountingListener other;
    owned->addListener (&other);
    owned->addListener (&deleter);
    owned->setHandleImage (solidStrip (10, 10, 1));
    owned->setTravelArea ({ 0, 0, 50, 50 });
    window.show (*owned, { 130, 0, 60, 60 });
    mouse.doubleClick (*owned, { 5.0f, 5.0f });
    pumpMessages();
    EXPECT_EQ (owned, nullptr);
    EXPECT_EQ (deleter.calls, 1);
    EXPECT_EQ (other.count, 0);
}

TEST_F (XYPadTest, HandleIsPaintedAtTheRoundedCornerUnderTheOverlay)
{
    // 81 x 0.5 = 40.5: the tie goes to the even pixel, 40.
    pad.setValueX (0.5f);
    pad.setValueY (1.0f);
    EXPECT_EQ (pad.getHandleBounds(), juce::Rectangle<int> (45, 86, 10, 10));
    auto shot = snapshot (pad);
    EXPECT_TRUE (coloursNear (shot.getPixelAt (45, 86), frameColour (0)));
    EXPECT_TRUE (coloursNear (shot.getPixelAt (54, 95), frameColour (0)));
    EXPECT_EQ (shot.getPixelAt (44, 86).getAlpha(), 0);
    EXPECT_EQ (shot.getPixelAt (55, 86).getAlpha(), 0);

    // The overlay covers the handle and is clipped by the pad.
    juce::Image overlay (juce::Image::ARGB, 200, 20, true);
    juce::Graphics (overlay).fillAll (frameColour (1));
    pad.setOverlayImage (overlay, { -10, 80, 200, 20 });
    shot = snapshot (pad);
    EXPECT_TRUE (coloursNear (shot.getPixelAt (50, 90), frameColour (1)));
    EXPECT_TRUE (coloursNear (shot.getPixelAt (0, 85), frameColour (1)));
    EXPECT_TRUE (coloursNear (shot.getPixelAt (119, 99), frameColour (1)));
    EXPECT_EQ (shot.getPixelAt (50, 101).getAlpha(), 0);
}
