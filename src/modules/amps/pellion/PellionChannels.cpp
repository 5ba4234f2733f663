/*
 * Sets up Amp A's power amp, runs the feedback loop of the B and C power amps, and instantiates
 * the chains. In the loop, each call first uses the feedback left by the call before and then
 * stores its own.
 */
#include "modules/amps/pellion/PellionChannels.h"

#include "modules/frame/ChainWalk.h"

#include "dsp/core/DspCommon.h"

#include <utility>

// The gain is only stored here; steps() does not apply it, and outputGain() hands it out.
PellionAPowerAmp::PellionAPowerAmp (float gainAfter) : gain (gainAfter)
{
    powerStage.setFixedBias (-4.0f);
    powerStage.setBiasRange (20.0f);
    powerStage.setMaxRect (50.0f);
    reset();
}

void PellionAPowerAmp::fixedSetup()
{
    // Both corners lie far below Nyquist at the lowest host rate.
    inputHighPass.setFrequency (33.86f);
    outputHighPass.setFrequency (10.0f);
}

QORBIT_CHAIN_FORMS (OversampledChain<PellionACh1PreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<PellionACh2PreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<PellionAPowerAmp>)

// The feedback of the previous sub-sample leaves the phase inverter's input.
template <class Middle, const PellionFeedbackConstants& constants>
template <class... X>
void PellionFeedbackPowerAmp<Middle, constants>::chain (X&... x)
{
    // Index c pairs each x with its own feedback slot, which must be read before the last step
    // overwrites it. A transformer output of 100 stores 0.021, to be high-passed and subtracted on
    // the next call.
    [&]<size_t... c> (std::index_sequence<c...>)
    {
        feedbackHighPass.process (feedback[c]...);
        ((x -= feedback[c]), ...);
        phaseInverter.process (x...);
        middle.process (x...);
        powerStage.process (x...);
        transformer.process (x...);
        ((feedback[c] = dsp::denormalGuard (x * feedbackGain)), ...);
    }(std::index_sequence_for<X...> {});
    // Stays outside the loop: the feedback is taken before this filter.
    outputHighPass.process (x...);
}

// The body of chain is defined in this file, so each class needs its one- and two-value forms
// instantiated here. The feedback array has two slots, which rules out a wider form.
#define QORBIT_PELLION_FEEDBACK_FORMS(Class)                                                       \
    template void Class::chain<double> (double&);                                                  \
    template void Class::chain<double, double> (double&, double&);

QORBIT_PELLION_FEEDBACK_FORMS (PellionBCh1PowerAmp)
QORBIT_PELLION_FEEDBACK_FORMS (PellionBCh2PowerAmp)
QORBIT_PELLION_FEEDBACK_FORMS (PellionCCh1PowerAmp)
QORBIT_PELLION_FEEDBACK_FORMS (PellionCCh2PowerAmp)
QORBIT_CHAIN_FORMS (OversampledChain<PellionBCh1PreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<PellionBCh2PreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<PellionCCh1PreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<PellionCCh2PreAmp>)

QORBIT_PELLION_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
