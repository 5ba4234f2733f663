/*
 * Builds the pedal core by loading the diode curve, handing it to both clipping stages and then
 * finishing the frame's construction.
 */
#include "modules/pedals/fuzz/luna_crumb/LunaCrumbFuzz.h"

#include "modules/frame/CurveSets.h"

namespace
{
constexpr auto rows = WarmUpPedalParameters::rowsWith ("Sustain", "Tone", "Level");
constexpr ParameterTable table { rows };
} // namespace

LunaCrumbFuzz::LunaCrumbFuzz (const juce::File& folder)
    : WarmUpPedal ("LunaCrumbFuzz", table)
{
    const bool loaded = loadAll (folder, curves (diode, "FLCD1"));
    if (loaded)
    {
        // The curve is read only after a successful load. The stages receive a pointer to its
        // samples, so those must stay in place while the chain plays.
        stages.setFirstDiodeStageMeta (diode->min, diode->max, diode->count);
        stages.setFirstDiodeStageTable (diode->samples.data());
        stages.setSecondDiodeStageMeta (diode->min, diode->max, diode->count);
        stages.setSecondDiodeStageTable (diode->samples.data());
    }
    finishConstruction (loaded);
}
