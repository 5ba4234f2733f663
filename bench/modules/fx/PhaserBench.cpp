#include "EffectBench.h"

#include "modules/fx/chorus_flanger_phaser/phaser/ModuleFxPhaserModels.h"

// A phaser, stereo input, 48 kHz, 128-sample blocks, Depth and Feedback 1;
// arg: StereoOn (0 one sweep for both channels, 1 two sweeps half a cycle
// apart).
template <class Model>
static void BM_Phaser (benchmark::State& state)
{
    Model phaser;
    phaser.setParameter (PhaserParameters::stereoOn, (float) state.range (0));
    phaser.setParameter (PhaserParameters::depth, 1.0f);
    phaser.setParameter (PhaserParameters::feedback, 1.0f);
    phaser.reset();
    phaser.setSampleRate (48000.0f);
    phaser.setExpectedSampleFrame (128, true);
    phaser.setInputsUsed (2);
    phaser.forceCalcParams();
    runStereoEffect (state, phaser, 128, 48000.0);
}
BENCHMARK_TEMPLATE (BM_Phaser, ModuleFxPhaseOnePhaserModel)->DenseRange (0, 1);
BENCHMARK_TEMPLATE (BM_Phaser, ModuleFxDualPhasePhaserModel)->DenseRange (0, 1);
BENCHMARK_TEMPLATE (BM_Phaser, ModuleFxMultiPhasePhaserModel)->DenseRange (0, 1);
