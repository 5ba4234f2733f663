/*
 * Loads the diode curve and hands it to the chain before construction finishes, whether loading
 * worked or not.
 */
#include "modules/pedals/preamp/bass_thudrin/ThudrinPreamp.h"

#include "modules/frame/CurveSets.h"

ThudrinPreamp::ThudrinPreamp (const juce::File& folder) : ToneStackPedal ("ThudrinPreamp")
{
    const bool loaded = loadAll (folder, curves (diodeCurve, "THDD1"));
    if (loaded)
        stages.setDiodeCurve (diodeCurve);
    finishConstruction (loaded);
}
