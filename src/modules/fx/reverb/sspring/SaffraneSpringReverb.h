#pragma once

#include "modules/frame/ParameterTable.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/reverb/sspring/SaffraneSpring.h"

#include <array>
#include <vector>

// The S-Spring's four parameters: no decay or tone, the spring is fixed.
namespace SaffraneSpringParameters
{
enum Index
{
    onBypass,
    stereoOn,
    wetLevel,
    dryLevel,
    count
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch },
    { "StereoOn", 0.0f, Kind::onSwitch },
    { "WetLevel", 0.5f },
    { "DryLevel", 0.5f },
};
inline constexpr ParameterTable table { rows };

// "MODULESTATE": the four in parameter order.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace SaffraneSpringParameters

// The S-Spring on the effect frame: its tank holds the levels (wet p, dry
// 2 p) and runs four springs when StereoOn is on. StereoOn is the stereo
// switch; forceCalcParams clears nothing (a ringing tail goes on).
class SaffraneSpringCore : public FxCore
{
public:
    using Parameter = SaffraneSpringParameters::Index;

    static constexpr const char* dspName = "Saffrane Spring Reverb";
    static constexpr const ParameterTable& parameters = SaffraneSpringParameters::table;
    static constexpr std::array<int, 1> stereoSwitches { Parameter::stereoOn };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true };

    void setSampleRate (float fs) override;
    void resetBuffer() override { tank.resetBuffer(); }
    void resetCoeffs() override { tank.resetCoeffs(); }
    void calc() override;

    // The audio thread's view, for tests on that thread.
    const SaffraneSpring& getTank() const { return tank; }

protected:
    void apply (int index);
    void forceCalc();
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    void setLevels();

    SaffraneSpring tank;
};

using SaffraneSpringReverb = FxFrame<SaffraneSpringCore>;

extern template class FxFrame<SaffraneSpringCore>;
