#pragma once

#include "modules/frame/KnobChain.h"

// What every Saffrane channel amplifier shares: the knobs, stored by the
// setters (both channels) and handed to the stages that take them, made
// audible by a recalc of the knob (the playing channel) or a rebuild.
template <class Derived>
using SaffraneChannel = KnobChain<Derived>;
