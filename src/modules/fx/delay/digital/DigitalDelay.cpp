#include "modules/fx/delay/digital/DigitalDelay.h"

#include "modules/fx/delay/DelayCoreImpl.h"

void DigitalDelayCircuit::setFixed()
{
    // The compander's timing capacitors (detectors at 23.4 Hz) and the high-passes' corners.
    compressor.setCap (6.8e-7f);
    expander.setCap (6.8e-7f);
    preDelayHighpass.setFrequency (5.0f);
    outputHighpass.setFrequency (40.0f);
}

std::array<ModuleBase*, 10> DigitalDelayCircuit::stages()
{
    return { &preDelayHighpass, &outputHighpass, &compressor, &expander,      &inputBlock,
             &feedbackBlock,    &preEmphasis,    &deEmphasis, &antiAliasing, &reconstruction };
}

template class DelayCore<DigitalDelayCircuit>;
template class FxFrame<DelayCore<DigitalDelayCircuit>>;
