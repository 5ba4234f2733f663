#pragma once

#include "modules/fx/dynamics/CompressorPanel.h"
#include "modules/fx/dynamics/ModuleFxCompressorModels.h"

using ModuleFxFetCompressorViewController = KindPanel<CompressorPanel, ModuleFxFetCompressorModel, 801>;
using ModuleFxOptoCompressorViewController = KindPanel<CompressorPanel, ModuleFxOptoCompressorModel, 802>;
using ModuleFxVCACompressorViewController = KindPanel<CompressorPanel, ModuleFxVCACompressorModel, 800>;
