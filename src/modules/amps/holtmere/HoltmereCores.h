#pragma once

#include "dsp/tables/CurveTableFiles.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/ModuleFrame.h"
#include "modules/amps/holtmere/HoltmereChannels.h"

#include <string>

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

template <class Pre, class Power>
class HoltmereCore : public ModuleFrame
{
public:
    // prefix: "HMT00", "HMT10" or "HMT20".
    HoltmereCore (const char* coreName, const std::string& prefix, const juce::File& folder)
        : ModuleFrame (HoltmereParameters::frameConfig(), HoltmereParameters::table)
    {
        name = coreName;
        const std::string first = prefix + "TP1", second = prefix + "TP2", inverter = prefix + "TPI",
                          power = prefix + "TPA";
        const bool loaded = loadAll (folder, curves (firstCurve, first.c_str()), curves (secondCurve, second.c_str()),
                                     curves (inverterCurve, inverter.c_str()), curves (powerCurve, power.c_str()));
        if (loaded)
        {
            chain.pre.setCurves (firstCurve, secondCurve);
            chain.power.setCurves (inverterCurve, powerCurve);
        }
        finishConstruction (loaded);
    }
    ~HoltmereCore() override { stopService(); }

    // The objects, for tests.
    Pre& getPreamp() { return chain.pre; }
    Power& getPowerAmp() { return chain.power; }

protected:
    int numChannels() const override { return 1; }
    FrameChannel& channel (int) override { return chain; }

    void pushParameter (int index, float v) override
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

    void recomputeParameter (int index, int) override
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

    // Bias and Sag act at the next block, on the thread that processes.
    void applyLiveParameters (int) override
    {
        chain.power.setBias (getParameter (HoltmereParameters::bias));
        chain.power.setSag (getParameter (HoltmereParameters::sag));
    }

    ChannelPair<Pre, Power> chain;
    Tube2TableDataPCA firstCurve, secondCurve, inverterCurve, powerCurve;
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
