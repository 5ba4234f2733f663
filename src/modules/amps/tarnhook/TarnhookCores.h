#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/amps/tarnhook/TarnhookChannels.h"

#include <string>
#include <utility>

// The three Tarnhook cores: two channels (0 Normal, 1 Vibrato), each a preamp
// and a power amp, on the module frame. The five curve sets are read in the
// constructor, T1, T2, T3, TI then TP; the first that is missing or refused
// stops the reading and leaves the module passing its input untouched.
namespace TarnhookParameters
{
enum Index
{
    onBypass,
    channel,
    low,
    mid,
    high,
    volume,
    brightOn,
    bias,
    sag,
    oversampling,
    count
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    FrameRows::channel (2),
    { "Low", 0.5f },
    { "Mid", 0.5f },
    { "High", 0.5f },
    { "Volume", 0.5f },
    { "BrightOn", 0.0f, Kind::onSwitch },
    FrameRows::bias,
    FrameRows::sag,
    FrameRows::oversampling,
};
inline constexpr ParameterTable table { rows };

ModuleFrameConfig frameConfig();
} // namespace TarnhookParameters

// The five curve sets of a prefix ("TRH01" for amps A and B, "TRH2" for
// amp C); only the vibrato preamp reads the third.
struct TarnhookCurveSet
{
    explicit TarnhookCurveSet (std::string filePrefix) : prefix (std::move (filePrefix)) {}

    bool load (const juce::File& folder)
    {
        const std::string t1 = prefix + "T1", t2 = prefix + "T2", t3 = prefix + "T3", ti = prefix + "TI",
                          tp = prefix + "TP";
        return loadAll (folder, curves (first, t1.c_str()), curves (second, t2.c_str()), curves (third, t3.c_str()),
                        curves (inverter, ti.c_str()), curves (power, tp.c_str()));
    }
    template <class Pair>
    void giveTo (Pair& pair, int channel) const
    {
        pair.pre.setCurves (first, second, channel == 1 ? &third.get() : nullptr);
        pair.power.setCurves (inverter, power);
    }

    const std::string prefix;
    SharedCurve<Tube2TableDataPCA> first, second, third, inverter;
    SharedCurve<Tube1TableData> power;
};

// Every tone knob, the volume and the bright switch act in the tone stack.
struct TarnhookKnobs
{
    static constexpr FrameKnobTraits traits {};
    template <class Pair>
    static void push (Pair& pair, int, int index, float v)
    {
        using namespace TarnhookParameters;
        switch (index)
        {
            case low: pair.pre.setBass (v); break;
            case mid: pair.pre.setMiddle (v); break;
            case high: pair.pre.setTreble (v); break;
            case volume: pair.pre.setVolume (v); break;
            case brightOn: pair.pre.setBrightOn (v > 0.5f); break;
            default: break; // live parameters, on, channel and oversampling
        }
    }

    template <class Pair>
    static void recompute (Pair& pair, int, int index)
    {
        using namespace TarnhookParameters;
        if (index >= low && index <= brightOn)
            pair.pre.calcToneStack();
    }
};

// Channel 0 normal, 1 vibrato.
template <class NormalPre, class VibratoPre, class NormalPower, class VibratoPower>
class TarnhookCore : public MultiChannelCore<TarnhookKnobs, TarnhookCurveSet, ChannelPair<NormalPre, NormalPower>,
                                             ChannelPair<VibratoPre, VibratoPower>>
{
public:
    // prefix: "TRH01" (amps A and B) or "TRH2" (amp C).
    TarnhookCore (const char* coreName, const std::string& prefix, const juce::File& folder)
        : TarnhookCore::MultiChannelCore (TarnhookParameters::frameConfig(), TarnhookParameters::table, coreName,
                                          folder, prefix)
    {
    }

    // The preamps, for tests.
    NormalPre& getNormalPreAmp() { return this->template channelAt<0>().pre; }
    VibratoPre& getVibratoPreAmp() { return this->template channelAt<1>().pre; }
};

// Tarnhook Amp A.
class TarnhookA
    : public TarnhookCore<TarnhookANormalPreAmp, TarnhookAVibratoPreAmp, TarnhookANormalPowerAmp,
                          TarnhookAVibratoPowerAmp>
{
public:
    explicit TarnhookA (const juce::File& folder = CurveTableFiles::defaultFolder())
        : TarnhookCore ("TarnhookA", "TRH01", folder)
    {
    }
};

// Tarnhook Amp B: Amp A's curves.
class TarnhookB
    : public TarnhookCore<TarnhookBNormalPreAmp, TarnhookBVibratoPreAmp, TarnhookBNormalPowerAmp,
                          TarnhookBVibratoPowerAmp>
{
public:
    explicit TarnhookB (const juce::File& folder = CurveTableFiles::defaultFolder())
        : TarnhookCore ("TarnhookB", "TRH01", folder)
    {
    }
};

// Tarnhook Amp C.
class TarnhookC
    : public TarnhookCore<TarnhookCNormalPreAmp, TarnhookCVibratoPreAmp, TarnhookCNormalPowerAmp,
                          TarnhookCVibratoPowerAmp>
{
public:
    explicit TarnhookC (const juce::File& folder = CurveTableFiles::defaultFolder())
        : TarnhookCore ("TarnhookC", "TRH2", folder)
    {
    }
};
