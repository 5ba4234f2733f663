#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The reverbs as catalogue rows, their models and panels compiled once in
// ReverbKinds.cpp.
std::span<const ModuleKindRow> reverbKinds();
