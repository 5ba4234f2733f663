#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Gravorn amplifiers as catalogue rows, their models and panels compiled once in
// GravornKinds.cpp.
std::span<const ModuleKindRow> gravornKinds();
