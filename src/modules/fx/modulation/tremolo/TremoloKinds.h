#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The tremolos as catalogue rows, their models and panels compiled once in
// TremoloKinds.cpp.
std::span<const ModuleKindRow> tremoloKinds();
