/*
 * Emits the engine and frame code that the headers' extern template lines leave out, so files
 * including them can link.
 */
#include "modules/fx/chorus_flanger_phaser/royal_electro/ElectroFlanger.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/RoyalFlanger.h"

// Both kinds compiled once, here.
template class BbdFlangerEngine<RoyalVoice>;
template class FxFrame<ModulationCore<RoyalFlangerEngine>>;
template class BbdFlangerEngine<ElectroVoice>;
template class FxFrame<ModulationCore<ElectroFlangerEngine>>;
