/*
 * A vibrato whose rate and depth follow the loudness of the input. For each sample two envelopes
 * read the high-passed signal; channel() turns one into a share of the LFO's base rate and the
 * other into a share of the sweep, and their product with the LFO moves the delay line. calcOsc()
 * sets the base rate that lfoAt() scales, and the two share the record of the last frequency given
 * to each LFO. forceCalc() sets targets before calc(), which only advances some of them.
 */
#include "modules/fx/modulation/wobblesk/AutoVibrato.h"

#include "modules/frame/StageLaws.h"

#include <cmath>
#include <limits>

namespace AutoVibratoParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries
        = table.stateEntries ({ onBypass, stereoOn, linkOn, syncOn, rateInvertOn, depthInvertOn, rateSensitivity, rateRise,
                                rateFreq, rateFreqSync, depthSensitivity, depthRise, depthAmount, level });
    return entries;
}

double taper81 (double p) { return StageLaws::audioTaperDouble (p); }
double riseMs (double p) { return taper81 (p) * 4000.0; }
// Rise 0 yields 0 without the division. Otherwise the coefficient decays to 1/e over the rise
// time: 1000 ms at 48 kHz gives exp (-1 / 48000), about 0.999979.
double riseCoefficient (double p, double fs) { return p > 0.0 ? std::exp (-1000.0 / (riseMs (p) * fs)) : 0.0; }
// The factor lies just under 160 / 44100, so rounding up gives exactly 160 samples at 44.1 kHz and
// 175 at 48 kHz.
int onsetLength (double fs) { return (int) std::ceil (fs * 0.00362811791); }
double sweepMs (double p) { return taper81 (p) * (double) widestSweepMs; }
double freeRateHz (double p) { return taper81 (p) * 20.0; }
} // namespace AutoVibratoParameters

using namespace AutoVibratoParameters;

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
    // The recorded frequencies were set at the old sample rate, so they must not count as current.
    forgetLfoTargets();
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
    forgetLfoTargets();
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
        // Needed when sync has just been switched on, as the tempo is not followed while it is
        // off.
        tempo.follow (getBpm());
        hz = (double) TempoSync::syncedRate (TempoSync::beatsOfRateSync (getParameter (rateFreqSync)), tempo.bpm());
    }
    rateHz = (double) TempoSync::withFloor ((float) hz);
    for (int k = 0; k < 2; ++k)
    {
        // Recording the frequency lets lfoAt() see that a factor of 1 needs no new target. The
        // floor applies to this base rate only; a smaller factor can go below it.
        lfoHz[k] = (float) rateHz;
        lfos[k].setFrequency (lfoHz[k]);
        lfos[k].calc();
    }
}

// Run at every block start, which is why the sensitivity and rise parameters have no case in
// apply().
void AutoVibratoCore::setEnvelopes()
{
    const double fs = (double) getSampleRate();
    const int n = onsetLength (fs);
    rateEnvelope.setCoeffs ((double) getParameter (rateSensitivity), riseCoefficient ((double) getParameter (rateRise), fs), n);
    depthEnvelope.setCoeffs ((double) getParameter (depthSensitivity), riseCoefficient ((double) getParameter (depthRise), fs),
                             n);
}

// Sets only the target; the caller has to advance or settle the line afterwards. The same split
// holds for setLevel(), where 0.5 is unity.
void AutoVibratoCore::setSweep() { line.setSweepWidth ((float) sweepMs ((double) getParameter (depthAmount))); }

void AutoVibratoCore::setLevel() { levelGain.setValue (2.0f * getParameter (level)); }

