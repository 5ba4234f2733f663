/*
 * Reads both curves, then builds the pedal around the outcome.
 */
#include "modules/pedals/distortion/bassclobrix/BassClobrixDistortion.h"

#include "modules/frame/CurveSets.h"

BassClobrixDistortion::BassClobrixDistortion (const juce::File& folder) : ToneStackPedal ("BassClobrixDistortion")
{
    const bool loaded = loadAll (folder, curves (diodeCurve, "CXDD1"), curves (transistorCurve, "CXDT1"));
    // The stages receive curve data only when both loads succeeded, while construction finishes
    // either way.
    if (loaded)
    {
        stages.setDiodeCurve (diodeCurve);
        stages.setTransistorCurve (transistorCurve);
    }
    finishConstruction (loaded);
}
