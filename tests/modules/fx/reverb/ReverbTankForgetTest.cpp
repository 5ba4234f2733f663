// A tank that forgot (the audio thread's clear) plays on exactly as a twin
// cleared in full: while its lines still forget, through the sample where no
// line forgets any more and their reads stop checking, and in a voicing whose
// own lines sat idle since the forget.
#include "modules/fx/reverb/hall/HallTank.h"
#include "modules/fx/reverb/plate/PlateTank.h"
#include "modules/fx/reverb/room/RoomTank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace reverb_tank_forget_test
{
namespace
{
enum class Voicing
{
    mono,
    wide,
    dual
};

double input (int i, int channel)
{
    return 0.5 * std::sin (0.013 * (double) i * (double) (channel + 1)) + 0.3 * std::sin (1.7 * (double) i + channel);
}

template <class Tank>
std::unique_ptr<Tank> prepared (float fs)
{
    auto tank = std::make_unique<Tank>();
    tank->setSampleRate (fs);
    tank->resetCoeffs();
    tank->setFixed();
    tank->calc();
    tank->setTone (0.4f);
    tank->setDecay (0.85f);
    tank->settle();
    tank->resetBuffer();
    return tank;
}

template <class Tank>
void run (Tank& tank, Voicing v, int from, int count, double* wL, double* wR)
{
    for (int i = 0; i < count; ++i)
    {
        const double xL = input (from + i, 0), xR = input (from + i, 1);
        if (v == Voicing::mono)
        {
            wL[i] = tank.process (xL);
            wR[i] = 0.0;
        }
        else if (v == Voicing::wide)
            tank.processWide (xL, xR, wL[i], wR[i]);
        else
            tank.processDual (xL, xR, wL[i], wR[i]);
    }
}

// The tank ran `before` in one voicing, then forgot; its twin ran the same,
// then cleared in full. Both then play each voicing of `after` for 0.25 s
// (longer than any line at the rate): the same samples throughout.
template <class Tank>
void expectForgetAsClear (float fs, Voicing before, std::initializer_list<Voicing> after)
{
    auto forgetting = prepared<Tank> (fs), cleared = prepared<Tank> (fs);
    const int n = (int) (0.25f * fs);
    std::vector<double> aL ((size_t) n), aR ((size_t) n), bL ((size_t) n), bR ((size_t) n);
    run (*forgetting, before, 0, n, aL.data(), aR.data());
    run (*cleared, before, 0, n, bL.data(), bR.data());
    forgetting->forgetBuffer();
    cleared->resetBuffer();
    int from = n;
    for (Voicing v : after)
    {
        run (*forgetting, v, from, n, aL.data(), aR.data());
        run (*cleared, v, from, n, bL.data(), bR.data());
        bool sounded = false;
        for (int i = 0; i < n; ++i)
        {
            ASSERT_EQ (aL[(size_t) i], bL[(size_t) i]) << "voicing " << (int) v << ", sample " << i;
            ASSERT_EQ (aR[(size_t) i], bR[(size_t) i]) << "voicing " << (int) v << ", sample " << i;
            sounded = sounded || aL[(size_t) i] != 0.0;
        }
        EXPECT_TRUE (sounded) << "voicing " << (int) v;
        from += n;
    }
}

template <class Tank>
void expectForgetAsClearInEveryVoicing()
{
    // The Room's wide voicing has lines of its own, idle in the others. (No
    // dual voicing after a mono or wide one: those leave the right channels
    // as they were, forgotten or not, which a StereoOn change forgets again.)
    expectForgetAsClear<Tank> (48000.0f, Voicing::wide, { Voicing::dual, Voicing::wide, Voicing::mono });
    expectForgetAsClear<Tank> (48000.0f, Voicing::dual, { Voicing::dual, Voicing::wide });
    expectForgetAsClear<Tank> (96000.0f, Voicing::mono, { Voicing::mono, Voicing::wide });
}
} // namespace

TEST (ReverbTankForget, HallPlaysOnAsCleared)
{
    expectForgetAsClearInEveryVoicing<HallTank>();
}

TEST (ReverbTankForget, RoomPlaysOnAsCleared)
{
    expectForgetAsClearInEveryVoicing<RoomTank>();
}

TEST (ReverbTankForget, PlatePlaysOnAsCleared)
{
    expectForgetAsClearInEveryVoicing<PlateTank>();
}
} // namespace reverb_tank_forget_test
