#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Panswirl Optical Vibe as the factories make it, compiled once in
// PanswirlKinds.cpp.
std::span<const ModuleKindRow> panswirlKinds();
