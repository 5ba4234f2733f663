#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Belltwist Ring Modulator as the factories make it, compiled once in
// BelltwistKinds.cpp.
std::span<const ModuleKindRow> belltwistKinds();
