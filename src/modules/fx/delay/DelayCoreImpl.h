/*
 * Turns one block of samples into dry signal plus echoes for whichever circuit the template is
 * given. Parameter changes arrive through apply, which passes new delay, rate, depth and level
 * values to the line, the LFO and the level smoothers; beginBlock then fixes what holds for the
 * coming block, and processMono or processStereo runs the loop. In that loop tapLeft and tapRight
 * carry the feedback from one sample to the next, and also across blocks. The sample rate has to
 * be set before coefficients are computed, and forceCalc puts every glide on its target instead of
 * letting it move there.
 */
#pragma once

// The delay core's definitions, included by each delay's source file, which
// instantiates the core and its frame for its circuit.
#include "modules/fx/delay/DelayCore.h"

#include <algorithm>
#include <cmath>

template <class Circuit>
DelayCore<Circuit>::DelayCore()
{
    line.setMaxDelay (maxDelayMs);
}

template <class Circuit>
void DelayCore<Circuit>::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    lfo.setSampleRate (fs);
    lfoSmoother.setSampleRate (fs);
    line.setSampleRate (fs);
    // The maximum is in milliseconds, so it is stated again once the line has its new rate: 4000
    // ms is 192000 samples at 48 kHz.
    line.setMaxDelay (maxDelayMs);
    wetLevel.setSampleRate (fs);
    dryLevel.setSampleRate (fs);
    fb.setSampleRate ((double) fs);
    circuit.setSampleRate (fs);
}

template <class Circuit>
void DelayCore<Circuit>::resetBuffer()
{
    lfo.resetBuffer();
    lfoSmoother.resetBuffer();
    line.resetBuffer();
    circuit.resetBuffer();
    restartTaps();
}

template <class Circuit>
void DelayCore<Circuit>::restartTaps()
{
    // Without this the first sample after a reset would still add the old tap times the feedback,
    // and the loop would start again from it.
    tapLeft = tapRight = 0.0;
    ledCounter = 0;
    led.store (isOnApplied(), std::memory_order_relaxed);
}

template <class Circuit>
void DelayCore<Circuit>::resetCoeffs()
{
    lfo.resetCoeffs();
    lfoSmoother.resetCoeffs();
    line.resetCoeffs();
    circuit.resetCoeffs();
    wetLevel.resetCoeffs();
    dryLevel.resetCoeffs();
}

template <class Circuit>
void DelayCore<Circuit>::apply (int index)
{
    switch (index)
    {
        case Parameter::delaySyncOn:
        case Parameter::delay:
        case Parameter::delaySync:
            updateDelay();
            break;
        case Parameter::rateSyncOn:
        case Parameter::rate:
        case Parameter::rateSync:
            updateRate();
            break;
        case Parameter::depth:
            line.setSweepWidth (DelayParameters::depthMs (getParameter (Parameter::depth)));
            line.calcSweepWidth();
            break;
        case Parameter::dryLevel:
        case Parameter::wetLevel:
            // setLevels writes both targets, so both smoothers are calculated even when one of the
            // two parameters moved.
            setLevels();
            dryLevel.calc();
            wetLevel.calc();
            break;
        default:
            // The on switch is the frame's; ping-pong, feedback and stereo
            // modulation are read at each block start.
            break;
    }
}

template <class Circuit>
void DelayCore<Circuit>::followTempo()
{
    // Calls the compute methods, not the update ones: those call followTempo themselves. Both
    // values are redone because the tempo follower reports a change once for rate and delay
    // together.
    if (tempo.follow (getBpm()))
    {
        computeRate();
        computeDelay();
    }
}

template <class Circuit>
void DelayCore<Circuit>::updateRate()
{
    // The tempo is brought up to date first, since computeRate reads tempo.bpm() and not the
    // host's value. With sync off the follower is not consulted.
    if (isOn (Parameter::rateSyncOn))
        followTempo();
    computeRate();
}

template <class Circuit>
void DelayCore<Circuit>::updateDelay()
{
    if (isOn (Parameter::delaySyncOn))
        followTempo();
    computeDelay();
}

