#pragma once

#include "modules/fx/dynamics/CompressorPanel.h"
#include "modules/fx/dynamics/ModuleFxCompressorModels.h"

using ModuleFxFetCompressorViewController = KindPanel<CompressorPanel, ModuleFxFetCompressorModel, CompressorPanel::fetLook>;
using ModuleFxOptoCompressorViewController = KindPanel<CompressorPanel, ModuleFxOptoCompressorModel, CompressorPanel::optoLook>;
using ModuleFxVCACompressorViewController = KindPanel<CompressorPanel, ModuleFxVCACompressorModel, CompressorPanel::vcaLook>;
