#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/SmoothVolumeFx.h"
#include "modules/frame/ParameterTable.h"
#include "modules/fx/frame/FxFrame.h"

#include <array>

// The stereo panner's six parameters, in parameter order (and in its
// "MODULESTATE").
namespace StereoPannerParameters
{
enum Index
{
    onBypass,
    source,
    level,
    width,
    panning,
    phaseOn,
    count
};

// The source selection, s = 3 x Source to the nearest step.
enum Source
{
    silence,
    leftInput,
    rightInput,
    stereo
};

using Kind = ParameterRow::Kind;

inline constexpr std::array<ParameterRow, count> rows { {
    FrameRows::onBypass,
    { "Source", 1.0f, Kind::stepped, 3 },
    // Unity gain.
    { "Level", 0.808879f },
    { "Width", 1.0f },
    { "Panning", 0.5f },
    { "PhaseOn", 0.0f, Kind::onSwitch },
} };
inline constexpr ParameterTable table { rows };

const std::vector<FrameModelState::Entry>& stateEntries();

// The pan taper at Panning = k / 12; the last entry repeats the end so that
// Panning 1 reads inside the table (with weight 0).
inline constexpr std::array<float, 14> wTaperConst2 { 0.0f, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f,
                                                      0.6f, 0.7f,  0.8f, 0.9f, 0.95f, 1.0f, 1.0f };

// 2 (2^(5 p) - 1) / 31: 0 .. 2, 1 at the default.
float levelGainOf (float p);

// The left and right gains of a position, sqrt 2 in all at the ends: gL^2 +
// gR^2 = 2, 1 each at the centre; both negated for an inverted phase.
struct PanGains
{
    float left, right;
};
PanGains panGainsOf (float panning, bool inverted);
} // namespace StereoPannerParameters

// Picks the source, sets the level, narrows the image and places it with a
// constant-power pan on the taper. It always delivers two channels: a mono
// input is copied to the right before the bypass fade, so the fade's dry
// signal is the input on both channels.
//
// Source, Width, Panning and PhaseOn are read at each block start: the
// width's mix and the pan gains (their sign the phase) glide to new values,
// a new source crossfades from the old one (ValueGlide); the level glides
// (SmoothVolumeFx, the rate band's ramp) from a target set at a block start.
// With no source the block is silence and the level's glide stands still.
class StereoPannerCore : public FxCore
{
public:
    static constexpr const char* dspName = "StereoPanner";
    static constexpr const ParameterTable& parameters = StereoPannerParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .alwaysTwoOutputs = true };

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int);
    // One channel (never from the floor, which gives this module two): the
    // level and the phase.
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // Every glide at once: the set-up.
    void jumpAll();
    // A block while a value glides or the source crossfades.
    void processGliding (float* left, float* right, int n);

    SmoothVolumeFx levelStage;
    // Taken at the block start.
    int routing = StereoPannerParameters::stereo;
    bool inverted = false;
    ValueGlide<float> mix, gainLeft, gainRight;
    // The source before the last change, and the share of the new one.
    int previousRouting = StereoPannerParameters::stereo;
    ValueGlide<float> routingShare;
};

using StereoPanner = FxFrame<StereoPannerCore>;

extern template class FxFrame<StereoPannerCore>;
