// The Ensemble chorus's panel reports through the floor controller of a
// processor with its window: the undo of a RateSync drag restores the note.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusViewController.h"

#include <gtest/gtest.h>

using P = ChorusParameters::Index;

using EnsembleChorusUndo = FxPanelUndo<ModuleFxEnsembleChorusViewController, 1200>;

// From "1/1" to "1/2".
TEST_F (EnsembleChorusUndo, TheUndoOfARateSyncDragRestoresTheNoteValue)
{
    expectRateSyncDragUndoneAndRedone (P::syncOn, P::rateSync, 3, 5);
}
