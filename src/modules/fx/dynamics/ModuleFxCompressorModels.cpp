/*
 * Holds the explicit instantiations of each compressor's core and frame that the header declares
 * extern.
 */
#include "modules/fx/dynamics/ModuleFxCompressorModels.h"

template class CompressorCore<FetCompressorCircuit>;
template class FxFrame<CompressorCore<FetCompressorCircuit>>;
template class CompressorCore<OptoCompressorCircuit>;
template class FxFrame<CompressorCore<OptoCompressorCircuit>>;
template class CompressorCore<VcaCompressorCircuit>;
template class FxFrame<CompressorCore<VcaCompressorCircuit>>;
