/*
 * Loads both tube curves, connects them to the stages only if both succeeded, and reports the
 * result to finishConstruction.
 */
#include "modules/pedals/preamp/bass_gnarvel/GnarvelPreamp.h"

#include "modules/frame/CurveSets.h"

GnarvelPreamp::GnarvelPreamp (const juce::File& folder) : ToneStackPedal ("GnarvelPreamp")
{
    const bool loaded = loadAll (folder, curves (firstTube, "BGNT1"), curves (secondTube, "BGNT2"));
    if (loaded)
        stages.setCurves (firstTube, secondTube);
    finishConstruction (loaded);
}
