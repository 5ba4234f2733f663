/*
 * Compiles the four equalizer frames once, matching the header's extern template declarations.
 */
#include "modules/fx/equalizers/ModuleFxEqualizerModels.h"

template class FxFrame<SevenBandEqCore<SevenBandKinds::guitar>>;
template class FxFrame<SevenBandEqCore<SevenBandKinds::bass>>;
template class FxFrame<SevenBandEqCore<SevenBandKinds::wide>>;
template class FxFrame<DecaplexEqCore>;
