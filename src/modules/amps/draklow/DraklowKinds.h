#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Draklow bass amplifiers as catalogue rows, their models and panels compiled once in
// DraklowKinds.cpp.
std::span<const ModuleKindRow> draklowKinds();
