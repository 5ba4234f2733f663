#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Whirlane Rotary as the factories make it, compiled once in
// WhirlaneKinds.cpp.
std::span<const ModuleKindRow> whirlaneKinds();
