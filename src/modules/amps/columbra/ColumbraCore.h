#pragma once

#include "dsp/dynamics/SmoothVolumeFx.h"
#include "dsp/tables/SharedCurveData.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/amps/columbra/ColumbraStages.h"

// The Columbra power amp's core: one channel on the module frame, the input
// boost and volume gains, the stages and the attenuation gain. The two curve
// files are read in the constructor; the first that is missing or refused
// leaves the module passing its input untouched.
namespace ColumbraParameters
{
enum Index
{
    onBypass,
    inputBoost,
    volume,
    attenuation,
    oversampling,
    count
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    { "Input Boost", 0.0f, Kind::stepped, 3 },
    { "Volume", 0.5f },
    { "Attenuation", 0.0f },
    FrameRows::oversampling,
};
inline constexpr ParameterTable table { rows };

// 1, 2, 4 or 8: 2 to the nearest step of 3v (halves to even), 0..3.
float boostGainOf (float value);
ModuleFrameConfig frameConfig();
} // namespace ColumbraParameters

// The gains ramp at the host rate by themselves; a rebuild jumps them.
class ColumbraChannel final : public ChannelChain<SmoothVolumeFx, SmoothVolumeFx, ColumbraAllStages, SmoothVolumeFx>
{
public:
    SmoothVolumeFx& boost = std::get<0> (objects);
    SmoothVolumeFx& volume = std::get<1> (objects);
    ColumbraAllStages& stages = std::get<2> (objects);
    SmoothVolumeFx& attenuation = std::get<3> (objects);
};

// The phase inverter's and the power stage's curves.
struct ColumbraCurveSet
{
    SharedCurve<Tube1TableData> inverter, power;

    bool load (const juce::File& folder);
    void giveTo (ColumbraChannel& channel, int) const { channel.stages.setCurves (inverter, power); }
};

// The gains take new targets at the next block by themselves: nothing to
// recompute.
struct ColumbraKnobs
{
    static constexpr FrameKnobTraits traits {};
    static void push (ColumbraChannel& channel, int, int index, float value);
    static void recompute (ColumbraChannel&, int, int) {}
};

class ColumbraPA : public MultiChannelCore<ColumbraKnobs, ColumbraCurveSet, ColumbraChannel>
{
public:
    explicit ColumbraPA (const juce::File& folder = CurveTableFiles::defaultFolder());

    // For tests.
    ColumbraChannel& getChannel() { return channelAt<0>(); }
};
