#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/frame/ModuleBypassFrame.h"
#include "modules/fx/frame/FxBlockStart.h"
#include "modules/fx/frame/FxParameters.h"

namespace KillSwitchParameters
{
enum Index
{
    onBypass,
    count
};

// Off by default: a new switch passes the signal.
inline constexpr FxParameterRow rows[count] { { "OnBypass", 0.0f, FxParameterRow::Kind::onSwitch } };
inline constexpr FxParameters table { rows };

const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace KillSwitchParameters

// Mutes the signal while "OnBypass" is on: the effect frame's bypass fade
// with silence as the processed signal, so it fades out and back in over
// 4.5 ms, continuing from the gains reached when reversed. The switch is
// read at the block start after its calcParameter.
class KillSwitch : public ModuleModel
{
public:
    KillSwitch();

    void setSampleRate (float fs) override;
    void calc() override;
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    void setParameter (int index, float value) override;
    // Marks the switch: the audio thread follows it at its next block start.
    void calcParameter (int index) override;
    float getDefaultParameter (int index) override { return KillSwitchParameters::table.defaultValue (index); }
    const char* getParameterName (int index) override { return KillSwitchParameters::table.name (index); }
    void changeBufferSize (int n, bool reallocate) override;
    void forceCalcParams() override;
    void processBlock (float* left, float* right, int n) override;

private:
    bool isMuting() const { return FxParameters::isOn (getParameter (KillSwitchParameters::onBypass)); }

    ModuleBypassFrame bypass;
    FxBlockStart blockStart;
    // The switch as the audio thread last applied it.
    bool mutingApplied = false;
};
