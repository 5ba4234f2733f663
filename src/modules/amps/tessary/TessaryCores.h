#pragma once

#include "dsp/tables/CurveTableFiles.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/ModuleFrame.h"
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

inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    FrameRows::channel (2),
    { "Gain", 0.5f },
    { "Low", 0.5f },
    { "Mid", 0.5f },
    { "High", 0.5f },
    { "Presence", 0.5f },
    FrameRows::bias,
    FrameRows::sag,
    { "Master", 0.5f },
    FrameRows::oversampling,
};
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

template <class CleanPre, class DrivePre, class CleanPower, class DrivePower>
class TessaryCore : public ModuleFrame
{
public:
    TessaryCore (const char* coreName, const TessaryCurveFiles& files, const juce::File& folder)
        : ModuleFrame (ModuleFrameConfig {}, TessaryParameters::table)
    {
        name = coreName;
        const bool loaded = loadAll (folder, curves (firstCurve, files.first), curves (diodeCurve, files.diode),
                                     curves (secondCurve, files.second), curves (thirdCurve, files.third),
                                     curves (inverterCurve, files.inverter), curves (powerCurve, files.power));
        if (loaded)
        {
            const TessaryCurves preamp { &firstCurve, &secondCurve, &thirdCurve, &diodeCurve };
            clean.pre.setCurves (preamp);
            drive.pre.setCurves (preamp);
            clean.power.setCurves (inverterCurve, powerCurve);
            drive.power.setCurves (inverterCurve, powerCurve);
        }
        finishConstruction (loaded);
    }
    ~TessaryCore() override { stopService(); }

protected:
    int numChannels() const override { return 2; }
    FrameChannel& channel (int index) override
    {
        if (index == 1)
            return drive;
        return clean;
    }

    void pushParameter (int index, float v) override
    {
        using namespace TessaryParameters;
        switch (index)
        {
            case gain: forPreAmps ([v] (auto& p) { p.setGain (v); }); break;
            case low: forPreAmps ([v] (auto& p) { p.setBass (v); }); break;
            case mid: forPreAmps ([v] (auto& p) { p.setMiddle (v); }); break;
            case high: forPreAmps ([v] (auto& p) { p.setTreble (v); }); break;
            case master: forPreAmps ([v] (auto& p) { p.setMaster (v); }); break;
            case presence:
                clean.power.setPresence (v);
                drive.power.setPresence (v);
                break;
            default: break;
        }
    }

    void recomputeParameter (int index, int channelIndex) override
    {
        if (channelIndex == 1)
            recompute (drive, index);
        else
            recompute (clean, index);
    }

    void applyLiveParameters (int channelIndex) override
    {
        const float b = getParameter (TessaryParameters::bias);
        const float s = getParameter (TessaryParameters::sag);
        TessaryPowerAmp& amp = channelIndex == 1 ? static_cast<TessaryPowerAmp&> (drive.power) : clean.power;
        amp.setBias (b);
        amp.setSag (s);
    }

    ChannelPair<CleanPre, CleanPower> clean;
    ChannelPair<DrivePre, DrivePower> drive;

private:
    template <class F>
    void forPreAmps (F&& f)
    {
        f (clean.pre);
        f (drive.pre);
    }

    template <class Pair>
    static void recompute (Pair& pair, int index)
    {
        using namespace TessaryParameters;
        using Knob = typename std::remove_reference_t<decltype (pair.pre)>::Knob;
        switch (index)
        {
            case gain: pair.pre.recalc (Knob::gain); break;
            case low:
            case mid:
            case high: pair.pre.recalc (Knob::tone); break;
            case master: pair.pre.recalc (Knob::master); break;
            case presence: pair.power.calcPresence(); break;
            default: break;
        }
    }

    Tube2TableDataPCA firstCurve;
    Tube1TableData diodeCurve, secondCurve, thirdCurve, inverterCurve, powerCurve;
};

namespace TessaryCurveSets
{
inline constexpr TessaryCurveFiles a { "TSY0T1", nullptr, "TSY0T2", nullptr, "TSY0TI", "TSY0TP" };
inline constexpr TessaryCurveFiles b { "TSY1T1", nullptr, "TSY1T2", "TSY1T3", "TSY1TI", "TSY1TP" };
inline constexpr TessaryCurveFiles c { "TSY2T1", "TSY2D1", "TSY2T2", "TSY2T3", "TSY2TI", "TSY2TP" };
} // namespace TessaryCurveSets

// Tessary Amp A.
class JTM45 : public TessaryCore<JTM45CleanPreAmp, JTM45DrivePreAmp, JTM45CleanPowerAmp, JTM45DrivePowerAmp>
{
public:
    explicit JTM45 (const juce::File& folder = CurveTableFiles::defaultFolder())
        : TessaryCore ("JTM45", TessaryCurveSets::a, folder)
    {
    }
};

// Tessary Amp B.
class JCM800 : public TessaryCore<M800CleanPreAmp, M800DrivePreAmp, M800CleanPowerAmp, M800DrivePowerAmp>
{
public:
    explicit JCM800 (const juce::File& folder = CurveTableFiles::defaultFolder())
        : TessaryCore ("JCM800", TessaryCurveSets::b, folder)
    {
    }
};

// Tessary Amp C.
class JCM900 : public TessaryCore<M900CleanPreAmp, M900DrivePreAmp, M900CleanPowerAmp, M900DrivePowerAmp>
{
public:
    explicit JCM900 (const juce::File& folder = CurveTableFiles::defaultFolder())
        : TessaryCore ("JCM900", TessaryCurveSets::c, folder)
    {
    }
};
