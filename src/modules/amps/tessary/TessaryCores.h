#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/amps/tessary/TessaryPowerAmps.h"
#include "modules/amps/tessary/TessaryPreAmps.h"

// The three Tessary cores: two channels (0 clean, 1 drive), each a preamp and
// a power amp, on the module frame. The curve files are read in the
// constructor, in a fixed order; the first that is missing or refused leaves
// every stage without curves and the module passing its input untouched.
namespace TessaryParameters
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
    bias,
    sag,
    master,
    oversampling,
    count
};

inline constexpr auto rows = FrameRows::amplifier (2, { FrameRows::knob ("Presence"), FrameRows::bias, FrameRows::sag,
                                                        FrameRows::knob ("Master") });
static_assert (rows.size() == count);
inline constexpr ParameterTable table { rows };
} // namespace TessaryParameters

// The curve files of a core, in reading order; a core without a diode or a
// third tube names none.
struct TessaryCurveFiles
{
    const char* first;
    const char* diode;
    const char* second;
    const char* third;
    const char* inverter;
    const char* power;
};

// The curves of a core: one copy serves both channels.
struct TessaryCurveSet
{
    explicit TessaryCurveSet (const TessaryCurveFiles& curveFiles) : files (curveFiles) {}

    bool load (const juce::File& folder)
    {
        return loadAll (folder, curves (first, files.first), curves (diode, files.diode), curves (second, files.second),
                        curves (third, files.third), curves (inverter, files.inverter), curves (power, files.power));
    }
    template <class Pair>
    void giveTo (Pair& pair, int) const
    {
        pair.pre.setCurves (TessaryCurves { &first.get(), &second.get(), &third.get(), &diode.get() });
        pair.power.setCurves (inverter, power);
    }

    const TessaryCurveFiles files;
    SharedCurve<Tube2TableDataPCA> first;
    SharedCurve<Tube1TableData> diode, second, third, inverter, power;
};

// What the Tessary knobs reach: the preamp's knob chain, Presence in the
// power amp.
struct TessaryKnobs
{
    static constexpr FrameKnobTraits traits {};
    static constexpr auto preamp = ChainKnobParameters::gainToneMaster<TessaryParameters::Index>();

    template <class Pair>
    static void push (Pair& pair, int, int index, float v)
    {
        if (! preamp.push (pair.pre, index, v) && index == TessaryParameters::presence)
            pair.power.setPresence (v);
    }

    template <class Pair>
    static void recompute (Pair& pair, int, int index)
    {
        if (const auto knob = preamp.knobOf (index))
            pair.pre.recalc (*knob);
        else if (index == TessaryParameters::presence)
            pair.power.calcPresence();
    }
};

// Channel 0 clean, 1 drive.
template <class CleanPre, class DrivePre, class CleanPower, class DrivePower>
class TessaryCore : public MultiChannelCore<TessaryKnobs, TessaryCurveSet, ChannelPair<CleanPre, CleanPower>,
                                            ChannelPair<DrivePre, DrivePower>>
{
public:
    TessaryCore (const char* coreName, const TessaryCurveFiles& files, const juce::File& folder)
        : TessaryCore::MultiChannelCore (ModuleFrameConfig {}, TessaryParameters::table, coreName, folder, files)
    {
    }
};

namespace TessaryCurveSets
{
inline constexpr TessaryCurveFiles a { "TSY0T1", nullptr, "TSY0T2", nullptr, "TSY0TI", "TSY0TP" };
inline constexpr TessaryCurveFiles b { "TSY1T1", nullptr, "TSY1T2", "TSY1T3", "TSY1TI", "TSY1TP" };
inline constexpr TessaryCurveFiles c { "TSY2T1", "TSY2D1", "TSY2T2", "TSY2T3", "TSY2TI", "TSY2TP" };
} // namespace TessaryCurveSets

// Tessary Amp A.
class TessaryA
    : public TessaryCore<TessaryACleanPreAmp, TessaryADrivePreAmp, TessaryACleanPowerAmp, TessaryADrivePowerAmp>
{
public:
    explicit TessaryA (const juce::File& folder = CurveTableFiles::defaultFolder())
        : TessaryCore ("TessaryA", TessaryCurveSets::a, folder)
    {
    }
};

// Tessary Amp B.
class TessaryB
    : public TessaryCore<TessaryBCleanPreAmp, TessaryBDrivePreAmp, TessaryBCleanPowerAmp, TessaryBDrivePowerAmp>
{
public:
    explicit TessaryB (const juce::File& folder = CurveTableFiles::defaultFolder())
        : TessaryCore ("TessaryB", TessaryCurveSets::b, folder)
    {
    }
};

// Tessary Amp C.
class TessaryC
    : public TessaryCore<TessaryCCleanPreAmp, TessaryCDrivePreAmp, TessaryCCleanPowerAmp, TessaryCDrivePowerAmp>
{
public:
    explicit TessaryC (const juce::File& folder = CurveTableFiles::defaultFolder())
        : TessaryCore ("TessaryC", TessaryCurveSets::c, folder)
    {
    }
};
