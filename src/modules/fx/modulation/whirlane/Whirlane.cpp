/*
 * Turns the parameters into rotation, band gains and all-pass coefficients, then runs them over
 * the audio. apply() refreshes what one parameter touches and calc() recomputes the derived
 * values, while forceCalc() first sets the targets that calc() merely advances and then jumps past
 * the glides. In the audio loops nextTurn() takes one step of the rotation per sample, and both
 * bands and both channels use that single result. The sample rate has to be set before calc(),
 * because the all-pass coefficients are worked out from it.
 */
#include "modules/fx/modulation/whirlane/Whirlane.h"

#include <algorithm>
#include <cmath>

namespace WhirlaneParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    // Built on the first call and kept, so the returned reference stays valid. The order here is
    // chosen by hand and differs from that of Index.
    static const auto entries = table.stateEntries ({ onBypass, stereoOn, syncOn, reverseOn, crossoverShiftOn, rate, rateSync,
                                                      depth, distance, intensity, crossoverFreq, mix, dryLevel, width });
    return entries;
}

double freeRate (double p)
{
    return (std::pow (9.0, p) - 1.0) * 0.125 * 20.0;
}

double crossoverHz (double p)
{
    return 10.0 + 990.0 * (std::pow (1.04122, p) - 1.0) * 24.260098;
}

// Depth 0 still gives 13 kOhm and Depth 1 gives 2 kOhm, so the stages move against the fixed 24
// kOhm end at any Depth.
double sweptResistance (double p)
{
    return 24000.0 - 22000.0 * (0.5 + 0.5 * p);
}

double mixCompensation (double m)
{
    return m <= 0.5 ? 1.0 + 2.0 * m : 3.0 - 2.0 * m;
}

double panAt (double s, double w)
{
    const double p = 12.0 * std::clamp (s, 0.0, 1.0);
    // At s = 1 this is 12 and the line below reads point 13, which is why the taper repeats its
    // top. For s = 0.125 the position is 1.5, so t is 0.2, and width 0.5 pulls that to 0.35.
    const int i = std::min ((int) p, 12);
    const double f = p - (double) i;
    const double t = (1.0 - f) * panTaper[(size_t) i] + f * panTaper[(size_t) i + 1];
    return t * w + (1.0 - w) * 0.5;
}
} // namespace WhirlaneParameters

using namespace WhirlaneParameters;

namespace
{
constexpr double sqrt2 = 1.4142135623730951;
constexpr double pi = 3.141592653589793;
// The sweep's longest reach behind the input, in ms (Intensity 1).
constexpr float longestSweepMs = 1.0f;
} // namespace

WhirlaneCore::WhirlaneCore()
{
    // The Doppler reads at most a millisecond back: no long line to hold.
    lowDoppler.setMaxDelay (longestSweepMs);
    highDoppler.setMaxDelay (longestSweepMs);
}

double WhirlaneCore::stageCoefficient (double r, double c, double fs)
{
    // The cap keeps the angle under a quarter turn, where the tangent would blow up and change
    // sign. With 2 kOhm and 4.7 nF the angle is about 1.21 at 44.1 kHz and passes uncapped, but at
    // 22.05 kHz it would be 2.41 and is held at 1.41.
    const double t = std::tan (std::min (1.0 / (2.0 * r * c * fs), highestCorner * pi));
    return (1.0 - t) / (1.0 + t);
}

void WhirlaneCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    cosOsc.setSampleRate (fs);
    sineOsc.setSampleRate (fs);
    // One-pole smoothing for Distance with a time constant of 0.01 / 2 pi seconds, about 1.6 ms;
    // at 44.1 kHz the coefficient is about 0.986.
    distanceCoefficient = std::exp (-2.0 * pi / (0.01 * (double) fs));
    for (auto* line : { &lowDoppler, &highDoppler })
        line->setSampleRate (fs);
    for (auto* filter : { &lowCrossover, &highCrossover })
        filter->setSampleRate (fs);
    inputHighpass.setSampleRate (fs);
    outputHighpass.setSampleRate (fs);
    for (auto* gain : { &wetGain, &dryGain, &levelGain })
        gain->setSampleRate (fs);
}

