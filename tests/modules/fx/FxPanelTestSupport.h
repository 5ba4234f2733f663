#pragma once

#include "modules/frame/ModulePanel.h"
#include "support/modules/FrameTestSupport.h"
#include "support/ui/FactoryPanelHarness.h"
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/FilmStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace fx_test
{
// An embedded panel picture, as the panels decode it.
inline juce::Image picture (const void* data, int size)
{
    return ModulePanel::embedded (data, size);
}

// The picture a widget shows: frame `frame` of the strip of `frames` scaled
// into its bounds, pixel for pixel.
inline ::testing::AssertionResult showsFrame (juce::Component& widget, const juce::Image& strip, int frames, int frame)
{
    const auto shown = widgettest::snapshot (widget);
    juce::Image expected (juce::Image::ARGB, widget.getWidth(), widget.getHeight(), true);
    {
        juce::Graphics g (expected);
        FilmStrip::Strip s (frames);
        s.takeCounted (strip, frames);
        s.draw (g, frame, widget.getLocalBounds(), 1.0f);
    }
    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
            if (shown.getPixelAt (x, y) != expected.getPixelAt (x, y))
                return ::testing::AssertionFailure() << widget.getName() << " differs at " << x << ", " << y;
    return ::testing::AssertionSuccess();
}

// Whether a slider shows the handle picture where its value puts it, and
// nothing else.
inline ::testing::AssertionResult showsHandle (juce::Slider& slider, const juce::Image& handle)
{
    const auto shown = widgettest::snapshot (slider);
    juce::Image expected (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
    {
        juce::Graphics g (expected);
        const int y = (int) std::nearbyint ((slider.getHeight() - handle.getHeight()) * (1.0 - slider.getValue()));
        g.drawImageAt (handle, 0, y);
    }
    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
            if (shown.getPixelAt (x, y) != expected.getPixelAt (x, y))
                return ::testing::AssertionFailure() << slider.getName() << " differs at " << x << ", " << y;
    return ::testing::AssertionSuccess();
}

// One child of a panel as a kind's table gives it.
struct ChildRow
{
    juce::Component* widget;
    bool rightClass;
    const char* name;
    juce::Rectangle<int> bounds;
    juce::Image strip;
    int frames, shownFrame;
    bool visible;
};

// Each row's child: its class, name, bounds, visibility and the frame of its
// strip that it shows.
inline void expectChildren (std::initializer_list<ChildRow> rows)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_TRUE (row.rightClass);
        EXPECT_EQ (row.widget->getName(), row.name);
        EXPECT_EQ (row.widget->getBounds(), row.bounds);
        EXPECT_EQ (row.widget->isVisible(), row.visible);
        EXPECT_TRUE (showsFrame (*row.widget, row.strip, row.frames, row.shownFrame));
    }
}

// One slider of the effect panel's slider row: 24 x 141 at (x, 18).
struct SliderRowRow
{
    juce::Slider* widget;
    bool rightClass;
    const char* name;
    int x;
    bool visible;
};

// Each row's slider: its class, name, place on the row and visibility, and
// its handle shown where its value puts it.
inline void expectSliderRow (std::initializer_list<SliderRowRow> rows, const juce::Image& handle)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        ASSERT_NE (row.widget, nullptr);
        EXPECT_TRUE (row.rightClass);
        EXPECT_EQ (row.widget->getName(), row.name);
        EXPECT_EQ (row.widget->getBounds(), juce::Rectangle<int> (row.x, 18, 24, 141));
        EXPECT_EQ (row.widget->isVisible(), row.visible);
        EXPECT_TRUE (showsHandle (*row.widget, handle));
    }
}

// A panel made by the view factory for a model of the kind, in a window, on
// floor 0 at column 3, its messages to the floor controller recorded.
template <class Model, class Panel>
struct PanelFixture
{
    Model model;
    FactoryPanelHarness<Panel> harness;
    widgettest::Mouse& mouse = harness.mouse;
    std::unique_ptr<Panel>& panel = harness.panel;

    explicit PanelFixture (int id)
    {
        frame_test::prepare (model, 48000.0f, 256);
        harness.open (model, id, 0, 3);
    }

    ~PanelFixture() { harness.close(); }

    juce::StringArray sent() { return harness.sent(); }
};

// A panel made by the view factory for a model of the kind on a mono input,
// on floor 0 at column 4, in a window wide enough for the widest effect
// panel (400).
template <class Model, class Panel, int id>
struct MonoInputPanelTest : ::testing::Test, FactoryPanelHarness<Panel>
{
    Model model;

    MonoInputPanelTest() : FactoryPanelHarness<Panel> (420, 260) {}

    void SetUp() override
    {
        frame_test::prepare (model, 48000.0f, 256, 1);
        ASSERT_NE (this->open (model, id, 0, 4), nullptr);
    }

    void TearDown() override { this->close(); }

    void clickOptions() { this->mouse.click (this->panel->optionButton); }
};
} // namespace fx_test

namespace fx_test
{
// The reports a panel records: each of `recorded` passed to the panel is
// forwarded once as an undo entry (after `wrap`), in order; none of
// `ignored` is. sent() takes what the panel sent.
template <class Sent>
void expectRecordsOnly (juce::ActionListener& panel, Sent&& sent, const juce::String& wrap,
                        std::initializer_list<const char*> recorded, std::initializer_list<const char*> ignored)
{
    juce::StringArray expected;
    for (const char* report : recorded)
    {
        panel.actionListenerCallback (report);
        expected.add (wrap + "ParamChanged:" + report);
    }
    for (const char* report : ignored)
        panel.actionListenerCallback (report);
    EXPECT_EQ (sent(), expected);
}
} // namespace fx_test
