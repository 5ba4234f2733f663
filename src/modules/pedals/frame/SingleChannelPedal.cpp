#include "modules/pedals/frame/SingleChannelPedal.h"

namespace PedalParameters
{
const char* name (int index, const KnobNames& knobs)
{
    switch (index)
    {
        case onBypass: return "OnBypass";
        case inputVolume: return "InputVolume";
        case firstKnob: return knobs.first;
        case secondKnob: return knobs.second;
        case thirdKnob: return knobs.third;
        case dryWet: return "DryWet";
        case oversampling: return "Oversampling";
        default: return "";
    }
}

float defaultValue (int index)
{
    static const float defaults[count] { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };
    return index >= 0 && index < count ? defaults[index] : 0.0f;
}

const std::vector<FrameModelState::Entry>& stateEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries {
        { onBypass, Kind::onSwitch }, { inputVolume, Kind::number }, { firstKnob, Kind::number },
        { secondKnob, Kind::number }, { thirdKnob, Kind::number },   { dryWet, Kind::number },
        { oversampling, Kind::stepped, 3 },
    };
    return entries;
}
} // namespace PedalParameters
