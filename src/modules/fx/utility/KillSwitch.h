#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/frame/FxFrame.h"

#include <array>

namespace KillSwitchParameters
{
enum Index
{
    onBypass,
    count
};

// Off by default: a new switch passes the signal.
inline constexpr ParameterRow rows[count] { { "OnBypass", 0.0f, ParameterRow::Kind::onSwitch } };
inline constexpr ParameterTable table { rows };

const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace KillSwitchParameters

// Mutes the signal while "OnBypass" is on: the effect frame's bypass fade
// with silence as the processed signal, so it fades out and back in over
// 4.5 ms, continuing from the gains reached when reversed. The switch is
// read at the block start after its calcParameter; nothing to clear at the
// end of a fade-out.
class KillSwitchCore : public FxCore
{
public:
    static constexpr const char* dspName = "KillSwitch";
    static constexpr const ParameterTable& parameters = KillSwitchParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits {};

protected:
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);
};

using KillSwitch = FxFrame<KillSwitchCore>;

extern template class FxFrame<KillSwitchCore>;
