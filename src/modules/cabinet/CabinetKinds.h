#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The cabinet and the response and model loaders as catalogue rows.
std::span<const ModuleKindRow> cabinetKinds();
