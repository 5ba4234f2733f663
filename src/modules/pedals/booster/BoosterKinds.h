#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The boosters as catalogue rows, their models and panels compiled once in BoosterKinds.cpp.
std::span<const ModuleKindRow> boosterKinds();
