// A phaser's panel reports through the floor controller of a processor with
// its window: the undo of a RateSync drag restores the note value.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/chorus_flanger_phaser/phaser/ModuleFxPhaserViewControllers.h"

#include <gtest/gtest.h>

using P = PhaserParameters::Index;

using MultiPhaseUndo = FxPanelUndo<ModuleFxMultiPhasePhaserViewController, 1402>;

// From "1/4T", the phasers' default, to "1/16".
TEST_F (MultiPhaseUndo, TheUndoOfARateSyncDragRestoresTheNoteValue)
{
    expectRateSyncDragUndoneAndRedone (P::syncOn, P::rateSync, 9, 14);
}
