#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The fuzz pedals as catalogue rows, their models and panels compiled once in
// FuzzKinds.cpp.
std::span<const ModuleKindRow> fuzzKinds();
