/*
 * Splits every sample into an untouched dry copy and a filtered, compressed wet copy, sends the
 * wet one through three modulated delay voices and blends the two in mix(). The mono and
 * two-channel process() share the voices' filters, the lines and lastModulation, so a block
 * carries on from the one before. members() hands the parts to the shared base, and voiceDelayMs()
 * reads back what the last block left in lastModulation.
 */
#include "modules/fx/chorus_flanger_phaser/chorvane/ChorvaneChorus.h"

// The 10 and 3 in the return type count the stages and volumes listed here, so a new filter or
// volume needs both its entry and a higher count.
ModulationMembers<ChorvaneChorusEngine::Lfo, ChorvaneChorusEngine::Lines, 10, 3> ChorvaneChorusEngine::members()
{
    return { oscillator,
             lines,
             { &compressor, &antiAliasing, &voices[0].reconstruction, &voices[0].expander, &voices[1].reconstruction,
               &voices[1].expander, &voices[2].reconstruction, &voices[2].expander, &inputHighpass, &outputHighpass },
             { &wetVolume, &dryVolume, &levelVolume } };
}

void ChorvaneChorusEngine::setUpVoices()
{
    for (Voice& voice : voices)
        voice.expander.setCap (4.7e-7f);
}

float ChorvaneChorusEngine::voiceDelayMs (int voice) const
{
    const auto v = (size_t) (voice < 0 ? 0 : voice >= voiceCount ? voiceCount - 1 : voice);
    return lines.readDelayMs ((int) v, lastModulation[v]);
}

void ChorvaneChorusEngine::mix (double& y, double& dry)
{
    outputHighpass.processHP (y);
    wetVolume.process (y);
    dryVolume.process (dry);
    // The level comes after this sum and so scales wet and dry alike; wetGain touches the voices
    // only.
    y = wetGain * y + dry;
    levelVolume.process (y);
}

void ChorvaneChorusEngine::mix (double& yL, double& dryL, double& yR, double& dryR)
{
    outputHighpass.processHP (yL, yR);
    wetVolume.process (yL, yR);
    dryVolume.process (dryL, dryR);
    yL = wetGain * yL + dryL;
    yR = wetGain * yR + dryR;
    levelVolume.process (yL, yR);
}

void ChorvaneChorusEngine::process (float* block, int n)
{
    std::array<float, voiceCount> m = lastModulation;
    for (int i = 0; i < n; ++i)
    {
        // The dry copy is taken before the high-pass, which therefore shapes only the voices.
        double dry = (double) block[i], y = dry;
        inputHighpass.processHP (y);
        compressor.process (y);
        antiAliasing.process (y);
        // One call per sample moves all three voices; calling it again for a second channel would
        // double the rate.
        oscillator.getOscSignal (m[0], m[1], m[2]);
        double w[voiceCount];
        for (int k = 0; k < voiceCount; ++k)
        {
            w[k] = lines.process (k, y, m[(size_t) k]);
            curve.process (w[k]);
            fromLine (voices[(size_t) k], w[k]);
        }
        y = w[0] + w[1] + w[2];
        mix (y, dry);
        block[i] = (float) y;
    }
    // Stored once per block, so voiceDelayMs() sees the last sample's sweep; an empty block keeps
    // the old values.
    lastModulation = m;
}

void ChorvaneChorusEngine::process (float* left, float* right, int n, bool stereoOn)
{
    std::array<float, voiceCount> m = lastModulation;
    for (int i = 0; i < n; ++i)
    {
        double dryL = (double) left[i], dryR = (double) right[i];
        double l = dryL, r = dryR;
        inputHighpass.processHP (l, r);
        compressor.process (l, r);
        antiAliasing.process (l, r);
        oscillator.getOscSignal (m[0], m[1], m[2]);
        double yL = 0.0, yR = 0.0;
        if (stereoOn)
        {
            double wL = lines.process (0, l, m[0]);
            // Halving keeps the centre at input level: two equal inputs x give (x + x) * 0.5 = x.
            double wC = lines.process (1, (l + r) * 0.5, m[1]);
            double wR = lines.process (2, r, m[2]);
            curve.process (wL, wC);
            curve.process (wR);
            fromLine (voices[0], wL);
            fromLine (voices[1], wC);
            fromLine (voices[2], wR);
            yL = wL + wC;
            yR = wC + wR;
        }
        else
        {
            for (int k = 0; k < voiceCount; ++k)
            {
                double wL = lines.process (k, l, m[(size_t) k]);
                double wR = lines.process (k + voiceCount, r, m[(size_t) k]);
                curve.process (wL, wR);
                fromLine (voices[(size_t) k], wL, wR);
                yL += wL;
                yR += wR;
            }
        }
        mix (yL, dryL, yR, dryR);
        left[i] = (float) yL;
        right[i] = (float) yR;
    }
    lastModulation = m;
}

// Pairs with the header's extern template: the class is instantiated here, where the engine's
// bodies are visible.
template class FxFrame<ModulationCore<ChorvaneChorusEngine>>;
