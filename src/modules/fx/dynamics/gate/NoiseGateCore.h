#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/frame/FxFrame.h"

#include <array>

// The noise gate's five parameters and their laws, in single precision as
// the knobs show them.
namespace NoiseGateParameters
{
enum Index
{
    onBypass,
    linkOn,
    threshold,
    attack,
    decay,
    count
};

using Kind = ParameterRow::Kind;
// LinkOn's entry is typed "booelan", as the presets know it.
inline constexpr ParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch },
    { "LinkOn", 0.0f, Kind::onSwitch, 0, "booelan" },
    { "Threshold", 0.0f },
    // 2.00 ms and 100.42 ms.
    { "Attack", 0.134f },
    { "Decay", 0.367f },
};
inline constexpr ParameterTable table { rows };

// "MODULESTATE": the five in parameter order.
const std::vector<FrameModelState::Entry>& stateEntries();

inline constexpr float longestAttackMs = 200.0f, longestDecayMs = 2000.0f;

// The linear peak amplitude the gate opens above: (81^(p^2) - 1) / 80, 0..1.
float thresholdOf (float p);
// A time of 0 .. longest ms: (81^p - 1) / 80 x longest.
float timeOf (float p, float longestMs);
// The one-pole coefficient exp (-1000 / (ms fs)), which covers 1 - 1/e of the
// distance to the target in ms; 0 (the target in one sample) for no time.
float coefficientOf (float ms, float fs);
} // namespace NoiseGateParameters

// The noise gate on the effect frame: while a sample's magnitude lies above
// the threshold the gain moves toward 1, otherwise (a magnitude equal to the
// threshold too) toward 1e-20; a one-pole envelope with the attack
// coefficient while its target lies above it and the decay coefficient
// otherwise. The output is x (g - 1e-20): a closed gate writes exactly 0. No
// hysteresis, hold or look-ahead. With two channels and LinkOn the larger
// magnitude of the pair drives one envelope for both; otherwise each channel
// has its own.
//
// Threads: the threshold, the coefficients (from the rate the module was
// prepared at) and the link are taken at a block start after their
// calcParameter, or in forceCalcParams; the envelopes belong to the audio
// thread.
class NoiseGateCore : public FxCore
{
public:
    static constexpr const char* dspName = "Noise Gate";
    static constexpr const ParameterTable& parameters = NoiseGateParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true, .forceCalc = true };

    static constexpr float opened = 1.0f, closed = 1e-20f;

    // Both envelopes to 0 (also at the end of a fade-out): the next sample
    // moves by the attack coefficient, whichever its target.
    void resetBuffer() override { envelopes = { 0.0f, 0.0f }; }

    // The audio thread's view, for tests on that thread.
    float getEnvelope (int channel) const { return envelopes[(size_t) (channel == 1 ? 1 : 0)]; }
    float getThreshold() const { return threshold; }
    // 0 attack, 1 decay.
    float getCoefficient (int which) const { return coefficients[(size_t) (which == 1 ? 1 : 0)]; }
    bool isLinked() const { return linked; }

protected:
    void apply (int index);
    void forceCalc();
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // One sample's step of envelope g for a level: the gain to apply.
    float follow (float level, float& g) const;

    float threshold = 0.0f;
    // Element 0 attack, element 1 decay.
    std::array<float, 2> coefficients {};
    std::array<float, 2> envelopes {};
    bool linked = false;
    // The rate of the last preparation, for a time changed later.
    float preparedRate = 44100.0f;
};

using NoiseGate = FxFrame<NoiseGateCore>;

extern template class FxFrame<NoiseGateCore>;
