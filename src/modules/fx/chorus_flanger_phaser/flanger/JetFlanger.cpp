/*
 * Runs the flanger's set-up, block-start changes and sample loops. setUp stores the settings in
 * the stages, calc turns them into coefficients and settle puts the delay lines on their targets,
 * so the three run in that order. In the loops a sample passes pre-emphasis, joins the feedback,
 * goes through the delay path and is mixed with its undelayed self. Feedback and the last LFO
 * values are held in locals during a block and stored back at its end, which lets the next block
 * carry on where this one stopped.
 */
#include "modules/fx/chorus_flanger_phaser/flanger/JetFlanger.h"

// The set-up loops go through this list, so a filter added to the engine must be added here, with
// the array size raised. A filter left out would get no sample rate, reset or calc from them.
std::array<ModuleBase*, 6> JetFlangerEngine::stages()
{
    return { &preEmphasis, &antiAliasing, &reconstruction, &deEmphasis, &regen, &lfoSmoother };
}

void JetFlangerEngine::setSampleRate (float fs)
{
    oscillator.setSampleRate (fs);
    lines.setSampleRate (fs);
    for (ModuleBase* stage : stages())
        stage->setSampleRate (fs);
    levelVolume.setSampleRate (fs);
    mix.setSampleRate ((double) fs);
}

void JetFlangerEngine::resetBuffer()
{
    oscillator.resetBuffer();
    lines.resetBuffer();
    for (ModuleBase* stage : stages())
        stage->resetBuffer();
    levelVolume.resetBuffer();
    // A sample left here would re-enter the loop at the first sample after the reset.
    feedback = {};
    lastModulation = {};
}

void JetFlangerEngine::resetCoeffs()
{
    oscillator.resetCoeffs();
    lines.resetCoeffs();
    for (ModuleBase* stage : stages())
        stage->resetCoeffs();
    levelVolume.resetCoeffs();
}

void JetFlangerEngine::setUp (const ModuleModel& parameters)
{
    lfoSmoother.setFrequency (72.0f);
    // Depth 0.5 gives 9.99 x 0.5 + 0.01 = 5.005 ms; at depth 0 a sweep of 0.01 ms remains.
    setSweep (parameters.getParameter (Parameter::depth));
    setDelay (parameters.getParameter (Parameter::delay));
    regen.setRegen (parameters.getParameter (Parameter::feedback));
    mix.jumpTo (parameters.getParameter (Parameter::mix));
    // Settled: the level stands on its target.
    levelVolume.resetCoeffs();
    // Level 0.5 is a gain of 1, level 1 a gain of 2.
    levelVolume.setValue (2.0f * parameters.getParameter (Parameter::level));
}

void JetFlangerEngine::calc()
{
    lines.calc();
    for (ModuleBase* stage : stages())
        stage->calc();
    levelVolume.calc();
}

void JetFlangerEngine::settle()
{
    lines.settle();
}

void JetFlangerEngine::apply (int index, const ModuleModel& parameters)
{
    const float value = parameters.getParameter (index);
    switch (index)
    {
        case Parameter::depth:
            setSweep (value);
            // Recomputes the sweep alone; the base delay and the other coefficients stay as they
            // are.
            lines.calcSweepWidth();
            break;
        case Parameter::feedback:
            regen.setRegen (value);
            regen.calc();
            break;
        case Parameter::delay:
            setDelay (value);
            lines.calcDelay();
            break;
        case Parameter::level:
            levelVolume.setValue (2.0f * value);
            levelVolume.calc();
            break;
        // Mix ends up here without effect, since beginBlock reads it at each block start.
        default:
            break;
    }
}

void JetFlangerEngine::beginBlock (const ModuleModel& parameters)
{
    mix.glideTo (parameters.getParameter (Parameter::mix));
}

float JetFlangerEngine::lineDelayMs (int line) const
{
    // Any line number but 0 reads the right line, which keeps the index within the two stored LFO
    // values.
    const int l = line == 0 ? 0 : 1;
    return lines.readDelayMs (l, lastModulation[(size_t) l]);
}

void JetFlangerEngine::process (float* block, int n)
{
    // Both weights formed in single precision.
    const bool gliding = mix.isGliding();
    // With no glide under way these weights hold for the whole block; otherwise they are replaced
    // at each sample.
    float wet = mix.target(), dry = 1.0f - wet;
    double fb = feedback[0];
    float m = lastModulation[0];
    for (int i = 0; i < n; ++i)
    {
        if (gliding)
        {
            wet = mix.next();
            dry = 1.0f - wet;
        }
        double d = (double) block[i];
        preEmphasis.process (d);
        // The feedback joins after d is taken, so the undelayed part of the mix carries none of
        // it.
        double s = 1.25 * fb + d;
        antiAliasing.process (s);
        diode.process (s);
        oscillator.getOscSignal (m);
        lfoSmoother.processLP (m);
        s = lines.process (0, s, m);
        lineCurve.process (s);
        reconstruction.process (s);
        // The loop is fed from the delayed signal ahead of the mix, so Mix and Level do not change
        // the regeneration. The filter works on this copy, leaving s unfiltered for the mix below.
        fb = s;
        regen.process (fb);
        // With Mix at 0.5 this is 0.5 d + 0.915 s.
        double y = (double) dry * d + (double) wet * 1.8292683362960815 * s;
        deEmphasis.process (y);
        levelVolume.process (y);
        // The negative factor undoes the inversion of the de-emphasis: in its flat range -0.656 x
        // -1.47 is about 0.96.
        block[i] = (float) y * -1.47f;
    }
    feedback[0] = fb;
    // Mono stores its one LFO value for both sides, so lineDelayMs has a current value for either.
    lastModulation = { m, m };
}

void JetFlangerEngine::process (float* left, float* right, int n, bool stereoOn)
{
    const bool gliding = mix.isGliding();
    float wet = mix.target(), dry = 1.0f - wet;
    double fbL = feedback[0], fbR = feedback[1];
    float mL = lastModulation[0], mR = lastModulation[1];
    for (int i = 0; i < n; ++i)
    {
        if (gliding)
        {
            wet = mix.next();
            dry = 1.0f - wet;
        }
        double dL = (double) left[i], dR = (double) right[i];
        preEmphasis.process (dL, dR);
        double sL = 1.25 * fbL + dL, sR = 1.25 * fbR + dR;
        antiAliasing.process (sL, sR);
        diode.process (sL, sR);
        // The right channel sweeps half a cycle later with StereoOn.
        if (stereoOn)
            oscillator.getOscSignal (mL, mR);
        else
        {
            oscillator.getOscSignal (mL);
            // The smoother below filters a pair, so the right side gets the same input as the
            // left.
            mR = mL;
        }
        lfoSmoother.processLP (mL, mR);
        sL = lines.process (0, sL, mL);
        sR = lines.process (1, sR, mR);
        lineCurve.process (sL, sR);
        reconstruction.process (sL, sR);
        fbL = sL;
        fbR = sR;
        regen.process (fbL, fbR);
        double yL = (double) dry * dL + (double) wet * 1.8292683362960815 * sL;
        double yR = (double) dry * dR + (double) wet * 1.8292683362960815 * sR;
        deEmphasis.process (yL, yR);
        levelVolume.process (yL, yR);
        left[i] = (float) yL * -1.47f;
        right[i] = (float) yR * -1.47f;
    }
    feedback = { fbL, fbR };
    lastModulation = { mL, mR };
}

template class FxFrame<ModulationCore<JetFlangerEngine>>;
