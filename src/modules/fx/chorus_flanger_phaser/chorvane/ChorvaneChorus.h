#pragma once

#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/modulation/WavetableOsc.h"
#include "modules/fx/chorus_flanger_phaser/BbdChorusEngine.h"
#include "modules/fx/chorus_flanger_phaser/ModulationCore.h"
#include "modules/fx/chorus_flanger_phaser/ModulationMembers.h"
#include "modules/fx/chorus_flanger_phaser/chorvane/ChorvaneFilters.h"

#include <array>

// The Chorvane chorus: three bucket-brigade voices whose LFO outputs lie a
// third of a cycle apart. The input is high-passed, compressed and
// band-limited and feeds the three voices (7 ms plus a sweep of up to 10 ms),
// each through the line's curve, its own reconstruction filter and expander;
// their sum is high-passed and added, times 0.667, to the untouched input.
// Mono: three voices; dual (two inputs, StereoOn off): three per channel;
// wide (StereoOn on): a left, a centre (the two inputs' mean) and a right
// voice, the left output voices 1 + 2, the right 2 + 3.
class ChorvaneChorusEngine : public BbdChorusEngine<ChorvaneChorusEngine, WavetableTriChorusOsc, 6, 3>
{
public:
    static constexpr const char* dspName = "TriChorus";
    static constexpr ModulationEngineTraits traits {};
    static constexpr int voiceCount = 3;
    static constexpr double wetGain = 0.667;

    ChorvaneChorusEngine() = default;

    void process (float* block, int n);
    void process (float* left, float* right, int n, bool stereoOn);

    // Test seam: where voice 0, 1 or 2 read at the last sample processed, in ms.
    float voiceDelayMs (int voice) const;
private:
    friend BbdChorusEngine;

    struct Voice
    {
        ChorvaneReconstructionFilter reconstruction;
        Expander251 expander;
    };

    template <class... X>
    void fromLine (Voice& voice, X&... w)
    {
        voice.reconstruction.process (w...);
        voice.expander.process (w...);
    }

    // The voices' sum y: high-passed, then 0.667 x wet + dry, levelled.
    void mix (double& y, double& dry);
    void mix (double& yL, double& dryL, double& yR, double& dryR);

    ModulationMembers<Lfo, Lines, 10, 3> members();
    void setUpVoices();

    // Voices 1-3 on lines 0-2 (mono, wide, the left in dual); the right's in dual on 3-5.
    ChorvaneAntiAliasingFilter antiAliasing;
    std::array<Voice, voiceCount> voices;
    SmoothVolume wetVolume, dryVolume, levelVolume;
};

// The Chorvane chorus's DSP class.
using ChorvaneChorus = FxFrame<ModulationCore<ChorvaneChorusEngine>>;

extern template class FxFrame<ModulationCore<ChorvaneChorusEngine>>;
