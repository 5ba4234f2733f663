/*
 * Sweeps a filter with an LFO, with a distortion before or after it and optional stereo modes, and
 * blends the result with the dry signal. The channel copies the module's parameters at a block
 * start, recomputes what depends on the changed ones, then filters sample by sample. The wet path
 * keeps a dry copy before the channel plays and afterwards mixes, limits and scales the result.
 * The module class ties both to the frame, the stereo switch and the path switches. Rate, filter
 * and level laws are free functions over knob positions from 0 to 1.
 */
#include "modules/fx/modulation/sweepor/Sweepor.h"

#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SweeporParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    // Built at the first call and kept, so the returned reference stays valid. The order is the
    // state's own, not the enum's: distPrePost stands ahead of distGain and distTone here.
    static const auto entries
        = table.stateEntries ({ onBypass, lfoMode, lfoRate, lfoRateSync, lfoDepth, filType, filStartFreq, filEndFreq,
                                filQ, distOn, distPrePost, distGain, distTone, mix, level, stereoOn, stereoModeType,
                                stereoWidth, stereoReverseOn, syncOn, oversampling });
    return entries;
}

float freeRate (float p)
{
    return StageLaws::audioTaper (p) * 20.0f;
}

float sweepRate (float rate, float rateSync, bool synced, float bpm)
{
    const float hz = synced ? TempoSync::syncedRate (TempoSync::beatsOfRateSync (rateSync), bpm) : freeRate (rate);
    // The floor covers both branches: at Rate 0 the free law gives 0 Hz, which is lifted to the
    // lowest rate.
    return TempoSync::withFloor (hz);
}

float filterFrequency (float p)
{
    // The two constants multiply to about 100, so this is close to 100 * 100^p: 0.25 gives about
    // 316 Hz, and equal knob steps give equal frequency ratios.
    return (std::pow (100.0f, p) - 1.0f) * 0.01010101f * 9900.0f + 100.0f;
}

float filterQ (float p)
{
    return 0.0130926f * std::exp (6.66441f * p) + 0.340407f;
}

float sweptFrequency (double x, double start, double end, double depth)
{
    // A falling sweep mirrors the taper, so both directions move slowly near the lower frequency.
    // With a taper of 0.1 at x = 0.5 and full depth, 1000 to 5000 Hz passes 1400 Hz there (g =
    // 0.1), and 5000 to 1000 Hz passes 1400 Hz too (g = 0.9).
    const double g = end - start >= 0.0 ? StageLaws::audioTaperDouble (x)
                                        : 1.0 - StageLaws::audioTaperDouble (1.0 - x);
    const double f = start + (end - start) * depth * g;
    return (float) std::clamp (f, 20.0, 10000.0);
}

double widthTaper (double u)
{
    // Thirteen points span 0 to 1 in twelve segments. The last value stands twice so that u = 1,
    // where i is 12, can still read taper[i + 1].
    static constexpr double taper[14] { 0.0, 0.1, 0.3, 0.35, 0.4, 0.475, 0.5, 0.525, 0.6, 0.65, 0.7, 0.9, 1.0, 1.0 };
    const double t = 12.0 * std::clamp (u, 0.0, 1.0);
    const int i = std::min ((int) t, 12);
    const double f = t - (double) i;
    // Linear between neighbours: u = 0.125 gives t = 1.5, halfway between 0.1 and 0.3, so 0.2.
    return (1.0 - f) * taper[i] + f * taper[i + 1];
}

ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.channelParameter = -1;
    config.oversamplingParameter = oversampling;
    config.warmUpSeconds = 0.35f;
    config.silenceFadeSeconds = 0.25;
    // A container's clear leaves the distortion's filters to settle again.
    config.warmUpAfterClear = true;
    return config;
}
} // namespace SweeporParameters

using namespace SweeporParameters;

namespace
{
constexpr float outputHighpassHz = 20.0f, smootherHz = 100.0f;
} // namespace

