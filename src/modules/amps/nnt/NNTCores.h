#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/MultiChannelCore.h"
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

inline constexpr auto rows = FrameRows::amplifier (3, { FrameRows::knob ("Presence"), FrameRows::knob ("Resonance"),
                                                        FrameRows::knob ("Master"), FrameRows::bias, FrameRows::sag });
static_assert (rows.size() == count);
inline constexpr ParameterTable table { rows };

ModuleFrameConfig frameConfig();
} // namespace NNTParameters

// NNT Amp A's curves in reading order; channel 3's second tube reads its own.
struct Mark1Curves
{
    SharedCurve<Tube2TableDataPCA> first, second, fourth, secondCh3;
    SharedCurve<Tube1TableData> third, fifth, sixth, seventh, inverter, power;

    bool load (const juce::File& folder);
    template <class Pair>
    void giveTo (Pair& pair, int channel) const
    {
        pair.pre.setCurves (first, channel == 2 ? secondCh3 : second, third, fourth, fifth, sixth);
        pair.power.setCurves (seventh, inverter, power);
    }
};

// What the NNT knobs reach: the tone stack, gain and Master in the preamp,
// Presence and Resonance in the power amp's feedback network.
struct NNTKnobs
{
    static constexpr FrameKnobTraits traits {};
    static constexpr auto preamp = ChainKnobParameters::gainToneMaster<NNTParameters::Index>();

    template <class Pair>
    static void push (Pair& pair, int, int index, float v)
    {
        using namespace NNTParameters;
        if (preamp.push (pair.pre, index, v))
            return;
        if (index == presence)
            pair.power.setPresence (v);
        else if (index == resonance)
            pair.power.setResonance (v);
    }

    template <class Pair>
    static void recompute (Pair& pair, int, int index)
    {
        using namespace NNTParameters;
        if (index == gain)
            pair.pre.calcGain();
        else if (index == low || index == mid || index == high || index == master)
            pair.pre.calcToneStack();
        else if (index == presence || index == resonance)
            pair.power.calcPresenceResonance();
    }
};

// What one NNT model is made of.
template <class Ch1Pre, class Ch1Power, class Ch2Pre, class Ch2Power, class Ch3Pre, class Ch3Power, class Curves>
struct NNTModel
{
    using Core = MultiChannelCore<NNTKnobs, Curves, ChannelPair<Ch1Pre, Ch1Power>, ChannelPair<Ch2Pre, Ch2Power>,
                                  ChannelPair<Ch3Pre, Ch3Power>>;
};

template <class Model>
class NNTCore : public Model::Core
{
public:
    NNTCore (const char* coreName, const juce::File& folder)
        : Model::Core (NNTParameters::frameConfig(), NNTParameters::table, coreName, folder)
    {
    }
};

using Mark1Model = NNTModel<Mark1Ch1Preamp, Mark1Ch1PowerAmp, Mark1Ch2Preamp, Mark1Ch2PowerAmp, Mark1Ch3Preamp,
                            Mark1Ch3PowerAmp, Mark1Curves>;

// NNT Amp A.
class Mark1Amp : public NNTCore<Mark1Model>
{
public:
    explicit Mark1Amp (const juce::File& folder = CurveTableFiles::defaultFolder()) : NNTCore ("Mark1Amp", folder) {}
};

// NNT Amp B's curves in reading order: channels 1 and 2 read three, channel
// 3 the first of theirs and its own from the second tube on.
struct Mark2Curves
{
    SharedCurve<Tube2TableDataPCA> first, second, third, secondCh3, fourthCh3;
    SharedCurve<Tube1TableData> thirdCh3, fifthCh3, sixthCh3, seventh, inverter, power;

    bool load (const juce::File& folder);
    template <class Pair, class Channel>
    void giveTo (Pair& pair, Channel) const
    {
        if constexpr (Channel::value < 2)
            pair.pre.setCurves (first, second, third);
        else
            pair.pre.setCurves (first, secondCh3, thirdCh3, fourthCh3, fifthCh3, sixthCh3);
        pair.power.setCurves (seventh, inverter, power);
    }
};

using Mark2Model = NNTModel<Mark2Ch1Preamp, Mark2Ch1PowerAmp, Mark2Ch2Preamp, Mark2Ch2PowerAmp, Mark2Ch3Preamp,
                            Mark2Ch3PowerAmp, Mark2Curves>;

// NNT Amp B.
class Mark2Amp : public NNTCore<Mark2Model>
{
public:
    explicit Mark2Amp (const juce::File& folder = CurveTableFiles::defaultFolder()) : NNTCore ("Mark2Amp", folder) {}
};

// NNT Amp C's curves in reading order: channels 1 and 2 read four and five
// "NNT20" sets, channel 3 the "NNT21" sets with the zener curve after its
// first tube; every power amp the inverter and power tubes.
struct Mark3Curves
{
    SharedCurve<Tube2TableDataPCA> first, second, firstCh3, secondCh3, fourthCh3;
    SharedCurve<Tube1TableData> third, fourth, fifth, zenerCh3, thirdCh3, fifthCh3, sixthCh3, inverter, power;

    bool load (const juce::File& folder);
    template <class Pair, class Channel>
    void giveTo (Pair& pair, Channel) const
    {
        if constexpr (Channel::value == 2)
            pair.pre.setCurves (firstCh3, zenerCh3, secondCh3, thirdCh3, fourthCh3, fifthCh3, sixthCh3);
        else if constexpr (Channel::value == 1)
            pair.pre.setCurves (first, second, third, fourth, fifth);
        else
            pair.pre.setCurves (first, second, third, fourth);
        pair.power.setCurves (inverter, power);
    }
};

using Mark3Model = NNTModel<Mark3Ch1Preamp, Mark3Ch1PowerAmp, Mark3Ch2Preamp, Mark3Ch2PowerAmp, Mark3Ch3Preamp,
                            Mark3Ch3PowerAmp, Mark3Curves>;

// NNT Amp C.
class Mark3Amp : public NNTCore<Mark3Model>
{
public:
    explicit Mark3Amp (const juce::File& folder = CurveTableFiles::defaultFolder()) : NNTCore ("Mark3Amp", folder) {}
};
