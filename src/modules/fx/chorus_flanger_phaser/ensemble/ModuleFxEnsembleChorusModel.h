#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/chorus_flanger_phaser/ensemble/CE2Chorus.h"

using ModuleFxEnsembleChorusModel =
    FrameKind<CE2Chorus, ModulationParameters::stateEntries<ChorusParameters::table>, "Ensemble Chorus",
              "A true classic chorusing effect with great tone. soft, deep, and rich.", "Chorus">;
