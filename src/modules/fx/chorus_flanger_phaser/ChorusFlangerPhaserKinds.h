#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The choruses, flangers and phasers as catalogue rows, their models and panels compiled once in
// ChorusFlangerPhaserKinds.cpp.
std::span<const ModuleKindRow> chorusFlangerPhaserKinds();
