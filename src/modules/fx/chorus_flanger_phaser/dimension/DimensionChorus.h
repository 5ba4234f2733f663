#pragma once

#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "modules/fx/chorus_flanger_phaser/BbdChorusEngine.h"
#include "modules/fx/chorus_flanger_phaser/ModulationCore.h"
#include "modules/fx/chorus_flanger_phaser/ModulationMembers.h"
#include "modules/fx/chorus_flanger_phaser/dimension/DimensionFilters.h"

#include <array>

// The Dimension chorus: two bucket-brigade voices on opposite phases of one
// LFO. The input is DC-blocked and pre-emphasised; a compressed, band-limited
// copy feeds both voices (7 ms plus a sweep of up to 10 ms), each through the
// line's curve, a reconstruction filter and an expander. Voice 1 joins the dry
// signal before the de-emphasis; voice 2 comes back inverted through the cross
// filter after it; the sum is DC-blocked, levelled and scaled by 1.33 (with it
// the emphasis pair is unity). Mono: both voices from the one channel; dual
// (two inputs, StereoOn off): two voices per channel; wide (StereoOn on): one
// voice per side, its inverted copy crossing to the other side.
class DimensionChorusEngine : public BbdChorusEngine<DimensionChorusEngine, WavetableTriangleOsc, 4, 2>
{
public:
    static constexpr const char* dspName = "DimensionChorus";
    static constexpr ModulationEngineTraits traits {};
    static constexpr double outputGain = 1.33;

    DimensionChorusEngine() = default;

    void process (float* block, int n);
    void process (float* left, float* right, int n, bool stereoOn);

    // Test seam: where voice 0 (the LFO's first output) or 1 (its second)
    // read at the last sample processed, in ms.
    float voiceDelayMs (int voice) const;
private:
    friend BbdChorusEngine;

    ModulationMembers<Lfo, Lines, 12, 4> members();
    void setUpVoices();

    // Lines, mono: 0 and 2; wide: 0 (left) and 3 (right); dual: 0 and 2 left, 1 and 3 right.
    DimensionAntiAliasing antiAliasing;
    DimensionReconstructionFilter reconstruction1;
    Expander251 expander1;
    DimensionReconstructionFilter reconstruction2;
    Expander251 expander2;
    DimensionPreEmphasisFilter preEmphasis;
    DimensionDeEmphasisFilter deEmphasis;
    DimensionCrossFilter cross;
    SmoothVolume wetVolume1, wetVolume2, dryVolume, levelVolume;
    OnePole lfoSmoother;
    // The lines the voices read at the last sample.
    std::array<int, 2> lastLine { 0, 2 };
};

// The Dimension chorus's DSP class.
using DimensionChorus = FxFrame<ModulationCore<DimensionChorusEngine>>;

extern template class FxFrame<ModulationCore<DimensionChorusEngine>>;
