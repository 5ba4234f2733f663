#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ElectroFlanger.h"

using ModuleFxElectroFlangerModel =
    FrameKind<ElectroFlanger, ModulationParameters::stateEntries<FlangerParameters::table>, "Electro Flanger",
              "Darker sound with swirly, chorusy, and trippy sound.", "Flanger">;
