#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/reverb/ReverbParameters.h"
#include "modules/fx/reverb/ReverbTankTraits.h"

#include <algorithm>
#include <array>

// The core the Room, Hall, Plate and Shimmer reverbs share on the effect
// frame: the six parameters, the dry and wet levels (2 x value, ramped), the
// decay read at every block start, the tone at the block start after its
// edit, and the stereo switch: on, one tank fed from both channels with its
// two tap sets ("wide"); off with two channels, two independent tanks. A
// StereoOn change, or stereo blocks again after mono ones, clears the tank
// at the next stereo block, and forceCalcParams starts from silence (unless
// the tank keeps its tail). A StereoOn change clears without a click: the
// wet signal glides to silence on the old voicing, the tank clears at the
// next block start and takes its input gliding in from silence
// (ValueGlide), so no line starts on a step; so does the first input after
// a clear while off (a fade-out's end, forceCalcParams). A
// reverb is its tank:
//
//   dspName
//   static traits                    a ReverbTankTraits naming where it
//                                    differs from the Hall ({} for nowhere)
//   setSampleRate, resetBuffer, resetCoeffs, calc
//   forgetBuffer()                   resetBuffer in constant time, for the
//                                    audio thread (its lines forget)
//   setFixed()                       feedback, fixed filters, LFO rates
//   setTone (p), setDecay (g), settle()
//   process (x) -> wet               one mono sample
//   processWide (xL, xR, wL, wR), processDual (xL, xR, wL, wR)
//
// and, where its traits say so (a function declared there and not defined,
// or defined and not declared, does not compile):
//
//   .monoRuns = true, process (x, w, n)
//                                    the mono samples of a run at once, each
//                                    w[i] what process (x[i]) gives (mono
//                                    blocks then go through it)
//
// and where it differs from the Hall:
//
//   .decayLaw = true, static decayLaw (p) -> g
//                                    its own decay from the Reverb value
//                                    (else 0.99 C(p))
//   .keepsTailOnStereoChange = true  a StereoOn change switches the voicing
//                                    with the tail kept (else it clears)
//   .keepsTailThroughRecompute = true
//                                    forceCalcParams leaves the tank as it
//                                    is while the module stays on: a tail
//                                    rings on through a preset load (else,
//                                    and when it leaves the module off, it
//                                    clears)
//   .inputBlock = k, takeInputs (left, right, n, dual)
//                                    the tank runs part of its input stage a
//                                    block ahead: each block goes in slices
//                                    of at most k, the tank taking a slice's
//                                    inputs (right null for mono) before its
//                                    samples
//   .clearsAtNewRate = true          setSampleRate ends with resetBuffer:
//                                    every write position restarts inside
//                                    its new buffer (for a tank that keeps
//                                    its tail through forceCalcParams)
//
// Threads: the audio thread owns the tank; a clear at a fade-out's end or a
// StereoOn change runs there, through forgetBuffer: a tank holds megabytes
// at high rates.
template <class Tank>
class ReverbCore : public FxCore
{
public:
    using Parameter = ReverbParameters::Index;

    static constexpr const char* dspName = Tank::dspName;
    static constexpr const ParameterTable& parameters = ReverbParameters::table;
    static constexpr std::array<int, 1> stereoSwitches { Parameter::stereoOn };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .clearOnAudioThread = true };

    void setSampleRate (float fs) override
    {
        ModuleModel::setSampleRate (fs);
        tank.setSampleRate (fs);
        wetLevel.setSampleRate (fs);
        dryLevel.setSampleRate (fs);
        wetDip.setSampleRate ((double) fs);
        inputShare.setSampleRate ((double) fs);
        if constexpr (clearsAtNewRate)
            tank.resetBuffer();
    }

    void resetBuffer() override { tank.resetBuffer(); }

    void resetCoeffs() override
    {
        tank.resetCoeffs();
        wetLevel.resetCoeffs();
        dryLevel.resetCoeffs();
    }

    void calc() override
    {
        tank.calc();
        wetLevel.calc();
        dryLevel.calc();
    }

    // The audio thread's view, for tests on that thread.
    const Tank& getTank() const { return tank; }

