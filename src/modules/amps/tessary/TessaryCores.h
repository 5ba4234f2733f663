#pragma once

#include "dsp/tables/CurveTableFiles.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/ModuleFrame.h"
#include "modules/amps/tessary/TessaryPowerAmps.h"
#include "modules/amps/tessary/TessaryPreAmps.h"

// The three Tessary cores: two channels (0 clean, 1 drive), each a preamp and
// a power amp, on the amp frame. The curve files are read in the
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

const char* name (int index);
float defaultValue (int index);
} // namespace TessaryParameters

template <class CleanPre, class DrivePre, class CleanPower, class DrivePower>
class TessaryCore : public ModuleFrame
{
public:
    TessaryCore() : ModuleFrame (ModuleFrameConfig {}, TessaryParameters::count) {}
    ~TessaryCore() override { stopService(); }

    float getDefaultParameter (int index) override { return TessaryParameters::defaultValue (index); }
    const char* getParameterName (int index) override { return TessaryParameters::name (index); }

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
        if (channelIndex == 1)
        {
            drive.power.setBias (b);
            drive.power.setSag (s);
        }
        else
        {
            clean.power.setBias (b);
            clean.power.setSag (s);
        }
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
        switch (index)
        {
            case gain: pair.pre.calcGain(); break;
            case low:
            case mid:
            case high: pair.pre.calcToneStack(); break;
            case master: pair.pre.calcMaster(); break; // Amp C: a stage of its own
            case presence: pair.power.calcPresence(); break;
            default: break;
        }
    }
};

// Tessary Amp A.
class JTM45 : public TessaryCore<JTM45CleanPreAmp, JTM45DrivePreAmp, JTM45CleanPowerAmp, JTM45DrivePowerAmp>
{
public:
    explicit JTM45 (const juce::File& curveFolder = CurveTableFiles::defaultFolder());

private:
    Tube2TableDataPCA t1;
    Tube1TableData t2, ti, tp;
};

// Tessary Amp B.
class JCM800 : public TessaryCore<M800CleanPreAmp, M800DrivePreAmp, M800CleanPowerAmp, M800DrivePowerAmp>
{
public:
    explicit JCM800 (const juce::File& curveFolder = CurveTableFiles::defaultFolder());

private:
    Tube2TableDataPCA t1;
    Tube1TableData t2, t3, ti, tp;
};

// Tessary Amp C.
class JCM900 : public TessaryCore<M900CleanPreAmp, M900DrivePreAmp, M900CleanPowerAmp, M900DrivePowerAmp>
{
public:
    explicit JCM900 (const juce::File& curveFolder = CurveTableFiles::defaultFolder());

private:
    Tube2TableDataPCA t1;
    Tube1TableData d1, t2, t3, ti, tp;
};
