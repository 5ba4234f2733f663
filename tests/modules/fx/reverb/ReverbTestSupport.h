#pragma once

#include "../FxPanelTestSupport.h"
#include "dsp/core/ValueGlide.h"
#include "modules/fx/reverb/ReverbPanel.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// What the reverbs' tests share: measures of a response, and the panel's
// children as one table.
namespace reverb_test
{
// The index of the first sample that is not zero, or -1.
inline int firstNonZero (const std::vector<float>& x)
{
    const auto found = std::find_if (x.begin(), x.end(), [] (float v) { return v != 0.0f; });
    return found == x.end() ? -1 : (int) (found - x.begin());
}

// What a StereoOn change plays before the tank clears: the wet signal's dip
// (ValueGlide), to the end of its block.
inline size_t stereoDip (float fs, int block)
{
    const int glide = ValueGlide<double>::lengthAt ((double) fs);
    return (size_t) ((glide + block - 1) / block * block);
}

inline double energy (const std::vector<float>& x, size_t from, size_t to)
{
    double e = 0.0;
    for (size_t i = from; i < to; ++i)
        e += (double) x[i] * (double) x[i];
    return e;
}

// A reverb panel's children: the live switch editor, the on switch, the four
// knobs and the option button with `gear`, each in its bounds and showing its
// frame; nothing sent.
inline void expectReverbPanelChildren (ReverbPanel& panel, const juce::Image& gear)
{
    const auto knob = FxPanel::embedded (KnobBinImg::knob_whiteknurled_4048_101_png,
                                         KnobBinImg::knob_whiteknurled_4048_101_pngSize);
    const auto onStrip = FxPanel::embedded (ButtonBinImg::button_on_blackred_2828_2_png,
                                            ButtonBinImg::button_on_blackred_2828_2_pngSize);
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
} // namespace reverb_test
