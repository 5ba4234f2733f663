#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/pedals/frame/WarmUpPedal.h"
#include "modules/pedals/overdrive/blues_yowlen/BluesYowlenStages.h"

// The Blues Yowlen Overdrive's parameters: the warm-up pedal's eight, its
// knobs Gain, Tone and Level.
namespace BluesYowlenParameters
{
using namespace WarmUpPedalParameters;
inline constexpr auto rows = rowsWith ("Gain", "Tone", "Level");
inline constexpr ParameterTable table { rows };
} // namespace BluesYowlenParameters

// The Blues Yowlen Overdrive's core: the warm-up pedal frame around its
// whole circuit. It reads its three curves ("BYL1MIN_VO.dat", "BYLOPAMP1.dat",
// "BYLOPAMP2.dat") and keeps them while the chain plays.
class BluesYowlenOverdrive : public WarmUpPedal<BluesYowlenAllStages>
{
public:
    explicit BluesYowlenOverdrive (const juce::File& folder = CurveTableFiles::defaultFolder());
    // The curves outlive the playing chain.
    ~BluesYowlenOverdrive() override { stopService(); }

private:
    SharedCurve<Tube1TableData> clipCurve, opAmpCurve1, opAmpCurve2;
};
