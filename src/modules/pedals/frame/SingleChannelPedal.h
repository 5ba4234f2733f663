#pragma once

#include "modules/frame/FrameModelState.h"
#include "modules/pedals/frame/PedalFrame.h"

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

// The names of a kind's three knobs, in index order.
struct KnobNames
{
    const char* first;
    const char* second;
    const char* third;
};

const char* name (int index, const KnobNames& knobs);
float defaultValue (int index);

// Their "MODULESTATE": on as a switch, Oversampling as its power, the rest
// as numbers.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace PedalParameters

// A pedal with one chain of stages: the pedal frame with the seven
// parameters. A kind adds its stages' knobs (pushParameter,
// recomputeParameter) and its curves.
template <class Chain>
class SingleChannelPedal : public PedalFrame
{
public:
    SingleChannelPedal (const char* coreName, const PedalParameters::KnobNames& knobNames)
        : PedalFrame (PedalParameters::layout, PedalParameters::count), knobs (knobNames)
    {
        name = coreName;
    }

    float getDefaultParameter (int index) override { return PedalParameters::defaultValue (index); }
    const char* getParameterName (int index) override { return PedalParameters::name (index, knobs); }

    Chain chain;

protected:
    int numChannels() const override { return 1; }
    FrameChannel& channel (int) override { return chain; }

private:
    const PedalParameters::KnobNames knobs;
};