// ---- the channel --------------------------------------------------------------

SweeporChannel::SweeporChannel()
{
    // NaN equals nothing, so the first follow takes every parameter as changed. It also tells
    // updateRate and updateFilters that no values have arrived yet.
    applied.fill (std::numeric_limits<float>::quiet_NaN());
    outputHighpass.setFrequency (outputHighpassHz);
    sweepSmoother.setFrequency (smootherHz);
    panSmoother.setFrequency (smootherHz);
}

void SweeporChannel::setSampleRate (float fs)
{
    lfo.setSampleRate (fs);
    for (auto* f : { &outputHighpass, &sweepSmoother, &panSmoother })
        f->setSampleRate (fs);
    filterA.setSampleRate (fs);
    filterB.setSampleRate (fs);
    startGlide.setSampleRate ((double) fs);
    endGlide.setSampleRate ((double) fs);
    distortion.setSampleRate (fs);
}

void SweeporChannel::resetBuffer()
{
    for (auto* f : { &outputHighpass, &sweepSmoother, &panSmoother })
        f->resetBuffer();
    lfo.resetBuffer();
    filterA.resetBuffer();
    filterB.resetBuffer();
    distortion.resetBuffer();
}

// Forgets the applied parameters as well, so the next follow sets up the rate and filters afresh.
// Until then the LFO's increment stays 0.
void SweeporChannel::resetCoeffs()
{
    for (auto* f : { &outputHighpass, &sweepSmoother, &panSmoother })
        f->resetCoeffs();
    lfo.resetCoeffs();
    lfo.setIncrement (0.0f);
    filterA.resetCoeffs();
    filterB.resetCoeffs();
    distortion.resetCoeffs();
    applied.fill (std::numeric_limits<float>::quiet_NaN());
}

// The power concerns the distortion alone; the LFO and the filters run at the host rate. Before
// the first follow the last two calls return without effect, and follow does their work later.
void SweeporChannel::forceCalc (int power)
{
    for (auto* f : { &outputHighpass, &sweepSmoother, &panSmoother })
        f->calc();
    distortion.resetCoeffs();
    distortion.rebuildAt (power);
    updateRate();
    updateFilters (false);
}

// Compares each parameter with the value last applied and recomputes the LFO or the filters at
// most once, however many of their knobs moved. The path switches may substitute their own value,
// so a StereoOn change arrives when their path plays it, not when the model gets it.
void SweeporChannel::follow (const ModuleModel& module, const FxPathSwitches& paths)
{
    bool rateMoved = false, filterMoved = false;
    for (int i = 0; i < count; ++i)
    {
        const float value = paths.valueOf (i, module.getParameter (i));
        if (value == applied[(size_t) i])
            continue;
        applied[(size_t) i] = value;
        switch (i)
        {
            case lfoMode:
            case lfoRate:
            case lfoRateSync:
            case syncOn: rateMoved = true; break;
            case filType:
            case filStartFreq:
            case filEndFreq:
            case filQ: filterMoved = true; break;
            // The rest are just stored: run reads the switches, depth and width from applied,
            // while Gain and Tone reach the distortion through SweeporKnobs.
            default: break;
        }
    }
    hostBpm = module.getBpm();
    // The tempo is followed here only while synced, so a free sweep ignores tempo changes. When
    // SyncOn turns on, updateRate catches up from hostBpm, which therefore has to be stored first.
    const bool tempoMoved = ParameterTable::isOn (applied[syncOn]) && tempo.follow (hostBpm);
    if (rateMoved || tempoMoved)
        updateRate();
    if (filterMoved)
        updateFilters (true);
}

