#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The HPLP filter as the factories make it, compiled once in HPLPKinds.cpp.
std::span<const ModuleKindRow> hplpKinds();
