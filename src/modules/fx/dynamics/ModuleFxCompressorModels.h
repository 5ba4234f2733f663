/*
 * Builds a module model from each of three circuits in two steps: CompressorCore and FxFrame wrap
 * the circuit, then FrameKind adds the state entries and the texts. The state entries take their
 * Order from the same circuit, so the indexes they name follow that engine's own placing of
 * Compressor and Release.
 */
#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/dynamics/CompressorCore.h"
#include "modules/fx/dynamics/FetCompressorCircuit.h"
#include "modules/fx/dynamics/OptoCompressorCircuit.h"
#include "modules/fx/dynamics/VcaCompressorCircuit.h"

// The compressors, one line each, on the compressor core.
using FetCompressor = FxFrame<CompressorCore<FetCompressorCircuit>>;

using ModuleFxFetCompressorModel
    = FrameKind<FetCompressor, CompressorParameters::stateEntries<FetCompressorCircuit::order>, "Fet Compressor",
                "Aggressive behavior and adds distinct color to the resulting sound.", "Compressor">;

using OptoCompressor = FxFrame<CompressorCore<OptoCompressorCircuit>>;

using ModuleFxOptoCompressorModel
    = FrameKind<OptoCompressor, CompressorParameters::stateEntries<OptoCompressorCircuit::order>, "Opto Compressor",
                "Slowest reaction, but gives more characteristics and tightness.", "Compressor">;

using VcaCompressor = FxFrame<CompressorCore<VcaCompressorCircuit>>;

using ModuleFxVCACompressorModel
    = FrameKind<VcaCompressor, CompressorParameters::stateEntries<VcaCompressorCircuit::order>, "VCA Compressor",
                "Fast, modern, and sounds very clean.", "Compressor">;

// Stops files that include this header from instantiating these templates implicitly. Each line
// needs its matching definition in ModuleFxCompressorModels.cpp, or members that are not inlined
// fail to link.
extern template class CompressorCore<FetCompressorCircuit>;
extern template class FxFrame<CompressorCore<FetCompressorCircuit>>;
extern template class CompressorCore<OptoCompressorCircuit>;
extern template class FxFrame<CompressorCore<OptoCompressorCircuit>>;
extern template class CompressorCore<VcaCompressorCircuit>;
extern template class FxFrame<CompressorCore<VcaCompressorCircuit>>;
