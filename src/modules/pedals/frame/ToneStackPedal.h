#pragma once

#include "modules/frame/ParameterTable.h"
#include "modules/pedals/frame/SingleChannelPedal.h"

#include <array>

// The nine parameters of a bass pedal with a three-band tone stack: the
// frame's four around Gain, Low, Mid, High and Volume.
namespace ToneStackPedalParameters
{
enum Index
{
    onBypass,
    inputVolume,
    gain,
    low,
    mid,
    high,
    volume,
    dryWet,
    oversampling,
    count
};

// A warm-up pedal: zero samples through the chain after every rebuild,
// switch-off and clear from outside.
inline constexpr PedalLayout layout { dryWet, oversampling, -1, true };

inline constexpr std::array<ParameterRow, count> rows { { FrameRows::onBypass, { "InputVolume", 0.5f },
                                                          FrameRows::knob ("Gain"), FrameRows::knob ("Low"),
                                                          FrameRows::knob ("Mid"), FrameRows::knob ("High"),
                                                          FrameRows::knob ("Volume"), { "DryWet", 1.0f },
                                                          FrameRows::oversampling } };
inline constexpr ParameterTable table { rows };
} // namespace ToneStackPedalParameters

// Such a pedal: the pedal frame around one oversampled object that holds the
// whole circuit. The kind's constructor reads its curves (loadAll), hands
// them to the object and calls finishConstruction with the result.
//
// AllStages takes, on the message thread, the stored values and then the
// recompute: setGain, setLow, setMid, setHigh, setVolume (float); calcGain,
// calcTone (any of the three tone knobs), calcVolume.
template <class AllStages>
class ToneStackPedal : public SingleChannelPedal<ObjectChannel<AllStages>>
{
public:
    explicit ToneStackPedal (const char* coreName)
        : SingleChannelPedal<ObjectChannel<AllStages>> (coreName, ToneStackPedalParameters::table,
                                                        ToneStackPedalParameters::layout)
    {
    }
    ~ToneStackPedal() override { this->stopService(); }

    AllStages& stages = this->chain.object;

protected:
    void pushParameter (int index, float value) override
    {
        using namespace ToneStackPedalParameters;
        switch (index)
        {
            case gain: stages.setGain (value); break;
            case low: stages.setLow (value); break;
            case mid: stages.setMid (value); break;
            case high: stages.setHigh (value); break;
            case volume: stages.setVolume (value); break;
            default: break;
        }
    }

    void recomputeParameter (int index, int) override
    {
        using namespace ToneStackPedalParameters;
        switch (index)
        {
            case gain: stages.calcGain(); break;
            case low:
            case mid:
            case high: stages.calcTone(); break;
            case volume: stages.calcVolume(); break;
            default: break;
        }
    }
};
