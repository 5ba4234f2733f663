#include "modules/fx/delay/lofi/LoFiDelay.h"

#include "modules/fx/delay/DelayCoreImpl.h"

void LoFiDelayCircuit::setSampleRate (float fs)
{
    CircuitStages::setSampleRate (fs);
    quantiser.setSampleRate (fs);
}

void LoFiDelayCircuit::resetCoeffs()
{
    CircuitStages::resetCoeffs();
    quantiser.resetCoeffs();
}

void LoFiDelayCircuit::setFixed()
{
    highpass.setFrequency (80.0f);
    feedbackLowpass.setFrequency (3386.2754f);
    quantiser.setBitDepth (bitDepth);
}

void LoFiDelayCircuit::calc()
{
    CircuitStages::calc();
    quantiser.calc();
}

std::array<ModuleBase*, 6> LoFiDelayCircuit::stages()
{
    return { &highpass, &feedbackLowpass, &inputStage, &outputStage, &antiAliasing1, &antiAliasing2 };
}

template class DelayCore<LoFiDelayCircuit>;
template class FxFrame<DelayCore<LoFiDelayCircuit>>;
