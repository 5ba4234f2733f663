#include "modules/amps/brisane/ModuleAmpBrisaneModels.h"

namespace BrisaneParameters
{
namespace
{
const char* const names[count] { "OnBypass", "Channel", "Gain", "Low", "Mid", "High", "Master", "Oversampling" };
const float defaults[count] { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f };
} // namespace

const ThreeChannelAmpLayout layout { "Brisane I", count, names, defaults, gain, low, mid, high, -1, master,
                                     oversampling, 2.0f, 0.5f };

const std::vector<FrameModelState::Entry>& stateEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries {
        { onBypass, Kind::onSwitch }, { channel, Kind::stepped, 2 }, { gain, Kind::number },
        { low, Kind::number },        { mid, Kind::number },         { high, Kind::number },
        { master, Kind::number },     { oversampling, Kind::stepped, 3 },
    };
    return entries;
}
} // namespace BrisaneParameters
