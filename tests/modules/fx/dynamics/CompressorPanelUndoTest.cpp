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
