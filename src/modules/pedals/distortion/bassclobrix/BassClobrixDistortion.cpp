#include "modules/pedals/distortion/bassclobrix/BassClobrixDistortion.h"

#include "modules/frame/CurveSets.h"

GKDDBassDrive::GKDDBassDrive (const juce::File& folder) : ToneStackPedal ("GKDDBassDrive")
{
    const bool loaded = loadAll (folder, curves (diodeCurve, "CXDD1"), curves (transistorCurve, "CXDT1"));
    if (loaded)
    {
        stages.setDiodeCurve (diodeCurve);
        stages.setTransistorCurve (transistorCurve);
    }
    finishConstruction (loaded);
}
