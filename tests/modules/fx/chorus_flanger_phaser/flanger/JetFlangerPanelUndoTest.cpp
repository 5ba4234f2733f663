// The Jet flanger's panel reports through the floor controller of a
// processor with its window: the undo of a Delay drag restores the delay.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/chorus_flanger_phaser/flanger/ModuleFxJetFlangerViewController.h"

#include <gtest/gtest.h>

using namespace widgettest;
using P = JetFlangerParameters::Index;

using JetFlangerUndo = FxPanelUndo<ModuleFxJetFlangerViewController, 1301>;

TEST_F (JetFlangerUndo, TheUndoOfADelayDragRestoresTheDelay)
{
    auto* delay = panel->getKnob (P::delay);
    ASSERT_NE (delay, nullptr);
    // What the knob does on release after a drag from 0 to 4 ms.
    delay->setValue (0.4, juce::sendNotificationSync);
    panel->actionListenerCallback ("TolvexKnob paramName:Delay oldValue:0.00000 curValue:0.40000");
    pumpMessages();
    ASSERT_FLOAT_EQ (model->getParameter (P::delay), 0.4f);
    ASSERT_FLOAT_EQ (model->getParameter (P::feedback), 0.5f);

    replay (false);
    EXPECT_FLOAT_EQ (model->getParameter (P::delay), 0.0f);
    EXPECT_FLOAT_EQ ((float) panel->getKnob (P::delay)->getValue(), 0.0f);
    EXPECT_FLOAT_EQ (model->getParameter (P::feedback), 0.5f) << "Feedback is another entry";
    replay (true);
    EXPECT_FLOAT_EQ (model->getParameter (P::delay), 0.4f);
}
