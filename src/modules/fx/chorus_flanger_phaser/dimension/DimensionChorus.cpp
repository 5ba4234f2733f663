/*
 * Runs a pre-emphasised signal along a dry path and through two delay voices, the first rejoining
 * before the de-emphasis and the second after it. Two-channel blocks either give both sides both
 * voices or give one voice to each side and cross them over. Filter histories, lines and the last
 * modulation persist between blocks. lastLine records which lines the two voices used, because the
 * second voice's line depends on the mode and voiceDelayMs() needs it.
 */
#include "modules/fx/chorus_flanger_phaser/dimension/DimensionChorus.h"

// The 12 and 4 in the return type must match the number of stages and volumes listed; the LFO
// smoother counts as a stage.
ModulationMembers<DimensionChorusEngine::Lfo, DimensionChorusEngine::Lines, 12, 4> DimensionChorusEngine::members()
{
    return { oscillator,
             lines,
             { &compressor, &antiAliasing, &reconstruction1, &expander1, &reconstruction2, &expander2, &inputHighpass,
               &outputHighpass, &preEmphasis, &deEmphasis, &cross, &lfoSmoother },
             { &wetVolume1, &wetVolume2, &dryVolume, &levelVolume } };
}

void DimensionChorusEngine::setUpVoices()
{
    // A 50 Hz low-pass on the modulation rounds the triangle's corners, so the delay's sweep turns
    // without a kink.
    lfoSmoother.setFrequency (50.0f);
    expander1.setCap (4.7e-7f);
    expander2.setCap (4.7e-7f);
}

float DimensionChorusEngine::voiceDelayMs (int voice) const
{
    // Any index other than 0 means the second voice.
    const int v = voice == 0 ? 0 : 1;
    return lines.readDelayMs (lastLine[(size_t) v], lastModulation[(size_t) v]);
}

void DimensionChorusEngine::process (float* block, int n)
{
    float m1 = lastModulation[0], m2 = lastModulation[1];
    for (int i = 0; i < n; ++i)
    {
        double x = (double) block[i];
        inputHighpass.processHP (x);
        preEmphasis.process (x);
        // Copied before the compressor: x goes on as the uncompressed dry signal, still
        // pre-emphasised.
        double a = x;
        compressor.process (a);
        antiAliasing.process (a);
        oscillator.getOscSignal (m1, m2);
        lfoSmoother.processLP (m1, m2);
        // The second voice must be fed first, since the next line overwrites a, the input both
        // voices share, with the first voice's output.
        double b = lines.process (2, a, m2);
        a = lines.process (0, a, m1);
        curve.process (a, b);
        reconstruction1.process (a, b);
        expander1.process (a, b);
        double c = -b;
        cross.process (c);
        wetVolume1.process (a);
        wetVolume2.process (c);
        dryVolume.process (x);
        double y = x + a;
        deEmphasis.process (y);
        y += c;
        outputHighpass.processHP (y);
        levelVolume.process (y);
        // Both emphasis filters invert, so their signs cancel. At high frequencies their gains are
        // about 3.009 and 0.2499, together 0.752, and 0.752 * 1.33 is about 1.
        block[i] = (float) (y * outputGain);
    }
    lastModulation = { m1, m2 };
    lastLine = { 0, 2 };
}

void DimensionChorusEngine::process (float* left, float* right, int n, bool stereoOn)
{
    float m1 = lastModulation[0], m2 = lastModulation[1];
    for (int i = 0; i < n; ++i)
    {
        double l = (double) left[i], r = (double) right[i];
        inputHighpass.processHP (l, r);
        preEmphasis.process (l, r);
        double aL = l, aR = r;
        compressor.process (aL, aR);
        antiAliasing.process (aL, aR);
        oscillator.getOscSignal (m1, m2);
        lfoSmoother.processLP (m1, m2);
        double cL, cR;
        if (stereoOn)
        {
            // The left takes the LFO's first output and the right its second, so the sides sweep
            // in opposite directions.
            aL = lines.process (0, aL, m1);
            aR = lines.process (3, aR, m2);
            curve.process (aL, aR);
            reconstruction1.process (aL, aR);
            expander1.process (aL, aR);
            // Each side receives the other's voice, inverted.
            cL = -aR;
            cR = -aL;
        }
        else
        {
            // As in mono, the second voices read aL and aR before the first voices replace them.
            double bL = lines.process (2, aL, m2), bR = lines.process (3, aR, m2);
            aL = lines.process (0, aL, m1);
            aR = lines.process (1, aR, m1);
            // Here a filter's two channels hold the two voices of one side, not left and right, so
            // the right side needs the second reconstruction filter and expander.
            curve.process (aL, bL);
            reconstruction1.process (aL, bL);
            expander1.process (aL, bL);
            curve.process (aR, bR);
            reconstruction2.process (aR, bR);
            expander2.process (aR, bR);
            cL = -bL;
            cR = -bR;
        }
        // The cross filter's left history follows the voice added on the left.
        cross.process (cL, cR);
        wetVolume1.process (aL, aR);
        wetVolume2.process (cL, cR);
        dryVolume.process (l, r);
        double yL = l + aL, yR = r + aR;
        deEmphasis.process (yL, yR);
        yL += cL;
        yR += cR;
        outputHighpass.processHP (yL, yR);
        levelVolume.process (yL, yR);
        left[i] = (float) (yL * outputGain);
        right[i] = (float) (yR * outputGain);
    }
    lastModulation = { m1, m2 };
    lastLine = { 0, stereoOn ? 3 : 2 };
}

// Provides the instantiation that the header declares extern.
template class FxFrame<ModulationCore<DimensionChorusEngine>>;
