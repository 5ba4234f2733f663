#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The NNT amplifiers as catalogue rows, their models and panels compiled once in
// NNTKinds.cpp.
std::span<const ModuleKindRow> nntKinds();
