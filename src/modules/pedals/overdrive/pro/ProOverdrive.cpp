/*
 * Builds the Pro Overdrive: sets the gain after the chain, loads the clipper's curve and hands the
 * load result to finishConstruction.
 */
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
