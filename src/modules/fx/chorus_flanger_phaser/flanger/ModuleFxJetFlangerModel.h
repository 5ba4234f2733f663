#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/chorus_flanger_phaser/flanger/JetFlanger.h"

using ModuleFxJetFlangerModel =
    FrameKind<JetFlanger, ModulationParameters::stateEntries<JetFlangerParameters::table>, "Jet Flanger",
              "Warm and massive. Creates supersonic jet howl or cool spacey.", "Flanger">;
