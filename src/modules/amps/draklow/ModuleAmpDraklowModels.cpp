#include "modules/amps/draklow/ModuleAmpDraklowModels.h"

namespace DraklowParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries {
        { onBypass, Kind::onSwitch },     { gain, Kind::number },        { compressorOn, Kind::onSwitch },
        { compressor, Kind::number },     { contour, Kind::number },     { lowBoostOn, Kind::onSwitch },
        { low, Kind::number },            { midLowFreq, Kind::number },  { midLow, Kind::number },
        { midHighFreq, Kind::number },    { midHigh, Kind::number },     { highBoostOn, Kind::onSwitch },
        { high, Kind::number },           { outputVolume, Kind::number }, { oversampling, Kind::stepped, 3 },
    };
    return entries;
}
} // namespace DraklowParameters
