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

namespace
{
// Large enough for a host's usual block: longer ones run in slices.
constexpr int initialCapacity = 512;
} // namespace

using namespace PulsarTremoloParameters;

template <class Lfo, KindText dspName>
PulsarTremolo<Lfo, dspName>::PulsarTremolo()
{
    name = dspName.chars;
    allocateParameters (count);
    allocateMacroParameterIndex();
    applyDefaultParameters();
    bypass.setCapacity (initialCapacity);
    reset();
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::setSampleRate (float fs)
{
    if (! (fs > 0.0f) || ! std::isfinite (fs))
        return;
    ModuleModel::setSampleRate (fs);
    lfo.setSampleRate (fs);
    inputHighpass.setSampleRate (fs);
    outputHighpass.setSampleRate (fs);
    lfoSmoother.setSampleRate (fs);
    levelGain.setSampleRate (fs);
    bypass.setSampleRate (fs);
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::resetBuffer()
{
    // The next switch-on starts a cycle at full level.
    lfo.resetBuffer();
    inputHighpass.resetBuffer();
    lfoSmoother.resetBuffer();
    outputHighpass.resetBuffer();
    levelGain.resetBuffer();
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::resetCoeffs()
{
    blockStart.unsettle();
    lfo.resetCoeffs();
    inputHighpass.resetCoeffs();
    outputHighpass.resetCoeffs();
    lfoSmoother.resetCoeffs();
    levelGain.resetCoeffs();
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::setParameter (int index, float value)
{
    const auto accepted = FxParameters::accepted (value);
    if (! accepted || ! storeParameter (index, *accepted))
        return;
    if (index == stereoOn)
        stereo.check (FxParameters::isOn (*accepted));
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::calcParameter (int index)
{
    requestCalcParameter (index);
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::apply (int index)
{
    switch (index)
    {
        case onBypass:
            onApplied = isOn (onBypass);
            break;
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
            // StereoOn and Depth are read at each block start.
            break;
    }
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::updateRate()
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

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::calc()
{
    apply (onBypass);
    updateRate();
    lfoSmoother.calc();
    inputHighpass.calc();
    outputHighpass.calc();
    levelGain.calc();
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::forceCalcParams()
{
    bypass.requestSteady (isOn (onBypass));
    lfoSmoother.setFrequency (100.0f);
    inputHighpass.setFrequency (33.0f);
    outputHighpass.setFrequency (10.0f);
    lfo.setSlope (getParameter (shape));
    stereo.check (isOn (stereoOn));
    // Settled: the level stands on its target.
    levelGain.resetCoeffs();
    levelGain.setValue (2.0f * getParameter (level));
    calc();
    blockStart.settle();
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::changeBufferSize (int n, bool reallocate)
{
    if (reallocate)
        bypass.setCapacity (n);
    bypass.clearCapacity();
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::processBlock (float* left, float* right, int n)
{
    if (blockStart.begin (*this, [this] (int index) { apply (index); }))
        stereo.route (isOn (stereoOn), left, right, n);
}

template <class Lfo, KindText dspName>
int PulsarTremolo<Lfo, dspName>::getOutputsUsed() const
{
    return stereo.outputsUsed (isOn (stereoOn));
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::process (float* block, int n)
{
    process (block, nullptr, n);
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::process (float* left, float* right, int n)
{
    if (isOn (syncOn) && tempo.follow (getBpm()))
        updateRate();
    bypass.startBlock (onApplied);
    bypass.process (left, right, n, [this] (float* l, float* r, int m) { processFx (l, r, m); },
                    [this] { resetBuffer(); });
}

template <class Lfo, KindText dspName>
void PulsarTremolo<Lfo, dspName>::processFx (float* left, float* right, int n)
{
    const double d = (double) getParameter (depth);
    const double dry = 1.0 - d;
    if (right == nullptr)
    {
        for (int i = 0; i < n; ++i)
        {
            double m = (double) lfo.getOscSignal();
            lfoSmoother.process (m);
            double x = (double) left[i];
            inputHighpass.process (x);
            double y = m * x * d + x * dry;
            outputHighpass.process (y);
            levelGain.process (y);
            left[i] = (float) y;
        }
        return;
    }

    // The right channel swells when the left one fades.
    const bool opposite = isOn (stereoOn);
    for (int i = 0; i < n; ++i)
    {
        double m = (double) lfo.getOscSignal();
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
    }
}

template class PulsarTremolo<PulsarOsc, "PulsarSineWave">;
template class PulsarTremolo<PulsarOscSquare, "PulsarSquareWave">;
template class PulsarTremolo<PulsarOscTriangle, "PulsarTriangleWave">;
