#include "modules/fx/delay/ReverseDelay.h"

#include "modules/fx/delay/DelayCoreImpl.h"

template class DelayCore<ReverseDelayCircuit>;
template class FxFrame<DelayCore<ReverseDelayCircuit>>;
