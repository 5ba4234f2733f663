#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/distortion/magnarch/MagnarchDistortion.h"

// The Magnarch Distortion's core as a module of the frame, its state the
// parameter table's entries, for the tests and benchmarks until its model
// takes the stand-in's place in the factories.
using MagnarchCoreKind
    = FrameKind<MQDistortion, stateEntriesOf<MagnarchParameters::table>, "Magnarch Distortion", "", "Distortion">;
