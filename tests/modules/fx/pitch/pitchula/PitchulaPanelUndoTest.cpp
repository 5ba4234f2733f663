// The Pitchula panel's edits through the floor controller of a processor with
// its window: an engine button, an arrow and the dry knob each become one
// undo entry whose undo and redo bring back the engine, the interval step and
// the level.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterViewController.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace pitchula_panel_undo_test {

namespace
{
using Panel = ModuleFxPitchulaPitchShifterViewController;
using P = PitchulaParameters::Index;
using PitchulaUndo = FxPanelUndo<Panel, 1800>;
} // namespace

TEST_F (PitchulaUndo, TheEngineAnArrowAndAKnobUndoAndRedo)
{
    expectEachUndoesAndRedoes ({
        { "engine button", P::mode, [] (Panel& p) { p.settings.getModeButton (0).setToggleState (true, juce::sendNotificationSync); },
          [] (Panel& p) { return p.settings.getModeButton (0).getToggleState() ? 0.0f : 1.0f; }, 1.0f, 0.0f },
        { "arrow", P::pitchEnd, [] (Panel& p) { p.endUp.triggerClick(); }, nullptr, 25.0f / 49.0f, 26.0f / 49.0f },
        { "dry knob", P::dryLevel,
          [] (Panel& p) {
              p.dryKnob.setCurrentHistoryValue();
              p.dryKnob.setValue (0.5, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:DryLevel oldValue:0.00000 curValue:0.50000");
          },
          [] (Panel& p) { return (float) p.dryKnob.getValue(); }, 0.0f, 0.5f },
    });
}
} // namespace pitchula_panel_undo_test
