/*
 * Holds the fixed values that set the three Holtmere amps apart and builds the preamp and
 * power-amp chains from them. voicingOf gives each amp a row of network designs, corner
 * frequencies and bias figures; the constructors hand these to the stages and finish with a reset.
 * fixedSetup sets the filter corners separately, because they depend on the sample rate the stages
 * run at.
 */
#include "modules/amps/holtmere/HoltmereChannels.h"

#include "modules/frame/ChainWalk.h"

namespace
{
using namespace HoltmereDesigns;

// What the three amps differ in besides their chains.
struct Voicing
{
    // The rows in voicingOf are positional and many members share a type, so swapping two here
    // still compiles but moves the values to the wrong stages.
    Design normalVolume, boostVolume, toneStack, lastStage, toneCutMaster;
    float normalLowPass, boostLowPass, inputHighPass;
    float fixedBias, maxRect;
    double zsZp;
};

constexpr Voicing voicingOf (HoltmereAmp amp)
{
    switch (amp)
    {
        case HoltmereAmp::a:
            return { normalVolumeA, boostVolumeA, toneStackA, highShelfA, toneCutMasterA, 6418.0f, 8284.0f, 1.59f,
                     -7.5f, 262.0f, 0.00182 };
        case HoltmereAmp::b:
            return { normalVolumeB, boostVolumeB, toneStackB, nullptr, toneCutMasterB, 6418.0f, 6535.0f, 15.91f,
                     -11.0f, 360.0f, 0.0012 };
        // Amp C leaves the switch for the return below, so each path through the function yields a
        // row.
        case HoltmereAmp::c: break;
    }
    return { normalVolumeC, boostVolumeC, toneStackC, preThirdTubeC, toneCutMasterC, 3841.0f, 6506.0f, 1.59f,
             -11.0f, 370.0f, 0.00158 };
}

// Amp B has no last stage: its slot holds a silent one, never on the path.
void noStage (const HoltmereSettings&, double* den, double* num)
{
    // The denominator stays non-zero even for silence: 0 / 1 is a gain of 0, while 0 / 0 would be
    // undefined.
    den[0] = 1.0;
    num[0] = 0.0;
}
} // namespace

// The on... argument names the setting a stage reads, which is how recalc finds the stages to
// recompute. lastStage has none, since its possible designs ignore the settings.
template <HoltmereAmp amp>
HoltmerePreAmp<amp>::HoltmerePreAmp()
    : normalVolume (voicingOf (amp).normalVolume, onNormalVolume),
      boostVolume (voicingOf (amp).boostVolume, onBoostVolume),
      toneStack (voicingOf (amp).toneStack, onToneStack),
      lastStage (voicingOf (amp).lastStage != nullptr ? voicingOf (amp).lastStage : noStage)
{
    this->reset();
}

// The rate is read from a stage, so the stages need their sample rate before this runs. Corners
// are capped at 0.45 of it: 15 kHz stays as it is at 44100 Hz but becomes 9922.5 Hz at 22050 Hz.
template <HoltmereAmp amp>
void HoltmerePreAmp<amp>::fixedSetup()
{
    const float rate = normalLowPass.getSampleRate();
    normalLowPass.setFrequency (this->belowNyquist (voicingOf (amp).normalLowPass, rate));
    boostLowPass.setFrequency (this->belowNyquist (voicingOf (amp).boostLowPass, rate));
    secondLowPass.setFrequency (this->belowNyquist (15000.0f, rate));
}

template <HoltmereAmp amp>
HoltmerePowerAmp<amp>::HoltmerePowerAmp() : toneCutMaster (voicingOf (amp).toneCutMaster, onToneCutMaster)
{
    powerStage.setFixedBias (voicingOf (amp).fixedBias);
    powerStage.setBiasRange (20.0f);
    powerStage.setMaxRect (voicingOf (amp).maxRect);
    transformer.setZsZp (voicingOf (amp).zsZp);
    this->reset();
}

template <HoltmereAmp amp>
void HoltmerePowerAmp<amp>::fixedSetup()
{
    const float rate = inverterLowPass.getSampleRate();
    inputHighPass.setFrequency (this->belowNyquist (voicingOf (amp).inputHighPass, rate));
    inverterLowPass.setFrequency (this->belowNyquist (15000.0f, rate));
    powerLowPass.setFrequency (this->belowNyquist (15000.0f, rate));
    outputHighPass.setFrequency (this->belowNyquist (10.0f, rate));
}

// The constructors and fixedSetup are defined in this file alone, so other files can link only to
// the amps instantiated here. A further amp needs its entry in each of the lists below as well.
template class HoltmerePreAmp<HoltmereAmp::a>;
template class HoltmerePreAmp<HoltmereAmp::b>;
template class HoltmerePreAmp<HoltmereAmp::c>;
template class HoltmerePowerAmp<HoltmereAmp::a>;
template class HoltmerePowerAmp<HoltmereAmp::b>;
template class HoltmerePowerAmp<HoltmereAmp::c>;
QORBIT_CHAIN_FORMS (OversampledChain<HoltmerePreAmp<HoltmereAmp::a>>)
QORBIT_CHAIN_FORMS (OversampledChain<HoltmerePreAmp<HoltmereAmp::b>>)
QORBIT_CHAIN_FORMS (OversampledChain<HoltmerePreAmp<HoltmereAmp::c>>)
QORBIT_CHAIN_FORMS (OversampledChain<HoltmerePowerAmp<HoltmereAmp::a>>)
QORBIT_CHAIN_FORMS (OversampledChain<HoltmerePowerAmp<HoltmereAmp::b>>)
QORBIT_CHAIN_FORMS (OversampledChain<HoltmerePowerAmp<HoltmereAmp::c>>)

QORBIT_HOLTMERE_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
