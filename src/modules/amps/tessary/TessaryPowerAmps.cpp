/*
 * Runs the power amp's feedback loop one sub-sample at a time and sets its fixed filter corners.
 * Each pass through chain subtracts the feedback left by the pass before, drives the two tube
 * stages, then stores new feedback for the next pass.
 */
#include "modules/amps/tessary/TessaryPowerAmps.h"

#include "modules/frame/ChainWalk.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <utility>

namespace
{
// Fixed corners stay below Nyquist at the lowest host rates.
float belowNyquist (float hz, float rate)
{
    // At a rate of 16 kHz the 10 kHz low-pass is held at 7.2 kHz; at 44.1 kHz the limit is 19845
    // Hz and it keeps its corner.
    return std::min (hz, 0.45f * rate);
}
} // namespace

TessaryPowerAmp::TessaryPowerAmp (const TessaryPowerAmpConstants& c) : constants (c)
{
    powerStage.setFixedBias (0.0f);
    powerStage.setBiasRange (80.0f);
    reset();
}

void TessaryPowerAmp::fixedSetup()
{
    // One filter's rate stands for all, so the parts must already share the same rate.
    const float rate = inputLowPass.getSampleRate();
    inputHighPass.setFrequency (belowNyquist (constants.inputHighPass, rate));
    interStageHighPass.setFrequency (belowNyquist (constants.interStageHighPass, rate));
    feedbackHighPass.setFrequency (belowNyquist (30.0f, rate));
    inputLowPass.setFrequency (belowNyquist (10000.0f, rate));
    outputHighPass.setFrequency (belowNyquist (10.0f, rate));
}

void TessaryPowerAmp::sendValues()
{
    presenceStage.setPresence (presenceValue);
    powerStage.setBias (biasValue);
    powerStage.setSag (sagValue);
}

// The presence-filtered feedback of the previous sub-sample, high-passed at
// 30 Hz, leaves the fourth tube's input.
template <class... X>
void TessaryPowerAmp::chain (X&... x)
{
    inputHighPass.process (x...);
    inputLowPass.process (x...);
    [&]<size_t... c> (std::index_sequence<c...>)
    {
        // Filters the stored value in place, so it has to run before the subtraction.
        feedbackHighPass.process (feedback[c]...);
        ((x -= feedback[c]), ...);
        fourthTube.process (x...);
        interStageHighPass.process (x...);
        powerStage.process (x...);
        ((feedback[c] = dsp::denormalGuard (x * constants.feedbackGain)), ...);
        presenceStage.process (feedback[c]...);
    }(std::index_sequence_for<X...> {});
    outputHighPass.process (x...);
}

// The template body lives here, so both forms are instantiated here; feedback has two slots, one
// per argument.
template void TessaryPowerAmp::chain<double> (double&);
template void TessaryPowerAmp::chain<double, double> (double&, double&);

QORBIT_CHAIN_OBJECT (TessaryPowerAmp)
