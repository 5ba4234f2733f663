#pragma once

#include "modules/fx/reverb/ReverbPanel.h"
#include "modules/fx/reverb/room/ModuleFxRoomReverbModel.h"

using ModuleFxRoomReverbViewController = KindPanel<ReverbPanel, ModuleFxRoomReverbModel, ReverbPanel::roomLook>;
