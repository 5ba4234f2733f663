#pragma once

#include "modules/amps/brisane/TwoSectionLead.h"

// The Brisane III channel amplifiers. The clean channel is the shared one
// with its own tone stack (a direct-form member, single-precision output,
// longer ramps), a drive of 7.5 and a single-precision output. The lead
// channels are the two-section lead with the Gain network linear in Gain,
// no drive between the sections and the feedback curve at 0.25.

namespace BrisaneRules
{
inline constexpr FeedbackRule leadIII { 0.25, 0.25, 3.125, 62.5 };
inline constexpr FeedbackRule leadBoostIII { 0.25, 0.25, 3.125, 1000 };
} // namespace BrisaneRules

using BrisaneIIICleanChannel = CleanChannel<BrisaneIIICleanTS, BrisaneVoices::cleanIII>;

namespace BrisaneVoices
{
inline constexpr TwoSectionVoice leadIII { 0.5, 1.0, 10000, 22000, 5.0 };
} // namespace BrisaneVoices

using BrisaneIIILeadChannel = TwoSectionLead<BrisaneIIIGain, BrisaneIIIAfg1, BrisaneIIIAfg2, BrisaneIIILeadTS,
                                             BrisaneRules::leadIII, BrisaneVoices::leadIII>;
using BrisaneIIILeadBoostChannel
    = TwoSectionLead<BrisaneIIIGain, BrisaneIIIAfg1, BrisaneIIIAfg2, BrisaneIIILeadBoostTS, BrisaneRules::leadBoostIII,
                     BrisaneVoices::leadIII>;

// The chain objects, compiled once in BrisaneChannels.cpp.
#define QORBIT_BRISANE_III_CHAIN_OBJECTS(X)                                                        \
    X (BrisaneIIICleanChannel)                                                                     \
    X (BrisaneIIILeadChannel)                                                                      \
    X (BrisaneIIILeadBoostChannel)
QORBIT_BRISANE_III_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
