#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/TenBandGeqCircuit.h"
#include "modules/fx/frame/FxFrame.h"

#include <array>

namespace DecaplexEqParameters
{
enum Index
{
    onBypass,
    firstBand,
    lastBand = firstBand + TenBandGeqCircuit::numBands - 1,
    outputLevel,
    count
};

// The ten sliders go to the circuit as they are (0.5 flat); OutputLevel is
// 24 p - 12 dB.
inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,      { "FreqLevel31", 0.5f },  { "FreqLevel62", 0.5f }, { "FreqLevel125", 0.5f },
    { "FreqLevel250", 0.5f }, { "FreqLevel500", 0.5f }, { "FreqLevel1k", 0.5f }, { "FreqLevel2k", 0.5f },
    { "FreqLevel4k", 0.5f },  { "FreqLevel8k", 0.5f },  { "FreqLevel16k", 0.5f }, { "OutputLevel", 0.5f },
};
inline constexpr ParameterTable table { rows };

// OutputLevel 0..1 to the output gain.
float outputGain (float level);
} // namespace DecaplexEqParameters

// The Decaplex equalizer on the effect frame: the ten-band circuit at the
// host rate in double precision, then the output level on a linear glide of
// the rate band's length. A slider moved glides to its new position
// (ValueGlide): while any glides, the audio thread recomputes every weight
// from the positions reached every few samples and takes the whole set, the
// resonators ringing on; the last set stands on the targets themselves.
// forceCalcParams (and only it, while no block runs) silences the
// resonators, sets the sliders and the level at once.
class DecaplexEqCore : public FxCore
{
public:
    using Parameter = DecaplexEqParameters::Index;

    static constexpr const char* dspName = "TenBandCircuitEq";
    static constexpr const ParameterTable& parameters = DecaplexEqParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true, .forceCalc = true };

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // While no block runs: the resonators silenced, the weights and the
    // level computed from the parameters.
    void calc() override;

    // The audio thread's view, for tests on that thread.
    const TenBandGeqCircuit& getCircuit() const { return circuit; }

    // Samples between two solutions while a slider glides.
    static constexpr int glideStep = 16;

protected:
    void apply (int index);
    void forceCalc();
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // run (from, count) over the block, in glide steps while a slider glides,
    // the weights solved before each.
    template <class Run>
    void inGlideSteps (int n, Run&& run);

    TenBandGeqCircuit circuit;
    SmoothVolume level;
    std::array<ValueGlide<float>, TenBandGeqCircuit::numBands> sliders;
    // A slider glides (audio thread).
    bool gliding = false;
};