template <class Circuit>
void DelayCore<Circuit>::computeRate()
{
    float hz = DelayParameters::freeRateHz (getParameter (Parameter::rate));
    if (isOn (Parameter::rateSyncOn))
        hz = TempoSync::syncedRate (TempoSync::beatsOfRateSync (getParameter (Parameter::rateSync)), tempo.bpm());
    // The floor applies to the free and the synced rate alike, so neither reaches the LFO without
    // it.
    lfo.setFrequency (TempoSync::withFloor (hz));
    lfo.calc();
}

template <class Circuit>
void DelayCore<Circuit>::computeDelay()
{
    float ms = DelayParameters::freeDelayMs (getParameter (Parameter::delay));
    if (isOn (Parameter::delaySyncOn))
        ms = TempoSync::syncedMs (TempoSync::beatsOfDelaySync (getParameter (Parameter::delaySync)), tempo.bpm());
    line.setDelay (ms);
    line.calcDelay();
}

template <class Circuit>
void DelayCore<Circuit>::setLevels()
{
    // The target is twice the parameter, so 0.5 gives 1.0 and full travel gives 2.0.
    dryLevel.setValue (2.0f * getParameter (Parameter::dryLevel));
    wetLevel.setValue (2.0f * getParameter (Parameter::wetLevel));
}

template <class Circuit>
void DelayCore<Circuit>::calc()
{
    updateRate();
    lfoSmoother.calc();
    updateDelay();
    line.calcSweepWidth();
    // A line whose delay wanders (jitter, wow) tunes its smoother here, and
    // keeps its write position.
    if constexpr (smoothedLine)
        line.tuneSmoother();
    circuit.calc();
    dryLevel.calc();
    wetLevel.calc();
}

template <class Circuit>
void DelayCore<Circuit>::forceCalc()
{
    // The smoother frequency, the circuit's fixed settings and the sweep width are only stored
    // here; calc below turns them into coefficients, so they have to come before it.
    lfoSmoother.setFrequency (1.0f);
    circuit.setFixed();
    line.setSweepWidth (DelayParameters::depthMs (getParameter (Parameter::depth)));
    // Settled: the levels stand on their targets.
    dryLevel.resetCoeffs();
    wetLevel.resetCoeffs();
    // Comes after the two resets, so that the new targets are set on smoothers already reset.
    setLevels();
    calc();
    lfo.forceCalcParams();
    line.forceCalcParams();
    // A jump, where beginBlock glides: no ramp from an earlier feedback value is left over.
    fb.jumpTo ((double) getParameter (Parameter::feedback));
    restartTaps();
}

template <class Circuit>
void DelayCore<Circuit>::beginBlock (int n)
{
    if (isOn (Parameter::delaySyncOn) || isOn (Parameter::rateSyncOn))
        followTempo();
    // Runs after followTempo, so the LED period is measured from the delay this block will use.
    updateLed (n);
    fb.glideTo ((double) getParameter (Parameter::feedback));
    // Both switches are copied once per block, so the routing cannot change between two samples of
    // it.
    pingPong = pathOn (Parameter::pingpongOn);
    stereoModulation = pathOn (Parameter::stereoModOn);
}

template <class Circuit>
void DelayCore<Circuit>::updateLed (int n)
{
    if (! isFullyOn())
    {
        led.store (false, std::memory_order_relaxed);
        return;
    }
    // The counter runs through one delay period (floor (d) + 1 samples) and
    // the flag shows where it stood at the block's last sample.
    const float d = line.getDelay() * 0.001f * getSampleRate();
    // At 48 kHz a 500 ms delay gives d = 24000 and a period of 24001, lit for positions 0 to
    // 11999. The added 1 also keeps the modulo below from dividing by zero at a delay of 0.
    const std::int64_t period = (std::int64_t) std::floor (d) + 1;
    // The restart uses up one step: a counter at 30000 with a period of 24001 and 64 steps goes to
    // 0, then moves 63 on.
    const auto advance = [this, period] (std::int64_t steps) {
        // A counter left past a shortened period restarts first.
        if (steps > 0 && ledCounter >= period)
        {
            ledCounter = 0;
            --steps;
        }
        ledCounter = (ledCounter + steps) % period;
    };
    // Split in two so that the flag is read at the last sample while the counter ends on the next
    // block's first: from 0 with n = 64, it reads 63 and leaves 64.
    advance (n - 1);
    // Delays of 50 ms or less keep the LED lit without blinking.
    const bool lit = d > 0.05f * getSampleRate() ? (float) ledCounter < d * 0.5f : true;
    advance (1);
    led.store (lit, std::memory_order_relaxed);
}

