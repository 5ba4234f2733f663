/*
 * Decides which scene changes get through and brings the held values in line with the cache after
 * a restore. An accepted change only leaves pendingScene behind; service() carries it out later,
 * outside the parameter listener's lock.
 */
#include "plugin/processor/SceneMacroRequests.h"

#include <cmath>

namespace HP = HostParameters;

void SceneMacroRequests::applyLiveSwitch (int index, HostParameterCache& cache)
{
    if (samplesSinceChange.load() < holdSamples.load() || index == liveSwitchIndex.load())
        return;
    const int type = (int) HP::actedOf (HP::macroSwitchType, cache.getValue (HP::macroSwitchType));
    if (type == 0 || type == 2)
        pendingScene = index;
    // Recorded for the other switch types too, where no scene change is queued.
    liveSwitchIndex = index;
    cache.setActed (HP::liveSwitchController, (float) index);
    samplesSinceChange = 0;
}

void SceneMacroRequests::prepare (double sampleRate)
{
    // Rounded up to whole samples: 48000 Hz gives 16800.
    const int hold = (int) std::ceil (0.35 * sampleRate);
    holdSamples = hold;
    samplesSinceChange = hold;
}

void SceneMacroRequests::takeFrom (HostParameterCache& cache)
{
    // Raises no pending work; it sets what later changes are compared with, so repeating a
    // restored toggle or knob value counts as no change.
    liveSwitchIndex = (int) HP::actedOf (HP::liveSwitchController, cache.getValue (HP::liveSwitchController));
    cache.setActed (HP::liveSwitchController, (float) liveSwitchIndex.load());
    for (int n = 0; n < HP::numMacroToggles; ++n)
    {
        const bool on = HP::actedOf (HP::firstMacroToggle + n, cache.getValue (HP::firstMacroToggle + n)) != 0.0f;
        toggles[(size_t) n] = on;
        cache.setActed (HP::firstMacroToggle + n, on ? 1.0f : 0.0f);
    }
    for (int k = 0; k < HP::numMacroKnobs; ++k)
    {
        const float value = cache.getValue (HP::firstMacroParameter + k);
        knobs[(size_t) k] = value;
        cache.setActed (HP::firstMacroParameter + k, value);
    }
}