void WhirlaneCore::resetBuffer()
{
    cosOsc.resetBuffer();
    sineOsc.resetBuffer();
    // Tiny but not zero, like the offset added to the target, so the smoothing settles on a normal
    // number instead of decaying into denormals when Distance is 0.
    distanceState = 1e-20;
    inputHighpass.resetBuffer();
    outputHighpass.resetBuffer();
    for (size_t j = 0; j < stageCount; ++j)
    {
        lowStages[j].resetBuffer();
        highStages[j].resetBuffer();
    }
    lowDoppler.resetBuffer();
    highDoppler.resetBuffer();
    lowCrossover.resetBuffer();
    highCrossover.resetBuffer();
}

void WhirlaneCore::resetCoeffs()
{
    cosOsc.resetCoeffs();
    sineOsc.resetCoeffs();
    inputHighpass.resetCoeffs();
    outputHighpass.resetCoeffs();
    lowDoppler.resetCoeffs();
    highDoppler.resetCoeffs();
    lowCrossover.resetCoeffs();
    highCrossover.resetCoeffs();
    for (auto* gain : { &wetGain, &dryGain, &levelGain })
        gain->resetCoeffs();
}

// Picks the free or the synced rate itself, so callers need not know which one is in force. Both
// oscillators get the same frequency, which keeps the cosine and sine a pair.
void WhirlaneCore::calcOscPan()
{
    double hz = freeRate ((double) getParameter (rate));
    if (isOn (syncOn))
    {
        // The tempo is followed here too, since the block start follows it only while sync is on
        // and the switch may just have been turned.
        tempo.follow (getBpm());
        hz = (double) TempoSync::syncedRate (TempoSync::beatsOfRateSync (getParameter (rateSync)), tempo.bpm());
    }
    const float limited = TempoSync::withFloor ((float) hz);
    cosOsc.setFrequency (limited);
    sineOsc.setFrequency (limited);
    cosOsc.calc();
    sineOsc.calc();
}

// Stores each stage's coefficient at the swept end and its distance to the fixed end, so the audio
// loop needs one multiply and add per stage and no tangent. The swept resistance is the smaller,
// so its coefficient is the lower one and the span is not negative.
void WhirlaneCore::calcPhaseMultiGain()
{
    const double fs = (double) getSampleRate();
    const double swept = sweptResistance ((double) getParameter (depth));
    for (size_t j = 0; j < stageCount; ++j)
    {
        const double low = stageCoefficient (swept, stageCapacitors[j], fs);
        const double high = stageCoefficient (fixedResistance, stageCapacitors[j], fs);
        minimum[j] = (float) low;
        span[j] = (float) (high - low);
    }
}

void WhirlaneCore::calcCrossover()
{
    const auto hz = (float) crossoverHz ((double) getParameter (crossoverFreq));
    lowCrossover.setCoeffs (BiquadFilter::lowPass, hz, 1.0f, 0.0f);
    highCrossover.setCoeffs (BiquadFilter::highPass, hz, 1.0f, 0.0f);
    lowCrossover.calc();
    highCrossover.calc();
}

void WhirlaneCore::calcMix()
{
    // The compensation rides on the two ramps, so a Mix change never steps.
    const double m = (double) getParameter (mix);
    const double g = mixCompensation (m);
    wetGain.setValue ((float) (m * g));
    dryGain.setValue ((float) ((1.0 - m) * g));
    wetGain.calc();
    dryGain.calc();
}

