#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Saffrane amplifiers as catalogue rows, their models and panels compiled once in
// SaffraneKinds.cpp.
std::span<const ModuleKindRow> saffraneKinds();