void SweeporChannel::updateRate()
{
    if (std::isnan (applied[lfoRate]))
        return;
    const bool synced = ParameterTable::isOn (applied[syncOn]);
    if (synced)
        tempo.follow (hostBpm);
    const float hz = sweepRate (applied[lfoRate], applied[lfoRateSync], synced, tempo.bpm());
    // The oscillator takes half the sweep rate as its increment: 1 for a 2 Hz sweep.
    lfo.setIncrement (hz * 0.5f);
    lfo.setLFOMode (table.choice (lfoMode, applied[lfoMode]));
}

// Sets type and Q on both filters, so filterB is ready when StereoOn turns on. Their coefficients
// follow with the next retune in run, which designs them from the frequency of the moment.
void SweeporChannel::updateFilters (bool gliding)
{
    if (std::isnan (applied[filType]))
        return;
    const int type = table.choice (filType, applied[filType]);
    // The notch plays at half the Q: 0.707 at the knob's middle becomes about 0.354.
    const float q = filterQ (applied[filQ]) * (type == BiquadFilter::notch ? 0.5f : 1.0f);
    for (auto* f : { &filterA, &filterB })
    {
        f->setType (type);
        f->setQ (q);
    }
    const float startHz = filterFrequency (applied[filStartFreq]), endHz = filterFrequency (applied[filEndFreq]);
    const auto take = [gliding] (FrequencyGlide& glide, float hz, double& at)
    {
        if (gliding)
            glide.glideTo (hz);
        else
            glide.jumpTo (hz);
        // run refreshes start and end only during a glide. Without this, a jump, or a glide with
        // no way to go, would leave the old frequency in use.
        if (! glide.isGliding())
            at = (double) hz;
    };
    take (startGlide, startHz, start);
    take (endGlide, endHz, end);
}

// These shapes jump within a cycle. Unsmoothed, the filter frequency would jump with them and
// could click.
bool SweeporChannel::smoothsSteps() const
{
    const int mode = lfo.getLFOMode();
    return mode == LFOFilterOsc::square || mode == LFOFilterOsc::rampUp || mode == LFOFilterOsc::rampDown;
}

