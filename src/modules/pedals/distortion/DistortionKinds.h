#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The distortion pedals as catalogue rows, their models and panels compiled once in
// DistortionKinds.cpp.
std::span<const ModuleKindRow> distortionKinds();
