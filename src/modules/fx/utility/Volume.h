#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/SmoothVolumeFx.h"
#include "modules/frame/ParameterTable.h"
#include "modules/fx/frame/FxFrame.h"

#include <array>

// The volume pedal's five parameters, in parameter order (and in its
// "MODULESTATE").
namespace VolumeParameters
{
enum Index
{
    onBypass,
    potType,
    maxOutputType,
    level,
    phaseOn,
    count
};

using Kind = ParameterRow::Kind;

inline constexpr std::array<ParameterRow, count> rows { {
    FrameRows::onBypass,
    // The taper law (VolumeLaws::Taper) and the maximum output (x1, x2, x4).
    { "PotType", 0.0f, Kind::stepped, 3 },
    { "MaxOutputType", 0.0f, Kind::stepped, 2 },
    { "Level", 1.0f },
    { "PhaseOn", 0.0f, Kind::onSwitch },
} };
inline constexpr ParameterTable table { rows };

const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace VolumeParameters

// A level pedal: the fader's position through the chosen taper law times
// the maximum output (VolumeLaws, which the fader's value text shares), and
// the polarity switch. A new position, law or maximum glides to its gain
// (SmoothVolumeFx, the rate band's ramp) from a target set at a block
// start; the polarity is read at each block start, a change gliding the
// sign through 0 to its new side (ValueGlide).
class VolumeCore : public FxCore
{
public:
    static constexpr const char* dspName = "Volume";
    static constexpr const ParameterTable& parameters = VolumeParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true };

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // The gain target from the law, the maximum and the level.
    void calc() override;

    // The taper and maximum-output indexes the parameters select.
    int getPotType() const { return choiceOf (VolumeParameters::potType); }
    int getMaxOutputType() const { return choiceOf (VolumeParameters::maxOutputType); }

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    int choiceOf (int index) const { return VolumeParameters::table.choice (index, getParameter (index)); }

    SmoothVolumeFx volume;
    // The polarity's sign, -1 inverted, taken at the block start.
    ValueGlide<float> sign;
};

using Volume = FxFrame<VolumeCore>;

extern template class FxFrame<VolumeCore>;
