#pragma once

#include "modules/KindMakers.h"

// The Belltwist Ring Modulator as the factories make it, compiled once in
// BelltwistKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxBelltwistRingModulator)
