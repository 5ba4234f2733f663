#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/pitch/chordiva/Chordiva.h"

// "MODULESTATE": the 29 parameters in their order, the semitones as steps 0..48.
using ModuleFxChordivaHarmonizerModel
    = FrameKind<Chordiva, stateEntriesOf<ChordivaParameters::table>, "Chordiva Harmonizer",
                "Quad engine polyphonic pitch shifter/harmonizer.", "Pitch", "1.0.0">;
