#include "modules/fx/modulation/panswirl/Vibe.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VibeParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries
        = table.stateEntries ({ onBypass, stereoOn, syncOn, rate, rateSync, depth, waveform, voice, feedback, mix, level });
    return entries;
}

float freeRate (float p)
{
    return (std::pow (81.0f, p) - 1.0f) * 0.0125f * 20.0f;
}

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
    const auto coefficient = (float) std::exp (-2.0 * M_PI * smootherHz / (double) fs);
    for (auto* s : { &depthGlide, &waveformGlide, &restGlide, &feedbackGlide })
        s->coefficient = coefficient;
}

void VibeChannel::resetBuffer()
{
    feedbackMemory[0] = feedbackMemory[1] = 0.0;
    lfo.resetBuffer();
    for (auto* filter : { &lamp, &dryHighpass, &outputHighpass, &finalHighpass })
        filter->resetBuffer();
    for (auto& stage : stages)
        stage.resetBuffer();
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

void VibeChannel::follow (const FxBase& module)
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
                levelRamp.setValue (2.0f * value);
                levelRamp.calc();
                break;
            default: break;
        }
    }
    depthGlide.target = applied[depth] + floorOfTarget;
    waveformGlide.target = applied[waveform] + floorOfTarget;
    restGlide.target = 1.0f - applied[voice] + floorOfTarget;
    feedbackGlide.target = applied[feedback] + floorOfTarget;
    sweepsApart = ParameterTable::isOn (applied[stereoOn]);

    hostBpm = module.getBpm();
    const bool tempoMoved = ParameterTable::isOn (applied[syncOn]) && tempo.follow (hostBpm);
    if (rateMoved || tempoMoved)
        updateRate();
}

void VibeChannel::updateRate()
{
    float hz = freeRate (applied[rate]);
    if (ParameterTable::isOn (applied[syncOn]))
    {
        tempo.follow (hostBpm);
        hz = TempoSync::syncedRate (TempoSync::beatsOfRateSync (applied[rateSync]), tempo.bpm());
    }
    lfo.setFrequency (TempoSync::withFloor (hz));
    lfo.calc();
}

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

template <int sides>
void VibeChannel::highPass (OnePole& filter, double (&x)[sides])
{
    if constexpr (sides == 1)
        filter.processHP (x[0]);
    else
        filter.processHP (x[0], x[1]);
}

template <int sides>
void VibeChannel::tick (double (&x)[sides], bool opposite)
{
    const double d = depthGlide.next(), resting = restGlide.next(), fb = feedbackGlide.next();
    const float exponent = waveformExponent (waveformGlide.next());

    // The dry buffer: the input through the splitter's emitter.
    double dry[sides];
    for (int c = 0; c < sides; ++c)
        dry[c] = 1.5 * splitter.getEmitter (dryBias + x[c]);
    highPass (dryHighpass, dry);

    // The lamp, one for both channels unless they sweep apart.
    const bool apart = sides == 2 && opposite;
    float sweep[2];
    if (apart)
    {
        lfo.getOscSignal (sweep[0], sweep[1]);
        lamp.processLP (sweep[0], sweep[1]);
    }
    else
    {
        lfo.getOscSignal (sweep[0]);
        lamp.processLP (sweep[0]);
        sweep[1] = sweep[0];
    }
    double r[2][stageCount];
    for (int c = 0; c < (apart ? 2 : 1); ++c)
    {
        // Within 0..1 the power never sees a negative base.
        const float light = std::clamp ((float) ((1.0 - d) * resting + d * (double) sweep[c]), 0.0f, 1.0f);
        lights[c] = std::pow (light, exponent);
        const auto at = VibeTables::readPoint ((double) lights[c] * VibeTables::steps);
        for (int s = 0; s < stageCount; ++s)
            r[c][s] = at.read (cells[(size_t) s]) + seriesResistance;
    }
    if (! apart)
    {
        lights[1] = lights[0];
        std::copy (r[0], r[0] + stageCount, r[1]);
    }

    double base[sides];
    for (int c = 0; c < sides; ++c)
        base[c] = x[c] + 0.5 * fb * feedbackMemory[c] + stageBias;
    for (int s = 0; s < stageCount; ++s)
    {
        double emitter[sides], collector[sides];
        for (int c = 0; c < sides; ++c)
            splitter.read (base[c], emitter[c], collector[c]);
        if constexpr (sides == 1)
            stages[(size_t) s].process (emitter[0], collector[0], base[0], r[0][s]);
        else
            stages[(size_t) s].process (emitter[0], collector[0], emitter[1], collector[1], base[0], base[1], r[0][s],
                                        r[1][s]);
    }

    double wet[sides];
    for (int c = 0; c < sides; ++c)
        wet[c] = follower.getEmitter (base[c] + outputBias);
    highPass (outputHighpass, wet);
    for (int c = 0; c < sides; ++c)
        feedbackMemory[c] = wet[c];

    if constexpr (sides == 1)
    {
        mixRamp.process (dry[0], wet[0], x[0]);
        finalHighpass.processHP (x[0]);
        levelRamp.process (x[0]);
    }
    else
    {
        mixRamp.process (dry[0], wet[0], x[0], dry[1], wet[1], x[1]);
        finalHighpass.processHP (x[0], x[1]);
        levelRamp.process (x[0], x[1]);
    }
}

void VibeChannel::dummyProcess (double& left, double& right)
{
    double x[2] { left, right };
    tick (x, false);
    left = x[0];
    right = x[1];
}

void VibeChannel::process (float* block, int n)
{
    for (int i = 0; i < n; ++i)
    {
        double x[1] { (double) block[i] };
        tick (x, false);
        block[i] = (float) x[0];
    }
}

void VibeChannel::process (float* left, float* right, int n)
{
    const bool apart = sweepsApart;
    for (int i = 0; i < n; ++i)
    {
        double x[2] { (double) left[i], (double) right[i] };
        tick (x, apart);
        left[i] = (float) x[0];
        right[i] = (float) x[1];
    }
}

// ---- the module ---------------------------------------------------------------

Vibe::Vibe() : MultiChannelCore (frameConfig(), table, "Vibe")
{
}

void Vibe::setParameter (int index, float value)
{
    MultiChannelCore::setParameter (index, value);
    if (index == Parameter::stereoOn)
        stereo.check (wantsStereo());
}

void Vibe::forceCalcParams()
{
    stereo.check (wantsStereo());
    MultiChannelCore::forceCalcParams();
}

void Vibe::processBlock (float* left, float* right, int n)
{
    // The circuit takes every parameter at the block start by itself.
    applyCalcRequests ([] (int) {});
    // Unsettled: both channels untouched, the right one too.
    if (! isPrepared())
        return;
    stereo.route (wantsStereo(), left, right, n);
}

int Vibe::getOutputsUsed() const
{
    return stereo.outputsUsed (wantsStereo());
}

void Vibe::serviceRequests()
{
    MultiChannelCore::serviceRequests();
    stereo.serviceRequests();
}
