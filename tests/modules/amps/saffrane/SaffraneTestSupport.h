/*
 * Gives the tests of the six Saffrane channel amplifiers a common set of knobs, a prepared channel
 * type and the type list for typed tests. Knobs passes its values to a channel through the
 * setters, and Prepared joins it to the shared channel test helper.
 */
#pragma once

#include "modules/amps/saffrane/SaffraneABChannels.h"
#include "modules/amps/saffrane/SaffraneCChannels.h"
#include "modules/frame/FrameChannel.h"

#include "modules/amps/ChannelAmpTestSupport.h"

#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The Saffrane channel amplifiers set up as their core does: rate, knobs,
// then a full recalculation at an oversampling power.
namespace saffrane_test
{
using frame_test::noise;
using frame_test::peak;

struct Knobs
{
    // The defaults of 0.5 equal the module's own knob defaults, so an empty initializer gives a
    // channel as the module starts it.
    float gain = 0.5f, low = 0.5f, mid = 0.5f, high = 0.5f, presence = 0.5f, master = 0.5f;

    // A template, since it asks nothing of a channel but these six setters.
    template <class Channel>
    void applyTo (Channel& c) const
    {
        c.setGain (gain);
        c.setBass (low);
        c.setMiddle (mid);
        c.setTreble (high);
        c.setPresence (presence);
        c.setMaster (master);
    }
};

template <class Channel>
using Prepared = channel_test::PreparedChannel<Channel, Knobs>;

using Channels = ::testing::Types<SaffraneACleanChannel, SaffraneALeadChannel, SaffraneBCleanChannel, SaffraneBLeadChannel,
                                  SaffraneCCleanChannel, SaffraneCLeadChannel>;

// GoogleTest calls GetName with the position of the type in the list, so the names have to stay in
// the order of Channels.
struct ChannelNames
{
    template <class T>
    static std::string GetName (int i)
    {
        static const char* const names[] { "SaffraneAClean", "SaffraneALead", "SaffraneBClean",
                                           "SaffraneBLead",  "SaffraneCClean", "SaffraneCLead" };
        return names[i];
    }
};
} // namespace saffrane_test
