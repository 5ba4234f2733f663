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

using CRVAmpCleanV2 = CleanChannel<CRVCleanLeadTS, BrisaneVoices::cleanII>;

namespace BrisaneVoices
{
inline constexpr TwoSectionVoice leadII { 1.625, 3.125, 5500, 22000, 2.25 };
} // namespace BrisaneVoices

using CRVAmpLeadV2
    = TwoSectionLead<CRVGain, CRVAfg1, CRVAfg2, CRVCleanLeadTS, BrisaneRules::leadII, BrisaneVoices::leadII>;
using CRVAmpLeadBoostV2
    = TwoSectionLead<CRVGain, CRVAfg1, CRVAfg2, CRVLeadBoostTS, BrisaneRules::leadII, BrisaneVoices::leadII>;

// The chain objects, compiled once in BrisaneChannels.cpp.
#define QORBIT_BRISANE_II_CHAIN_OBJECTS(X)                                                         \
    X (CRVAmpCleanV2)                                                                              \
    X (CRVAmpLeadV2)                                                                               \
    X (CRVAmpLeadBoostV2)
QORBIT_BRISANE_II_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
