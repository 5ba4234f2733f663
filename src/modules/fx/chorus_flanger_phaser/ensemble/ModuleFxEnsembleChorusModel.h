#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/chorus_flanger_phaser/ensemble/EnsembleChorus.h"

using ModuleFxEnsembleChorusModel =
    FrameKind<EnsembleChorus, ModulationParameters::stateEntries<ChorusParameters::table>, "Ensemble Chorus",
              "A true classic chorusing effect with great tone. soft, deep, and rich.", "Chorus">;
