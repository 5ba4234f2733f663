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

// The rows with the three tone knobs named in index order.
constexpr std::array<ParameterRow, count> rowsWith (const char* first, const char* second, const char* third)
{
    return { { FrameRows::onBypass, { "InputVolume", 0.5f }, FrameRows::knob ("Gain"), FrameRows::knob (first),
               FrameRows::knob (second), FrameRows::knob (third), FrameRows::knob ("Volume"), { "DryWet", 1.0f },
               FrameRows::oversampling } };
}

inline constexpr std::array<ParameterRow, count> rows = rowsWith ("Low", "Mid", "High");
inline constexpr ParameterTable table { rows };
} // namespace ToneStackPedalParameters

// The two-band form: Low and High where Low and Mid are, Presence where High
// is; the same places, layout and frame rows.
namespace PresenceStackPedalParameters
{
enum Index
{
    onBypass = ToneStackPedalParameters::onBypass,
    inputVolume,
    gain,
    low,
    high,
    presence,
    volume,
    dryWet,
    oversampling,
    count
};
static_assert ((int) count == (int) ToneStackPedalParameters::count && (int) volume == (int) ToneStackPedalParameters::volume);

inline constexpr std::array<ParameterRow, count> rows = ToneStackPedalParameters::rowsWith ("Low", "High", "Presence");
inline constexpr ParameterTable table { rows };
} // namespace PresenceStackPedalParameters

// Which five knobs a tone-stack pedal has.
enum class ToneStackKnobs
{
    lowMidHigh,
    lowHighPresence
};

// Such a pedal: the pedal frame around one oversampled object that holds the
// whole circuit. The kind's constructor reads its curves (loadAll), hands
// them to the object and calls finishConstruction with the result.
//
// AllStages takes, on the message thread, the stored values and then the
// recompute: setGain, setLow, setMid, setHigh, setVolume (float); calcGain,
// calcTone (any of the three tone knobs), calcVolume. The two-band form has
// setPresence and calcPresence in place of setMid, and calcTone for Low and
// High.
template <class AllStages, ToneStackKnobs knobs = ToneStackKnobs::lowMidHigh>
class ToneStackPedal : public SingleChannelPedal<ObjectChannel<AllStages>>
{
public:
    static constexpr bool withPresence = knobs == ToneStackKnobs::lowHighPresence;

    explicit ToneStackPedal (const char* coreName)
        : SingleChannelPedal<ObjectChannel<AllStages>> (
            coreName, withPresence ? PresenceStackPedalParameters::table : ToneStackPedalParameters::table,
            ToneStackPedalParameters::layout)
    {
    }
    ~ToneStackPedal() override { this->stopService(); }

    AllStages& stages = this->chain.object;

protected:
    void pushParameter (int index, float value) override
    {
        using namespace ToneStackPedalParameters;
        if (index == gain)
            stages.setGain (value);
        else if (index == low)
            stages.setLow (value);
        else if (index == volume)
            stages.setVolume (value);
        else if constexpr (withPresence)
        {
            if (index == PresenceStackPedalParameters::high)
                stages.setHigh (value);
            else if (index == PresenceStackPedalParameters::presence)
                stages.setPresence (value);
        }
        else if (index == mid)
            stages.setMid (value);
        else if (index == high)
            stages.setHigh (value);
    }

    void recomputeParameter (int index, int) override
    {
        using namespace ToneStackPedalParameters;
        if (index == gain)
            stages.calcGain();
        else if (index == volume)
            stages.calcVolume();
        else if (withPresence && index == PresenceStackPedalParameters::presence)
        {
            if constexpr (withPresence)
                stages.calcPresence();
        }
        else if (index == low || index == mid || index == high)
            stages.calcTone();
    }
};
