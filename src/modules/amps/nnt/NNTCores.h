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
struct NNTACurves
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

using NNTAModel = NNTModel<NNTACh1Preamp, NNTACh1PowerAmp, NNTACh2Preamp, NNTACh2PowerAmp, NNTACh3Preamp,
                           NNTACh3PowerAmp, NNTACurves>;

// NNT Amp A.
class NNTA : public NNTCore<NNTAModel>
{
public:
    explicit NNTA (const juce::File& folder = CurveTableFiles::defaultFolder()) : NNTCore ("NNTA", folder) {}
};

// NNT Amp B's curves in reading order: channels 1 and 2 read three, channel
// 3 the first of theirs and its own from the second tube on.
struct NNTBCurves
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

using NNTBModel = NNTModel<NNTBCh1Preamp, NNTBCh1PowerAmp, NNTBCh2Preamp, NNTBCh2PowerAmp, NNTBCh3Preamp,
                           NNTBCh3PowerAmp, NNTBCurves>;

// NNT Amp B.
class NNTB : public NNTCore<NNTBModel>
{
public:
    explicit NNTB (const juce::File& folder = CurveTableFiles::defaultFolder()) : NNTCore ("NNTB", folder) {}
};

// NNT Amp C's curves in reading order: channels 1 and 2 read four and five
// "NNT20" sets, channel 3 the "NNT21" sets with the zener curve after its
// first tube; every power amp the inverter and power tubes.
struct NNTCCurves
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

using NNTCModel = NNTModel<NNTCCh1Preamp, NNTCCh1PowerAmp, NNTCCh2Preamp, NNTCCh2PowerAmp, NNTCCh3Preamp,
                           NNTCCh3PowerAmp, NNTCCurves>;

// NNT Amp C.
class NNTC : public NNTCore<NNTCModel>
{
public:
    explicit NNTC (const juce::File& folder = CurveTableFiles::defaultFolder()) : NNTCore ("NNTC", folder) {}
};
