#include "modules/fx/modulation/tremolo/PulsarTremolo.h"

#include <cmath>

namespace PulsarTremoloParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries = table.stateEntries ({ onBypass, stereoOn, syncOn, rate, rateSync, shape, depth, level });
    return entries;
}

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
        tempo.follow (getBpm());
        hz = TempoSync::syncedRate (TempoSync::beatsOfRateSync (getParameter (rateSync)), tempo.bpm());
    }
    lfo.setFrequency (TempoSync::withFloor (hz));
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
    lfoSmoother.setFrequency (100.0f);
    inputHighpass.setFrequency (33.0f);
    outputHighpass.setFrequency (10.0f);
    lfo.setSlope (getParameter (shape));
    // Settled: the level stands on its target.
    levelGain.resetCoeffs();
    levelGain.setValue (2.0f * getParameter (level));
    calc();
}

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::processMono (float* block, int n)
{
    const double d = (double) getParameter (depth);
    const double dry = 1.0 - d;
    withLfo (n, [&] (int i, float value) {
        double m = (double) value;
        lfoSmoother.process (m);
        double x = (double) block[i];
        inputHighpass.process (x);
        double y = m * x * d + x * dry;
        outputHighpass.process (y);
        levelGain.process (y);
        block[i] = (float) y;
    });
}

template <class Lfo, KindText dspNameText>
void PulsarTremolo<Lfo, dspNameText>::processStereo (float* left, float* right, int n)
{
    const double d = (double) getParameter (depth);
    const double dry = 1.0 - d;
    // The right channel swells when the left one fades.
    const bool opposite = isOn (stereoOn);
    withLfo (n, [&] (int i, float value) {
        double m = (double) value;
        lfoSmoother.process (m);
        const double mr = opposite ? 1.0 - m : m;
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

template class PulsarTremolo<PulsarOsc, "PulsarSineWave">;
template class PulsarTremolo<PulsarOscSquare, "PulsarSquareWave">;
template class PulsarTremolo<PulsarOscTriangle, "PulsarTriangleWave">;
template class FxFrame<PulsarTremolo<PulsarOsc, "PulsarSineWave">>;
template class FxFrame<PulsarTremolo<PulsarOscSquare, "PulsarSquareWave">>;
template class FxFrame<PulsarTremolo<PulsarOscTriangle, "PulsarTriangleWave">>;
