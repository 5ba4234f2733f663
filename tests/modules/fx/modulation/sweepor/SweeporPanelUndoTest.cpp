// The Sweepor's panel reports through the floor controller of a processor
// with its window: a click zone, the LFO mode knob's drag (reported in its
// steps, so the undo reads back to the shape), a stereo-mode and an
// oversampling radio button and the rate-sync slider's note value each
// become one undo entry whose undo and redo restore the model and the panel.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterViewController.h"
#include "ui/widgets/ValueTexts.h"

#include <gtest/gtest.h>

namespace sweepor_panel_undo_test
{
using namespace widgettest;
namespace P = SweeporParameters;
using Panel = ModuleFxSweeporModulatedFilterViewController;

using SweeporUndo = FxPanelUndo<Panel, 1604>;

TEST_F (SweeporUndo, ZonesKnobDragAndChoicesUndoAndRedo)
{
    expectEachUndoesAndRedoes ({
        { "zone", P::lfoMode, [] (Panel& p) { p.buttonClicked (p.lfoModeZones[3].get()); },
          [] (Panel& p) { return 0.25f * (float) p.lfoModeKnob.currentIndex(); }, 0.0f, 0.75f },
        { "stereo mode", P::stereoModeType,
          [] (Panel& p) { p.settings.stereoModes[2].setToggleState (true, juce::sendNotificationSync); },
          [] (Panel& p) { return p.settings.stereoModes[2].getToggleState() ? 1.0f : 0.0f; }, 0.0f, 1.0f },
        { "oversampling", P::oversampling,
          [] (Panel& p) { p.settings.oversampling[3].setToggleState (true, juce::sendNotificationSync); },
          [] (Panel& p) { return p.settings.oversampling[3].getToggleState() ? 1.0f : 0.0f; }, 0.0f, 1.0f },
    });
}

// "SQUARE" to "TRIANGLE" on the knob's own interval: the report carries 4 x
// the value as it stands (1.99999...), which the reader rounds to step 2.
TEST_F (SweeporUndo, TheLfoModeKnobsDragUndoesToItsShape)
{
    model->setParameter (P::lfoMode, 0.25f);
    panel->loadParameterState();
    auto& knob = panel->lfoModeKnob;
    knob.setCurrentHistoryValue();
    knob.setValue (2.0 * 0.24999937415122986, juce::sendNotificationSync);
    ASSERT_EQ (knob.getTextFromValue (knob.getValue()), "TRIANGLE");
    const int entries = historySize();
    panel->actionListenerCallback ("TolvexKnob paramName:LFOMode oldValue:1.00000 curValue:"
                                   + juce::String (4.0 * knob.getValue(), 5));
    pumpMessages();
    EXPECT_EQ (historySize(), entries + 1);
    replay (false);
    EXPECT_NEAR (model->getParameter (P::lfoMode), 0.25f, 1e-6f);
    EXPECT_EQ (panel->lfoModeKnob.getTextFromValue (panel->lfoModeKnob.getValue()), "SQUARE");
    replay (true);
    EXPECT_NEAR (4.0f * model->getParameter (P::lfoMode), 2.0f, 1e-4f);
    EXPECT_EQ (panel->lfoModeKnob.getTextFromValue (panel->lfoModeKnob.getValue()), "TRIANGLE");
}

TEST_F (SweeporUndo, TheRateSyncSlidersNoteValueUndoes)
{
    model->setParameter (P::syncOn, 1.0f);
    model->setParameter (P::lfoRateSync, 8.0f / 18.0f);
    panel->loadParameterState();
    ASSERT_TRUE (panel->rateSyncSlider.isVisible());
    auto& slider = panel->rateSyncSlider;
    slider.setCurrentHistoryValue();
    slider.setValue (10.0 / 18.0, juce::sendNotificationSync);
    panel->actionListenerCallback ("TolvexVerticalSlider paramName:LFORateSync oldValue:8.00000 curValue:10.00000");
    pumpMessages();
    replay (false);
    EXPECT_EQ (ValueTexts::modulationNote (model->getParameter (P::lfoRateSync)), "1/4");
    EXPECT_EQ (ValueTexts::modulationNote (panel->rateSyncSlider.getValue()), "1/4");
    replay (true);
    EXPECT_NEAR (18.0f * model->getParameter (P::lfoRateSync), 10.0f, 1e-3f);
}
} // namespace sweepor_panel_undo_test