// Plays the block in runs: 600 samples go as 256, 256 and 88. Within a run the order is distortion
// (if pre), swept filter and high-pass, distortion (if post), then the stereo gains. The mono form
// never reads or writes through right.
template <bool stereo>
void SweeporChannel::run (float* left, float* right, int n)
{
    const bool distorts = ParameterTable::isOn (applied[distOn]);
    const bool post = ParameterTable::isOn (applied[distPrePost]);
    const bool stereoModes = stereo && ParameterTable::isOn (applied[stereoOn]);
    const int mode = table.choice (stereoModeType, applied[stereoModeType]);
    const bool reverse = ParameterTable::isOn (applied[stereoReverseOn]);
    const bool smooth = smoothsSteps();
    // Like the switches above, depth is read once per call and holds for the whole block.
    depth = (double) applied[lfoDepth];

    for (int from = 0; from < n; from += runLength)
    {
        const int count = std::min (runLength, n - from);
        float* l = left + from;
        float* r = right + from;

        if (distorts && ! post)
        {
            if constexpr (stereo)
                distortion.process (l, r, count);
            else
                distortion.process (l, count);
        }

        for (int i = 0; i < count; ++i)
        {
            // Both glides advance together while either one moves, so start and end stay in step.
            if (startGlide.isGliding() || endGlide.isGliding())
            {
                start = (double) startGlide.next();
                end = (double) endGlide.next();
            }
            double x = (double) lfo.getOscSignal();
            double q = (double) lfo.getOscSignalPan();
            // Without stereo modes one sweep serves both sides: filterA has a single coefficient
            // set but separate left and right states.
            if (! stereoModes)
            {
                if (smooth)
                {
                    sweepSmoother.processLP (x);
                    panSmoother.processLP (q);
                }
                lastHz[0] = lastHz[1] = sweptFrequency (x, start, end, depth);
                filterA.retune (lastHz[0]);
                double a = filterA.run ((double) l[i]);
                if constexpr (stereo)
                {
                    double b = filterA.runRight ((double) r[i]);
                    outputHighpass.processHP (a, b);
                    r[i] = (float) b;
                }
                else
                {
                    outputHighpass.processHP (a);
                }
                l[i] = (float) a;
                continue;
            }

            // Spread sends the sides in opposite directions: a sweep value of 0.2 gives 0.2 left
            // and 0.8 right, and reverse swaps them. Pan and ping-pong filter both sides with the
            // same sweep.
            double xl = x, xr = x;
            if (mode == spread)
            {
                xl = reverse ? 1.0 - x : x;
                xr = reverse ? x : 1.0 - x;
            }
            else if (mode == pingPong && reverse)
            {
                // Ping-pong is reversed here, before smoothing; pan is reversed later, where its
                // gains are computed.
                q = 1.0 - q;
            }
            if (smooth)
            {
                sweepSmoother.processLP (xl, xr);
                panSmoother.processLP (q);
            }
            lastHz[0] = sweptFrequency (xl, start, end, depth);
            lastHz[1] = sweptFrequency (xr, start, end, depth);
            // The sides can stand at different frequencies, so each has its own filter: filterA
            // plays the left, filterB the right.
            filterA.retune (lastHz[0]);
            filterB.retune (lastHz[1]);
            double a = filterA.run ((double) l[i]);
            double b = filterB.runRight ((double) r[i]);
            outputHighpass.processHP (a, b);
            l[i] = (float) a;
            r[i] = (float) b;
            // Kept after mirroring and smoothing, so the gains below move as smoothly as the
            // filters. The arrays hold runLength values, which count never exceeds.
            sweepValues[(size_t) i] = xl;
            panValues[(size_t) i] = q;
        }

        if (distorts && post)
        {
            if constexpr (stereo)
                distortion.process (l, r, count);
            else
                distortion.process (l, count);
        }

        // The stereo gains follow the distortion, because panning ahead of a nonlinear stage would
        // change how hard each side is driven.
        if (! stereoModes)
            continue;
        const double w = (double) applied[stereoWidth];
        // k1 and k2 add up to 1. Width 1 gives 1 and 0 (sides apart), 0.5 gives 0.75 and 0.25, and
        // 0 gives 0.5 each, the same sum on both sides.
        const double k1 = 0.5 + 0.5 * w, k2 = (1.0 - w) * 0.5;
        for (int i = 0; i < count; ++i)
        {
            const double a = (double) l[i], b = (double) r[i];
            if (mode == spread)
            {
                l[i] = (float) (k1 * a + k2 * b);
                r[i] = (float) (k2 * a + k1 * b);
                continue;
            }
            double v;
            if (mode == pan)
            {
                const double u = reverse ? 1.0 - sweepValues[(size_t) i] : sweepValues[(size_t) i];
                // Width pulls the position towards the centre: at width 0, v stays 0.5 and both
                // gains are 1. At width 0.5 and u = 0, v is 0.25 and the gains are about 1.22 left
                // and 0.71 right. The squared gains add up to 2, which keeps the power steady. The
                // max calls keep rounding from putting a negative under the root.
                v = w * widthTaper (u) + k2;
                l[i] = (float) (a * M_SQRT2 * std::sqrt (std::max (0.0, 1.0 - v)));
                r[i] = (float) (b * M_SQRT2 * std::sqrt (std::max (0.0, v)));
            }
            else
            {
                // The same law driven by the LFO's pan signal, with the sides exchanged: here a
                // rising v favours the left.
                v = w * widthTaper (panValues[(size_t) i]) + k2;
                l[i] = (float) (a * M_SQRT2 * std::sqrt (std::max (0.0, v)));
                r[i] = (float) (b * M_SQRT2 * std::sqrt (std::max (0.0, 1.0 - v)));
            }
        }
    }
}

void SweeporChannel::process (float* block, int n)
{
    // The block stands in for both sides; the mono form leaves the right pointer alone.
    run<false> (block, block, n);
}

