#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/amps/pellion/PellionChannels.h"

// The Pellion cores: two channels, each a preamp and a power amp, on the
// module frame. One template over a table of what the amps differ in: their
// channel objects and their curve files. Where Master acts follows from the
// stages: every channel object with a Master-driven stage takes the value,
// and a recompute reaches those stages of the current channel only. The
// curve files are read in the constructor in a fixed order; the first that
// is missing or refused leaves every stage without curves and the module
// passing its input untouched.
namespace PellionParameters
{
enum Index
{
    onBypass,
    channel,
    gain,
    low,
    mid,
    high,
    master,
    bias,
    sag,
    oversampling,
    count
};

inline constexpr auto rows = FrameRows::amplifier (2, { FrameRows::knob ("Master"), FrameRows::bias, FrameRows::sag });
static_assert (rows.size() == count);
inline constexpr ParameterTable table { rows };

ModuleFrameConfig frameConfig();
} // namespace PellionParameters

// Amp A's curves in reading order, and the stages that read them.
struct PellionACurves
{
    SharedCurve<Tube1TableData> ch1First, power;
    SharedCurve<Tube2TableDataPCA> ch2First, ch1Second, ch2Second, ch1Inverter, ch2Inverter;

    bool load (const juce::File& folder);
    template <class Pair, int channel>
    void giveTo (Pair& pair, std::integral_constant<int, channel>) const
    {
        if constexpr (channel == 1)
        {
            pair.pre.setCurves (ch2First, ch2Second);
            pair.power.setCurves (ch2Inverter, power);
        }
        else
        {
            pair.pre.setCurves (ch1First, ch1Second);
            pair.power.setCurves (ch1Inverter, power);
        }
    }
};

// Amps B and C ("PLN<amp><channel>..."): per channel its preamp's tube
// stages, then its phase inverter and power stage, channel 1 first.
template <int amp, int preampSets>
struct PellionLoadedCurves
{
    SharedCurve<Tube2TableDataPCA> pre[2][preampSets], inverter[2];
    SharedCurve<Tube1TableData> power[2];

    bool load (const juce::File& folder)
    {
        for (int c = 0; c < 2; ++c)
        {
            const juce::String stem = "PLN" + juce::String (amp) + juce::String (c);
            for (int i = 0; i < preampSets; ++i)
                if (! pre[c][i].load (folder, stem + "TP" + juce::String (i + 1)))
                    return false;
            if (! inverter[c].load (folder, stem + "TPI") || ! power[c].load (folder, stem + "TPA"))
                return false;
        }
        return true;
    }
    template <class Pair>
    void giveTo (Pair& pair, int channel) const
    {
        pair.pre.setCurves (pre[channel]);
        pair.power.setCurves (inverter[channel], power[channel]);
    }
};

// What the Pellion knobs reach: every channel object whose stages take a
// knob stores it (KnobChain); a recompute reaches those stages.
struct PellionKnobs
{
    static constexpr FrameKnobTraits traits {};
    static constexpr auto chains = ChainKnobParameters::gainToneMaster<PellionParameters::Index>();

    template <class Pair>
    static void push (Pair& pair, int, int index, float v)
    {
        chains.push (pair.pre, index, v);
        chains.push (pair.power, index, v);
    }

    // Of the knobs only Master reaches stages of a power amp.
    template <class Pair>
    static void recompute (Pair& pair, int, int index)
    {
        if (const auto knob = chains.knobOf (index))
        {
            pair.pre.recalc (*knob);
            if (*knob == ChainKnob::master)
                pair.power.recalc (*knob);
        }
    }
};

// What one Pellion amp is made of.
template <class Ch1Pre, class Ch1Power, class Ch2Pre, class Ch2Power, class Curves>
struct PellionAmp
{
    using Core = MultiChannelCore<PellionKnobs, Curves, ChannelPair<Ch1Pre, Ch1Power>, ChannelPair<Ch2Pre, Ch2Power>>;
};

template <class Amp>
class PellionCore : public Amp::Core
{
public:
    PellionCore (const char* coreName, const juce::File& folder)
        : Amp::Core (PellionParameters::frameConfig(), PellionParameters::table, coreName, folder)
    {
    }
};

using PellionAAmp = PellionAmp<PellionACh1PreAmp, PellionACh1PowerAmp, PellionACh2PreAmp, PellionACh2PowerAmp, PellionACurves>;

// Pellion Amp A.
class PellionACore : public PellionCore<PellionAAmp>
{
public:
    explicit PellionACore (const juce::File& folder = CurveTableFiles::defaultFolder())
        : PellionCore ("PellionACore", folder)
    {
    }
};

using PellionBAmp = PellionAmp<PellionBCh1PreAmp, PellionBCh1PowerAmp, PellionBCh2PreAmp, PellionBCh2PowerAmp,
                               PellionLoadedCurves<1, 3>>;
using PellionCAmp = PellionAmp<PellionCCh1PreAmp, PellionCCh1PowerAmp, PellionCCh2PreAmp, PellionCCh2PowerAmp,
                               PellionLoadedCurves<2, 4>>;

// Pellion Amp B.
class PellionBCore : public PellionCore<PellionBAmp>
{
public:
    explicit PellionBCore (const juce::File& folder = CurveTableFiles::defaultFolder())
        : PellionCore ("PellionBCore", folder)
    {
    }
};

// Pellion Amp C.
class PellionCCore : public PellionCore<PellionCAmp>
{
public:
    explicit PellionCCore (const juce::File& folder = CurveTableFiles::defaultFolder())
        : PellionCore ("PellionCCore", folder)
    {
    }
};
