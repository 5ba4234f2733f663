// The Room reverb against its design: lengths, taps and depth, and the first
// samples of its impulse response.
#include "../../FxTestSupport.h"
#include "../ReverbTestSupport.h"

#include "modules/fx/reverb/room/ModuleFxRoomReverbModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace room_reverb_test
{
namespace
{
using namespace fx_test;
using P = ReverbParameters::Index;

// The smallest prime not below n (n itself up to 3), by trial division over
// every smaller number.
int primeAtOrAbove (int n)
{
    if (n <= 3)
        return n;
    for (;; ++n)
    {
        bool prime = true;
        for (int d = 2; d < n && prime; ++d)
            prime = n % d != 0;
        if (prime)
            return n;
    }
}

void expectSame (const RoomLengths& l, const RoomLengths& e)
{
    EXPECT_EQ (l.left, e.left);
    EXPECT_EQ (l.right, e.right);
    EXPECT_EQ (l.modulated, e.modulated);
    EXPECT_EQ (l.fixed, e.fixed);
    EXPECT_EQ (l.inputLine, e.inputLine);
    EXPECT_EQ (l.stages, e.stages);
    EXPECT_EQ (l.a, e.a);
    EXPECT_EQ (l.b, e.b);
    EXPECT_EQ (l.c, e.c);
    EXPECT_EQ (l.d, e.d);
    EXPECT_EQ (l.depth, e.depth);
}
} // namespace

TEST (RoomReverb, LengthsTapsAndDepthAsOneTable)
{
    // AL, AR, M, F, S, IL/IR; a, b, c, d; D.
    const struct
    {
        float fs;
        RoomLengths expected;
    } rates[] {
        { 44100.0f,
          { { 157, 223, 337, 557 }, { 191, 257, 307, 499 }, { 1259, 947, 1283, 1181 }, { 1553, 1361, 1381, 1399 },
            { 2861, 3163, 2477, 3571 }, 3001, { 181, 1201, 2579, 2953 }, { 2423, 1637, 1163, 2333 },
            { 269, 1277, 2267, 2957 }, { 2633, 1949, 1201, 2017 }, 40 } },
        { 48000.0f,
          { { 173, 251, 367, 599 }, { 211, 277, 331, 547 }, { 1361, 1031, 1399, 1277 }, { 1693, 1471, 1511, 1511 },
            { 3119, 3433, 2699, 3889 }, 3271, { 197, 1301, 2797, 3209 }, { 2647, 1777, 1277, 2539 },
            { 293, 1381, 2467, 3217 }, { 2879, 2129, 1307, 2203 }, 43 } },
    };
    ModuleFxRoomReverbModel m;
    for (const auto& rate : rates)
    {
        SCOPED_TRACE (rate.fs);
        prepare (m, rate.fs, 64);
        expectSame (m.getTank().getLengths(), rate.expected);
    }

    // At 22 050 Hz every base is halved first, then moved up: 156 -> 78 -> 79.
    const auto halved = [] (std::array<int, 4> bases) {
        for (int& b : bases)
            b = primeAtOrAbove (b / 2);
        return bases;
    };
    const RoomLengths half { halved ({ 156, 223, 332, 548 }), halved ({ 186, 253, 302, 498 }),
                             halved ({ 1251, 943, 1282, 1174 }), halved ({ 1551, 1343, 1381, 1382 }),
                             halved ({ 2859, 3145, 2476, 3568 }), primeAtOrAbove (1500),
                             halved ({ 180, 1194, 2567, 2945 }), halved ({ 2420, 1631, 1163, 2330 }),
                             halved ({ 265, 1265, 2265, 2955 }), halved ({ 2630, 1943, 1200, 2016 }), 20 };
    EXPECT_EQ (half.left[0], 79);
    prepare (m, 22050.0f, 64);
    expectSame (m.getTank().getLengths(), half);
}

// The earliest tap, a1 = 181 on IL, reads the input written 180 samples
// before; the wide voicing's right output reads other taps of a second
// diffusion.
TEST (RoomReverb, TheImpulseResponseBeginsAtTheEarliestTap)
{
    for (const auto& [inputs, stereo] : { std::pair { 1, false }, std::pair { 2, false }, std::pair { 2, true } })
    {
        SCOPED_TRACE (testing::Message() << inputs << " inputs, wide " << stereo);
        ModuleFxRoomReverbModel m;
        m.setParameter (P::dryLevel, 0.0f);
        m.setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
        prepare (m, 44100.0f, 64, inputs);
        auto l = impulse (512), r = inputs == 2 ? impulse (512) : constant (512, 0.0f);
        run (m, l, r, 64);
        for (int i = 0; i < 180; ++i)
            ASSERT_EQ (l[(size_t) i], 0.0f) << i;
        EXPECT_NE (l[180], 0.0f);
        if (stereo)
        {
            // c1 = 269 on IR.
            EXPECT_EQ (reverb_test::firstNonZero (r), 268);
        }
    }
}
} // namespace room_reverb_test
