#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/RoyalFlanger.h"

using ModuleFxRoyalFlangerModel =
    FrameKind<RoyalFlanger, ModulationParameters::stateEntries<FlangerParameters::table>, "Royal Flanger",
              "Dense, metallic, and robotic. The vintage flanging effect.", "Flanger">;
