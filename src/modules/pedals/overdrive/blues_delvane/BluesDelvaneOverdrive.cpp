/*
 * Reads the three diode curves and the op-amp curve from one folder, then points the chain's table
 * readers at their samples. The readers get raw pointers into the curve members, and the base
 * frame learns last whether the load succeeded.
 */
#include "modules/pedals/overdrive/blues_delvane/BluesDelvaneOverdrive.h"

#include "modules/frame/CurveSets.h"

namespace
{
constexpr auto rows = WarmUpPedalParameters::rowsWith ("Gain", "Tone", "Level");
constexpr ParameterTable table { rows };
} // namespace

BluesDelvaneOverdrive::BluesDelvaneOverdrive (const juce::File& folder)
    : WarmUpPedal ("BluesDelvaneOverdrive", table)
{
    const bool loaded = loadAll (folder, curves (diodeS, "BDODD1"), curves (diodeG, "BDODG1"), curves (diodeL, "BDODL1"),
                                 curveFile (opamp, "BD2OPAMP.dat"));
    // The curves are dereferenced only after a full load, so one absent file leaves all five
    // readers without a table.
    if (loaded)
    {
        stages.setDiodeStage1SMeta (diodeS->min, diodeS->max, diodeS->count);
        stages.setDiodeStage1STable (diodeS->samples.data());
        stages.setDiodeStage1GMeta (diodeG->min, diodeG->max, diodeG->count);
        stages.setDiodeStage1GTable (diodeG->samples.data());
        stages.setDiodeStage1LMeta (diodeL->min, diodeL->max, diodeL->count);
        stages.setDiodeStage1LTable (diodeL->samples.data());
        stages.setOpamp1Table (opamp->samples.data(), opamp->count, opamp->min, opamp->max);
        stages.setOpamp2Table (opamp->samples.data(), opamp->count, opamp->min, opamp->max);
    }
    finishConstruction (loaded);
}
