#pragma once

#include "modules/frame/ParameterTable.h"
#include "modules/pedals/frame/PedalFrame.h"

#include <array>
#include <vector>

// The seven parameters of a single-channel pedal (the first generation of
// overdrives, the single-channel distortions): the frame's four and the
// kind's three knobs.
namespace PedalParameters
{
enum Index
{
    onBypass,
    inputVolume,
    firstKnob,
    secondKnob,
    thirdKnob,
    dryWet,
    oversampling,
    count
};

inline constexpr PedalLayout layout { dryWet, oversampling };

// A kind's rows, its three knobs named in index order.
constexpr std::array<ParameterRow, count> rowsWith (const char* first, const char* second, const char* third)
{
    return { { FrameRows::onBypass, { "InputVolume", 0.5f }, { first, 0.5f }, { second, 0.5f }, { third, 0.5f },
               { "DryWet", 1.0f }, FrameRows::oversampling } };
}

// Their "MODULESTATE", every kind's: on as a switch, Oversampling as its
// power, the rest as numbers.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace PedalParameters

// A pedal with one chain of stages: the pedal frame with the seven
// parameters (or another layout's). A kind adds its stages' knobs
// (pushParameter, recomputeParameter) and its curves.
template <class Chain>
class SingleChannelPedal : public PedalFrame
{
public:
    // table: the kind's rows (PedalParameters::rowsWith).
    SingleChannelPedal (const char* coreName, const ParameterTable& table,
                        const PedalLayout& layout = PedalParameters::layout)
        : PedalFrame (layout, table)
    {
        name = coreName;
    }

    Chain chain;

protected:
    int numChannels() const override { return 1; }
    FrameChannel& channel (int) override { return chain; }
};
