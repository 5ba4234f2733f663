#pragma once

#include "dsp/tables/CurveTableFiles.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/ModuleFrame.h"
#include "modules/amps/tarnhook/TarnhookChannels.h"

#include <string>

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

template <class NormalPre, class VibratoPre, class NormalPower, class VibratoPower>
class TarnhookCore : public ModuleFrame
{
public:
    // prefix: "TRH01" (amps A and B) or "TRH2" (amp C).
    TarnhookCore (const char* coreName, const std::string& prefix, const juce::File& folder)
        : ModuleFrame (TarnhookParameters::frameConfig(), TarnhookParameters::table)
    {
        name = coreName;
        const std::string first = prefix + "T1", second = prefix + "T2", third = prefix + "T3", inverter = prefix + "TI",
                          power = prefix + "TP";
        const bool loaded = loadAll (folder, curves (firstCurve, first.c_str()), curves (secondCurve, second.c_str()),
                                     curves (thirdCurve, third.c_str()), curves (inverterCurve, inverter.c_str()),
                                     curves (powerCurve, power.c_str()));
        if (loaded)
        {
            normal.pre.setCurves (firstCurve, secondCurve, nullptr);
            vibrato.pre.setCurves (firstCurve, secondCurve, &thirdCurve);
            normal.power.setCurves (inverterCurve, powerCurve);
            vibrato.power.setCurves (inverterCurve, powerCurve);
        }
        finishConstruction (loaded);
    }
    ~TarnhookCore() override { stopService(); }

    // The preamps, for tests.
    NormalPre& getNormalPreAmp() { return normal.pre; }
    VibratoPre& getVibratoPreAmp() { return vibrato.pre; }

protected:
    int numChannels() const override { return 2; }
    FrameChannel& channel (int index) override
    {
        if (index == 1)
            return vibrato;
        return normal;
    }

    void pushParameter (int index, float v) override
    {
        using namespace TarnhookParameters;
        switch (index)
        {
            case low: forPreAmps ([v] (auto& p) { p.setBass (v); }); break;
            case mid: forPreAmps ([v] (auto& p) { p.setMiddle (v); }); break;
            case high: forPreAmps ([v] (auto& p) { p.setTreble (v); }); break;
            case volume: forPreAmps ([v] (auto& p) { p.setVolume (v); }); break;
            case brightOn: forPreAmps ([v] (auto& p) { p.setBrightOn (v > 0.5f); }); break;
            default: break; // live parameters, on, channel and oversampling
        }
    }

    // Every tone knob, the volume and the bright switch act in the tone stack.
    void recomputeParameter (int index, int channelIndex) override
    {
        using namespace TarnhookParameters;
        if (index < low || index > brightOn)
            return;
        if (channelIndex == 1)
            vibrato.pre.calcToneStack();
        else
            normal.pre.calcToneStack();
    }

    // Bias and Sag act at the next block, on the thread that processes.
    void applyLiveParameters (int channelIndex) override
    {
        const float b = getParameter (TarnhookParameters::bias), s = getParameter (TarnhookParameters::sag);
        const auto apply = [b, s] (auto& power)
        {
            power.setBias (b);
            power.setSag (s);
        };
        if (channelIndex == 1)
            apply (vibrato.power);
        else
            apply (normal.power);
    }

    ChannelPair<NormalPre, NormalPower> normal;
    ChannelPair<VibratoPre, VibratoPower> vibrato;

private:
    template <class F>
    void forPreAmps (F&& f)
    {
        f (normal.pre);
        f (vibrato.pre);
    }

    Tube2TableDataPCA firstCurve, secondCurve, thirdCurve, inverterCurve;
    Tube1TableData powerCurve;
};

// Tarnhook Amp A.
class FT : public TarnhookCore<FTNormalPreAmp, FTVibratoPreAmp, FTNormalPowerAmp, FTVibratoPowerAmp>
{
public:
    explicit FT (const juce::File& folder = CurveTableFiles::defaultFolder()) : TarnhookCore ("FT", "TRH01", folder) {}
};

// Tarnhook Amp B: Amp A's curves.
class FS : public TarnhookCore<FSNormalPreAmp, FSVibratoPreAmp, FSNormalPowerAmp, FSVibratoPowerAmp>
{
public:
    explicit FS (const juce::File& folder = CurveTableFiles::defaultFolder()) : TarnhookCore ("FS", "TRH01", folder) {}
};

// Tarnhook Amp C.
class FV : public TarnhookCore<FVNormalPreAmp, FVVibratoPreAmp, FVNormalPowerAmp, FVVibratoPowerAmp>
{
public:
    explicit FV (const juce::File& folder = CurveTableFiles::defaultFolder()) : TarnhookCore ("FV", "TRH2", folder) {}
};
