#pragma once

#include "modules/pedals/frame/ToneStackPedal.h"

// The Bass Gnarvel Preamp's nine parameters: the tone-stack pedals'.
namespace GnarvelPreampParameters = ToneStackPedalParameters;
