#pragma once

#include "modules/frame/ParameterTable.h"
#include "modules/pedals/frame/SingleChannelPedal.h"

#include <array>
#include <vector>

// The eight parameters of a warm-up pedal (the second generation of
// pedals): the frame's four, the circuit type and the kind's three knobs.
namespace WarmUpPedalParameters
{
enum Index
{
    onBypass,
    inputVolume,
    type,
    gain,
    tone,
    level,
    dryWet,
    oversampling,
    count
};

// Zero samples through the chain after every rebuild, switch-off and clear
// from outside.
inline constexpr PedalLayout layout { dryWet, oversampling, -1, true };

// The circuit variants: Type stores k / 9.
inline constexpr int typeSteps = 9;
inline constexpr ParameterRow typeRow { "Type", 0.0f, ParameterRow::Kind::stepped, typeSteps };

// A kind's rows, its three knobs named in index order.
constexpr std::array<ParameterRow, count> rowsWith (const char* gainKnob, const char* toneKnob, const char* levelKnob)
{
    return { { FrameRows::onBypass, { "InputVolume", 0.5f }, typeRow, { gainKnob, 0.5f }, { toneKnob, 0.5f },
               { levelKnob, 0.5f }, { "DryWet", 1.0f }, FrameRows::oversampling } };
}

// Their "MODULESTATE", every kind's: on as a switch, Type as its variant,
// Oversampling as its power, the rest as numbers.
const std::vector<FrameModelState::Entry>& stateEntries();

// The variant of a Type value, 0..9: the nearest whole number to 9 x value,
// halves to the even one (the state writer's rule).
int variantOf (float value);
} // namespace WarmUpPedalParameters

// A warm-up pedal: the pedal frame around one oversampled object that holds
// the whole circuit (AllStages, an OversampledChain), warmed up after every
// rebuild, switch-off and clear from outside. The kind's constructor reads
// its curves (loadAll) and hands them to the object, then calls
// finishConstruction with the result.
//
// AllStages takes, on the message thread (the stored values, then the
// recompute whose coefficients reach the playing chain through the stages'
// hand-overs and ramps):
//   setType (int), calcType ()          the variant's component values
//   setGain (float), calcGain ()
//   setTone (float), setLevel (float), calcToneLevel ()
// and, at each block start on the thread that plays it (and before every
// warm-up), the variant's per-sample choices (curve, output factor, stages
// skipped): setLiveType (int).
template <class AllStages>
class WarmUpPedal : public SingleChannelPedal<ObjectChannel<AllStages>>
{
public:
    // table: the kind's rows (WarmUpPedalParameters::rowsWith).
    WarmUpPedal (const char* coreName, const ParameterTable& table)
        : SingleChannelPedal<ObjectChannel<AllStages>> (coreName, table, WarmUpPedalParameters::layout)
    {
    }
    ~WarmUpPedal() override { this->stopService(); }

    AllStages& stages = this->chain.object;

protected:
    void pushParameter (int index, float value) override
    {
        using namespace WarmUpPedalParameters;
        switch (index)
        {
            case type: stages.setType (variantOf (value)); break;
            case gain: stages.setGain (value); break;
            case tone: stages.setTone (value); break;
            case level: stages.setLevel (value); break;
            default: break;
        }
    }

    void recomputeParameter (int index, int) override
    {
        using namespace WarmUpPedalParameters;
        switch (index)
        {
            case type: stages.calcType(); break;
            case gain: stages.calcGain(); break;
            case tone:
            case level: stages.calcToneLevel(); break;
            default: break;
        }
    }

    // A type change reaches the per-sample choices at the next block start.
    void applyLiveParameters (int) override
    {
        stages.setLiveType (WarmUpPedalParameters::variantOf (this->getParameter (WarmUpPedalParameters::type)));
    }
};