protected:
    void apply (int index)
    {
        if (index == Parameter::tone)
            tank.setTone (getParameter (Parameter::tone));
        else if (index == Parameter::dryLevel || index == Parameter::wetLevel)
        {
            setLevels();
            dryLevel.calc();
            wetLevel.calc();
        }
    }

    void forceCalc()
    {
        // Off, a kept tail would only sound again at the next switch-on.
        const bool clears = ! keepsTailThroughRecompute || ! isOnApplied();
        if (clears)
        {
            resetBuffer();
            stereoSinceClear = stalePast = false;
        }
        tank.setFixed();
        tank.setTone (getParameter (Parameter::tone));
        tank.setDecay (decayTarget());
        tank.settle();
        // Settled: the levels stand on their targets.
        dryLevel.resetCoeffs();
        wetLevel.resetCoeffs();
        setLevels();
        stereoSeen = isOn (Parameter::stereoOn);
        wetDip.jumpTo (1.0);
        // Cleared while off: the switch-on fades in over lines that start
        // empty. On, the tank plays from the first input as prepared.
        if (clears && ! isOnApplied())
            takeInputFromSilence();
        else
            inputShare.jumpTo (1.0);
        calc();
    }

    // The fade-out's end: the next switch-on feeds the cleared lines their
    // input gliding in from silence.
    void clearOnAudioThread()
    {
        tank.forgetBuffer();
        stereoSinceClear = stalePast = false;
        takeInputFromSilence();
    }

    // Reverb acts without a computation: the smoother follows it per sample.
    void beginBlock (int) { tank.setDecay (decayTarget()); }

    void processMono (float* block, int n)
    {
        stalePast = stalePast || stereoSinceClear;
        inSlices (block, nullptr, false, n,
                  [this, block] (int from, int count)
                  {
                      if constexpr (tankTraits.monoRuns)
                          for (int start = from; start < from + count; start += monoRun)
                          {
                              const int m = std::min (monoRun, from + count - start);
                              double x[monoRun], w[monoRun];
                              for (int i = 0; i < m; ++i)
                                  x[i] = (double) block[start + i];
                              if (inputShare.isGliding())
                              {
                                  double in[monoRun];
                                  for (int i = 0; i < m; ++i)
                                      in[i] = inputShare.next() * x[i];
                                  tank.process (in, w, m);
                              }
                              else
                                  tank.process (x, w, m);
                              for (int i = 0; i < m; ++i)
                                  block[start + i] = mixed (x[i], w[i]);
                          }
                      else
                          for (int i = from; i < from + count; ++i)
                          {
                              const double x = (double) block[i];
                              const double in = inputShare.isGliding() ? inputShare.next() * x : x;
                              block[i] = mixed (x, tank.process (in));
                          }
                  });
    }

    void processStereo (float* left, float* right, int n)
    {
        const bool asked = isOn (Parameter::stereoOn);
        if (stalePast)
        {
            stereoSeen = asked;
            stalePast = false;
            tank.forgetBuffer();
            wetDip.jumpTo (1.0);
        }
        else if constexpr (! keepsTail)
        {
            // Down to silence on the voicing playing, then the clear; asked
            // back meanwhile, the wet signal returns.
            if (wetDip.follow (asked != stereoSeen))
                clearForVoicing (asked);
        }
        const bool wide = keepsTail ? asked : stereoSeen;
        stereoSinceClear = true;
        inSlices (
            left, right, ! wide, n,
            [this, left, right, wide] (int from, int count)
            {
                for (int i = from; i < from + count; ++i)
                {
                    double xL = (double) left[i], xR = (double) right[i];
                    double wL = 0.0, wR = 0.0;
                    if (inputShare.isGliding())
                    {
                        const double share = inputShare.next();
                        double inL = share * xL, inR = share * xR;
                        if (wide)
                            tank.processWide (inL, inR, wL, wR);
                        else
                            tank.processDual (inL, inR, wL, wR);
                    }
                    else if (wide)
                        tank.processWide (xL, xR, wL, wR);
                    else
                        tank.processDual (xL, xR, wL, wR);
                    dryLevel.process (xL, xR);
                    wetLevel.process (wL, wR);
                    if (wetDip.isDipped())
                    {
                        const double dip = wetDip.next();
                        wL *= dip;
                        wR *= dip;
                    }
                    left[i] = (float) (xL + wL);
                    right[i] = (float) (xR + wR);
                }
            });
    }

