#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// The Tarnhook amplifiers as catalogue rows, their models and panels compiled once in
// TarnhookKinds.cpp.
std::span<const ModuleKindRow> tarnhookKinds();
