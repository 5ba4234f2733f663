/*
 * Defines the Brisane layout and the state entry list shared by the three module kinds, both from
 * one parameter table.
 */
#include "modules/amps/brisane/ModuleAmpBrisaneModels.h"

namespace BrisaneParameters
{
const ThreeChannelAmpLayout layout { "Brisane I", table, ChainKnobParameters::gainToneMaster<Index>(), oversampling,
                                     2.0f, 0.5f };

const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace BrisaneParameters
