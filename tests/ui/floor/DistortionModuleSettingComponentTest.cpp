/*
 * Checks the setting pop-overs: child lookup by index, switch groups that exclude one another,
 * knobs reset by a double click, and a background that lets presses through and paints dark. The
 * first test only builds the components and reads names, bounds and visibility; the others place
 * them in a test window, where mouse clicks or a snapshot exercise them. Knobs and switches are
 * reached by index throughout, so reordering them in a component breaks these tests.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/floor/DistortionModuleSettingComponent.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
// A panel that records the presses that reach it.
struct PanelUnder : juce::Component
{
    // The position is relative to this panel, so it equals the pop-over's own coordinates when
    // that sits at 0, 0.
    void mouseDown (const juce::MouseEvent& e) override { presses.push_back (e.getPosition()); }
    std::vector<juce::Point<int>> presses;
};
} // namespace

TEST (SettingPopOvers, ChildLookups)
{
    DistortionModuleSettingComponent narrow (nullptr, "settingComponent_");
    EXPECT_EQ (narrow.getName(), "settingComponent_");
    EXPECT_NE (narrow.getKnob (0), nullptr);
    EXPECT_NE (narrow.getKnob (1), nullptr);
    // An index past the last knob or below zero yields null instead of reading outside the list.
    EXPECT_EQ (narrow.getKnob (2), nullptr);
    EXPECT_EQ (narrow.getKnob (-1), nullptr);
    // The close switch has the last index: 4 here and 8 in the power amp version, with null right
    // after it.
    EXPECT_EQ (narrow.getSwitch (4)->getName(), "closeSwitch_");
    EXPECT_EQ (narrow.getSwitch (5), nullptr);
    EXPECT_EQ (narrow.getInputMeter()->getName(), "inputMeter_");
    EXPECT_EQ (narrow.getSwitch (2)->getBounds(), juce::Rectangle<int> (50, 110, 20, 20));

    DistortionModuleSettingComponentWide wide (nullptr, "settingComponent_");
    EXPECT_EQ (wide.getKnob (1)->getBounds(), juce::Rectangle<int> (165, 55, 20, 20));
    EXPECT_EQ (wide.getSwitch (3)->getBounds(), juce::Rectangle<int> (145, 110, 20, 20));

    PowerAmpModuleSettingComponent power (nullptr, "settingComponent_");
    // Boost switches start at index 0 and the multiplier switches at 4, so the index does not
    // follow the layout from top to bottom.
    EXPECT_EQ (power.getSwitch (4)->getBounds(), juce::Rectangle<int> (10, 140, 20, 20)); // 1x
    EXPECT_EQ (power.getSwitch (0)->getBounds(), juce::Rectangle<int> (20, 60, 20, 20));  // +0 dB
    EXPECT_EQ (power.getSwitch (8)->getName(), "closeSwitch_");
    EXPECT_EQ (power.getSwitch (9), nullptr);
    // The knobs and the meter still exist in this version and are merely hidden, so callers get a
    // valid pointer.
    EXPECT_FALSE (power.getKnob (0)->isVisible());
    EXPECT_FALSE (power.getKnob (1)->isVisible());
    EXPECT_FALSE (power.getInputMeter()->isVisible());
    // Hidden labels get a marker, since a label that is missing altogether reads as an empty
    // string from the map.
    std::map<juce::String, juce::String> texts;
    for (auto* child : power.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            texts[label->getName()] = label->isVisible() ? label->getText() : "<hidden>";
    EXPECT_EQ (texts["inputLabel_"], "Input Boost");
    EXPECT_EQ (texts["drywetLabel_"], "<hidden>");
    EXPECT_EQ (texts["boost12Label_"], "+12dB");
    EXPECT_EQ (texts["ov8xLabel_"], "8x");
}

TEST (SettingPopOvers, RadioGroupsAreIndependent)
{
    TestWindow window (300, 300);
    PowerAmpModuleSettingComponent power (nullptr, "settingComponent_");
    window.show (power, { 0, 0, 200, 200 });
    Mouse mouse (window);
    // The clicks alternate between the two groups, so a single shared group would have cleared +6
    // dB when 4x was chosen.
    mouse.click (*power.getSwitch (4)); // 1x
    mouse.click (*power.getSwitch (1)); // +6 dB
    mouse.click (*power.getSwitch (6)); // 4x
    EXPECT_FALSE (power.getSwitch (4)->getToggleState());
    EXPECT_TRUE (power.getSwitch (6)->getToggleState());
    EXPECT_TRUE (power.getSwitch (1)->getToggleState());
    mouse.click (*power.getSwitch (3)); // +18 dB
    EXPECT_FALSE (power.getSwitch (1)->getToggleState());
    EXPECT_TRUE (power.getSwitch (6)->getToggleState());
    // The close switch does not toggle.
    mouse.click (*power.getSwitch (8));
    EXPECT_FALSE (power.getSwitch (8)->getToggleState());
}

TEST (SettingPopOvers, DoubleClicksResetTheKnobs)
{
    TestWindow window (300, 300);
    DistortionModuleSettingComponent narrow (nullptr, "settingComponent_");
    window.show (narrow, { 0, 0, 100, 200 });
    Mouse mouse (window);
    // Both start values differ from the reset values, so a double click without effect fails the
    // test.
    narrow.getKnob (0)->setValue (0.1);
    narrow.getKnob (1)->setValue (0.2);
    mouse.doubleClick (*narrow.getKnob (0));
    mouse.doubleClick (*narrow.getKnob (1));
    EXPECT_EQ (narrow.getKnob (0)->getValue(), 0.5);
    EXPECT_EQ (narrow.getKnob (1)->getValue(), 1.0);
    EXPECT_FALSE (narrow.getKnob (0)->isScrollWheelEnabled());
}

TEST (SettingPopOvers, BackgroundPressesReachThePanelAndThePaintIsDarkWithAFrame)
{
    TestWindow window (300, 300);
    PanelUnder panel;
    window.show (panel, { 0, 0, 100, 200 });
    DistortionModuleSettingComponent popOver (nullptr, "settingComponent_");
    // As a child covering the whole panel, the pop-over is hit first; the panel records the press
    // only if it is passed on.
    panel.addAndMakeVisible (popOver);
    popOver.setBounds (0, 0, 100, 200);
    Mouse mouse (window);
    mouse.click (popOver, { 60.0f, 190.0f });
    ASSERT_EQ (panel.presses.size(), 1u);
    EXPECT_EQ (panel.presses[0], juce::Point<int> (60, 190));

    const auto image = snapshot (popOver);
    EXPECT_TRUE (coloursNear (image.getPixelAt (60, 190), juce::Colours::black.withAlpha (0.75f)));
    // The white outline, half a pixel on each side of row 1.
    EXPECT_GT (image.getPixelAt (50, 1).getRed(), 0x80);
    // Equal red and blue show a neutral outline rather than a tinted one.
    EXPECT_EQ (image.getPixelAt (50, 1).getRed(), image.getPixelAt (50, 1).getBlue());
}
