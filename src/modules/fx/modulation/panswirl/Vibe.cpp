/*
 * Turns a parameter set and an input block into the vibe's sound. An LFO smoothed by the lamp
 * filter sets the photocell resistances, these sweep a chain of phase-shift stages, and the
 * chain's output is mixed with the dry buffer's and partly fed back. VibeChannel is the circuit:
 * follow takes changed parameters from the module, forceCalc jumps to them, and the process calls
 * run the samples. Vibe fits it into the multichannel frame and leaves the routing of left and
 * right to its stereo member.
 */
#include "modules/fx/modulation/panswirl/Vibe.h"

#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VibeParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    // Built on the first call and kept for good, since callers receive a reference to it.
    static const auto entries
        = table.stateEntries ({ onBypass, stereoOn, syncOn, rate, rateSync, depth, waveform, voice, feedback, mix, level });
    return entries;
}

float freeRate (float p)
{
    return StageLaws::audioTaper (p) * 20.0f;
}

// Runs from 1 at w = 0 to 3 at w = 1, slowly at first: w = 0.5 gives 1 + 2 x (5.657 - 1) / 31,
// about 1.30. An exponent of 1 leaves the light's sweep unbent.
float waveformExponent (float w)
{
    return 1.0f + 2.0f * (std::exp2 (5.0f * w) - 1.0f) / 31.0f;
}

ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.channelParameter = -1;
    config.oversamplingParameter = -1;
    config.calcFadesInFromDry = true;
    config.warmUpSeconds = 0.35f;
    // A container's clear leaves the bias voltages to settle again: silent
    // until the service has warmed the circuit up, or it would thump.
    config.warmUpAfterClear = true;
    return config;
}
} // namespace VibeParameters

using namespace VibeParameters;

namespace
{
constexpr float lampHz = 5.0f, bufferHighpassHz = 22.575f, finalHighpassHz = 20.0f;
constexpr double smootherHz = 100.0;
// The smoothers' targets never reach 0.
constexpr float floorOfTarget = 1e-20f;
} // namespace

VibeChannel::VibeChannel() : cells (VibeTables::photocellTables())
{
    // NaN equals nothing, not even itself, so the first follow sees every parameter as changed.
    applied.fill (std::numeric_limits<float>::quiet_NaN());
    for (int s = 0; s < stageCount; ++s)
        stages[(size_t) s].setCp (stageCapacitors[(size_t) s]);
    lamp.setFrequency (lampHz);
    dryHighpass.setFrequency (bufferHighpassHz);
    outputHighpass.setFrequency (bufferHighpassHz);
    finalHighpass.setFrequency (finalHighpassHz);
}

void VibeChannel::setSampleRate (float fs)
{
    lfo.setSampleRate (fs);
    for (auto* filter : { &lamp, &dryHighpass, &outputHighpass, &finalHighpass })
        filter->setSampleRate (fs);
    for (auto& stage : stages)
        stage.setSampleRate (fs);
    mixRamp.setSampleRate (fs);
    levelRamp.setSampleRate (fs);
    // One-pole coefficient for 100 Hz, about 0.986 at 44.1 kHz. It depends on the sample rate and
    // so is made anew here.
    const auto coefficient = (float) std::exp (-2.0 * M_PI * smootherHz / (double) fs);
    for (auto* s : { &depthGlide, &waveformGlide, &restGlide, &feedbackGlide })
        s->coefficient = coefficient;
}

void VibeChannel::resetBuffer()
{
    feedbackMemory = dsp::Pair {};
    lfo.resetBuffer();
    for (auto* filter : { &lamp, &dryHighpass, &outputHighpass, &finalHighpass })
        filter->resetBuffer();
    for (auto& stage : stages)
        stage.resetBuffer();
    // Only the states drop to the floor; the targets stay, so the glides climb back to them unless
    // forceCalc sets them there at once.
    for (auto* s : { &depthGlide, &waveformGlide, &restGlide, &feedbackGlide })
        s->state = floorOfTarget;
    mixRamp.resetBuffer();
    levelRamp.resetBuffer();
}

void VibeChannel::resetCoeffs()
{
    lfo.resetCoeffs();
    for (auto* filter : { &lamp, &dryHighpass, &outputHighpass, &finalHighpass })
        filter->resetCoeffs();
    mixRamp.resetCoeffs();
    levelRamp.resetCoeffs();
    applied.fill (std::numeric_limits<float>::quiet_NaN());
}

