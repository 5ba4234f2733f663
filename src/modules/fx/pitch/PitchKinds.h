#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The pitch effects as catalogue rows, their models and panels compiled once in
// PitchKinds.cpp.
std::span<const ModuleKindRow> pitchKinds();
