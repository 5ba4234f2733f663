/*
 * Runs the harmonizer's signal path and keeps its settings in step with the parameters. apply
 * stores single values as they change, while beginBlock reads the switches, pans and envelope
 * settings and restarts the shifters if an interval or the detune moved. Each sample then splits
 * in two: the dry part goes through a delay, its pan and its gain, the other through a low-pass,
 * the shifter at the reduced rate and a second low-pass. The two meet around the output low-pass,
 * before the output gain. rateFactor links the parts: it sets the shifter's rate, the delay
 * lengths and the envelope length.
 */
#include "modules/fx/pitch/chordiva/Chordiva.h"

#include "dsp/core/FlushToZero.h"
#include "modules/fx/pitch/tunavox/TunavoxParameters.h"

#include <algorithm>
#include <cmath>

namespace P = ChordivaParameters;

namespace
{
constexpr int voiceCount = PVPitchShifterFixLenFourVoices::voiceCount;
constexpr int dryDelayPerFactor = 1024;
} // namespace

ChordivaCore::ChordivaCore()
{
    // Sized for 44.1 kHz, so a block before the first rate set-up is played.
    for (auto& line : dryDelay)
        line.assign ((size_t) dryDelayPerFactor, 0.0);
    shifter.setSampleRate (sampleRate);
    outputLowpass.setCoeffs (BiquadFilter::lowPass, 20000.0f, 0.707f, 0.0f);
}

void ChordivaCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    dryGain.setSampleRate (fs);
    outputGain.setSampleRate (fs);
    envelope.setSampleRate (fs);
    pans.setSampleRate ((double) fs);

    // Picks the factor M and the shifter's rate. 96000 is no multiple of 44100 but twice 48000, so
    // M = 2 and the shifter runs at 48000; 88200 gives M = 2 at 44100. A rate that fits neither
    // base, such as 32000, keeps M = 1 and the host rate. Rounding first lets a slightly
    // fractional host rate still match.
    const long r = std::lround ((double) fs);
    float shifterRate = fs;
    rateFactor = 1;
    for (const long base : { 44100L, 48000L })
        if (r >= base && r % base == 0)
        {
            rateFactor = (int) (r / base);
            shifterRate = (float) base;
            break;
        }
    shifter.setSampleRate (shifterRate);

    for (auto* f : { &decimationLowpass, &interpolationLowpass })
    {
        f->setSampleRate (fs);
        f->setCoeffs (BiquadFilter::lowPass, 20000.0f, 0.707f, 0.0f);
    }
    outputLowpass.setSampleRate (fs, 10.0f);
    outputLowpass.setType (BiquadFilter::lowPass);

    // 1024 M samples hold twice the longest dry delay of 512 M, so a read never reaches back past
    // the line's length.
    for (auto& line : dryDelay)
        line.assign ((size_t) (dryDelayPerFactor * rateFactor), 0.0);
    writePosition = 0;
}

void ChordivaCore::resetBuffer()
{
    dryGain.resetBuffer();
    envelope.resetBuffer();
    // The voices take the ratios asked for, so a clear while bypassed cannot
    // leave them on old ones.
    shifter.calcPitch();
    shifter.calcDetune();
    shifter.resetBuffer();
    phase = 0;
    decimationLowpass.resetBuffer();
    interpolationLowpass.resetBuffer();
    // The applied values now equal those asked for, so the next beginBlock finds no change and
    // does not restart the shifters a second time.
    std::copy (std::begin (ratios), std::end (ratios), std::begin (appliedRatios));
    appliedCents = shifter.detuneCent;
    outputLowpass.resetBuffer();
    for (auto& line : dryDelay)
        std::fill (line.begin(), line.end(), 0.0);
    writePosition = 0;
}

void ChordivaCore::resetCoeffs()
{
    dryGain.resetCoeffs();
    outputGain.resetCoeffs();
    envelope.resetCoeffs();
    shifter.resetCoeffs();
    decimationLowpass.resetCoeffs();
    interpolationLowpass.resetCoeffs();
    outputLowpass.resetCoeffs();
}

void ChordivaCore::calc()
{
    shifter.calc();
    decimationLowpass.calc();
    interpolationLowpass.calc();
    outputLowpass.calc();
    dryGain.calc();
    outputGain.calc();
}

