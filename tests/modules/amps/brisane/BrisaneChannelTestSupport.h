/*
 * Supplies the knob values, channel type lists and table checks that typed tests of these channels
 * share. Knobs plugs into PreparedChannel, which calls applyTo between setting the rate and the
 * full recalculation. The type lists feed the typed suites, and ChannelNames labels their cases by
 * position, so lists and names must keep the same order.
 */
#pragma once

#include "modules/amps/brisane/BrisaneIChannels.h"
#include "modules/amps/brisane/BrisaneIIChannels.h"
#include "modules/amps/brisane/BrisaneIIIChannels.h"
#include "modules/amps/lite/LiteAmps.h"
#include "modules/frame/FrameChannel.h"

#include "modules/amps/ChannelAmpTestSupport.h"

#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The Brisane and Lite channel amplifiers set up as their core does: rate, knobs,
// then a full recalculation at an oversampling power.
namespace brisane_test
{
using frame_test::noise;
using frame_test::peak;
using frame_test::sine;

struct Knobs
{
    // Every knob starts at its middle, so a test that passes {} gets the middle setting and one
    // that changes a field moves that knob alone.
    float gain = 0.5f, low = 0.5f, mid = 0.5f, high = 0.5f, master = 0.5f;

    template <class Channel>
    void applyTo (Channel& c) const
    {
        c.setGain (gain);
        c.setBass (low);
        c.setMiddle (mid);
        c.setTreble (high);
        c.setMaster (master);
    }
};

template <class Channel>
using Prepared = channel_test::PreparedChannel<Channel, Knobs>;

// The tables the curve stages of a channel read, in chain order.
template <class Channel>
std::vector<const double*> tablesOf (Channel& c)
{
    std::vector<const double*> tables;
    c.forEachPart (
        [&tables] (auto& p)
        {
            // Parts without tableData(), such as plain filters, are skipped at compile time, so
            // one visitor works for every part type.
            if constexpr (requires { p.tableData(); })
                tables.push_back (p.tableData());
        });
    return tables;
}

template <class Channel>
void expectSharedTables (Channel& a, Channel& b)
{
    // The lists hold addresses, so equality means both channels read the same memory, not merely
    // equal values. The check for emptiness matters because two empty lists would also compare
    // equal.
    const auto tables = tablesOf (a);
    EXPECT_FALSE (tables.empty());
    EXPECT_EQ (tables, tablesOf (b));
}

// The Brisane amplifiers first: their curves are tables; the Lite's are
// closed forms.
using CurveTableChannels = ::testing::Types<BrisaneICleanChannel, BrisaneILeadChannel, BrisaneILeadBoostChannel,
                                            BrisaneIIICleanChannel, BrisaneIIILeadChannel, BrisaneIIILeadBoostChannel,
                                            BrisaneIICleanChannel, BrisaneIILeadChannel, BrisaneIILeadBoostChannel>;
using AllChannels = ::testing::Types<BrisaneICleanChannel, BrisaneILeadChannel, BrisaneILeadBoostChannel,
                                     BrisaneIIICleanChannel, BrisaneIIILeadChannel, BrisaneIIILeadBoostChannel,
                                     BrisaneIICleanChannel, BrisaneIILeadChannel, BrisaneIILeadBoostChannel,
                                     LiteAmpClean, LiteAmpCrunch, LiteAmpLead>;

// The index i is the position in the type list of the suite. CurveTableChannels is the first nine
// entries of AllChannels in the same order, so one name array serves both; a new curve channel has
// to go in at the same place in both lists and here.
struct ChannelNames
{
    template <class T>
    static std::string GetName (int i)
    {
        static const char* const names[] { "BrisaneIClean",   "BrisaneILead",   "BrisaneILeadBoost",
                                           "BrisaneIIIClean", "BrisaneIIILead", "BrisaneIIILeadBoost",
                                           "BrisaneIIClean", "BrisaneIILead", "BrisaneIILeadBoost",
                                           "LiteClean", "LiteCrunch", "LiteLead" };
        return names[i];
    }
};
} // namespace brisane_test
