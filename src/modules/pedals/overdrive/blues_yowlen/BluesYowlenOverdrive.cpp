/*
 * Loads three curves by whole file name and gives each reader the samples, count and range. The
 * readers keep pointers into the curve members, so nothing is handed over unless all three loaded;
 * finishConstruction comes last and receives the result.
 */
#include "modules/pedals/overdrive/blues_yowlen/BluesYowlenOverdrive.h"

#include "modules/frame/CurveSets.h"

BluesYowlenOverdrive::BluesYowlenOverdrive (const juce::File& folder)
    : WarmUpPedal ("BluesYowlenOverdrive", BluesYowlenParameters::table)
{
    const bool loaded = loadAll (folder, curveFile (clipCurve, "BYL1MIN_VO.dat"), curveFile (opAmpCurve1, "BYLOPAMP1.dat"),
                                 curveFile (opAmpCurve2, "BYLOPAMP2.dat"));
    if (loaded)
    {
        stages.setSoftClipperTableMin (clipCurve->samples.data(), clipCurve->count, clipCurve->min, clipCurve->max);
        stages.setOpampLimiter1Table (opAmpCurve1->samples.data(), opAmpCurve1->count, opAmpCurve1->min, opAmpCurve1->max);
        stages.setOpampLimiter2Table (opAmpCurve2->samples.data(), opAmpCurve2->count, opAmpCurve2->min, opAmpCurve2->max);
    }
    finishConstruction (loaded);
}
