/*
 * Instantiates the reverse delay's templates once, matching the header's extern declarations.
 */
#include "modules/fx/delay/reverse/ReverseDelay.h"

#include "modules/fx/delay/DelayCoreImpl.h"

template class DelayCore<ReverseDelayCircuit>;
template class FxFrame<DelayCore<ReverseDelayCircuit>>;
