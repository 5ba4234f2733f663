// Refused: loadCurves (chain, folder): declared in the row's traits and defined, or neither
// A distortion row whose traits say it reads its own curves, with the hook misspelt.
#include "modules/pedals/fuzz/big/BigFuzz.h"

struct PlantedRow : BigFuzzRow
{
    static constexpr DistortionRowTraits traits { .loadCurves = true };
#ifdef PLANT
    static bool loadCurve (Chain&, const juce::File&) { return true; }
#else
    static bool loadCurves (Chain&, const juce::File&) { return true; }
#endif
};

static_assert (sizeof (DistortionPedal<PlantedRow>) > 0);
