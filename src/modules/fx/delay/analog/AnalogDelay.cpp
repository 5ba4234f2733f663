#include "modules/fx/delay/analog/AnalogDelay.h"

#include "modules/fx/delay/DelayCoreImpl.h"

void AnalogDelayCircuit::setFixed()
{
    // The compander's timing capacitors and the one-poles' corners.
    compressor.setCap (1e-6f);
    expander.setCap (1e-6f);
    inputLowpass.setFrequency (4822.877f);
    feedbackLowpass1.setFrequency (3386.2754f);
    feedbackLowpass2.setFrequency (6700.0f);
    feedbackHighpass1.setFrequency (28.0f);
    feedbackHighpass2.setFrequency (36.0f);
}

std::array<ModuleBase*, 12> AnalogDelayCircuit::stages()
{
    return { &compressor,          &expander,           &preEmphasis,      &deEmphasis,
             &antiAliasing,        &inputLowpass,       &firstReconstruction, &secondReconstruction,
             &feedbackLowpass1,    &feedbackLowpass2,   &feedbackHighpass1, &feedbackHighpass2 };
}

template class DelayCore<AnalogDelayCircuit>;
template class FxFrame<DelayCore<AnalogDelayCircuit>>;
