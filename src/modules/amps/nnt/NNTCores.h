#pragma once

#include "dsp/tables/CurveTableFiles.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/ModuleFrame.h"
#include "modules/amps/nnt/NNTChannels.h"

// The NNT cores: three channels, each a preamp and a power amp, on the
// module frame. One template over what a model is made of: its channel
// objects and its curve files, read in the constructor in a fixed order;
// the first that is missing or refused leaves every stage without curves
// and the module passing its input untouched.
namespace NNTParameters
{
enum Index
{
    onBypass,
    channel,
    gain,
    low,
    mid,
    high,
    presence,
    resonance,
    master,
    bias,
    sag,
    oversampling,
    count
};

inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    FrameRows::channel (3),
    { "Gain", 0.5f },
    { "Low", 0.5f },
    { "Mid", 0.5f },
    { "High", 0.5f },
    { "Presence", 0.5f },
    { "Resonance", 0.5f },
    { "Master", 0.5f },
    FrameRows::bias,
    FrameRows::sag,
    FrameRows::oversampling,
};
inline constexpr ParameterTable table { rows };

ModuleFrameConfig frameConfig();
} // namespace NNTParameters

// NNT Amp A's curves in reading order; channel 3's second tube reads its own.
struct Mark1Curves
{
    Tube2TableDataPCA first, second, fourth, secondCh3;
    Tube1TableData third, fifth, sixth, seventh, inverter, power;

    bool load (const juce::File& folder);
    template <class Pair>
    void giveTo (Pair& pair, int channel) const
    {
        pair.pre.setCurves (first, channel == 2 ? secondCh3 : second, third, fourth, fifth, sixth);
        pair.power.setCurves (seventh, inverter, power);
    }
};

// What one NNT model is made of.
template <class Ch1Pre, class Ch1Power, class Ch2Pre, class Ch2Power, class Ch3Pre, class Ch3Power, class Curves>
struct NNTModel
{
    using Channel1 = ChannelPair<Ch1Pre, Ch1Power>;
    using Channel2 = ChannelPair<Ch2Pre, Ch2Power>;
    using Channel3 = ChannelPair<Ch3Pre, Ch3Power>;
    using CurveSet = Curves;
};

template <class Model>
class NNTCore : public ModuleFrame
{
public:
    NNTCore (const char* coreName, const juce::File& folder)
        : ModuleFrame (NNTParameters::frameConfig(), NNTParameters::table)
    {
        name = coreName;
        const bool loaded = curveSet.load (folder);
        if (loaded)
            forPairs ([this] (auto& pair, int c) { curveSet.giveTo (pair, c); });
        finishConstruction (loaded);
    }
    ~NNTCore() override { stopService(); }

protected:
    int numChannels() const override { return 3; }
    FrameChannel& channel (int index) override { return *channels[index == 1 || index == 2 ? index : 0]; }

    void pushParameter (int index, float v) override
    {
        using namespace NNTParameters;
        forPairs (
            [index, v] (auto& pair, int)
            {
                switch (index)
                {
                    case gain: pair.pre.setGain (v); break;
                    case low: pair.pre.setBass (v); break;
                    case mid: pair.pre.setMiddle (v); break;
                    case high: pair.pre.setTreble (v); break;
                    case master: pair.pre.setMaster (v); break;
                    case presence: pair.power.setPresence (v); break;
                    case resonance: pair.power.setResonance (v); break;
                    default: break;
                }
            });
    }

    void recomputeParameter (int index, int channelIndex) override
    {
        using namespace NNTParameters;
        forPairs (
            [index, channelIndex] (auto& pair, int c)
            {
                if (c != channelIndex)
                    return;
                if (index == gain)
                    pair.pre.calcGain();
                else if (index == low || index == mid || index == high || index == master)
                    pair.pre.calcToneStack();
                else if (index == presence || index == resonance)
                    pair.power.calcPresenceResonance();
            });
    }

    // Bias and Sag reach the power amp of the channel being played.
    void applyLiveParameters (int channelIndex) override
    {
        forPairs (
            [this, channelIndex] (auto& pair, int c)
            {
                if (c != channelIndex)
                    return;
                pair.power.setBias (getParameter (NNTParameters::bias));
                pair.power.setSag (getParameter (NNTParameters::sag));
            });
    }

    typename Model::Channel1 ch1;
    typename Model::Channel2 ch2;
    typename Model::Channel3 ch3;

private:
    template <class F>
    void forPairs (F&& f)
    {
        f (ch1, 0);
        f (ch2, 1);
        f (ch3, 2);
    }

    typename Model::CurveSet curveSet;
    FrameChannel* const channels[3] { &ch1, &ch2, &ch3 };
};

using Mark1Model = NNTModel<Mark1Ch1Preamp, Mark1Ch1PowerAmp, Mark1Ch2Preamp, Mark1Ch2PowerAmp, Mark1Ch3Preamp,
                            Mark1Ch3PowerAmp, Mark1Curves>;

// NNT Amp A.
class Mark1Amp : public NNTCore<Mark1Model>
{
public:
    explicit Mark1Amp (const juce::File& folder = CurveTableFiles::defaultFolder()) : NNTCore ("Mark1Amp", folder) {}
};
