// The Ensemble chorus's panel reports through the floor controller of a
// processor with its window: the undo of a RateSync drag restores the note.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusViewController.h"

#include <gtest/gtest.h>

using namespace widgettest;
using P = ChorusParameters::Index;

using EnsembleChorusUndo = FxPanelUndo<ModuleFxEnsembleChorusViewController, 1200>;

TEST_F (EnsembleChorusUndo, TheUndoOfARateSyncDragRestoresTheNoteValue)
{
    model->setParameter (P::syncOn, 1.0f);
    panel->loadParameterState();
    auto& synced = panel->getRateSyncKnob();
    ASSERT_TRUE (synced.isVisible());
    // What the note knob does on release after a drag from "1/1" to "1/2".
    synced.setValue (5.0 / 18.0, juce::sendNotificationSync);
    panel->actionListenerCallback ("TolvexKnob paramName:RateSync oldValue:3.00000 curValue:5.00000");
    pumpMessages();
    const float dragged = model->getParameter (P::rateSync);
    ASSERT_NEAR (18.0f * dragged, 5.0f, 1e-3f);

    replay (false);
    EXPECT_NEAR (18.0f * model->getParameter (P::rateSync), 3.0f, 1e-4f) << "1/1";
    EXPECT_NEAR (18.0f * (float) panel->getRateSyncKnob().getValue(), 3.0f, 1e-4f);
    replay (true);
    EXPECT_NEAR (model->getParameter (P::rateSync), dragged, 1e-6f);
}