// Compares each parameter with the value last applied and does work only for those that moved. Mix
// and Level restart their ramps here, the three rate parameters are gathered into one updateRate,
// and the rest reach the sound through the glide targets set below the loop.
void VibeChannel::follow (const ModuleModel& module)
{
    bool rateMoved = false;
    for (int i = 0; i < count; ++i)
    {
        const float value = module.getParameter (i);
        if (value == applied[(size_t) i])
            continue;
        applied[(size_t) i] = value;
        switch (i)
        {
            case rate:
            case rateSync:
            case syncOn: rateMoved = true; break;
            case mix:
                mixRamp.setValue (value);
                mixRamp.calc();
                break;
            case level:
                // Level 0.5 gives a gain of 1, the top of the slider 2.
                levelRamp.setValue (2.0f * value);
                levelRamp.calc();
                break;
            default: break;
        }
    }
    // The glides take their targets afresh on each call, changed or not. Voice counts backwards: a
    // higher Voice means a lower resting light.
    depthGlide.target = applied[depth] + floorOfTarget;
    waveformGlide.target = applied[waveform] + floorOfTarget;
    restGlide.target = 1.0f - applied[voice] + floorOfTarget;
    feedbackGlide.target = applied[feedback] + floorOfTarget;
    sweepsApart = ParameterTable::isOn (applied[stereoOn]);

    hostBpm = module.getBpm();
    // The tempo is asked only while synced, so a host tempo change leaves a free rate alone.
    const bool tempoMoved = ParameterTable::isOn (applied[syncOn]) && tempo.follow (hostBpm);
    if (rateMoved || tempoMoved)
        updateRate();
}

void VibeChannel::updateRate()
{
    float hz = freeRate (applied[rate]);
    if (ParameterTable::isOn (applied[syncOn]))
    {
        // forceCalc comes here without asking for the tempo itself, so it is followed again before
        // bpm is read.
        tempo.follow (hostBpm);
        hz = TempoSync::syncedRate (TempoSync::beatsOfRateSync (applied[rateSync]), tempo.bpm());
    }
    lfo.setFrequency (TempoSync::withFloor (hz));
    lfo.calc();
}

// Puts the ramps, glides and LFO at the current settings instead of gliding to them. A follow must
// have come first: after construction or resetCoeffs the applied values are NaN and would go
// straight into the ramps and the rate.
void VibeChannel::forceCalc (int)
{
    for (auto* filter : { &lamp, &dryHighpass, &outputHighpass, &finalHighpass })
        filter->calc();
    mixRamp.resetCoeffs();
    mixRamp.setValue (applied[mix]);
    mixRamp.calc();
    levelRamp.resetCoeffs();
    levelRamp.setValue (2.0f * applied[level]);
    levelRamp.calc();
    for (auto* s : { &depthGlide, &waveformGlide, &restGlide, &feedbackGlide })
        s->state = s->target;
    updateRate();
    lfo.forceCalcParams();
}

using dsp::Pair;

// Does the part of a sample that needs nothing from the feedback loop: the glides, the dry buffer,
// the lamp and the photocells' resistances, all left in ahead for chainSample.
template <bool stereo>
void VibeChannel::prepareSample (Ahead& ahead, Pair x, bool opposite)
{
    const double d = depthGlide.next(), resting = restGlide.next();
    // Full Feedback returns half of the wet output.
    ahead.feedback = 0.5 * (double) feedbackGlide.next();
    const float exponent = waveformExponent (waveformGlide.next());

    // The dry buffer: the input through the splitter's emitter.
    ahead.dry = 1.5 * splitter.getEmitter<stereo> (x + dryBias);
    dryHighpass.processHP (ahead.dry);

    // The lamp, one for both channels unless they sweep apart.
    const bool apart = stereo && opposite;
    float sweep[2];
    if (apart)
        lfo.getOscSignal (sweep[0], sweep[1]);
    else
    {
        lfo.getOscSignal (sweep[0]);
        sweep[1] = sweep[0];
    }
    Pair lamped { (double) sweep[0], (double) sweep[1] };
    lamp.processLP (lamped);
    // Depth blends the resting light with the lamp. With Depth 0.5, Voice 0.25 and the lamp at 0.6
    // the light is 0.5 x 0.75 + 0.5 x 0.6 = 0.675; Waveform 1 then cubes it to about 0.31. The
    // power of a light in 0..1 stays in 0..1, which keeps the table position within 0..steps.
    for (int c = 0; c < (apart ? 2 : 1); ++c)
    {
        // Within 0..1 the power never sees a negative base.
        const float light = std::clamp ((float) ((1.0 - d) * resting + d * (double) (float) lamped[c]), 0.0f, 1.0f);
        lights[c] = std::pow (light, exponent);
        const auto at = VibeTables::readPoint ((double) lights[c] * VibeTables::steps);
        for (int s = 0; s < stageCount; ++s)
            ahead.resistance[s][c] = at.read (cells[(size_t) s]) + seriesResistance;
    }
    if (! apart)
    {
        // With one shared sweep only lane 0 was worked out, so the second lane gets a copy and the
        // costly power and table reads run once.
        lights[1] = lights[0];
        for (auto& stage : ahead.resistance)
            stage[1] = stage[0];
    }
}

