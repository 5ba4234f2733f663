#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/amps/gravorn/GravornChannels.h"

#include <array>
#include <type_traits>

// The Gravorn cores: three channels, each a preamp and a power amp, on the
// module frame. The curve files are read in the constructor, in a fixed
// order; the first that is missing or refused leaves every stage without
// curves and the module passing its input untouched.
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

inline constexpr auto rows = FrameRows::amplifier (3, { FrameRows::knob ("Presence"), FrameRows::knob ("Master"),
                                                        FrameRows::bias, FrameRows::sag });
static_assert (rows.size() == count);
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

// One copy of each curve serves the three channels. Reading order: the
// preamp's triodes, then the power amp's tubes.
template <const GravornAmpRows& rows>
struct GravornCurveSet
{
    SharedCurve<Tube2TableDataPCA> first, second, fourth, fifth, inverter;
    SharedCurve<Tube1TableData> third, power;

    bool load (const juce::File& folder)
    {
        return loadAll (folder, curves (first, rows.first), curves (second, rows.second), curves (third, rows.third),
                        curves (fourth, rows.fourth), curves (fifth, rows.fifth), curves (inverter, rows.inverter),
                        curves (power, rows.power));
    }
    template <class Pair>
    void giveTo (Pair& pair, int) const
    {
        // A fourth preamp tube where the row names its curve.
        if constexpr (rows.fourth != nullptr)
            pair.pre.setCurves (first, second, third, fourth);
        else
            pair.pre.setCurves (first, second, third);
        pair.power.setCurves (fifth, inverter, power);
    }
};

// What the Gravorn knobs reach (knob chains): Presence in the preamp or the
// power amp, as the amp's row says per channel.
template <const GravornAmpRows& rows>
struct GravornKnobs
{
    static constexpr FrameKnobTraits traits {};
    static constexpr auto preamp = ChainKnobParameters::gainToneMaster<GravornParameters::Index>();

    template <class Pair>
    static void push (Pair& c, int n, int index, float v)
    {
        if (preamp.push (c.pre, index, v) || index != GravornParameters::presence)
            return;
        if (! rows.presenceInPowerAmp[(size_t) n])
            c.pre.setPresence (v);
        else if constexpr (std::remove_reference_t<decltype (c.power)>::hasPresence)
            c.power.setPresence (v);
    }

    template <class Pair>
    static void recompute (Pair& c, int n, int index)
    {
        if (const auto knob = preamp.knobOf (index))
            c.pre.recalc (*knob);
        else if (index != GravornParameters::presence)
            return;
        else if (! rows.presenceInPowerAmp[(size_t) n])
            c.pre.recalc (ChainKnob::presence);
        else if constexpr (std::remove_reference_t<decltype (c.power)>::hasPresence)
            c.power.calcPresence();
    }
};

template <const GravornAmpRows& rows, class Pre0, class Power0, class Pre1, class Power1, class Pre2, class Power2>
class GravornCore : public MultiChannelCore<GravornKnobs<rows>, GravornCurveSet<rows>, ChannelPair<Pre0, Power0>,
                                            ChannelPair<Pre1, Power1>, ChannelPair<Pre2, Power2>>
{
public:
    explicit GravornCore (const juce::File& folder)
        : GravornCore::MultiChannelCore (ModuleFrameConfig {}, GravornParameters::table, rows.coreName, folder)
    {
    }
};

namespace GravornAmps
{
inline constexpr GravornAmpRows a { "GravornA", "GVN00TP1", "GVN00TP2", "GVN00TP3", nullptr,
                                    "GVN00TP5", "GVN00TPI", "GVN00TPA", { false, false, false } };
inline constexpr GravornAmpRows b { "GravornB", "GVN00TP1", "GVN10TP2", "GVN10TP3", "GVN10TP4",
                                    "GVN00TP5", "GVN00TPI", "GVN00TPA", { false, true, true } };
// Amp C reads Amp B's files.
inline constexpr GravornAmpRows c { "GravornC", "GVN00TP1", "GVN10TP2", "GVN10TP3", "GVN10TP4",
                                    "GVN00TP5", "GVN00TPI", "GVN00TPA", { true, true, false } };
} // namespace GravornAmps

// Gravorn Amp A, B and C.
class GravornA : public GravornCore<GravornAmps::a, GravornACl1Preamp, GravornAPowerAmp, GravornACl2Preamp,
                                    GravornAPowerAmp, GravornAPusPreamp, GravornAPowerAmp>
{
public:
    explicit GravornA (const juce::File& folder = CurveTableFiles::defaultFolder()) : GravornCore (folder) {}
};

class GravornB : public GravornCore<GravornAmps::b, GravornBRawPreamp, GravornBRawPowerAmp, GravornBVinModPreamp,
                                    GravornBVinPowerAmp, GravornBVinModPreamp, GravornBModPowerAmp>
{
public:
    explicit GravornB (const juce::File& folder = CurveTableFiles::defaultFolder()) : GravornCore (folder) {}
};

class GravornC : public GravornCore<GravornAmps::c, GravornCRawPreamp, GravornCRawVinPowerAmp, GravornCVinPreamp,
                                    GravornCRawVinPowerAmp, GravornCModPreamp, GravornCModPowerAmp>
{
public:
    explicit GravornC (const juce::File& folder = CurveTableFiles::defaultFolder()) : GravornCore (folder) {}
};
