#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Sweepor Modulated Filter as the factories make it, compiled once in
// SweeporKinds.cpp.
std::span<const ModuleKindRow> sweeporKinds();
