#pragma once

#include "plugin/floor/ModuleCatalogue.h"

// Every family's catalogue rows, defined in its <Family>Kinds.cpp, in the
// browser's order (within a group the browser keeps it).
#define QORBIT_KIND_FAMILIES(X)                                                                     \
    X (brisane) X (saffrane) X (tessary) X (tarnhook) X (pellion) X (holtmere) X (gravorn) X (nnt) \
    X (volmund) X (draklow) X (columbra) X (lite) X (overdrive) X (distortion) X (fuzz) X (preamp) \
    X (booster) X (dynamics) X (equalizer) X (wah) X (muFilter) X (hplp) X (chorusFlangerPhaser)  \
    X (tremolo) X (panswirl) X (belltwist) X (whirlane) X (wobblesk) X (sweepor) X (pitch)         \
    X (delay) X (reverb) X (utility) X (cabinet)

#define QORBIT_DECLARE_KIND_FAMILY(family) std::span<const ModuleKindRow> family##Kinds();
QORBIT_KIND_FAMILIES (QORBIT_DECLARE_KIND_FAMILY)
#undef QORBIT_DECLARE_KIND_FAMILY
