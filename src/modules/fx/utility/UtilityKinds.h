#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The utilities as catalogue rows, their models and panels compiled once in
// UtilityKinds.cpp.
std::span<const ModuleKindRow> utilityKinds();
