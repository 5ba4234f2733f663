/*
 * Runs the preamp as a single stages object that holds all five knobs. The constructor loads both
 * tube curves and connects them before finishConstruction; afterwards pushParameter stores a knob
 * and recomputeParameter redesigns the filter that depends on it.
 */
#include "modules/pedals/preamp/GnarvelPreamp.h"

#include "modules/frame/CurveSets.h"

GnarvelPreamp::GnarvelPreamp (const juce::File& folder)
    : SingleChannelPedal ("GnarvelPreamp", GnarvelPreampParameters::table, GnarvelPreampParameters::layout)
{
    const bool loaded = loadAll (folder, curves (firstTube, "BGNT1"), curves (secondTube, "BGNT2"));
    // The stages get their curves only when both loads succeed, never one alone.
    if (loaded)
        stages.setCurves (firstTube, secondTube);
    finishConstruction (loaded);
}

void GnarvelPreamp::pushParameter (int index, float value)
{
    using namespace GnarvelPreampParameters;
    switch (index)
    {
        case gain: stages.setGain (value); break;
        case low: stages.setLow (value); break;
        case mid: stages.setMid (value); break;
        case high: stages.setHigh (value); break;
        case volume: stages.setVolume (value); break;
        default: break;
    }
}

void GnarvelPreamp::recomputeParameter (int index, int)
{
    using namespace GnarvelPreampParameters;
    switch (index)
    {
        case gain: stages.calcGain(); break;
        // Low, Mid and High shape one network, so a single calcTone covers them.
        case low:
        case mid:
        case high: stages.calcTone(); break;
        case volume: stages.calcVolume(); break;
        default: break;
    }
}
