/*
 * Gives every channel a single modulated delay voice and mixes it with the conditioned input.
 * setUp() loads all settings from the model and calc() works out what the parts derive from them,
 * while apply() does both for one changed parameter. In process() the input is conditioned,
 * copied, sent through the line and summed with the scaled dry signal before the output stage.
 * Mono uses line1 alone, two channels use both lines, and lastModulation carries the sweep from
 * block to block for voiceDelayMs().
 */
#include "modules/fx/chorus_flanger_phaser/ensemble/EnsembleChorus.h"

EnsembleChorusEngine::EnsembleChorusEngine()
{
    // 7 ms, the 100 ms sweep reach and the margin: the voice reads no further.
    line1.setMaxDelay (centreDelayMs);
    line2.setMaxDelay (centreDelayMs);
}

// The one list behind the sample rate, reset, coefficient and calc loops. A stage missing from it
// would be skipped by all four, and a new one also raises the 9.
std::array<ModuleBase*, 9> EnsembleChorusEngine::stages()
{
    return { &preEmphasis,    &antiAliasing, &reconstruction, &deEmphasis, &inputHighpass,
             &outputHighpass, &compressor,   &expander,       &lfoSmoother };
}

// Kept apart from the stages because resetBuffer() leaves the volumes alone.
std::array<SmoothVolume*, 3> EnsembleChorusEngine::volumes()
{
    return { &wetVolume, &dryVolume, &levelVolume };
}

void EnsembleChorusEngine::setSampleRate (float fs)
{
    oscillator.setSampleRate (fs);
    line1.setSampleRate (fs);
    line2.setSampleRate (fs);
    for (ModuleBase* stage : stages())
        stage->setSampleRate (fs);
    for (SmoothVolume* volume : volumes())
        volume->setSampleRate (fs);
}

void EnsembleChorusEngine::resetBuffer()
{
    oscillator.resetBuffer();
    line1.resetBuffer();
    line2.resetBuffer();
    for (ModuleBase* stage : stages())
        stage->resetBuffer();
    // After a reset voiceDelayMs() reports the delay at zero modulation.
    lastModulation = {};
}

void EnsembleChorusEngine::resetCoeffs()
{
    oscillator.resetCoeffs();
    line1.resetCoeffs();
    line2.resetCoeffs();
    for (ModuleBase* stage : stages())
        stage->resetCoeffs();
    for (SmoothVolume* volume : volumes())
        volume->resetCoeffs();
}

void EnsembleChorusEngine::setSweep (float depth)
{
    // Depth 0 still leaves 0.01 ms, 0.5 gives 5.005 ms and 1 gives 10 ms. Only the width is set
    // here; calcSweepWidth() has to follow, from apply() or calc().
    const float ms = 9.99f * depth + 0.01f;
    line1.setSweepWidth (ms);
    line2.setSweepWidth (ms);
}

void EnsembleChorusEngine::setUp (const ModuleModel& parameters)
{
    lfoSmoother.setFrequency (50.0f);
    line1.setDelay (centreDelayMs);
    line2.setDelay (centreDelayMs);
    // 0.47 uF behind 10 kOhm: the compander's detectors at about 33.9 Hz.
    compressor.setCap (4.7e-7f);
    expander.setCap (4.7e-7f);
    inputHighpass.setFrequency (10.0f);
    outputHighpass.setFrequency (10.0f);
    setSweep (parameters.getParameter (Parameter::depth));
    // Settled: the volumes stand on their targets.
    for (SmoothVolume* volume : volumes())
        volume->resetCoeffs();
    const float mix = parameters.getParameter (Parameter::mix);
    // Wet and dry targets add up to 1: a mix of 0.25 gives 0.25 wet and 0.75 dry.
    wetVolume.setValue (mix);
    dryVolume.setValue (1.0f - mix);
    // The knob's middle is unity: 0.5 gives 1, and full travel gives 2.
    levelVolume.setValue (2.0f * parameters.getParameter (Parameter::level));
}

