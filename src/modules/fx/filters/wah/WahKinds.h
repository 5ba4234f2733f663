#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The wah pedals as catalogue rows, their models and panels compiled once in WahKinds.cpp.
std::span<const ModuleKindRow> wahKinds();
