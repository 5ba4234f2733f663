/*
 * Compares a panel whose parameters stand at their defaults with fixed expectations, so a test
 * supplies just the open panel and the id it should report. The strips are loaded first and shared
 * by the table's rows, then one loop takes each row to its child. The children are found by
 * position, so the order in which the panel adds them is part of what is checked.
 */
#pragma once

// The children every six-parameter reverb panel shows, as one table.
#include "../FxPanelTestSupport.h"
#include "modules/fx/reverb/ReverbPanel.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

namespace reverb_panel_test
{
// The panel's size, its id, its live-switch editor and six widgets: class,
// name, bounds and the frame each shows at the defaults.
inline void expectChildren (ReverbPanel& panel, int kindId)
{
    EXPECT_EQ (panel.getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel.getModuleId(), kindId);
    const auto knob = FxPanel::embedded (KnobBinImg::knob_whiteknurled_4048_101_png,
                                         KnobBinImg::knob_whiteknurled_4048_101_pngSize);
    const auto onStrip = FxPanel::embedded (ButtonBinImg::button_on_blackred_2828_2_png,
                                            ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto gear = FxPanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize);
    // The loop pairs row i with child i + 1, while each cast names its child by number, so moving
    // a row means changing both. shownFrame counts from 0: a knob at 50 of 101 frames stands in
    // the middle.
    const struct
    {
        bool rightClass;
        const char* name;
        juce::Rectangle<int> bounds;
        juce::Image strip;
        int frames, shownFrame;
    } rows[] {
        { dynamic_cast<Tolvex2StateButtonMI*> (panel.getChildComponent (1)) != nullptr, "OnBypass", { 67, 7, 28, 28 }, onStrip, 2, 1 },
        { dynamic_cast<TolvexKnob10MI*> (panel.getChildComponent (2)) != nullptr, "Reverb", { 7, 41, 40, 48 }, knob, 101, 50 },
        { dynamic_cast<TolvexKnob10MI*> (panel.getChildComponent (3)) != nullptr, "Tone", { 53, 41, 40, 48 }, knob, 101, 50 },
        { dynamic_cast<TolvexKnob10MI*> (panel.getChildComponent (4)) != nullptr, "WetLevel", { 7, 102, 40, 48 }, knob, 101, 50 },
        { dynamic_cast<TolvexKnob10MI*> (panel.getChildComponent (5)) != nullptr, "DryLevel", { 53, 102, 40, 48 }, knob, 101, 50 },
        { dynamic_cast<Tolvex3StateButton*> (panel.getChildComponent (6)) != nullptr, "prefButton_", { 8, 8, 17, 17 }, gear, 3, 0 },
    };
    // A failure here returns from this helper, not from the calling test. It keeps the loop from
    // using a null child; the casts above need no guard, as JUCE gives null for an index out of
    // range.
    ASSERT_EQ (panel.getNumChildComponents(), 7);
    EXPECT_EQ (panel.getChildComponent (0), &panel.getLiveSwitchEditor());
    for (int i = 0; i < 6; ++i)
    {
        const auto& row = rows[i];
        auto* widget = panel.getChildComponent (i + 1);
        SCOPED_TRACE (row.name);
        EXPECT_TRUE (row.rightClass);
        EXPECT_EQ (widget->getName(), row.name);
        EXPECT_EQ (widget->getBounds(), row.bounds);
        EXPECT_TRUE (widget->isVisible());
        EXPECT_TRUE (fx_test::showsFrame (*widget, row.strip, row.frames, row.shownFrame));
    }
}
} // namespace reverb_panel_test