void AutoVibratoCore::apply (int index)
{
    switch (index)
    {
        case rateFreq:
        case rateFreqSync:
        // With stereo off only the first LFO is read, so the switch puts both back on the base
        // rate.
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
    // The setters come before calc(), which does not set the sweep or the level itself; the LFOs
    // and the line are settled last, once their targets are in place.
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
    // The tempo is followed only while synced, and the LFOs are touched only when it has moved, so
    // a steady tempo leaves their glides alone.
    if (isOn (syncOn) && tempo.follow (getBpm()))
        calcOsc();
    setEnvelopes();
}

// The curve depends on the gain alone, so the stored pair stays right through resets and sample
// rate changes.
double AutoVibratoCore::depthCurve (int k, double gain)
{
    // A settled envelope repeats its gain: no power for it.
    if (gain != curveGain[k])
    {
        curveGain[k] = gain;
        curveDepth[k] = StageLaws::audioTaperByExp (gain);
    }
    return curveDepth[k];
}

double AutoVibratoCore::lfoAt (int k, double factor)
{
    // Compared as float, the type the LFO receives, so changes too small to reach it cause no
    // restart. A factor of 0.5 on a 5 Hz base asks for 2.5 Hz.
    const auto hz = (float) (factor * rateHz);
    // A new target only when it moves: the glide restarts on a change alone.
    if (hz != lfoHz[k])
    {
        lfoHz[k] = hz;
        lfos[k].setFrequency (hz);
        lfos[k].calc();
    }
    return (double) lfos[k].getOscSignal();
}

// NaN compares unequal to everything, itself included, so the next lfoAt() is bound to set the
// frequency whatever it is.
void AutoVibratoCore::forgetLfoTargets()
{
    for (auto& hz : lfoHz)
        hz = std::numeric_limits<float>::quiet_NaN();
}

AutoVibratoCore::Channel AutoVibratoCore::channel (int k, double gr, double gd, bool rateInverted, bool depthInverted)
{
    // Rate is inverted before the LFO is asked, so a gain of 0.2 runs it at 0.8 of the base rate.
    // Depth is inverted after its taper: a curve value of 0.1 becomes 0.9.
    if (rateInverted)
        gr = 1.0 - gr;
    const double d = depthCurve (k, gd);
    return { gr, depthInverted ? 1.0 - d : d, lfoAt (k, gr) };
}

// Overwritten on every sample, so after a block these hold its last values. Mono writes slot 0
// only and leaves slot 1 as it was.
void AutoVibratoCore::keep (int k, const Channel& c)
{
    rateFactor[k] = c.rate;
    depthFactor[k] = c.depth;
    lfoValue[k] = c.lfo;
}

void AutoVibratoCore::processMono (float* block, int n)
{
    const bool rateInverted = isOn (rateInvertOn), depthInverted = pathOn (depthInvertOn);
    for (int i = 0; i < n; ++i)
    {
        double x = (double) block[i];
        inputHighPass.processHP (x);
        double gr, gd;
        rateEnvelope.getGain (gr, x, 0);
        depthEnvelope.getGain (gd, x, 0);
        const auto c = channel (0, gr, gd, rateInverted, depthInverted);
        double wet;
        // The sweep position is a product: depth 0.5 with the LFO at 0.8 gives 0.4 of the sweep
        // width.
        line.process (x, wet, (float) (c.depth * c.lfo));
        outputHighPass.processHP (x);
        levelGain.process (x);
        block[i] = (float) x;
        keep (0, c);
    }
}

void AutoVibratoCore::processStereo (float* left, float* right, int n)
{
    const bool rateInverted = isOn (rateInvertOn), depthInverted = pathOn (depthInvertOn);
    const bool separate = pathOn (stereoOn), linked = isOn (linkOn);
    for (int i = 0; i < n; ++i)
    {
        double xl = (double) left[i], xr = (double) right[i];
        inputHighPass.processHP (xl, xr);
        Channel l, r;
        if (separate)
        {
            double gr[2], gd[2];
            rateEnvelope.getGain (gr[0], gr[1], xl, xr, linked);
            depthEnvelope.getGain (gd[0], gd[1], xl, xr, linked);
            l = channel (0, gr[0], gd[0], rateInverted, depthInverted);
            r = channel (1, gr[1], gd[1], rateInverted, depthInverted);
            // Mirrors the right LFO, so 0.2 becomes 0.8 and the two sides bend in opposite
            // directions while their rates agree.
            r.lfo = 1.0 - r.lfo;
        }
        else
        {
            // The louder sample, its sign kept, drives both channels alike.
            const double x = std::abs (xl) > std::abs (xr) ? xl : xr;
            double gr, gd;
            rateEnvelope.getGain (gr, x, 0);
            depthEnvelope.getGain (gd, x, 0);
            // One call serves both sides, so the LFO is read once per sample here as well and the
            // channels cannot drift apart.
            l = r = channel (0, gr, gd, rateInverted, depthInverted);
        }
        double wetLeft, wetRight;
        line.process (xl, xr, wetLeft, wetRight, (float) (l.depth * l.lfo), (float) (r.depth * r.lfo));
        outputHighPass.processHP (xl, xr);
        levelGain.process (xl, xr);
        left[i] = (float) xl;
        right[i] = (float) xr;
        keep (0, l);
        keep (1, r);
    }
}

template class FxFrame<AutoVibratoCore>;
