#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/modulation/tremolo/PulsarTremolo.h"

// The three tremolos, one line each.
using ModuleFxSineTremoloModel = FrameKind<PulsarSineWave, PulsarTremoloParameters::stateEntries, "Sine Tremolo",
                                           "Sine wave tremolo oscillation.", "Tremolo">;
using ModuleFxSquareTremoloModel = FrameKind<PulsarSquareWave, PulsarTremoloParameters::stateEntries, "Square Tremolo",
                                             "Square wave tremolo oscillation.", "Tremolo">;
using ModuleFxTriangleTremoloModel = FrameKind<PulsarTriangleWave, PulsarTremoloParameters::stateEntries,
                                               "Triangle Tremolo", "Triangle or sawtooth wave tremolo oscillation.",
                                               "Tremolo">;
