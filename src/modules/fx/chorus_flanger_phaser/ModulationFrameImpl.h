/*
 * Parameter changes and audio meet at the block start: setParameter stores a value, calcParameter
 * marks it, and processBlock has apply bring it to the engine before the block is routed. From
 * there process runs the engine inside the bypass fade. forceCalcParams is the other way in: it
 * recomputes everything at once and leaves nothing to ramp from an older state.
 */
#pragma once

// The modulation frame's definitions, included by each engine's source file,
// which instantiates the frame for its engine.
#include "modules/fx/chorus_flanger_phaser/ModulationFrame.h"
#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"

#include <cmath>

namespace ModulationFrameSizes
{
// Large enough for a host's usual block: longer ones run in slices.
inline constexpr int initialCapacity = 512;
} // namespace ModulationFrameSizes

// While this constructor runs, a virtual call ends in this class's overrides at the latest, never
// in those of a class derived from it.
template <class Engine>
ModulationFrame<Engine>::ModulationFrame()
{
    name = Engine::dspName;
    allocateParameters (Parameter::count);
    allocateMacroParameterIndex();
    applyDefaultParameters();
    bypass.setCapacity (ModulationFrameSizes::initialCapacity);
    reset();
}

template <class Engine>
void ModulationFrame<Engine>::setSampleRate (float fs)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative rates;
    // isfinite then refuses infinity. The model, engine and bypass all keep their former rate.
    if (! (fs > 0.0f) || ! std::isfinite (fs))
        return;
    ModuleModel::setSampleRate (fs);
    engine.setSampleRate (fs);
    bypass.setSampleRate (fs);
}

template <class Engine>
void ModulationFrame<Engine>::resetBuffer()
{
    engine.resetBuffer();
}

template <class Engine>
void ModulationFrame<Engine>::resetCoeffs()
{
    // Undone by blockStart.settle() at the end of forceCalcParams.
    blockStart.unsettle();
    engine.resetCoeffs();
}

template <class Engine>
void ModulationFrame<Engine>::setParameter (int index, float value)
{
    // A value that is refused or not stored ends here, so the stereo check sees only what the
    // model holds.
    const auto accepted = FxParameters::accepted (value);
    if (! accepted || ! storeParameter (index, *accepted))
        return;
    if (index == Parameter::stereoOn)
        stereo.check (FxParameters::isOn (*accepted));
}

template <class Engine>
void ModulationFrame<Engine>::calcParameter (int index)
{
    requestCalcParameter (index);
}

template <class Engine>
void ModulationFrame<Engine>::apply (int index)
{
    switch (index)
    {
        case Parameter::onBypass:
            // process hands this copy to the bypass, not the live parameter, so a switch stored in
            // mid-block waits until it is applied.
            onApplied = isOn (Parameter::onBypass);
            break;
        case Parameter::rate:
        case Parameter::rateSync:
        case Parameter::syncOn:
            updateRate();
            break;
        default:
            // StereoOn is read at each block start.
            engine.apply (index, *this);
            break;
    }
}

template <class Engine>
void ModulationFrame<Engine>::updateRate()
{
    float hz = ModulationParameters::freeRateHz (getParameter (Parameter::rate));
    if (isOn (Parameter::syncOn))
    {
        // The result is ignored because the rate is being recomputed anyway; process uses it to
        // learn whether the tempo moved.
        tempo.follow (getBpm());
        hz = TempoSync::syncedRate (TempoSync::beatsOfRateSync (getParameter (Parameter::rateSync)), tempo.bpm());
    }
    // The floor comes last, so it holds for the free and the synced rate alike.
    engine.lfo().setFrequency (TempoSync::withFloor (hz));
    engine.lfo().calc();
}

template <class Engine>
void ModulationFrame<Engine>::calc()
{
    apply (Parameter::onBypass);
    // The rate needs its own call: ModulationMembers::calc, for one, walks lines, stages and
    // volumes but not the LFO.
    updateRate();
    engine.calc();
}

template <class Engine>
void ModulationFrame<Engine>::forceCalcParams()
{
    bypass.requestSteady (isOn (Parameter::onBypass));
    // The order matters: setUp gives the engine its targets, calc computes from them, and only
    // then can the LFO and the engine jump to the results.
    engine.setUp (*this);
    stereo.check (isOn (Parameter::stereoOn));
    calc();
    engine.lfo().forceCalcParams();
    engine.settle();
    blockStart.settle();
}

template <class Engine>
void ModulationFrame<Engine>::changeBufferSize (int n, bool reallocate)
{
    if (reallocate)
        bypass.setCapacity (n);
    bypass.clearCapacity();
}

template <class Engine>
void ModulationFrame<Engine>::processBlock (float* left, float* right, int n)
{
    // When begin returns false the block is not routed at all.
    if (blockStart.begin (*this, [this] (int index) { apply (index); }))
        stereo.route (isOn (Parameter::stereoOn), left, right, n);
}

template <class Engine>
int ModulationFrame<Engine>::getOutputsUsed() const
{
    return stereo.outputsUsed (isOn (Parameter::stereoOn));
}

template <class Engine>
void ModulationFrame<Engine>::process (float* block, int n)
{
    // A null right channel marks mono; the callback below tests for it.
    process (block, nullptr, n);
}

template <class Engine>
void ModulationFrame<Engine>::process (float* left, float* right, int n)
{
    // A tempo change marks no parameter, so it is looked for in each block, and only while sync is
    // on.
    if (isOn (Parameter::syncOn) && tempo.follow (getBpm()))
        updateRate();
    bypass.startBlock (onApplied);
    // Read once, so every slice of a long block takes the same stereo path.
    const bool stereoOn = isOn (Parameter::stereoOn);
    bypass.process (
        left, right, n,
        [this, stereoOn] (float* l, float* r, int m) {
            if (r == nullptr)
                engine.process (l, m);
            else
                engine.process (l, r, m, stereoOn);
        },
        [this] { resetBuffer(); });
}
