#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Holtmere amplifiers as catalogue rows, their models and panels compiled once in
// HoltmereKinds.cpp.
std::span<const ModuleKindRow> holtmereKinds();