void EnsembleChorusEngine::calc()
{
    for (ModulatingDelayLine* line : { &line1, &line2 })
    {
        line->calcDelay();
        line->calcSweepWidth();
    }
    for (ModuleBase* stage : stages())
        stage->calc();
    for (SmoothVolume* volume : volumes())
        volume->calc();
}

void EnsembleChorusEngine::settle()
{
    line1.forceCalcParams();
    line2.forceCalcParams();
}

void EnsembleChorusEngine::apply (int index, const ModuleModel& parameters)
{
    const float value = parameters.getParameter (index);
    // Recalculates only what the parameter touches, using the same formulas as setUp(); the two
    // must stay alike, or a knob move and a fresh set-up would sound different. Other indices
    // change nothing here.
    switch (index)
    {
        case Parameter::depth:
            setSweep (value);
            line1.calcSweepWidth();
            line2.calcSweepWidth();
            break;
        case Parameter::mix:
            wetVolume.setValue (value);
            // Mix drives two volumes, so both are set and recalculated together.
            dryVolume.setValue (1.0f - value);
            wetVolume.calc();
            dryVolume.calc();
            break;
        case Parameter::level:
            levelVolume.setValue (2.0f * value);
            levelVolume.calc();
            break;
        default:
            break;
    }
}

float EnsembleChorusEngine::voiceDelayMs (int voice) const
{
    // Line and modulation are picked by the same test, so any index but 0 gives line2 with the
    // second value.
    return (voice == 0 ? line1 : line2).readDelayMs (lastModulation[voice == 0 ? 0 : 1]);
}

void EnsembleChorusEngine::process (float* block, int n)
{
    float m = lastModulation[0];
    for (int i = 0; i < n; ++i)
    {
        double x = (double) block[i];
        input (x);
        // From here w is the voice and x stays the conditioned dry signal.
        double w = x;
        toLine (w);
        oscillator.getOscSignal (m);
        lfoSmoother.processLP (m);
        // The line takes a pair of signals; the second is fed silence and its result dropped.
        double unused = 0.0;
        line1.process (w, unused, m);
        fromLine (w);
        // Scaled only after w was copied, so the dry volume does not reach the voice.
        dryVolume.process (x);
        double y = sum (w, x);
        output (y);
        block[i] = (float) y;
    }
    // Mono has one sweep, so both entries get it and the right voice starts from the same value if
    // two channels follow.
    lastModulation = { m, m };
}

void EnsembleChorusEngine::process (float* left, float* right, int n, bool stereoOn)
{
    float mL = lastModulation[0], mR = lastModulation[1];
    for (int i = 0; i < n; ++i)
    {
        double xL = (double) left[i], xR = (double) right[i];
        input (xL, xR);
        double wL = xL, wR = xR;
        toLine (wL, wR);
        if (stereoOn)
        {
            // The voices sweep half a cycle apart.
            oscillator.getOscSignal (mL, mR);
            lfoSmoother.processLP (mL, mR);
        }
        else
        {
            oscillator.getOscSignal (mL);
            lfoSmoother.processLP (mL);
            // With StereoOn off both sides share one sweep, which keeps the delays of left and
            // right equal.
            mR = mL;
        }
        double unusedL = 0.0, unusedR = 0.0;
        line1.process (wL, unusedL, mL);
        // The right voice has its own line, so the channels' delayed signals stay separate even
        // when their sweeps match.
        line2.process (wR, unusedR, mR);
        fromLine (wL, wR);
        dryVolume.process (xL, xR);
        double yL = sum (wL, xL), yR = sum (wR, xR);
        output (yL, yR);
        left[i] = (float) yL;
        right[i] = (float) yR;
    }
    lastModulation = { mL, mR };
}

// Provides the instantiation of the frame around this engine, here where the engine's bodies are
// visible.
template class FxFrame<ModulationCore<EnsembleChorusEngine>>;
