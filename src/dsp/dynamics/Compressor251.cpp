/*
 * Tunes the detector smoother that both compander stages share; a new capacitor counts only from
 * the next calc.
 */
#include "dsp/dynamics/Compressor251.h"

CompanderStage::CompanderStage (double restingLevel)
    : detectorLeft (restingLevel), detectorRight (restingLevel), resting (restingLevel)
{
    reset();
}

void CompanderStage::setSampleRate (float rate)
{
    ModuleBase::setSampleRate (rate);
    smoother.setSampleRate (rate);
}

void CompanderStage::calc()
{
    // 62831.855 = 2 pi × 10 kOhm.
    smoother.setFrequency (1.0f / (cap * 62831.855f));
    // The default 0.47 uF gives about 33.9 Hz.
    smoother.calc();
}

void CompanderStage::resetBuffer()
{
    detectorLeft = detectorRight = resting;
    smoother.resetBuffer();
}
