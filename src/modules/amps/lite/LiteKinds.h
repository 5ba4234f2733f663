#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Lite amplifier as catalogue rows, their models and panels compiled once in
// LiteKinds.cpp.
std::span<const ModuleKindRow> liteKinds();
