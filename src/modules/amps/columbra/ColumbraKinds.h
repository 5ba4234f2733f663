#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Columbra power amp as catalogue rows, their models and panels compiled once in
// ColumbraKinds.cpp.
std::span<const ModuleKindRow> columbraKinds();
