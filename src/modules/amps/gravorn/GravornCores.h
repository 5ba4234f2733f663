#pragma once

#include "dsp/tables/CurveTableFiles.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/ModuleFrame.h"
#include "modules/amps/gravorn/GravornChannels.h"

#include <array>

// The Gravorn cores: three channels, each a preamp and a power amp, on the
// module frame. The curve files are read in the constructor, in a fixed
// order; the first that is missing or refused leaves every stage without
// curves and the module passing its input untouched. One copy of each curve
// serves the three channels.
namespace GravornParameters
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
    { "Master", 0.5f },
    FrameRows::bias,
    FrameRows::sag,
    FrameRows::oversampling,
};
inline constexpr ParameterTable table { rows };
} // namespace GravornParameters

// What a Gravorn amp is made of: its curve files in reading order (Amp A
// has no fourth triode) and, per channel, whether Presence acts in the
// power amp rather than in the preamp.
struct GravornAmpRows
{
    const char* coreName;
    const char *first, *second, *third, *fourth, *fifth, *inverter, *power;
    std::array<bool, 3> presenceInPowerAmp;
};

template <const GravornAmpRows& rows, class Pre0, class Power0, class Pre1, class Power1, class Pre2, class Power2>
class GravornCore : public ModuleFrame
{
public:
    explicit GravornCore (const juce::File& folder) : ModuleFrame (ModuleFrameConfig {}, GravornParameters::table)
    {
        name = rows.coreName;
        // Reading order: the preamp's triodes, then the power amp's tubes.
        const bool loaded = loadAll (folder, curves (firstCurve, rows.first), curves (secondCurve, rows.second),
                                     curves (thirdCurve, rows.third), curves (fourthCurve, rows.fourth), curves (fifthCurve, rows.fifth),
                                     curves (inverterCurve, rows.inverter), curves (powerCurve, rows.power));
        if (loaded)
            forEachChannel (
                [this] (auto& c, int)
                {
                    if constexpr (requires { c.pre.calcGain(); })
                        c.pre.setCurves (firstCurve, secondCurve, thirdCurve, fourthCurve);
                    else
                        c.pre.setCurves (firstCurve, secondCurve, thirdCurve);
                    c.power.setCurves (fifthCurve, inverterCurve, powerCurve);
                });
        finishConstruction (loaded);
    }
    ~GravornCore() override { stopService(); }

protected:
    int numChannels() const override { return 3; }
    FrameChannel& channel (int index) override
    {
        if (index == 2)
            return channel2;
        if (index == 1)
            return channel1;
        return channel0;
    }

    void pushParameter (int index, float v) override
    {
        using namespace GravornParameters;
        forEachChannel (
            [index, v] (auto& c, int n)
            {
                switch (index)
                {
                    case gain: c.pre.setGain (v); break;
                    case low: c.pre.setLow (v); break;
                    case mid: c.pre.setMid (v); break;
                    case high: c.pre.setHigh (v); break;
                    case master: c.pre.setMaster (v); break;
                    case presence:
                        if (! rows.presenceInPowerAmp[(size_t) n])
                            c.pre.setPresence (v);
                        else if constexpr (requires { c.power.setPresence (v); })
                            c.power.setPresence (v);
                        break;
                    default: break;
                }
            });
    }

    void recomputeParameter (int index, int channelIndex) override
    {
        using namespace GravornParameters;
        forEachChannel (
            [index, channelIndex] (auto& c, int n)
            {
                if (n != channelIndex)
                    return;
                using Knob = ChainKnob;
                switch (index)
                {
                    case gain: c.pre.recalc (Knob::gain); break;
                    case low:
                    case mid:
                    case high: c.pre.recalc (Knob::tone); break;
                    case master: c.pre.recalc (Knob::master); break;
                    case presence:
                        if (! rows.presenceInPowerAmp[(size_t) n])
                            c.pre.recalc (Knob::presence);
                        else if constexpr (requires { c.power.calcPresence(); })
                            c.power.calcPresence();
                        break;
                    default: break;
                }
            });
    }

    // Bias and Sag act at the next sub-sample, on the thread that processes.
    void applyLiveParameters (int channelIndex) override
    {
        const float b = getParameter (GravornParameters::bias), s = getParameter (GravornParameters::sag);
        forEachChannel (
            [channelIndex, b, s] (auto& c, int n)
            {
                if (n != channelIndex)
                    return;
                c.power.setBias (b);
                c.power.setSag (s);
            });
    }

    ChannelPair<Pre0, Power0> channel0;
    ChannelPair<Pre1, Power1> channel1;
    ChannelPair<Pre2, Power2> channel2;

private:
    template <class F>
    void forEachChannel (F&& f)
    {
        f (channel0, 0);
        f (channel1, 1);
        f (channel2, 2);
    }

    Tube2TableDataPCA firstCurve, secondCurve, fourthCurve, fifthCurve, inverterCurve;
    Tube1TableData thirdCurve, powerCurve;
};

namespace GravornAmps
{
inline constexpr GravornAmpRows a { "MBDRC1",   "GVN00TP1", "GVN00TP2", "GVN00TP3", nullptr,
                                    "GVN00TP5", "GVN00TPI", "GVN00TPA", { false, false, false } };
inline constexpr GravornAmpRows b { "MBDRC2",   "GVN00TP1", "GVN10TP2", "GVN10TP3", "GVN10TP4",
                                    "GVN00TP5", "GVN00TPI", "GVN00TPA", { false, true, true } };
// Amp C reads Amp B's files.
inline constexpr GravornAmpRows c { "MBDRC3",   "GVN00TP1", "GVN10TP2", "GVN10TP3", "GVN10TP4",
                                    "GVN00TP5", "GVN00TPI", "GVN00TPA", { true, true, false } };
} // namespace GravornAmps

// Gravorn Amp A, B and C.
class MBDRC1 : public GravornCore<GravornAmps::a, MBDRC1Cl1Preamp, MBDRC1PowerAmp, MBDRC1Cl2Preamp, MBDRC1PowerAmp,
                                  MBDRC1PusPreamp, MBDRC1PowerAmp>
{
public:
    explicit MBDRC1 (const juce::File& folder = CurveTableFiles::defaultFolder()) : GravornCore (folder) {}
};

class MBDRC2 : public GravornCore<GravornAmps::b, MBDRC2RawPreamp, MBDRC2RawPowerAmp, MBDRC2VinModPreamp,
                                  MBDRC2VinPowerAmp, MBDRC2VinModPreamp, MBDRC2ModPowerAmp>
{
public:
    explicit MBDRC2 (const juce::File& folder = CurveTableFiles::defaultFolder()) : GravornCore (folder) {}
};

class MBDRC3 : public GravornCore<GravornAmps::c, MBDRC3RawPreamp, MBDRC3RawVinPowerAmp, MBDRC3VinPreamp,
                                  MBDRC3RawVinPowerAmp, MBDRC3ModPreamp, MBDRC3ModPowerAmp>
{
public:
    explicit MBDRC3 (const juce::File& folder = CurveTableFiles::defaultFolder()) : GravornCore (folder) {}
};
