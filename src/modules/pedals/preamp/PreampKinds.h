#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The preamp pedals as catalogue rows, their models and panels compiled once in
// PreampKinds.cpp.
std::span<const ModuleKindRow> preampKinds();