void SweeporChannel::process (float* left, float* right, int n)
{
    run<true> (left, right, n);
}

// Hands over the value without computing coefficients; recompute does that. Other indices are
// ignored, as the channel takes them in follow.
void SweeporKnobs::push (SweeporChannel& channel, int, int index, float value)
{
    if (index == distGain)
        channel.distortion.setGain (value);
    else if (index == distTone)
        channel.distortion.setTone (value);
}

void SweeporKnobs::recompute (SweeporChannel& channel, int, int index)
{
    if (index == distGain)
        channel.distortion.calcGain();
    else if (index == distTone)
        channel.distortion.calcTone();
}

// ---- the wet path ---------------------------------------------------------------

SweeporWetPath::SweeporWetPath (ModuleModel& moduleParameters) : parameters (moduleParameters)
{
}

void SweeporWetPath::setSampleRate (float fs)
{
    aligner.setSampleRate (fs);
    levelRamp.setSampleRate (fs);
    mixValue.setSampleRate ((double) fs);
}

void SweeporWetPath::resetBuffer()
{
    aligner.resetBuffer();
    levelRamp.resetBuffer();
}

void SweeporWetPath::resetCoeffs()
{
    aligner.resetCoeffs();
    levelRamp.resetCoeffs();
    // Lies outside the knob's range, so the next followLevel sees a change and sets the ramp.
    levelValue = -1.0f;
}

// The aligner gets the distortion's power, since its delay and phase must match those of the
// oversampled wet signal.
void SweeporWetPath::rebuild (int power)
{
    aligner.setOversampling (power);
    aligner.resetBuffer();
    aligner.calc();
    // The module is silent or bypassed: the level may jump.
    levelRamp.resetCoeffs();
    followLevel (true);
    mixValue.jumpTo (parameters.getParameter (mix));
}

// Buffers grow but never shrink, and hold at least one sample. before copies n samples without
// checking, so that many must have been reserved.
void SweeporWetPath::reserve (int n)
{
    const auto size = (size_t) std::max (n, 1);
    for (auto* buffer : { &rawLeft, &rawRight, &alignedLeft, &alignedRight })
        if (buffer->size() < size)
            buffer->assign (size, 0.0f);
}

// An unchanged Level returns early unless a jump is asked for; rebuild needs that after resetting
// the ramp. The knob is doubled, so its middle gives 1 and its end 2.
void SweeporWetPath::followLevel (bool jump)
{
    const float value = parameters.getParameter (level);
    if (value == levelValue && ! jump)
        return;
    levelValue = value;
    levelRamp.setValue (2.0f * value);
    levelRamp.calc();
}

// Has to see the block before the channel overwrites it in place. Both dry copies are taken, and
// the aligner runs even with the distortion off, so its filters hold current signal when DistOn
// turns on. right is null for mono.
void SweeporWetPath::before (float* left, float* right, int n)
{
    followLevel (false);
    mixValue.glideTo (parameters.getParameter (mix));
    // The dry signal takes the distortion's delay and phase only while the
    // distortion plays: without it the wet signal has none, and the mix
    // would comb.
    aligned = ParameterTable::isOn (parameters.getParameter (distOn));
    std::copy (left, left + n, alignedLeft.data());
    std::copy (left, left + n, rawLeft.data());
    if (right != nullptr)
    {
        std::copy (right, right + n, alignedRight.data());
        std::copy (right, right + n, rawRight.data());
        aligner.process (alignedLeft.data(), alignedRight.data(), n);
    }
    else
    {
        aligner.process (alignedLeft.data(), n);
    }
}

