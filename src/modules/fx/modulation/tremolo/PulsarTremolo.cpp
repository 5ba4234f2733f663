/*
 * Turns the tremolo's parameters into sound. A changed shape, rate or level comes in through
 * apply, while Depth and StereoOn come in through two glides that beginBlock aims; forceCalc puts
 * all of them on their targets at once. The process methods take one oscillator value per sample
 * from withLfo, smooth it and use it as a gain between the two high-passes. Oscillator, filters
 * and glides carry their state from sample to sample, so samples must be run once each and in
 * order.
 */
#include "modules/fx/modulation/tremolo/PulsarTremolo.h"

#include <cmath>

namespace PulsarTremoloParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries = table.stateEntries ({ onBypass, stereoOn, syncOn, rate, rateSync, shape, depth, level });
    return entries;
}

// The divisor is 5.445 - 1, which makes p = 1 give exactly 20 Hz. At p = 0.5 the power is about
// 2.333, so the rate is 1.333 / 4.445 x 20, about 6 Hz.
float freeRate (float p)
{
    return (std::pow (5.445f, p) - 1.0f) / 4.445f * 20.0f;
}
} // namespace PulsarTremoloParameters

using namespace PulsarTremoloParameters;

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    lfo.setSampleRate (fs);
    inputHighpass.setSampleRate (fs);
    outputHighpass.setSampleRate (fs);
    lfoSmoother.setSampleRate (fs);
    levelGain.setSampleRate (fs);
    depthGlide.setSampleRate ((double) fs);
    oppositeGlide.setSampleRate ((double) fs);
}

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::resetBuffer()
{
    lfo.resetBuffer();
    inputHighpass.resetBuffer();
    lfoSmoother.resetBuffer();
    outputHighpass.resetBuffer();
    levelGain.resetBuffer();
}

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::resetCoeffs()
{
    lfo.resetCoeffs();
    inputHighpass.resetCoeffs();
    outputHighpass.resetCoeffs();
    lfoSmoother.resetCoeffs();
    levelGain.resetCoeffs();
}

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::apply (int index)
{
    switch (index)
    {
        case shape:
            lfo.setSlope (getParameter (shape));
            updateRate();
            break;
        case rate:
        case rateSync:
        case syncOn:
            updateRate();
            break;
        case level:
            levelGain.setValue (2.0f * getParameter (level));
            levelGain.calc();
            break;
        default:
            // The on switch is the frame's; StereoOn and Depth are read at
            // each block start.
            break;
    }
}

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::updateRate()
{
    float hz = freeRate (getParameter (rate));
    if (isOn (syncOn))
    {
        // The tempo must be taken up before bpm() is read. The result of follow is ignored here
        // because the rate is computed either way; beginBlock uses it to decide whether to call
        // this method.
        tempo.follow (getBpm());
        hz = TempoSync::syncedRate (TempoSync::beatsOfRateSync (getParameter (rateSync)), tempo.bpm());
    }
    lfo.setFrequency (TempoSync::withFloor (hz));
    // The oscillator keeps its old phase step until calc runs. At 48 kHz, 6 Hz becomes 6 / 48000 =
    // 0.000125 a sample, a cycle of 8000 samples.
    lfo.calc();
}

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::calc()
{
    updateRate();
    lfoSmoother.calc();
    inputHighpass.calc();
    outputHighpass.calc();
    levelGain.calc();
}

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::forceCalc()
{
    // The corner frequencies are fixed and set here; calc at the end turns them into coefficients,
    // so it has to come after them.
    lfoSmoother.setFrequency (100.0f);
    inputHighpass.setFrequency (33.0f);
    outputHighpass.setFrequency (10.0f);
    lfo.setSlope (getParameter (shape));
    // Settled: the level, the depth and the phases stand on their targets.
    levelGain.resetCoeffs();
    levelGain.setValue (2.0f * getParameter (level));
    depthGlide.jumpTo (getParameter (depth));
    oppositeGlide.jumpTo (isOn (stereoOn) ? 1.0 : 0.0);
    calc();
}

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::processMono (float* block, int n)
{
    const bool gliding = depthGlide.isGliding();
    double d = (double) depthGlide.target();
    double dry = 1.0 - d;
    withLfo (n, [&] (int i, float value) {
        if (gliding)
        {
            d = (double) depthGlide.next();
            dry = 1.0 - d;
        }
        double m = (double) value;
        lfoSmoother.process (m);
        double x = (double) block[i];
        inputHighpass.process (x);
        // The gain runs between 1 - D and 1: with D = 0.5, m = 0 leaves half of x and m = 1 leaves
        // x whole. The dry part is the high-passed input too, so both parts stay in phase.
        double y = m * x * d + x * dry;
        outputHighpass.process (y);
        levelGain.process (y);
        block[i] = (float) y;
    });
}

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::processStereo (float* left, float* right, int n)
{
    const bool gliding = depthGlide.isGliding(), turning = oppositeGlide.isGliding();
    double d = (double) depthGlide.target();
    double dry = 1.0 - d;
    // The right channel swells when the left one fades.
    const bool opposite = oppositeGlide.target() == 1.0;
    withLfo (n, [&] (int i, float value) {
        if (gliding)
        {
            d = (double) depthGlide.next();
            dry = 1.0 - d;
        }
        double m = (double) value;
        lfoSmoother.process (m);
        // Mirrored after the smoothing, so one low-pass serves both channels and the two gains add
        // up to exactly one swell.
        double mr = opposite ? 1.0 - m : m;
        if (turning)
        {
            const double o = oppositeGlide.next();
            // Halfway, at o = 0.5, this is 0.5 for whatever m is, so the right channel's swell
            // flattens out before it returns in the other phase, without a jump.
            mr = (1.0 - o) * m + o * (1.0 - m);
        }
        double xl = (double) left[i], xr = (double) right[i];
        inputHighpass.process (xl, xr);
        double yl = m * xl * d + xl * dry;
        double yr = mr * xr * d + xr * dry;
        outputHighpass.process (yl, yr);
        levelGain.process (yl, yr);
        left[i] = (float) yl;
        right[i] = (float) yr;
    });
}

// The member templates are defined in this file alone and the header declares these instances
// extern, so a new waveform needs its lines in both places.
template class PulsarTremolo<PulsarOsc, "PulsarSineWave">;
template class PulsarTremolo<PulsarOscSquare, "PulsarSquareWave">;
template class PulsarTremolo<PulsarOscTriangle, "PulsarTriangleWave">;
template class FxFrame<PulsarTremolo<PulsarOsc, "PulsarSineWave">>;
template class FxFrame<PulsarTremolo<PulsarOscSquare, "PulsarSquareWave">>;
template class FxFrame<PulsarTremolo<PulsarOscTriangle, "PulsarTriangleWave">>;
