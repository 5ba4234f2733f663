#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/chorus_flanger_phaser/chorvane/ChorvaneChorus.h"

using ModuleFxChorvaneChorusModel =
    FrameKind<ChorvaneChorus, ModulationParameters::stateEntries<ChorusParameters::table>, "Chorvane Chorus",
              "Big spectrum creates rich soundscapes with multiple modulations combined.", "Chorus">;
