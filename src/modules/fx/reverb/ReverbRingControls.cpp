/*
 * Runs the four LFOs as one group through lfos() and sets up the tone smoothing that nextStep()
 * applies per sample.
 */
#include "modules/fx/reverb/ReverbRingControls.h"

#include "modules/fx/reverb/ReverbParameters.h"

#include <cmath>

void ReverbRingControls::setTone (float p)
{
    toneTarget = ReverbParameters::curve (p);
}

void ReverbRingControls::setControlsRate (float fs)
{
    for (OscBaseClass* o : lfos())
        o->setSampleRate (fs);
    decay.setSampleRate ((double) fs);
    // The one-pole's factor per sample, about 0.9974 at 48000 Hz; it depends on the rate.
    smoothing = std::exp (-6.2831855f / (0.05f * fs));
}

void ReverbRingControls::resetControls()
{
    for (OscBaseClass* o : lfos())
        o->resetBuffer();
    // The target stays, so the tone glides up from 0 unless settle() follows.
    tone = 0.0f;
}

void ReverbRingControls::resetControlCoeffs()
{
    for (OscBaseClass* o : lfos())
        o->resetCoeffs();
}

void ReverbRingControls::setLfoRates()
{
    lfo1.setFrequency (0.4f);
    lfo2.setFrequency (0.4f);
    lfo3.setFrequency (0.5f);
    lfo4.setFrequency (0.5f);
}

void ReverbRingControls::calcControls()
{
    for (OscBaseClass* o : lfos())
        o->calc();
}