// Runs one sample round the loop, so samples must come strictly in order: feedbackMemory holds the
// previous wet output. Each stage's result is the next splitter's input.
template <bool stereo>
Pair VibeChannel::chainSample (const Ahead& ahead, Pair x)
{
    // The fed-back output last: it is what the previous sample has just made.
    Pair base = (x + stageBias) + ahead.feedback * feedbackMemory;
    for (int s = 0; s < stageCount; ++s)
    {
        Pair emitter, collector;
        splitter.read<stereo> (base, emitter, collector);
        base = stages[(size_t) s].process (emitter, collector, ahead.resistance[s]);
    }

    Pair wet = follower.getEmitter<stereo> (base + outputBias);
    // The highpass stands before the feedback tap, so the bias voltages' DC is not carried round
    // the loop.
    outputHighpass.processHP (wet);
    feedbackMemory = wet;

    double left = 0.0, right = 0.0, dryLeft = ahead.dry[0], dryRight = ahead.dry[1], wetLeft = wet[0], wetRight = wet[1];
    mixRamp.process (dryLeft, wetLeft, left, dryRight, wetRight, right);
    Pair out { left, right };
    finalHighpass.processHP (out);
    dsp::split (out, left, right);
    levelRamp.process (left, right);
    return Pair { left, right };
}

// Works in place in runs of up to 64 samples, so n = 150 goes as 64, 64 and 22. Both loops read
// the input, and a sample is overwritten only after the second has read it. In mono the right
// pointer is neither read nor written.
template <bool stereo, class Sample>
void VibeChannel::runFloats (Sample* left, Sample* right, int n, bool opposite)
{
    // Each object sees its samples in order, whichever part it is in: the
    // same numbers as sample by sample, the chain's latency no longer
    // holding up the lamp's and the dry buffer's work.
    constexpr int runLength = 64;
    Ahead ahead[runLength];
    for (int start = 0; start < n; start += runLength)
    {
        const int count = std::min (runLength, n - start);
        const auto at = [&] (int i) {
            const double l = (double) left[start + i];
            return stereo ? Pair { l, (double) right[start + i] } : dsp::splat (l);
        };
        for (int i = 0; i < count; ++i)
            prepareSample<stereo> (ahead[i], at (i), opposite);
        for (int i = 0; i < count; ++i)
        {
            const Pair y = chainSample<stereo> (ahead[i], at (i));
            left[start + i] = (Sample) y[0];
            if constexpr (stereo)
                right[start + i] = (Sample) y[1];
        }
    }
}

void VibeChannel::dummyProcess (double& left, double& right)
{
    // One stereo sample through the full circuit with a shared lamp, whatever StereoOn says.
    runFloats<true> (&left, &right, 1, false);
}

void VibeChannel::process (float* block, int n)
{
    runFloats<false> (block, block, n, false);
}

void VibeChannel::process (float* left, float* right, int n)
{
    runFloats<true> (left, right, n, sweepsApart);
}

// ---- the module ---------------------------------------------------------------

Vibe::Vibe() : MultiChannelCore (frameConfig(), table, "Vibe")
{
}

void Vibe::setParameter (int index, float value)
{
    // The base class is handed the value before stereo hears of the index.
    MultiChannelCore::setParameter (index, value);
    stereo.parameterSet (index);
}

void Vibe::forceCalcParams()
{
    stereo.check();
    MultiChannelCore::forceCalcParams();
}

void Vibe::processBlock (float* left, float* right, int n)
{
    // The circuit takes every parameter at the block start by itself.
    applyCalcRequests ([] (int) {});
    // Unsettled: both channels untouched, the right one too.
    if (! isPrepared())
        return;
    stereo.route (left, right, n);
}

int Vibe::getOutputsUsed() const
{
    return stereo.outputsUsed();
}

void Vibe::serviceRequests()
{
    MultiChannelCore::serviceRequests();
    stereo.serviceRequests();
}
