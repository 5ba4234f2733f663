// The Dimension and Chorvane panels report through the floor controller of a
// processor with its window: the undo of a RateSync drag restores the note.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/chorus_flanger_phaser/chorvane/ModuleFxChorvaneChorusViewController.h"
#include "modules/fx/chorus_flanger_phaser/dimension/ModuleFxDimensionChorusViewController.h"

#include <gtest/gtest.h>

namespace chorus_panels_undo_test
{
using P = ChorusParameters::Index;

using DimensionChorusUndo = FxPanelUndo<ModuleFxDimensionChorusViewController, 1201>;
using ChorvaneChorusUndo = FxPanelUndo<ModuleFxChorvaneChorusViewController, 1202>;

// From "1/1" to "1/2".
TEST_F (DimensionChorusUndo, TheUndoOfARateSyncDragRestoresTheNoteValue)
{
    expectRateSyncDragUndoneAndRedone (P::syncOn, P::rateSync, 3, 5);
}

TEST_F (ChorvaneChorusUndo, TheUndoOfARateSyncDragRestoresTheNoteValue)
{
    expectRateSyncDragUndoneAndRedone (P::syncOn, P::rateSync, 3, 5);
}
} // namespace chorus_panels_undo_test
