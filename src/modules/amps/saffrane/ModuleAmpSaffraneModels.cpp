#include "modules/amps/saffrane/ModuleAmpSaffraneModels.h"

namespace SaffraneParameters
{
namespace
{
const char* const names[count] { "OnBypass", "Channel",  "Gain",   "Low",         "Mid",
                                 "High",     "Presence", "Master", "Oversampling" };
const float defaults[count] { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f };
} // namespace

const ChannelAmpLayout layout { "Saffrane", count, names, defaults, gain, low, mid, high, presence, master,
                                oversampling, 2.0f, 0.5f };

const std::vector<FrameModelState::Entry>& stateEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries {
        { onBypass, Kind::onSwitch }, { channel, Kind::stepped, 1 }, { gain, Kind::number },
        { low, Kind::number },        { mid, Kind::number },         { high, Kind::number },
        { presence, Kind::number },   { master, Kind::number },      { oversampling, Kind::stepped, 3 },
    };
    return entries;
}
} // namespace SaffraneParameters
