#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/pedals/frame/ToneStackPedal.h"
#include "modules/pedals/preamp/bass_thudrin/ThudrinPreampStages.h"

// The Bass Thudrin Preamp core: the whole circuit as one oversampled object
// on the warm-up pedal frame, with Gain, Low, High, Presence and Volume. Its
// diode curve ("THDD1") is read in the constructor; without it the module
// passes its input through.
class ThudrinPreamp : public ToneStackPedal<ThudrinPreampAllStages, ToneStackKnobs::lowHighPresence>
{
public:
    explicit ThudrinPreamp (const juce::File& folder = CurveTableFiles::defaultFolder());
    // The service stops before the curve it plays on goes.
    ~ThudrinPreamp() override { stopService(); }

private:
    SharedCurve<Tube1TableData> diodeCurve;
};
