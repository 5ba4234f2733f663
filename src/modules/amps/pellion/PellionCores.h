#pragma once

#include "dsp/tables/CurveTableFiles.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/ModuleFrame.h"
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

inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    FrameRows::channel (2),
    { "Gain", 0.5f },
    { "Low", 0.5f },
    { "Mid", 0.5f },
    { "High", 0.5f },
    { "Master", 0.5f },
    FrameRows::bias,
    FrameRows::sag,
    FrameRows::oversampling,
};
inline constexpr ParameterTable table { rows };

ModuleFrameConfig frameConfig();
} // namespace PellionParameters

// Amp A's curves in reading order, and the stages that read them.
struct PellionACurves
{
    Tube1TableData ch1First, power;
    Tube2TableDataPCA ch2First, ch1Second, ch2Second, ch1Inverter, ch2Inverter;

    bool load (const juce::File& folder);
    template <class Ch1, class Ch2>
    void giveTo (Ch1& ch1, Ch2& ch2) const
    {
        ch1.pre.setCurves (ch1First, ch1Second);
        ch1.power.setCurves (ch1Inverter, power);
        ch2.pre.setCurves (ch2First, ch2Second);
        ch2.power.setCurves (ch2Inverter, power);
    }
};

// Amps B and C ("PLN<amp><channel>..."): per channel its preamp's tube
// stages, then its phase inverter and power stage, channel 1 first.
template <int amp, int preampSets>
struct PellionLoadedCurves
{
    Tube2TableDataPCA pre[2][preampSets], inverter[2];
    Tube1TableData power[2];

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
    template <class Ch1, class Ch2>
    void giveTo (Ch1& ch1, Ch2& ch2) const
    {
        ch1.pre.setCurves (pre[0]);
        ch1.power.setCurves (inverter[0], power[0]);
        ch2.pre.setCurves (pre[1]);
        ch2.power.setCurves (inverter[1], power[1]);
    }
};

// What one Pellion amp is made of.
template <class Ch1Pre, class Ch1Power, class Ch2Pre, class Ch2Power, class Curves>
struct PellionAmp
{
    using Channel1 = ChannelPair<Ch1Pre, Ch1Power>;
    using Channel2 = ChannelPair<Ch2Pre, Ch2Power>;
    using CurveSet = Curves;
};

template <class Amp>
class PellionCore : public ModuleFrame
{
public:
    PellionCore (const char* coreName, const juce::File& folder)
        : ModuleFrame (PellionParameters::frameConfig(), PellionParameters::table)
    {
        name = coreName;
        const bool loaded = curveSet.load (folder);
        if (loaded)
            curveSet.giveTo (ch1, ch2);
        finishConstruction (loaded);
    }
    ~PellionCore() override { stopService(); }

protected:
    int numChannels() const override { return 2; }
    FrameChannel& channel (int index) override { return *channels[index == 1 ? 1 : 0]; }

    void pushParameter (int index, float v) override
    {
        using namespace PellionParameters;
        forObjects (
            [index, v] (auto& o)
            {
                switch (index)
                {
                    case gain: o.setGain (v); break;
                    case low: o.setBass (v); break;
                    case mid: o.setMiddle (v); break;
                    case high: o.setTreble (v); break;
                    case master: o.setMaster (v); break;
                    default: break;
                }
            });
    }

    void recomputeParameter (int index, int channelIndex) override
    {
        withChannel (channelIndex, [index] (auto& pair) { recompute (pair, index); });
    }

    // Bias and Sag reach the power amp of the channel being played.
    void applyLiveParameters (int channelIndex) override
    {
        withChannel (channelIndex,
                     [this] (auto& pair)
                     {
                         pair.power.setBias (getParameter (PellionParameters::bias));
                         pair.power.setSag (getParameter (PellionParameters::sag));
                     });
    }

    typename Amp::Channel1 ch1;
    typename Amp::Channel2 ch2;

private:
    template <class F>
    void withChannel (int index, F&& f)
    {
        if (index == 1)
            f (ch2);
        else
            f (ch1);
    }

    template <class F>
    void forObjects (F&& f)
    {
        f (ch1.pre);
        f (ch1.power);
        f (ch2.pre);
        f (ch2.power);
    }

    template <class Pair>
    static void recompute (Pair& pair, int index)
    {
        using namespace PellionParameters;
        using Knob = ChainKnob;
        switch (index)
        {
            case gain: pair.pre.recalc (Knob::gain); break;
            case low:
            case mid:
            case high: pair.pre.recalc (Knob::tone); break;
            case master:
                pair.pre.recalc (Knob::master);
                pair.power.recalc (Knob::master);
                break;
            default: break;
        }
    }

    typename Amp::CurveSet curveSet;
    FrameChannel* const channels[2] { &ch1, &ch2 };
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