void WhirlaneCore::apply (int index)
{
    switch (index)
    {
        // All three share one path: moving Rate while synced just sets the synced rate again.
        case rate:
        case rateSync:
        case syncOn:
            calcOscPan();
            break;
        case depth:
            calcPhaseMultiGain();
            break;
        case intensity:
            for (auto* line : { &lowDoppler, &highDoppler })
            {
                line->setSweepWidth (getParameter (intensity));
                line->calcSweepWidth();
            }
            break;
        case crossoverFreq:
            calcCrossover();
            break;
        case mix:
            calcMix();
            break;
        case dryLevel:
            // DryLevel 0.5 is unity and 1 doubles the output. Despite its name it scales wet and
            // dry together, after they are summed.
            levelGain.setValue (2.0f * getParameter (dryLevel));
            levelGain.calc();
            break;
        default:
            // The on switch is the frame's; the other switches, Distance and
            // Width are read at each block start.
            break;
    }
}

// The level and the Doppler lines' delay and sweep are only advanced here towards targets set
// elsewhere, so a full restart has to go through forceCalc().
void WhirlaneCore::calc()
{
    calcOscPan();
    calcPhaseMultiGain();
    inputHighpass.setFrequency (10.0f);
    inputHighpass.calc();
    for (auto* line : { &lowDoppler, &highDoppler })
    {
        line->calcDelay();
        line->calcSweepWidth();
    }
    calcCrossover();
    outputHighpass.setFrequency (10.0f);
    outputHighpass.calc();
    calcMix();
    levelGain.calc();
}

void WhirlaneCore::forceCalc()
{
    for (auto* line : { &lowDoppler, &highDoppler })
    {
        line->setDelay (0.0f);
        line->setSweepWidth (getParameter (intensity));
    }
    // Settled: the gains stand on their targets.
    for (auto* gain : { &wetGain, &dryGain, &levelGain })
        gain->resetCoeffs();
    levelGain.setValue (2.0f * getParameter (dryLevel));
    calc();
    // Only after calc() do the oscillators have their new frequency to settle on.
    cosOsc.forceCalcParams();
    sineOsc.forceCalcParams();
    distanceState = distanceTarget = (double) getParameter (distance) + 1e-20;
    lowDoppler.jumpToTargets();
    highDoppler.jumpToTargets();
}

// Moves the rotation on by one sample, so it must be called exactly once per sample, whatever the
// channel count.
WhirlaneCore::Turn WhirlaneCore::nextTurn (bool panned, bool reverse, double w)
{
    Turn turn;
    turn.c = (double) cosOsc.getOscSignal();
    // Read even when nothing is panned, so the sine keeps pace with the cosine and the pan starts
    // in the right place.
    const double s = (double) sineOsc.getOscSignal();
    distanceState = distanceTarget + (distanceState - distanceTarget) * distanceCoefficient;
    turn.f = 1.0 - turn.c;
    // At f = 0 a stage sits on its swept end, at f = 1 on the fixed one.
    for (size_t j = 0; j < stageCount; ++j)
        turn.k[j] = minimum[j] + span[j] * (float) turn.f;
    // With Distance 0.5 the gain h runs from 1 at f = 0 down to 0.5 at f = 1; with Distance 0 it
    // stays at 1.
    turn.h = 1.0 - distanceState * turn.f;
    turn.gA = turn.gB = 1.0;
    if (panned)
    {
        // The taper is symmetric about its middle, so reading it at 1 - s exchanges gA and gB: at
        // width 0.5 a pan of 0.35 becomes 0.65.
        const double pan = panAt (reverse ? 1.0 - s : s, w);
        // Constant power: the squares of the two gains sum to 2, and a centred pan of 0.5 gives 1
        // for each. The floor at 0 keeps rounding from handing the root a negative number.
        turn.gA = sqrt2 * std::sqrt (std::max (0.0, pan));
        turn.gB = sqrt2 * std::sqrt (std::max (0.0, 1.0 - pan));
    }
    return turn;
}

