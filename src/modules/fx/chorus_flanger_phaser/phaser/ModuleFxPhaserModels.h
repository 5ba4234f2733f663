#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/chorus_flanger_phaser/phaser/PhaserEngine.h"

// The three phasers, one line each.
using ModuleFxPhaseOnePhaserModel
    = FrameKind<PhaseOnePhaser, ModulationParameters::stateEntries<PhaserParameters::table>, "Phase One Phaser",
                "Mild phasing effect, great for clean tone. Less dramatic sweep.", "Phaser">;
using ModuleFxDualPhasePhaserModel
    = FrameKind<DualPhasePhaser, ModulationParameters::stateEntries<PhaserParameters::table>, "Dual Phase Phaser",
                "Warm and thick phasing sound that sounds great with distorted guitar tones.", "Phaser">;
using ModuleFxMultiPhasePhaserModel
    = FrameKind<MultiPhasePhaser, ModulationParameters::stateEntries<PhaserParameters::table>, "Multi Phase Phaser",
                "More intense effect. Offers more than a standard wobbling effect.", "Phaser">;
