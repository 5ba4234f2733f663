#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Brisane amplifiers as catalogue rows, their models and panels compiled once in
// BrisaneKinds.cpp.
std::span<const ModuleKindRow> brisaneKinds();
