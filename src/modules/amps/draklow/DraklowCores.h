/*
 * Joins the Draklow engines to the module frame through a parameter table, a knob dispatcher and a
 * core template. A knob change reaches the engine in two steps: push stores the value in a stage,
 * then recompute rebuilds that stage from what is stored, so push has to come first. Both pick the
 * stage by the same index that orders the table's rows.
 */
#pragma once

#include "modules/amps/draklow/DraklowEngines.h"
#include "modules/frame/MultiChannelCore.h"

// The three Draklow cores: one engine on the module frame, its input
// doubled and its output halved, no channel switch, no warm-up, and no
// curve files (the curves are computed). CompressorOn acts without a
// recompute: the compressor reads it at a block start and crossfades.
namespace DraklowParameters
{
// Each value is also the position of its row in the table below, so the two lists must change
// together. A row too many fails to compile, but two swapped rows compile and would send a knob to
// the wrong stage.
enum Index
{
    onBypass,
    gain,
    compressorOn,
    compressor,
    contour,
    lowBoostOn,
    low,
    midLowFreq,
    midLow,
    midHighFreq,
    midHigh,
    highBoostOn,
    high,
    outputVolume,
    oversampling,
    count
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    { "Gain", 0.5f },
    { "CompressorOn", 0.0f, Kind::onSwitch },
    { "Compressor", 0.5f },
    { "Contour", 0.5f },
    { "LowBoostOn", 0.0f, Kind::onSwitch },
    { "Low", 0.5f },
    { "MidLowFreq", 0.5f },
    { "MidLow", 0.5f },
    { "MidHighFreq", 0.5f },
    { "MidHigh", 0.5f },
    { "HighBoostOn", 0.0f, Kind::onSwitch },
    { "High", 0.5f },
    { "OutputVolume", 0.5f },
    FrameRows::oversampling,
};
inline constexpr ParameterTable table { rows };

ModuleFrameConfig frameConfig();
} // namespace DraklowParameters

// What the Draklow knobs reach in the engine.
struct DraklowEngineKnobs
{
    static constexpr FrameKnobTraits traits { .live = true };
    template <class Channel>
    static void push (Channel& c, int, int index, float v)
    {
        using namespace DraklowParameters;
        auto& e = c.object;
        switch (index)
        {
            case gain: e.setGain (v); break;
            case compressor: e.setComp (v); break;
            case contour: e.setContour (v); break;
            case lowBoostOn: e.setLowBoostOn (v); break;
            case low: e.setLow (v); break;
            case midLowFreq: e.setMidLowFreq (v); break;
            case midLow: e.setMidLow (v); break;
            case midHighFreq: e.setMidHighFreq (v); break;
            case midHigh: e.setMidHigh (v); break;
            case highBoostOn: e.setHighBoostOn (v); break;
            case high: e.setHigh (v); break;
            case outputVolume: e.setOutputVol (v); break;
            default: break; // on, CompressorOn (live) and oversampling
        }
    }

    // Controls that act on one network share one calc: low with high, each mid band's frequency
    // with its level, and the two boost switches. Moving one of a pair therefore rebuilds the
    // network with the other's last pushed value too.
    template <class Channel>
    static void recompute (Channel& c, int, int index)
    {
        using namespace DraklowParameters;
        auto& e = c.object;
        switch (index)
        {
            case gain: e.calcGain(); break;
            case compressor: e.calcComp(); break;
            case contour: e.calcContour(); break;
            case lowBoostOn:
            case highBoostOn: e.calcLowHighBoost(); break;
            case low:
            case high: e.calcLowHigh(); break;
            case midLowFreq:
            case midLow: e.calcMidLow(); break;
            case midHighFreq:
            case midHigh: e.calcMidHigh(); break;
            case outputVolume: e.calcOutputVol(); break;
            default: break;
        }
    }

    // Passing an unchanged value again is harmless, because the compressor's setter merely stores
    // whether it is above 0.5.
    template <class Channel>
    static void live (Channel& c, const ModuleModel& core)
    {
        c.object.setCompOn (core.getParameter (DraklowParameters::compressorOn));
    }
};

// The three cores share settings, table and name; the engine type is their only difference.
template <class Engine>
class DraklowCore : public MultiChannelCore<DraklowEngineKnobs, NoCurveFiles, ObjectChannel<Engine>>
{
public:
    // The base is named through DraklowCore because it depends on Engine, and unqualified lookup
    // does not search such a base.
    DraklowCore()
        : DraklowCore::MultiChannelCore (DraklowParameters::frameConfig(), DraklowParameters::table, "DraklowCore")
    {
    }

    // The engine, for tests.
    Engine& getEngine() { return this->template channelAt<0>().object; }
};

using DraklowBassAmpValve = DraklowCore<DraklowAmp1V2>;
using DraklowBassAmpFet = DraklowCore<DraklowAmp2V2>;
using DraklowBassAmpDrive = DraklowCore<DraklowAmp3V2>;