void ChordivaCore::apply (int index)
{
    const float p = getParameter (index);
    switch (index)
    {
        case Parameter::dryLevel:
            dryGain.setValue (P::gainOf (p));
            dryGain.calc();
            return;
        case Parameter::level:
            outputGain.setValue (P::gainOf (p));
            outputGain.calc();
            return;
        case Parameter::detuneDryIn: shifter.detuneDryIn = isOn (index); return;
        case Parameter::detuneP1P2In: shifter.detuneP1P2In = isOn (index); return;
        case Parameter::detuneP3P4In: shifter.detuneP3P4In = isOn (index); return;
        case Parameter::detuneCent: shifter.detuneCent = P::centsOf (p); return;
        case Parameter::detuneLevel: shifter.detuneLevel = p; return;
        case Parameter::lowpassFreq:
            outputLowpass.setFrequency (TunavoxParameters::lowpassHz (p));
            outputLowpass.calc();
            return;
        case Parameter::lowpassQ:
            outputLowpass.setQ (P::lowpassQOf (p));
            outputLowpass.calc();
            return;
        default: break;
    }
    // The voices' parameters repeat with a stride of 3: index 9 is semiToneOf (1), the second
    // voice's interval. Pans, envelope settings and the dry path's switches match nothing here, as
    // beginBlock reads them itself.
    for (int k = 0; k < voiceCount; ++k)
    {
        if (index == P::levelOf (k))
            shifter.voiceGain[k] = P::gainOf (p);
        else if (index == P::semiToneOf (k))
        {
            // Kept beside the voice's own copy so that beginBlock can compare it with
            // appliedRatios and decide on a restart.
            ratios[k] = P::ratioOf (p);
            shifter.voice (k).setPitchShift (ratios[k]);
        }
    }
}

void ChordivaCore::applyAll()
{
    // Starts at 1 to skip onBypass, which apply does not handle.
    for (int i = 1; i < Parameter::count; ++i)
        apply (i);
}

// Brings the engine straight to the current parameters, with no ramps. applyAll must come first,
// since the resets below settle on the targets it sets; resetBuffer comes last and marks the new
// ratios and detune as applied.
void ChordivaCore::forceCalc()
{
    applyAll();
    // Setting both flags keeps the next beginBlock from taking the current source for a change.
    lastMonoSource = monoSource = getPlayedInputs() == 1;
    calc();
    // Settled: the levels and the output low-pass stand on their targets.
    for (auto* gain : { &dryGain, &outputGain })
    {
        gain->resetCoeffs();
        gain->calc();
    }
    outputLowpass.resetCoeffs();
    outputLowpass.calc();
    setPans (false);
    resetBuffer();
}

void ChordivaCore::setPans (bool glide)
{
    const auto dryPan = TunavoxParameters::panOf (getParameter (Parameter::dryPanning));
    // With four voices, 0 and 1 are the dry pair, 2 to 5 the left gains and 6 to 9 the right ones,
    // so the second voice uses 3 and 7. processChordiva reads the pans by the same offsets.
    std::array<float, 2 + 2 * voiceCount> targets {};
    targets[0] = dryPan.left;
    targets[1] = dryPan.right;
    for (int k = 0; k < voiceCount; ++k)
    {
        const auto pan = TunavoxParameters::panOf (getParameter (P::panningOf (k)));
        targets[2 + k] = pan.left;
        targets[2 + voiceCount + k] = pan.right;
    }
    if (glide)
        pans.glideTo (targets);
    else
        pans.jumpTo (targets);
}

void ChordivaCore::restartShifters()
{
    shifter.calcPitch();
    shifter.calcDetune();
    shifter.resetBuffer();
    decimationLowpass.resetBuffer();
    interpolationLowpass.resetBuffer();
    // Phase 0 makes the next sample one that is fed to the shifter.
    phase = 0;
    ++restarts;
}

void ChordivaCore::beginBlock (int)
{
    // All ratios are compared before acting, so several edits within one block cost a single
    // restart.
    bool changed = shifter.detuneCent != appliedCents;
    appliedCents = shifter.detuneCent;
    for (int k = 0; k < voiceCount; ++k)
    {
        changed = changed || ratios[k] != appliedRatios[k];
        appliedRatios[k] = ratios[k];
    }
    if (changed)
        restartShifters();

    outputLowpass.fillCoeffs();

    dryAlign = pathOn (Parameter::dryAlignOn);
    envelopeDry = pathOn (Parameter::envelopeDryIn);
    envelopeLinked = isOn (Parameter::envelopeLinkOn);
    lowpassDry = pathOn (Parameter::lowpassDryIn);
    // At M = 2 the dry delay is 1024 samples when aligned, 256 when just the envelope acts on the
    // dry signal, else 0.
    dryDelaySamples = dryAlign ? 512 * rateFactor : (envelopeDry ? 128 * rateFactor : 0);
    envelopeLength = (dryAlign ? 512 : 128) * rateFactor;

    const double attack = P::attackSeconds (getParameter (Parameter::envelopeAttack));
    // The test avoids a division by zero: a zero attack gives coefficient 0. At p = 0.5 the attack
    // is 0.4 s, which at 48 kHz gives exp (-1 / 19200), about 0.99995.
    const double rise = attack > 0.0 ? std::exp (-1.0 / (attack * (double) sampleRate)) : 0.0;
    envelope.setCoeffs ((double) getParameter (Parameter::envelopeSensitivity), rise, envelopeLength);

    monoSource = getPlayedInputs() == 1;
    if (monoSource != lastMonoSource)
    {
        shifter.copyPVPitchShifterBufferLtoR();
        lastMonoSource = monoSource;
    }

    setPans (true);
}

