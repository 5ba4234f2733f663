#pragma once

#include "modules/amps/brisane/TwoSectionLead.h"
#include "modules/amps/brisane/BrisaneIIToneStacks.h"

// The Brisane II channel amplifiers: the shared clean channel with the
// order-5 stack and a single-precision output; the two-section lead with the
// order-3 Gain network, its feedback curve driven at 0.20135 and an output
// gain of 2.25.

namespace BrisaneRules
{
inline constexpr FeedbackRule leadII { 0.20135, 0.125, 12.5, 62.5 };
} // namespace BrisaneRules

using BrisaneIICleanChannel = CleanChannel<BrisaneIICleanLeadTS, BrisaneVoices::cleanII>;

namespace BrisaneVoices
{
inline constexpr TwoSectionVoice leadII { 1.625, 3.125, 5500, 22000, 2.25 };
} // namespace BrisaneVoices

using BrisaneIILeadChannel
    = TwoSectionLead<BrisaneIIGain, BrisaneIIAfg1, BrisaneIIAfg2, BrisaneIICleanLeadTS, BrisaneRules::leadII,
                     BrisaneVoices::leadII>;
using BrisaneIILeadBoostChannel
    = TwoSectionLead<BrisaneIIGain, BrisaneIIAfg1, BrisaneIIAfg2, BrisaneIILeadBoostTS, BrisaneRules::leadII,
                     BrisaneVoices::leadII>;

// The chain objects, compiled once in BrisaneChannels.cpp.
#define QORBIT_BRISANE_II_CHAIN_OBJECTS(X)                                                         \
    X (BrisaneIICleanChannel)                                                                      \
    X (BrisaneIILeadChannel)                                                                       \
    X (BrisaneIILeadBoostChannel)
QORBIT_BRISANE_II_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
