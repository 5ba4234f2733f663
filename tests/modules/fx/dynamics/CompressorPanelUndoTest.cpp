// The compressors' panel reports through the floor controller of a processor
// with its window: two choices of the link item are two undo entries, each
// undone and redone in turn.
#include "../FxPanelUndoFixture.h"

#include "modules/fx/dynamics/ModuleFxCompressorViewControllers.h"

#include <gtest/gtest.h>

using namespace widgettest;

// A Fet Compressor at the head of the main floor, its panel in the window.
using CompressorUndo = FxPanelUndo<CompressorPanel, 801>;

TEST_F (CompressorUndo, TheLinkChosenTwiceUndoesStepByStep)
{
    const auto choose = [this] {
        MenuCapture menus;
        panel->buttonClicked (&panel->optionButton);
        menus.choose (1);
        pumpMessages();
    };
    const auto linkOn = [this] { return model->getParameter (CompressorParameters::linkOn); };
    choose();
    ASSERT_EQ (linkOn(), 1.0f);
    choose();
    ASSERT_EQ (linkOn(), 0.0f) << "back to its first value";

    // The second entry: from true to false.
    replay (false);
    EXPECT_EQ (linkOn(), 1.0f);
    replay (false);
    EXPECT_EQ (linkOn(), 0.0f);
    replay (true);
    EXPECT_EQ (linkOn(), 1.0f);
    replay (true);
    EXPECT_EQ (linkOn(), 0.0f);
}

// The VCA's panel binds its knobs by name over its own order (Release 2,
// Compressor 3): each knob's entry undoes and redoes its own parameter.
using VcaCompressorUndo = FxPanelUndo<CompressorPanel, 800>;

TEST_F (VcaCompressorUndo, EachKnobUndoesItsOwnParameter)
{
    expectEachUndoesAndRedoes ({
        { "Compressor knob", 3,
          [] (CompressorPanel& p) {
              p.compressorKnob.setCurrentHistoryValue();
              p.compressorKnob.setValue (0.7, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:Compressor oldValue:0.20000 curValue:0.70000");
          },
          [] (CompressorPanel& p) { return (float) p.compressorKnob.getValue(); }, 0.2f, 0.7f },
        { "Release knob", 2,
          [] (CompressorPanel& p) {
              p.releaseKnob.setCurrentHistoryValue();
              p.releaseKnob.setValue (0.6, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:Release oldValue:0.20000 curValue:0.60000");
          },
          [] (CompressorPanel& p) { return (float) p.releaseKnob.getValue(); }, 0.2f, 0.6f },
    });
}
