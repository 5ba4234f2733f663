/*
 * Configures the module frame for this booster and builds the core from that configuration and the
 * parameter table, which also yields the state entries.
 */
#include "modules/pedals/booster/htreble/HoltmereTrebleBooster.h"

namespace HTrebleBoosterParameters
{
ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.warmUp = true;
    config.warmUpAfterClear = true;
    // Index 0 is onBypass, so a missing channel parameter needs a negative value.
    config.channelParameter = -1;
    config.oversamplingParameter = oversampling;
    return config;
}

const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace HTrebleBoosterParameters

HoltmereTrebleBooster::HoltmereTrebleBooster (const juce::File& folder)
    : MultiChannelCore (HTrebleBoosterParameters::frameConfig(), HTrebleBoosterParameters::table, "HoltmereTrebleBooster",
                        folder)
{
}
