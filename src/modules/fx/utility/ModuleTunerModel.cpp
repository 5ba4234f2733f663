/*
 * Collects audio into 40 ms frames and passes full ones to the view through one slot guarded by an
 * atomic flag. The audio side copies into handOver only while the flag is clear; takeFrame() reads
 * it only while the flag is set, then clears it.
 */
#include "ModuleTunerModel.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* parameterNames[] = { "OnBypass", "Mute", "ReferencePitch" };
constexpr float parameterDefaults[] = { 0.0f, 0.0f, 0.44f };
} // namespace

TunerYin::TunerYin()
{
    name = "Tuner";
    allocateParameters (numParameters);
    applyDefaultParameters();
}

void TunerYin::setSampleRate (float fs)
{
    FxBase::setSampleRate (fs);
    // Rounded up, and at least one sample: 48000 Hz gives 1920.
    const auto length = (size_t) std::max (1.0, std::ceil (0.04 * (double) fs));
    collecting.assign (length, 0.0f);
    handOver.assign (length, 0.0f);
    collected = 0;
    frameReady = false;
}

void TunerYin::forceCalcParams()
{
    on = getParameter (onParameter) > 0.5f;
}

void TunerYin::setParameter (int index, float value)
{
    if (storeParameter (index, value) && index == onParameter)
        on = value > 0.5f;
}

float TunerYin::getDefaultParameter (int index)
{
    return index >= 0 && index < numParameters ? parameterDefaults[index] : 0.0f;
}

const char* TunerYin::getParameterName (int index)
{
    return index >= 0 && index < numParameters ? parameterNames[index] : "";
}

float TunerYin::getReferencePitch() const
{
    // The default 0.44 gives 440 Hz; a stored 0.01 would be 10 Hz and is raised to 20.
    return juce::jlimit (20.0f, 1000.0f, getParameter (referencePitchParameter) * 1000.0f);
}

void TunerYin::collect (float sample)
{
    if (collecting.empty())
        return;
    collecting[(size_t) collected++] = sample;
    if (collected < (int) collecting.size())
        return;
    // Hand over only when the view took the previous frame.
    if (! frameReady.load (std::memory_order_acquire))
    {
        std::copy (collecting.begin(), collecting.end(), handOver.begin());
        frameReady.store (true, std::memory_order_release);
    }
    // Restarts even if the slot was still occupied: that frame is dropped, so the audio thread
    // never waits for the view.
    collected = 0;
}

bool TunerYin::beginBlock()
{
    const bool isOn = on.load (std::memory_order_relaxed);
    if (isOn != lastOn)
    {
        lastOn = isOn;
        // Drops a partly filled frame, so samples from before a pause aren't joined to later ones.
        collected = 0;
    }
    return isOn;
}

void TunerYin::process (float* block, int n)
{
    if (! beginBlock())
        return;
    for (int i = 0; i < n; ++i)
        collect (block[i]);
    // Muting follows collecting, so the tuner still hears the signal it silences.
    if (getParameter (muteParameter) > 0.5f)
        std::fill (block, block + n, 0.0f);
}

void TunerYin::process (float* left, float* right, int n)
{
    if (! beginBlock())
        return;
    for (int i = 0; i < n; ++i)
        collect ((left[i] + right[i]) * 2.0f);
    if (getParameter (muteParameter) > 0.5f)
    {
        std::fill (left, left + n, 0.0f);
        std::fill (right, right + n, 0.0f);
    }
}

bool TunerYin::takeFrame (std::vector<float>& out)
{
    if (! frameReady.load (std::memory_order_acquire))
        return false;
    out.assign (handOver.begin(), handOver.end());
    // Cleared only after the copy, since collect() may overwrite the slot from here on.
    frameReady.store (false, std::memory_order_release);
    return true;
}

ModuleTunerModel::ModuleTunerModel()
{
    reset();
}
