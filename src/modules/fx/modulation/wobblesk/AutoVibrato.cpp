#include "modules/fx/modulation/wobblesk/AutoVibrato.h"

#include <cmath>

namespace AutoVibratoParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries
        = table.stateEntries ({ onBypass, stereoOn, linkOn, syncOn, rateInvertOn, depthInvertOn, rateSensitivity, rateRise,
                                rateFreq, rateFreqSync, depthSensitivity, depthRise, depthAmount, level });
    return entries;
}

double taper81 (double p) { return (std::pow (81.0, p) - 1.0) * 0.0125; }
double riseMs (double p) { return taper81 (p) * 4000.0; }
double riseCoefficient (double p, double fs) { return p > 0.0 ? std::exp (-1000.0 / (riseMs (p) * fs)) : 0.0; }
int onsetLength (double fs) { return (int) std::ceil (fs * 0.00362811791); }
double sweepMs (double p) { return taper81 (p) * (double) widestSweepMs; }
double freeRateHz (double p) { return taper81 (p) * 20.0; }
} // namespace AutoVibratoParameters

using namespace AutoVibratoParameters;

namespace
{
const double log81 = std::log (81.0);
} // namespace

AutoVibratoCore::AutoVibratoCore()
{
    // Sized for what the reads reach, not the line's default two seconds.
    line.setMaxSweep (widestSweepMs);
    line.setMaxDelay (baseDelayMs);
}

void AutoVibratoCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    rateEnvelope.setSampleRate (fs);
    depthEnvelope.setSampleRate (fs);
    for (auto& lfo : lfos)
        lfo.setSampleRate (fs);
    line.setSampleRate (fs);
    inputHighPass.setSampleRate (fs);
    outputHighPass.setSampleRate (fs);
    levelGain.setSampleRate (fs);
}

void AutoVibratoCore::resetBuffer()
{
    rateEnvelope.resetBuffer();
    depthEnvelope.resetBuffer();
    for (auto& lfo : lfos)
        lfo.resetBuffer();
    line.resetBuffer();
    inputHighPass.resetBuffer();
    outputHighPass.resetBuffer();
    levelGain.resetBuffer();
}

void AutoVibratoCore::resetCoeffs()
{
    rateEnvelope.resetCoeffs();
    depthEnvelope.resetCoeffs();
    for (auto& lfo : lfos)
        lfo.resetCoeffs();
    line.resetCoeffs();
    inputHighPass.resetCoeffs();
    outputHighPass.resetCoeffs();
    levelGain.resetCoeffs();
}

void AutoVibratoCore::calcOsc()
{
    double hz = freeRateHz ((double) getParameter (rateFreq));
    if (isOn (syncOn))
    {
        tempo.follow (getBpm());
        hz = (double) TempoSync::syncedRate (TempoSync::beatsOfRateSync (getParameter (rateFreqSync)), tempo.bpm());
    }
    rateHz = (double) TempoSync::withFloor ((float) hz);
    for (auto& lfo : lfos)
    {
        lfo.setFrequency ((float) rateHz);
        lfo.calc();
    }
}

void AutoVibratoCore::setEnvelopes()
{
    const double fs = (double) getSampleRate();
    const int n = onsetLength (fs);
    rateEnvelope.setCoeffs ((double) getParameter (rateSensitivity), riseCoefficient ((double) getParameter (rateRise), fs), n);
    depthEnvelope.setCoeffs ((double) getParameter (depthSensitivity), riseCoefficient ((double) getParameter (depthRise), fs),
                             n);
}

void AutoVibratoCore::setSweep() { line.setSweepWidth ((float) sweepMs ((double) getParameter (depthAmount))); }

void AutoVibratoCore::setLevel() { levelGain.setValue (2.0f * getParameter (level)); }

void AutoVibratoCore::apply (int index)
{
    switch (index)
    {
        case rateFreq:
        case rateFreqSync:
        case stereoOn:
        case syncOn:
            calcOsc();
            break;
        case depthAmount:
            setSweep();
            line.calcSweepWidth();
            break;
        case level:
            setLevel();
            levelGain.calc();
            break;
        default:
            // The on switch is the frame's; the envelopes are set at each block start.
            break;
    }
}

