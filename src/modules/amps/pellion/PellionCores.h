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

const char* name (int index);
float defaultValue (int index);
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
        : ModuleFrame (PellionParameters::frameConfig(), PellionParameters::count)
    {
        name = coreName;
        const bool loaded = curveSet.load (folder);
        if (loaded)
            curveSet.giveTo (ch1, ch2);
        finishConstruction (loaded);
    }
    ~PellionCore() override { stopService(); }

    float getDefaultParameter (int index) override { return PellionParameters::defaultValue (index); }
    const char* getParameterName (int index) override { return PellionParameters::name (index); }

    // The channel objects, for tests.
    typename Amp::Channel1& channel1() { return ch1; }
    typename Amp::Channel2& channel2() { return ch2; }

protected:
    int numChannels() const override { return 2; }
    FrameChannel& channel (int index) override
    {
        if (index == 1)
            return ch2;
        return ch1;
    }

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
        if (channelIndex == 1)
            recompute (ch2, index);
        else
            recompute (ch1, index);
    }

    void applyLiveParameters (int channelIndex) override
    {
        const float b = getParameter (PellionParameters::bias);
        const float s = getParameter (PellionParameters::sag);
        auto apply = [b, s] (auto& power)
        {
            power.setBias (b);
            power.setSag (s);
        };
        if (channelIndex == 1)
            apply (ch2.power);
        else
            apply (ch1.power);
    }

    typename Amp::Channel1 ch1;
    typename Amp::Channel2 ch2;

private:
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
