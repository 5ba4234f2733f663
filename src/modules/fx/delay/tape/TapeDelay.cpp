/*
 * Sets the record band's corners, passes each housekeeping call to both of its filters, and
 * instantiates the tape delay's templates.
 */
#include "modules/fx/delay/tape/TapeDelay.h"

#include "modules/fx/delay/DelayCoreImpl.h"

TapeDelayPreTapeFilter::TapeDelayPreTapeFilter()
{
    lowpass.setFrequency (2000.0f);
    highpass.setFrequency (60.0f);
}

void TapeDelayPreTapeFilter::setSampleRate (float fs)
{
    ModuleBase::setSampleRate (fs);
    lowpass.setSampleRate (fs);
    highpass.setSampleRate (fs);
}

void TapeDelayPreTapeFilter::resetBuffer()
{
    lowpass.resetBuffer();
    highpass.resetBuffer();
}

void TapeDelayPreTapeFilter::resetCoeffs()
{
    lowpass.resetCoeffs();
    highpass.resetCoeffs();
}

void TapeDelayPreTapeFilter::calc()
{
    lowpass.calc();
    highpass.calc();
}

std::array<ModuleBase*, 4> TapeDelayCircuit::stages()
{
    // These point to the circuit's own members, so they last only as long as it does. The wow
    // source is not among them.
    return { &preEmphasis, &deEmphasis, &preTape, &postTape };
}

template class DelayCore<TapeDelayCircuit>;
template class FxFrame<DelayCore<TapeDelayCircuit>>;