// Mono takes the pan gains regardless of StereoOn, so the rotation is heard as a change of level
// between the bands.
void WhirlaneCore::processMono (float* block, int n)
{
    distanceTarget = (double) getParameter (distance) + 1e-20;
    const bool reverse = isOn (reverseOn), shift = pathOn (crossoverShiftOn);
    const double w = (double) getParameter (width);
    for (int i = 0; i < n; ++i)
    {
        const Turn turn = nextTurn (true, reverse, w);
        // The dry signal is taken before the high-pass, so at Mix 0 the input passes with only the
        // level applied.
        double dry = (double) block[i];
        double x = dry;
        inputHighpass.processHP (x);
        double low = x, high = x, tap = 0.0;
        lowCrossover.process (low);
        highCrossover.process (high);
        // With the shift on, the low band follows c and the high band 1 - c, so their delays move
        // in opposite directions.
        lowDoppler.process (low, tap, (float) (shift ? turn.c : turn.f));
        highDoppler.process (high, tap, (float) turn.f);
        for (size_t j = 0; j < stageCount; ++j)
        {
            lowStages[j].process (low, turn.k[j]);
            highStages[j].process (high, turn.k[j]);
        }
        // Shifted, h crossfades from low to high instead of swelling both: h = 0.5 gives equal
        // halves and h = 1, as at Distance 0, the high band alone.
        double wet = shift ? turn.gB * ((1.0 - turn.h) * low + turn.h * high) : turn.h * (turn.gA * low + turn.gB * high);
        outputHighpass.processHP (wet);
        wetGain.process (wet);
        dryGain.process (dry);
        double y = wet + dry;
        levelGain.process (y);
        block[i] = (float) y;
    }
}

void WhirlaneCore::processStereo (float* left, float* right, int n)
{
    distanceTarget = (double) getParameter (distance) + 1e-20;
    const bool reverse = isOn (reverseOn), shift = pathOn (crossoverShiftOn), panned = pathOn (stereoOn);
    const double w = (double) getParameter (width);
    for (int i = 0; i < n; ++i)
    {
        // Without the pan both gains are 1, and left and right get identical treatment.
        const Turn turn = nextTurn (panned, reverse, w);
        double dryL = (double) left[i], dryR = (double) right[i];
        double xl = dryL, xr = dryR;
        inputHighpass.processHP (xl, xr);
        double lowL = xl, lowR = xr, highL = xl, highR = xr, tapL = 0.0, tapR = 0.0;
        lowCrossover.process (lowL, lowR);
        highCrossover.process (highL, highR);
        const auto lowSweep = (float) (shift ? turn.c : turn.f);
        lowDoppler.process (lowL, lowR, tapL, tapR, lowSweep, lowSweep);
        highDoppler.process (highL, highR, tapL, tapR, (float) turn.f, (float) turn.f);
        for (size_t j = 0; j < stageCount; ++j)
        {
            lowStages[j].process (lowL, lowR, turn.k[j], turn.k[j]);
            highStages[j].process (highL, highR, turn.k[j], turn.k[j]);
        }
        double wetL, wetR;
        // Here one pan gain scales a whole channel, so the sides trade level rather than bands.
        if (shift)
        {
            wetL = turn.gB * ((1.0 - turn.h) * lowL + turn.h * highL);
            wetR = turn.gA * ((1.0 - turn.h) * lowR + turn.h * highR);
        }
        else
        {
            // The low band turns opposite to the high band.
            wetL = turn.h * (turn.gA * lowL + turn.gB * highL);
            wetR = turn.h * (turn.gB * lowR + turn.gA * highR);
        }
        outputHighpass.processHP (wetL, wetR);
        wetGain.process (wetL, wetR);
        dryGain.process (dryL, dryR);
        double yl = wetL + dryL, yr = wetR + dryR;
        levelGain.process (yl, yr);
        left[i] = (float) yl;
        right[i] = (float) yr;
    }
}

// The one instantiation that the header's extern template declaration relies on; without it, other
// users of the frame would not link.
template class FxFrame<WhirlaneCore>;