private:
    // The mono samples a tank that runs them at once takes at a time.
    static constexpr int monoRun = 128;

    // One mono output sample: the levels stepped, dry plus wet.
    float mixed (double x, double w)
    {
        dryLevel.process (x);
        wetLevel.process (w);
        return (float) (x + w);
    }

    // run (from, count) over the block: in the tank's input slices, each
    // taken by the tank first, where it has the hook.
    template <class Run>
    void inSlices (const float* left, const float* right, bool dual, int n, Run run)
    {
        if constexpr (inputBlock > 0)
            for (int from = 0; from < n; from += inputBlock)
            {
                const int count = n - from < inputBlock ? n - from : inputBlock;
                tank.takeInputs (left + from, right == nullptr ? nullptr : right + from, count, dual);
                run (from, count);
            }
        else
        {
            (void) left;
            (void) right;
            (void) dual;
            run (0, n);
        }
    }

    static constexpr ReverbTankTraits tankTraits = Tank::traits;
    static constexpr bool keepsTail = tankTraits.keepsTailOnStereoChange;
    static constexpr bool keepsTailThroughRecompute = tankTraits.keepsTailThroughRecompute;
    static constexpr bool clearsAtNewRate = tankTraits.clearsAtNewRate;
    static constexpr int inputBlock = tankTraits.inputBlock;
    static_assert (tankTraits.decayLaw == requires (float p) { Tank::decayLaw (p); },
                   "decayLaw (p): declared in the tank's traits and defined, or neither");
    static_assert ((inputBlock > 0) == requires (Tank& t, const float* x) { t.takeInputs (x, x, 0, false); },
                   "takeInputs: an inputBlock in the tank's traits and defined, or neither");
    static_assert (tankTraits.monoRuns == requires (Tank& t, const double* x, double* w) { t.process (x, w, 0); },
                   "process (x, w, n): declared in the tank's traits and defined, or neither");

    float decayTarget() const
    {
        const float p = getParameter (Parameter::reverb);
        if constexpr (tankTraits.decayLaw)
            return Tank::decayLaw (p);
        else
            return ReverbParameters::decayGain (p);
    }

    // The wet signal is silent: the tank clears for the asked voicing and
    // takes its input in from silence.
    void clearForVoicing (bool wide)
    {
        stereoSeen = wide;
        stalePast = false;
        tank.forgetBuffer();
        wetDip.jumpTo (1.0);
        takeInputFromSilence();
    }

    // Cleared lines take their input gliding in from silence when they next
    // play: a line's first read of a tone would step. A tank that works its
    // input stage out a slice ahead takes its inputs as they come.
    void takeInputFromSilence()
    {
        if constexpr (inputBlock == 0)
        {
            inputShare.jumpTo (0.0);
            inputShare.glideTo (1.0);
        }
    }

    void setLevels()
    {
        dryLevel.setValue (2.0f * getParameter (Parameter::dryLevel));
        wetLevel.setValue (2.0f * getParameter (Parameter::wetLevel));
    }

    Tank tank;
    SmoothVolume wetLevel, dryLevel;
    // A StereoOn change's dip of the wet signal, and the tank's input share
    // after its clear (a StereoOn change's, or a fade-out's).
    ValueDip<double> wetDip;
    ValueGlide<double> inputShare;
    // The StereoOn the stereo processing last ran with.
    bool stereoSeen = false;
    // Mono blocks leave the lines only stereo blocks feed (the second tank,
    // the wide taps) as they were: once stereo blocks have written them and
    // mono blocks have run, their past is stale, and the next stereo block
    // clears the tank.
    bool stereoSinceClear = false, stalePast = false;
};