// Expects the wet signal in the block and the dry copies from before, for the same n. A mix of
// 0.25 adds a quarter of wet to three quarters of dry. The limiter acts on that sum and the level
// follows it, so Level doesn't change how hard the limiter works.
void SweeporWetPath::after (float* left, float* right, int n)
{
    const bool gliding = mixValue.isGliding();
    double m = (double) mixValue.target();
    const float* dryL = aligned ? alignedLeft.data() : rawLeft.data();
    const float* dryR = aligned ? alignedRight.data() : rawRight.data();
    for (int i = 0; i < n; ++i)
    {
        if (gliding)
            m = (double) mixValue.next();
        double a = (double) (float) OpampLimiter::limit (m * (double) left[i] + (1.0 - m) * (double) dryL[i]);
        if (right != nullptr)
        {
            double b = (double) (float) OpampLimiter::limit (m * (double) right[i] + (1.0 - m) * (double) dryR[i]);
            levelRamp.process (a, b);
            right[i] = (float) b;
        }
        else
        {
            levelRamp.process (a);
        }
        left[i] = (float) a;
    }
}

// ---- the module ---------------------------------------------------------------

TolvexSweepor::TolvexSweepor (const juce::File& folder) : MultiChannelCore (frameConfig(), table, "TolvexSweepor", folder)
{
    paths.setIndices (pathSwitches);
    paths.setSampleRate (getSampleRate());
    paths.settle (*this);
    // The frame set itself up before these paths existed.
    changeBufferSize (0, true);
    // The wet path is a member and did not exist while the base constructor ran, so its rate and
    // starting state are set here.
    wet.setSampleRate (getSampleRate());
    wet.resetCoeffs();
    wet.resetBuffer();
}

void TolvexSweepor::setParameter (int index, float value)
{
    MultiChannelCore::setParameter (index, value);
    // Only the index is passed on, so the model must already hold the new value.
    stereo.parameterSet (index);
}

void TolvexSweepor::setSampleRate (float fs)
{
    MultiChannelCore::setSampleRate (fs);
    // The path switches keep their last rate when the new one is zero, negative, infinite or NaN.
    if (fs > 0.0f && std::isfinite (fs))
        paths.setSampleRate (fs);
}

void TolvexSweepor::changeBufferSize (int n, bool reallocate)
{
    MultiChannelCore::changeBufferSize (n, reallocate);
    if (reallocate)
        paths.setCapacity (n);
}

void TolvexSweepor::forceCalcParams()
{
    stereo.check();
    // Settled ahead of the frame's recalculation, so that it starts with no switch change still
    // pending.
    paths.settle (*this);
    MultiChannelCore::forceCalcParams();
}

void TolvexSweepor::processBlock (float* left, float* right, int n)
{
    // The circuit takes every parameter at the block start by itself; the
    // distortion's knobs and the oversampling go through the frame.
    applyCalcRequests ([this] (int index) { calcParameter (index); });
    // Requests are applied even when unprepared; the audio is then left as it came.
    if (! isPrepared())
        return;
    const int state = getProcessState();
    // Comes before routing, so the block's switch settings are fixed by the time audio is played.
    // A bypassed or muted module is reported as not playing.
    paths.begin (
        *this, state != bypassed && state != muted,
        [] (int index, float value) { return table.settingOf (index, value); }, [] (int) {});
    stereo.route (left, right, n);
}

void TolvexSweepor::process (float* block, int n)
{
    // The class name in the inner call matters: a plain process would come back to this override
    // and recurse without end.
    paths.run (block, nullptr, n, [this] (float* l, float*, int m) { MultiChannelCore::process (l, m); });
}

void TolvexSweepor::process (float* left, float* right, int n)
{
    paths.run (left, right, n, [this] (float* l, float* r, int m) { MultiChannelCore::process (l, r, m); });
}

int TolvexSweepor::getOutputsUsed() const
{
    return stereo.outputsUsed();
}

void TolvexSweepor::serviceRequests()
{
    // The frame's own requests are served ahead of the stereo switch's.
    MultiChannelCore::serviceRequests();
    stereo.serviceRequests();
}
