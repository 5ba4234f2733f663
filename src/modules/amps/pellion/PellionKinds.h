#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Pellion amplifiers as catalogue rows, their models and panels compiled once in
// PellionKinds.cpp.
std::span<const ModuleKindRow> pellionKinds();
