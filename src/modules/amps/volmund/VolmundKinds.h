#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Volmund amplifiers as catalogue rows, their models and panels compiled once in
// VolmundKinds.cpp.
std::span<const ModuleKindRow> volmundKinds();