namespace DelayCoreHooks
{
// The variation points a circuit may leave out (see DelayCore).
template <class Circuit>
constexpr DelayCircuitTraits traits = Circuit::traits;

// The call is discarded at compile time for a circuit that does not declare the hook, and the term
// passes through unchanged.
template <class Circuit, class... T>
void feedbackTerm (Circuit& circuit, T&... term)
{
    if constexpr (traits<Circuit>.feedbackTerm)
        circuit.feedbackTerm (term...);
}

template <class Circuit, class... T>
void feedback (Circuit& circuit, T&... tap)
{
    if constexpr (traits<Circuit>.feedback)
        circuit.feedback (tap...);
}

template <class Circuit, class Line>
void delay (Circuit& circuit, Line& line, double& x, double& tap, float m)
{
    if constexpr (traits<Circuit>.delay)
        circuit.delay (line, x, tap, m);
    else
        line.process (x, tap, m);
}

template <class Circuit, class Line>
void delay (Circuit& circuit, Line& line, double& l, double& r, double& tapL, double& tapR, float mL, float mR)
{
    if constexpr (traits<Circuit>.delay)
        circuit.delay (line, l, r, tapL, tapR, mL, mR);
    else
        line.process (l, r, tapL, tapR, mL, mR);
}

template <class Circuit>
constexpr bool feedsBackLineTap()
{
    return traits<Circuit>.feedsBackLineTap;
}
} // namespace DelayCoreHooks

template <class Circuit>
void DelayCore<Circuit>::processMono (float* block, int n)
{
    // Runs while the line's reads lie far enough back; the rest sample by sample.
    if constexpr (circuitTraits.runsHookByHook)
        while (n > 0 && line.takesRun (std::min (runLength, n)))
        {
            // A block of 200 goes as 64, 64, 64 and 8. Once the line refuses a run, the rest of
            // this block stays in the loop below.
            const int count = std::min (runLength, n);
            processRun (block, count);
            block += count;
            n -= count;
        }
    for (int i = 0; i < n; ++i)
    {
        double dry = (double) block[i];
        double w = dry;
        circuit.input (w);
        // tapLeft is still the previous sample's tap, so a trip round the loop takes the line's
        // delay plus one sample. fb.next() advances the glide and must be called once per sample.
        double term = fb.next() * tapLeft;
        DelayCoreHooks::feedbackTerm (circuit, term);
        w += term;
        circuit.toLine (w);
        float a = 0.0f;
        lfo.getOscSignal (a);
        double m = (double) a;
        lfoSmoother.process (m);
        double lineTap = 0.0;
        DelayCoreHooks::delay (circuit, line, w, lineTap, (float) m);
        circuit.fromLine (w);
        // Taken before output and the wet level, so neither of them colours the feedback or
        // changes its decay.
        tapLeft = DelayCoreHooks::feedsBackLineTap<Circuit>() ? lineTap : w;
        DelayCoreHooks::feedback (circuit, tapLeft);
        circuit.output (w);
        wetLevel.process (w);
        dryLevel.process (dry);
        block[i] = (float) (dry + w);
    }
}

