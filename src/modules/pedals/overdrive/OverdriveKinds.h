#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The overdrive pedals as catalogue rows, their models and panels compiled once in
// OverdriveKinds.cpp.
std::span<const ModuleKindRow> overdriveKinds();