template <int C>
void ChordivaCore::processChordiva (float* const (&blocks)[C], int n)
{
    const int length = (int) dryDelay[0].size();
    const bool delayed = dryAlign || envelopeDry;
    const double factor = (double) rateFactor;
    for (int i = 0; i < n; ++i)
    {
        // Stepped in mono too, where no pan is applied, so the glides keep moving.
        pans.next();
        double x[C], d[C], y[C], g[C];
        for (int c = 0; c < C; ++c)
            x[c] = (double) blocks[c][i];

        // The envelope and the dry line must take x here, before the decimation low-pass
        // overwrites it.
        if constexpr (C == 2)
            envelope.getGain (g[0], g[1], x[0], x[1], envelopeLinked);
        else
            envelope.getGain (g[0], x[0], 0);

        // Adding length keeps the dividend from going negative: position 100 with a delay of 512
        // in a line of 1024 reads at 612.
        const int read = (writePosition - dryDelaySamples + length) % length;
        for (int c = 0; c < C; ++c)
        {
            dryDelay[c][(size_t) writePosition] = x[c];
            d[c] = delayed ? dryDelay[c][(size_t) read] : x[c];
        }
        writePosition = (writePosition + 1) % length;

        if constexpr (C == 2)
        {
            d[0] *= (double) pans[0];
            d[1] *= (double) pans[1];
            dryGain.process (d[0], d[1]);
            decimationLowpass.process (x[0], x[1]);
        }
        else
        {
            dryGain.process (d[0]);
            decimationLowpass.process (x[0]);
        }

        // Counts 0 to M - 1, also after the factor has shrunk. At phase 0 the shifter runs; the
        // other samples are zeros for the interpolation low-pass to fill.
        phase %= rateFactor;
        if (phase != 0)
        {
            for (int c = 0; c < C; ++c)
                y[c] = 0.0;
        }
        else
        {
            // One sample in M carries signal, so the low-pass would leave 1 / M of the level; the
            // factor makes up for it.
            for (int c = 0; c < C; ++c)
                y[c] = factor * x[c];
            if constexpr (C == 2)
            {
                const auto left = [this] (int k) { return pans[(size_t) (2 + k)]; };
                const auto right = [this] (int k) { return pans[(size_t) (2 + voiceCount + k)]; };
                shifter.pvocProcess (y[0], y[1], d[0], d[1], monoSource, right (0), right (1), right (2), right (3),
                                     left (0), left (1), left (2), left (3));
            }
            else
                shifter.pvocProcess (y[0], d[0]);
        }
        ++phase;

        if constexpr (C == 2)
            interpolationLowpass.process (y[0], y[1]);
        else
            interpolationLowpass.process (y[0]);

        double out[C];
        for (int c = 0; c < C; ++c)
        {
            if (envelopeDry)
                d[c] *= g[c];
            y[c] *= g[c];
            // The dry signal joins exactly once: here, to be filtered with the voices, or after
            // the low-pass when lowpassDry is off.
            out[c] = lowpassDry ? y[c] + d[c] : y[c];
        }
        if constexpr (C == 2)
            outputLowpass.process (out[0], out[1]);
        else
            outputLowpass.process (out[0]);
        for (int c = 0; c < C; ++c)
            if (! lowpassDry)
                out[c] += d[c];
        if constexpr (C == 2)
            outputGain.process (out[0], out[1]);
        else
            outputGain.process (out[0]);
        for (int c = 0; c < C; ++c)
            blocks[c][i] = dsp::normalOrZero ((float) out[c]);
    }
}

void ChordivaCore::processMono (float* block, int n)
{
    float* const blocks[1] { block };
    processChordiva<1> (blocks, n);
}

void ChordivaCore::processStereo (float* left, float* right, int n)
{
    float* const blocks[2] { left, right };
    processChordiva<2> (blocks, n);
}

// The header declares this instantiation extern, so files that include it rely on the code
// generated here.
template class FxFrame<ChordivaCore>;