// Needs n from 1 to runLength: the arrays hold no more, and taps[n - 1] is read at the end.
template <class Circuit>
void DelayCore<Circuit>::processRun (float* block, int n)
{
    if constexpr (circuitTraits.runsHookByHook)
    {
        static_assert (! circuitTraits.delay && ! circuitTraits.feedbackTerm && ! circuitTraits.feedsBackLineTap,
                       "a run goes through the line's own reads and writes");
        double dry[runLength], wet[runLength], taps[runLength];
        // The line's outputs first: every read lies behind what the run writes.
        for (int i = 0; i < n; ++i)
        {
            float a = 0.0f;
            lfo.getOscSignal (a);
            double m = (double) a;
            lfoSmoother.process (m);
            wet[i] = line.readAhead (i, (float) m);
        }
        for (int i = 0; i < n; ++i)
        {
            circuit.fromLine (wet[i]);
            taps[i] = wet[i];
            DelayCoreHooks::feedback (circuit, taps[i]);
            circuit.output (wet[i]);
        }
        // Each sample's feedback term is the tap of the sample before.
        for (int i = 0; i < n; ++i)
        {
            dry[i] = (double) block[i];
            double w = dry[i];
            circuit.input (w);
            // Sample 0 continues from the tap left by the previous run or block, and sample i from
            // taps[i - 1], just as in the loop of processMono.
            const double term = fb.next() * (i == 0 ? tapLeft : taps[i - 1]);
            w += term;
            circuit.toLine (w);
            line.writeAhead (i, w);
        }
        line.endRun (n);
        // Hands the last tap on, so the next run or the sample loop can follow without a break.
        tapLeft = taps[n - 1];
        for (int i = 0; i < n; ++i)
        {
            wetLevel.process (wet[i]);
            dryLevel.process (dry[i]);
            block[i] = (float) (dry[i] + wet[i]);
        }
    }
    else
    {
        (void) block;
        (void) n;
    }
}

template <class Circuit>
void DelayCore<Circuit>::processStereo (float* left, float* right, int n)
{
    for (int i = 0; i < n; ++i)
    {
        double dryL = (double) left[i], dryR = (double) right[i];
        double wL = dryL, wR = dryR;
        circuit.input (wL, wR);
        // One gain serves both sides; a second next() would make the glide run at double speed in
        // stereo.
        const double gain = fb.next();
        double termL = gain * tapLeft, termR = gain * tapRight;
        DelayCoreHooks::feedbackTerm (circuit, termL, termR);
        if (pingPong)
        {
            // The right input leaves the line: echoes start on the left.
            wL = (wL + wR) * 0.5 + termL;
            // Has to follow the sum above, which still reads the right input from wR. An input of
            // 0.8 and 0.4 puts 0.6 into the left line and only feedback into the right.
            wR = termR;
        }
        else
        {
            wL += termL;
            wR += termR;
        }
        circuit.toLine (wL, wR);
        double mL = 0.0, mR = 0.0;
        if (stereoModulation)
        {
            float a = 0.0f, b = 0.0f;
            lfo.getOscSignal (a, b);
            mL = (double) a;
            mR = (double) b;
            lfoSmoother.process (mL, mR);
        }
        else
        {
            float a = 0.0f;
            lfo.getOscSignal (a);
            mL = (double) a;
            // The smoother runs once and its result is copied, so both sides get the same
            // modulation and its state moves one step per sample.
            lfoSmoother.process (mL);
            mR = mL;
        }
        double lineTapL = 0.0, lineTapR = 0.0;
        DelayCoreHooks::delay (circuit, line, wL, wR, lineTapL, lineTapR, (float) mL, (float) mR);
        circuit.fromLine (wL, wR);
        // Both sides are held in locals first, because the crossing below needs each of them after
        // the first tap is overwritten.
        const double fedL = DelayCoreHooks::feedsBackLineTap<Circuit>() ? lineTapL : wL;
        const double fedR = DelayCoreHooks::feedsBackLineTap<Circuit>() ? lineTapR : wR;
        // Ping-pong crosses the taps: each echo comes back on the other side.
        tapLeft = pingPong ? fedR : fedL;
        tapRight = pingPong ? fedL : fedR;
        // Runs after the crossing, so each side's filter works on the tap that will enter that
        // same side's line.
        DelayCoreHooks::feedback (circuit, tapLeft, tapRight);
        circuit.output (wL, wR);
        wetLevel.process (wL, wR);
        dryLevel.process (dryL, dryR);
        left[i] = (float) (dryL + wL);
        right[i] = (float) (dryR + wR);
    }
}
