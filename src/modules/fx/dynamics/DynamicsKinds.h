#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The compressors and the noise gate as the factories make them, compiled
// once in DynamicsKinds.cpp.
std::span<const ModuleKindRow> dynamicsKinds();
