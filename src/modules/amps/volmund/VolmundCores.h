#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/amps/volmund/VolmundPowerAmps.h"
#include "modules/amps/volmund/VolmundPreAmps.h"

#include <array>

// The three Volmund cores: one preamp and one power amp in series on the amp
// frame. "Channel" picks one of three voicings, coefficient sets inside the
// stages, so a voicing change is an ordinary recompute: no crossfade, no
// warm-up, no silence. The curve files are read in the constructor, in a
// fixed order; the first that is missing or refused leaves every stage
// without curves and the module passing its input untouched.
namespace VolmundParameters
{
enum Index
{
    onBypass,
    channel,
    modeOn,
    gain,
    low,
    mid,
    high,
    presence,
    master,
    eqOn,
    eq80,
    eq240,
    eq750,
    eq2200,
    eq6600,
    bias,
    sag,
    oversampling,
    count
};

using Kind = ParameterRow::Kind;
// Stored strings that presets match exactly, "LEvel" included.
inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    FrameRows::channel (3),
    { "ModeOn", 0.0f, Kind::onSwitch },
    { "Gain", 0.5f },
    { "Low", 0.5f },
    { "Mid", 0.5f },
    { "High", 0.5f },
    { "Presence", 0.5f },
    { "Master", 0.5f },
    { "EQOn", 0.0f, Kind::onSwitch },
    { "EQFreqLevel80", 0.5f },
    { "EQFreqLEvel240", 0.5f },
    { "EQFreqLEvel750", 0.5f },
    { "EQFreqLEvel2200", 0.5f },
    { "EQFreqLEvel6600", 0.5f },
    FrameRows::bias,
    FrameRows::sag,
    FrameRows::oversampling,
};
inline constexpr ParameterTable table { rows };

// Nearest integer to 2v, exact halves to the even one: 0, 1 or 2.
int voicingOf (float value);
ModuleFrameConfig frameConfig();
} // namespace VolmundParameters

// The power amp's five curves, every one required, the send curve too
// although the send stage is never on the signal path.
struct VolmundPowerCurves
{
    SharedCurve<Tube1TableData> send, phaseInverter, power, phaseInverterLast, powerLast;

    bool load (const juce::File& folder);
    void giveTo (VolmundPowerAmp& amp) const;
};

// The preamp's curve sets in reading order (the first feeds every tube
// stage, a second one the fourth), then the power amp's.
template <int preampSets>
struct VolmundCurveSet
{
    explicit VolmundCurveSet (const std::array<const char*, preampSets>& preampStems) : stems (preampStems) {}

    bool load (const juce::File& folder)
    {
        bool loaded = true;
        for (int i = 0; i < preampSets && loaded; ++i)
            loaded = preamp[i].load (folder, stems[(size_t) i]);
        return loaded && power.load (folder);
    }
    template <class Pair>
    void giveTo (Pair& pair, int) const
    {
        pair.pre.setCurves (preamp[0], preampSets == 2 ? &preamp[preampSets - 1].get() : nullptr);
        power.giveTo (pair.power);
    }

    const std::array<const char*, preampSets> stems;
    SharedCurve<Tube2TableDataPCA> preamp[preampSets];
    VolmundPowerCurves power;
};

// What the Volmund knobs reach. voicedPowerAmp: the power amp's presence
// network follows the voicing too.
template <bool voicedPowerAmp>
struct VolmundKnobs
{
    static constexpr FrameKnobTraits traits { .live = true };
    template <class Pair>
    static void push (Pair& chain, int, int index, float v)
    {
        using namespace VolmundParameters;
        auto& pre = chain.pre;
        switch (index)
        {
            case VolmundParameters::channel:
                pre.setChannel (voicingOf (v));
                if constexpr (voicedPowerAmp)
                    chain.power.setChannel (voicingOf (v));
                break;
            case modeOn: pre.setModOn (v > 0.5f); break;
            case gain: pre.setGain (v); break;
            case low: pre.setLow (v); break;
            case mid: pre.setMid (v); break;
            case high: pre.setHigh (v); break;
            case master: pre.setMaster (v); break;
            case presence: chain.power.setPresenceNetwork (v); break;
            case eq80:
            case eq240:
            case eq750:
            case eq2200:
            case eq6600: pre.setEQLevel (index - eq80, v); break;
            default: break; // live parameters, on and oversampling
        }
    }

    template <class Pair>
    static void recompute (Pair& chain, int, int index)
    {
        using namespace VolmundParameters;
        auto& pre = chain.pre;
        switch (index)
        {
            case VolmundParameters::channel:
                pre.recalc (onChannel);
                if constexpr (voicedPowerAmp)
                    chain.power.calcChannel();
                break;
            case modeOn: pre.recalc (onMode); break;
            case gain: pre.recalc (onGain); break;
            case low:
            case mid:
            case high: pre.recalc (onTone); break;
            case master: pre.recalc (onMaster); break;
            case presence: chain.power.calcPresence(); break;
            case eq80:
            case eq240:
            case eq750:
            case eq2200:
            case eq6600: pre.calcGEQ(); break;
            default: break;
        }
    }

    // Besides Bias and Sag, the equalizer switch and the fixed bias that
    // Presence sets act without a recompute.
    template <class Pair>
    static void live (Pair& chain, const ModuleModel& core)
    {
        using namespace VolmundParameters;
        chain.pre.setEQOn (core.getParameter (eqOn) > 0.5f);
        chain.power.setFixedBiasOf (core.getParameter (presence));
    }
};

template <class Pre, class Power, bool voicedPowerAmp, int preampSets = 1>
class VolmundCore
    : public MultiChannelCore<VolmundKnobs<voicedPowerAmp>, VolmundCurveSet<preampSets>, ChannelPair<Pre, Power>>
{
public:
    VolmundCore (const char* coreName, const std::array<const char*, preampSets>& preampStems, const juce::File& folder)
        : VolmundCore::MultiChannelCore (VolmundParameters::frameConfig(), VolmundParameters::table, coreName, folder,
                                         preampStems)
    {
    }

    // The objects, for tests.
    Pre& getPreamp() { return this->template channelAt<0>().pre; }
    Power& getPowerAmp() { return this->template channelAt<0>().power; }
};

// Volmund Amp A.
class VolmundA : public VolmundCore<VolmundAPreamp, VolmundAPowerAmp, false>
{
public:
    explicit VolmundA (const juce::File& folder = CurveTableFiles::defaultFolder())
        : VolmundCore ("VolmundA", { "MBMVC1PRE" }, folder)
    {
    }
};

// Volmund Amp B: its fourth preamp tube reads Amp A's preamp curve.
class VolmundB : public VolmundCore<VolmundBPreamp, VolmundBPowerAmp, false, 2>
{
public:
    explicit VolmundB (const juce::File& folder = CurveTableFiles::defaultFolder())
        : VolmundCore ("VolmundB", { "MBMVC2PRE", "MBMVC1PRE" }, folder)
    {
    }
};

// Volmund Amp C: the voicing also reaches the power amp's presence network.
class VolmundC : public VolmundCore<VolmundCPreamp, VolmundCPowerAmp, true>
{
public:
    explicit VolmundC (const juce::File& folder = CurveTableFiles::defaultFolder())
        : VolmundCore ("VolmundC", { "MBMVC3PRE" }, folder)
    {
    }
};
