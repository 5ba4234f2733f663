#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The graphic equalizers as catalogue rows, their models and panels compiled once in
// EqualizerKinds.cpp.
std::span<const ModuleKindRow> equalizerKinds();
