#include "modules/amps/tessary/TessaryPowerAmps.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>

namespace
{
// Fixed corners stay below Nyquist at the lowest host rates.
float belowNyquist (float hz, float rate)
{
    return std::min (hz, 0.45f * rate);
}
} // namespace

TessaryPowerAmp::TessaryPowerAmp (const TessaryPowerAmpConstants& c) : constants (c)
{
    powerStage.setFixedBias (0.0f);
    powerStage.setBiasRange (80.0f);
    reset();
}

void TessaryPowerAmp::setSampleRate (float fs)
{
    DspBase::setSampleRate (fs);
    for (auto* f : { &inputHighPass, &interStageHighPass, &feedbackHighPass, &outputHighPass })
        f->setSampleRate (fs);
    inputLowPass.setSampleRate (fs);
    fourthTube.setSampleRate (fs);
    powerStage.setSampleRate (fs);
    presenceStage.setSampleRate (fs);
    setOversamplingSampleRate (fs);
}

void TessaryPowerAmp::resetBuffer()
{
    feedbackLeft = feedbackRight = 0.0;
    for (auto* f : { &inputHighPass, &interStageHighPass, &feedbackHighPass, &outputHighPass })
        f->resetBuffer();
    powerStage.resetBuffer();
    presenceStage.resetBuffer();
    inputLowPass.resetBuffer();
    resetOversamplingBuffer();
}

void TessaryPowerAmp::resetCoeffs()
{
    for (auto* f : { &inputHighPass, &interStageHighPass, &feedbackHighPass, &outputHighPass })
        f->resetCoeffs();
    powerStage.resetCoeffs();
    presenceStage.resetCoeffs();
    inputLowPass.resetCoeffs();
    resetOversamplingCoeffs();
}

void TessaryPowerAmp::calc()
{
    const float rate = inputLowPass.getSampleRate();
    inputHighPass.setFrequency (belowNyquist (constants.inputHighPass, rate));
    interStageHighPass.setFrequency (belowNyquist (constants.interStageHighPass, rate));
    feedbackHighPass.setFrequency (belowNyquist (30.0f, rate));
    inputLowPass.setFrequency (belowNyquist (10000.0f, rate));
    inputHighPass.calc();
    interStageHighPass.calc();
    feedbackHighPass.calc();
    inputLowPass.calc();
    presenceStage.calc();
    fourthTube.calc();
    powerStage.calc();
    outputHighPass.setFrequency (belowNyquist (10.0f, rate));
    outputHighPass.calc();
}

void TessaryPowerAmp::configureForRate (float rate, int power)
{
    presenceStage.setPresence (presenceValue);
    powerStage.setBias (biasValue);
    powerStage.setSag (sagValue);
    for (auto* f : { &inputHighPass, &interStageHighPass, &feedbackHighPass, &outputHighPass })
        f->setSampleRate (rate);
    presenceStage.setSampleRate (rate);
    inputLowPass.setSampleRate (rate);
    fourthTube.setOversampling (power);
    powerStage.setOversampling (power);
}

// The loop closes one sub-sample late: the presence-filtered feedback of the
// previous sub-sample, high-passed at 30 Hz, leaves the fourth tube's input.
void TessaryPowerAmp::chain (double& x)
{
    inputHighPass.process (x);
    inputLowPass.process (x);
    feedbackHighPass.process (feedbackLeft);
    x -= feedbackLeft;
    fourthTube.processTube (x);
    interStageHighPass.process (x);
    powerStage.process (x);
    feedbackLeft = dsp::denormalGuard (x * constants.feedbackGain);
    presenceStage.process (feedbackLeft);
    outputHighPass.process (x);
}

void TessaryPowerAmp::chain (double& left, double& right)
{
    inputHighPass.process (left, right);
    inputLowPass.process (left, right);
    feedbackHighPass.process (feedbackLeft, feedbackRight);
    left -= feedbackLeft;
    right -= feedbackRight;
    fourthTube.process (left, right);
    interStageHighPass.process (left, right);
    powerStage.process (left, right);
    feedbackLeft = dsp::denormalGuard (left * constants.feedbackGain);
    feedbackRight = dsp::denormalGuard (right * constants.feedbackGain);
    presenceStage.process (feedbackLeft, feedbackRight);
    outputHighPass.process (left, right);
}
