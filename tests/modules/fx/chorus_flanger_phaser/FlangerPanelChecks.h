/*
 * Checks a built ModulationPanel by child index, so the order in which the panel adds its children
 * is part of what is tested. The count is asserted before the rows are built, child 0 is compared
 * by identity, and children 1 to 9 go through the shared row check. The caller supplies the gear
 * image, the one picture that differs by kind.
 */
#pragma once

#include "../FxPanelTestSupport.h"

#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

#include <initializer_list>

// The flangers' panel children as one table: the on switch, the rate pair,
// Depth and Delay (in ms) across the top, Feedback, Mix and Level below, the
// option button with the kind's gear; at the defaults (Depth 0.2, Feedback,
// Mix and Level 0.5, Delay 0).
namespace flanger_panel_checks
{
template <class Widget>
bool is (juce::Component* c)
{
    // The cast gives null for a null child or another class, so both read as false; a class
    // derived from Widget passes too.
    return dynamic_cast<Widget*> (c) != nullptr;
}

// The panel must still hold its defaults: Depth 0.2 on a 101-frame knob is frame 0.2 x 100 = 20,
// and 0.5 is frame 50. A failed count returns from this function only, and the caller goes on.
inline void expectTheFlangersChildren (ModulationPanel& panel, const juce::Image& gear)
{
    using namespace KnobBinImg;
    // ImageCache shares pixel data between loads from the same address, so these images can equal
    // those a widget loaded through the cache.
    const auto embedded = [] (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); };
    const auto knob = embedded (knob_blackdavies_4048_101_png, knob_blackdavies_4048_101_pngSize);
    const auto notes = embedded (knob_blackdavies_4048_19_png, knob_blackdavies_4048_19_pngSize);
    const auto lamp = embedded (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto child = [&panel] (int i) { return panel.getChildComponent (i); };
    ASSERT_EQ (panel.getNumChildComponents(), 10);
    EXPECT_EQ (panel.getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    const std::initializer_list<fx_test::ChildRow> rows {
        { child (1), is<Tolvex2StateButtonMI> (child (1)), "OnBypass", { 167, 7, 28, 28 }, lamp, 2, 1, true },
        { child (2), is<TolvexModDelayFreq20HzMaxLog10KnobMI> (child (2)), "Rate", { 18, 44, 40, 50 }, knob, 101, 20, true },
        { child (3), is<TolvexKnob10MI> (child (3)), "Depth", { 80, 44, 40, 50 }, knob, 101, 20, true },
        { child (4), is<TolvexDelay10MSKnobMI> (child (4)), "Delay", { 142, 44, 40, 50 }, knob, 101, 0, true },
        { child (5), is<TolvexKnob10MI> (child (5)), "Feedback", { 18, 109, 40, 50 }, knob, 101, 50, true },
        { child (6), is<TolvexKnob10MI> (child (6)), "Mix", { 80, 109, 40, 50 }, knob, 101, 50, true },
        { child (7), is<TolvexKnob10MI> (child (7)), "Level", { 142, 109, 40, 50 }, knob, 101, 50, true },
        { child (8), is<TolvexModDelaySyncKnobMI> (child (8)), "RateSync", { 18, 44, 40, 50 }, notes, 19, 3, false },
        { child (9), is<Tolvex3StateButton> (child (9)), "prefButton_", { 8, 8, 17, 17 }, gear, 3, 0, true },
    };
    EXPECT_EQ (child (0), &panel.getLiveSwitchEditor());
    fx_test::expectChildren (rows);
    // The row for child 5 would also accept a subclass of TolvexKnob10MI, so the delay knob is
    // ruled out by name.
    EXPECT_FALSE (is<TolvexDelay10MSKnobMI> (child (5))) << "Feedback is a plain knob";
}
} // namespace flanger_panel_checks
