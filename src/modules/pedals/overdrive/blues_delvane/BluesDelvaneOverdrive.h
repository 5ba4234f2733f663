#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/pedals/frame/WarmUpPedal.h"
#include "modules/pedals/overdrive/blues_delvane/BluesDelvaneStages.h"

// The Blues Delvane Overdrive core: the whole circuit as one oversampled
// object on the warm-up pedal frame. Its four curves are read in the
// constructor, in this order: diode curves S ("BDODD1"), G ("BDODG1") and L
// ("BDODL1"), then the op-amp curve ("BD2OPAMP.dat", by its whole name),
// which both op-amp readers share; without all four the module passes its
// input through.
class BluesDelvaneOverdrive : public WarmUpPedal<BluesDelvaneAllStages>
{
public:
    explicit BluesDelvaneOverdrive (const juce::File& folder = CurveTableFiles::defaultFolder());

private:
    SharedCurve<Tube1TableData> diodeS, diodeG, diodeL, opamp;
};
