#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The delays as catalogue rows, their models and panels compiled once in
// DelayKinds.cpp.
std::span<const ModuleKindRow> delayKinds();
