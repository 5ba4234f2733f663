#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Tessary amplifiers as catalogue rows, their models and panels compiled once in
// TessaryKinds.cpp.
std::span<const ModuleKindRow> tessaryKinds();
