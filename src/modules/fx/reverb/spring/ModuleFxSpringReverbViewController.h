#pragma once

#include "modules/fx/reverb/ReverbPanel.h"
#include "modules/fx/reverb/spring/ModuleFxSpringReverbModel.h"

using ModuleFxSpringReverbViewController = KindPanel<ReverbPanel, ModuleFxSpringReverbModel, ReverbPanel::springLook>;
