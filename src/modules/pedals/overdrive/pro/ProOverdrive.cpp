#include "modules/pedals/overdrive/pro/ProOverdrive.h"

#include "modules/frame/CurveSets.h"

namespace
{
// The tone stage's output amplifier.
constexpr float toneOutputGain = 1.2f;
} // namespace

ProOverdrive2::ProOverdrive2 (const juce::File& folder)
    : SingleChannelPedal ("ProOverdrive2", ProOverdriveParameters::table)
{
    chain.setGainAfter (toneOutputGain);
    finishConstruction (loadAll (folder, curves (clipper, "PDRD1")));
}

void ProOverdrive2::pushParameter (int index, float value)
{
    using namespace ProOverdriveParameters;
    switch (index)
    {
        case overdrive: clipper.getPreFilter().setDrive (value); break;
        case tone: toneStage.setTone (value); break;
        case level: toneStage.setLevel (value); break;
        default: break;
    }
}

void ProOverdrive2::recomputeParameter (int index, int)
{
    using namespace ProOverdriveParameters;
    switch (index)
    {
        case overdrive: clipper.getPreFilter().calc(); break;
        case tone:
        case level: toneStage.calc(); break;
        default: break;
    }
}
