#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Mu Filter as the factories make it, compiled once in MuFilterKinds.cpp.
std::span<const ModuleKindRow> muFilterKinds();