void AutoVibratoCore::calc()
{
    calcOsc();
    line.calc();
    inputHighPass.setFrequency (highPassHz);
    inputHighPass.calc();
    outputHighPass.setFrequency (highPassHz);
    outputHighPass.calc();
    levelGain.calc();
}

void AutoVibratoCore::forceCalc()
{
    line.setDelay (baseDelayMs);
    // Settled: the level stands on its target.
    levelGain.resetCoeffs();
    setSweep();
    setLevel();
    setEnvelopes();
    calc();
    for (auto& lfo : lfos)
        lfo.forceCalcParams();
    line.forceCalcParams();
}

void AutoVibratoCore::beginBlock (int)
{
    if (isOn (syncOn) && tempo.follow (getBpm()))
        calcOsc();
    setEnvelopes();
}

double AutoVibratoCore::depthOf (double gain) const
{
    const double d = (std::exp (gain * log81) - 1.0) * 0.0125;
    return isOn (depthInvertOn) ? 1.0 - d : d;
}

void AutoVibratoCore::processMono (float* block, int n)
{
    const bool rateInverted = isOn (rateInvertOn);
    auto& lfo = lfos[0];
    for (int i = 0; i < n; ++i)
    {
        double x = (double) block[i];
        inputHighPass.processHP (x);
        double gr, gd;
        rateEnvelope.getGain (gr, x, 0);
        depthEnvelope.getGain (gd, x, 0);
        if (rateInverted)
            gr = 1.0 - gr;
        const double d = depthOf (gd);
        lfo.setFrequency ((float) (gr * rateHz));
        lfo.calc();
        const double l = (double) lfo.getOscSignal();
        double wet;
        line.process (x, wet, (float) (d * l));
        outputHighPass.processHP (x);
        levelGain.process (x);
        block[i] = (float) x;
        rateFactor[0] = gr;
        depthFactor[0] = d;
        lfoValue[0] = l;
    }
}

void AutoVibratoCore::processStereo (float* left, float* right, int n)
{
    const bool rateInverted = isOn (rateInvertOn);
    const bool separate = isOn (stereoOn);
    const bool linked = isOn (linkOn);
    for (int i = 0; i < n; ++i)
    {
        double xl = (double) left[i], xr = (double) right[i];
        inputHighPass.processHP (xl, xr);
        double gr[2], gd[2], d[2], l[2];
        if (separate)
        {
            rateEnvelope.getGain (gr[0], gr[1], xl, xr, linked);
            depthEnvelope.getGain (gd[0], gd[1], xl, xr, linked);
            for (int k = 0; k < 2; ++k)
            {
                if (rateInverted)
                    gr[k] = 1.0 - gr[k];
                d[k] = depthOf (gd[k]);
                lfos[k].setFrequency ((float) (gr[k] * rateHz));
                lfos[k].calc();
                l[k] = (double) lfos[k].getOscSignal();
            }
            l[1] = 1.0 - l[1];
        }
        else
        {
            // The louder sample, its sign kept, drives both channels alike.
            const double x = std::abs (xl) > std::abs (xr) ? xl : xr;
            rateEnvelope.getGain (gr[0], x, 0);
            depthEnvelope.getGain (gd[0], x, 0);
            if (rateInverted)
                gr[0] = 1.0 - gr[0];
            d[0] = depthOf (gd[0]);
            lfos[0].setFrequency ((float) (gr[0] * rateHz));
            lfos[0].calc();
            l[0] = (double) lfos[0].getOscSignal();
            gr[1] = gr[0];
            d[1] = d[0];
            l[1] = l[0];
        }
        double wetLeft, wetRight;
        line.process (xl, xr, wetLeft, wetRight, (float) (d[0] * l[0]), (float) (d[1] * l[1]));
        outputHighPass.processHP (xl, xr);
        levelGain.process (xl, xr);
        left[i] = (float) xl;
        right[i] = (float) xr;
        for (int k = 0; k < 2; ++k)
        {
            rateFactor[k] = gr[k];
            depthFactor[k] = d[k];
            lfoValue[k] = l[k];
        }
    }
}

template class FxFrame<AutoVibratoCore>;
