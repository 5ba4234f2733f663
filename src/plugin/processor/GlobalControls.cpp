/*
 * Puts the global controls back to their defaults and marks their current values in the parameter
 * cache as already acted on.
 */
#include "plugin/processor/GlobalControls.h"

namespace HP = HostParameters;

void GlobalControls::reset()
{
    // The two locks and hostTempo keep their values.
    onState = true;
    if (! lockInputChannel)
        inputMode = 0;
    inputGain = 1.0f;
    outputGain = 1.0f;
    limiterOn = false;
    tempoSyncOn = false;
    tempo = 120.0f;
    macroSwitchType = 0;
}

void GlobalControls::markActed (HostParameterCache& cache) const
{
    cache.setActed (HP::onBypass, onState ? 1.0f : 0.0f);
    cache.setActed (HP::inputChannel, (float) inputMode.load());
    // The volumes are held here as linear gains, so the cache's own values are marked instead.
    cache.setActed (HP::inputVolume, cache.getValue (HP::inputVolume));
    cache.setActed (HP::outputVolume, cache.getValue (HP::outputVolume));
    cache.setActed (HP::limiterOn, limiterOn ? 1.0f : 0.0f);
    cache.setActed (HP::bpmSyncOn, tempoSyncOn ? 1.0f : 0.0f);
    cache.setActed (HP::bpm, tempo.load());
    cache.setActed (HP::macroSwitchType, (float) macroSwitchType.load());
}
