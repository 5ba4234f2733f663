#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/amps/holtmere/HoltmereChannels.h"

#include <string>
#include <utility>

// The three Holtmere cores: one channel on the module frame, a preamp (its
// normal and boost paths always summed) and a power amp. The four curve sets
// are read in the constructor, each ".meta" then ".dat"; the first that is
// missing or refused stops the reading and leaves the module passing its
// input untouched.
namespace HoltmereParameters
{
enum Index
{
    onBypass,
    normalVolume,
    boostVolume,
    boostLow,
    boostHigh,
    toneCut,
    master,
    bias,
    sag,
    oversampling,
    count
};

inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    { "NormalVolume", 0.5f },
    { "BoostVolume", 0.5f },
    { "BoostLow", 0.5f },
    { "BoostHigh", 0.5f },
    { "ToneCut", 0.5f },
    { "Master", 0.5f },
    FrameRows::bias,
    FrameRows::sag,
    FrameRows::oversampling,
};
inline constexpr ParameterTable table { rows };

ModuleFrameConfig frameConfig();
} // namespace HoltmereParameters

// The four curve sets of a prefix ("HMT00", "HMT10" or "HMT20").
struct HoltmereCurveSet
{
    explicit HoltmereCurveSet (std::string filePrefix) : prefix (std::move (filePrefix)) {}

    bool load (const juce::File& folder)
    {
        const std::string tp1 = prefix + "TP1", tp2 = prefix + "TP2", tpi = prefix + "TPI", tpa = prefix + "TPA";
        return loadAll (folder, curves (first, tp1.c_str()), curves (second, tp2.c_str()), curves (inverter, tpi.c_str()),
                        curves (power, tpa.c_str()));
    }
    template <class Pair>
    void giveTo (Pair& pair, int) const
    {
        pair.pre.setCurves (first, second);
        pair.power.setCurves (inverter, power);
    }

    const std::string prefix;
    SharedCurve<Tube2TableDataPCA> first, second, inverter, power;
};

// The volumes and the boost's tone stack in the preamp, ToneCut and Master
// in the power amp.
struct HoltmereKnobs
{
    static constexpr FrameKnobTraits traits {};
    template <class Pair>
    static void push (Pair& chain, int, int index, float v)
    {
        using namespace HoltmereParameters;
        switch (index)
        {
            case normalVolume: chain.pre.setNormalVolume (v); break;
            case boostVolume: chain.pre.setBoostVolume (v); break;
            case boostLow: chain.pre.setBoostLow (v); break;
            case boostHigh: chain.pre.setBoostHigh (v); break;
            case toneCut: chain.power.setToneCut (v); break;
            case master: chain.power.setMaster (v); break;
            default: break; // live parameters, on and oversampling
        }
    }

    template <class Pair>
    static void recompute (Pair& chain, int, int index)
    {
        using namespace HoltmereParameters;
        switch (index)
        {
            case normalVolume: chain.pre.recalc (onNormalVolume); break;
            case boostVolume: chain.pre.recalc (onBoostVolume); break;
            case boostLow:
            case boostHigh: chain.pre.recalc (onToneStack); break;
            case toneCut:
            case master: chain.power.recalc (onToneCutMaster); break;
            default: break;
        }
    }
};

template <class Pre, class Power>
class HoltmereCore : public MultiChannelCore<HoltmereKnobs, HoltmereCurveSet, ChannelPair<Pre, Power>>
{
public:
    // prefix: "HMT00", "HMT10" or "HMT20".
    HoltmereCore (const char* coreName, const std::string& prefix, const juce::File& folder)
        : HoltmereCore::MultiChannelCore (HoltmereParameters::frameConfig(), HoltmereParameters::table, coreName,
                                          folder, prefix)
    {
    }

    // The objects, for tests.
    Pre& getPreamp() { return this->template channelAt<0>().pre; }
    Power& getPowerAmp() { return this->template channelAt<0>().power; }
};

// Holtmere Amp A.
class HoltmereACore : public HoltmereCore<HoltmereAPreAmp, HoltmereAPowerAmp>
{
public:
    explicit HoltmereACore (const juce::File& folder = CurveTableFiles::defaultFolder())
        : HoltmereCore ("HoltmereA", "HMT00", folder)
    {
    }
};

// Holtmere Amp B.
class HoltmereBCore : public HoltmereCore<HoltmereBPreAmp, HoltmereBPowerAmp>
{
public:
    explicit HoltmereBCore (const juce::File& folder = CurveTableFiles::defaultFolder())
        : HoltmereCore ("HoltmereB", "HMT10", folder)
    {
    }
};

// Holtmere Amp C.
class HoltmereCCore : public HoltmereCore<HoltmereCPreAmp, HoltmereCPowerAmp>
{
public:
    explicit HoltmereCCore (const juce::File& folder = CurveTableFiles::defaultFolder())
        : HoltmereCore ("HoltmereC", "HMT20", folder)
    {
    }
};
