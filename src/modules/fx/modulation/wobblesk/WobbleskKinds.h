#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Wobblesk Vibrato as the factories make it, compiled once in
// WobbleskKinds.cpp.
std::span<const ModuleKindRow> wobbleskKinds();
