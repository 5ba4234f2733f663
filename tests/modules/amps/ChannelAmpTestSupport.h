#pragma once

#include "modules/frame/FrameChannel.h"

#include "support/Sanitized.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// A channel amplifier of a computed-curve family set up as its core does it
// (rate, knobs, then a full recalculation at an oversampling power), and the
// checks every such channel passes.
namespace channel_test
{
template <class Channel, class Knobs>
struct PreparedChannel
{
    ObjectChannel<Channel> channel;

    PreparedChannel (float fs, int power, const Knobs& knobs)
    {
        channel.setSampleRate (fs);
        knobs.applyTo (channel.object);
        channel.forceCalc (power);
    }

    void run (std::vector<float>& l, std::vector<float>& r, int block)
    {
        for (size_t i = 0; i < l.size(); i += (size_t) block)
            channel.process (l.data() + i, r.data() + i, (int) std::min ((size_t) block, l.size() - i));
    }

    void runMono (std::vector<float>& x, int block)
    {
        for (size_t i = 0; i < x.size(); i += (size_t) block)
            channel.process (x.data() + i, (int) std::min ((size_t) block, x.size() - i));
    }
};

// After sound and a reset, silence stays exact zeros at every rate and
// power: every curve gives 0 for 0 and every state starts from rest.
template <class Prepared>
void expectSilenceAfterResetIsExactZeros (const std::vector<float>& rates)
{
    using frame_test::noise;
    using frame_test::peak;
    CaseSpread spread;
    for (float fs : rates)
        for (int power = 0; power <= 3; ++power)
        {
            if (! spread.take())
                continue;
            Prepared amp (fs, power, {});
            auto l = noise (2048, 1), r = noise (2048, 2);
            amp.run (l, r, 256);
            amp.channel.resetBuffer();
            std::vector<float> zl (4096, 0.0f), zr (4096, 0.0f);
            amp.run (zl, zr, 256);
            EXPECT_EQ (peak (zl), 0.0f) << fs << " Hz, power " << power;
            EXPECT_EQ (peak (zr), 0.0f) << fs << " Hz, power " << power;
        }
}
} // namespace channel_test
