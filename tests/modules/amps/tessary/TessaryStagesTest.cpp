#include "modules/frame/StageLaws.h"
#include "modules/amps/tessary/TessaryStages.h"

#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace tessary_stages_test
{
namespace
{
// Runs noise through a stage set to `from`, turns it to `to` (ramping in),
// then feeds silence: the largest output magnitude over the last 10 ms of
// one second of silence.
template <class Stage>
double residueAfterSilence (Stage& stage, float fs, const std::function<void (Stage&, float)>& setKnob, float from,
                            float to)
{
    stage.setSampleRate (fs);
    setKnob (stage, from);
    stage.calc();
    std::mt19937 rng (7);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    for (int i = 0; i < (int) fs / 10; ++i)
    {
        if (i % 64 == 0)
            stage.fillCoeffs();
        double x = d (rng);
        stage.process (x);
    }
    setKnob (stage, to);
    stage.calc();
    for (int i = 0; i < (int) fs / 5; ++i)
    {
        if (i % 64 == 0)
            stage.fillCoeffs();
        double x = d (rng);
        stage.process (x);
    }
    double worst = 0.0;
    const int second = (int) fs;
    for (int i = 0; i < second; ++i)
    {
        if (i % 64 == 0)
            stage.fillCoeffs();
        double x = 0.0;
        stage.process (x);
        EXPECT_TRUE (filter_response::isClean (x));
        if (i >= second - second / 100)
            worst = std::max (worst, std::abs (x));
    }
    return worst;
}

template <class Stage>
std::function<void (Stage&, float)> gainKnob()
{
    return [] (Stage& s, float v) { s.setGain (v); };
}
} // namespace

TEST (TessaryStages, PotLaws)
{
    EXPECT_EQ (StageLaws::audioTaper (0.0f), 0.0f);
    EXPECT_NEAR (StageLaws::audioTaper (0.5f), 0.1f, 1e-6f);
    EXPECT_NEAR (StageLaws::audioTaper (1.0f), 1.0f, 1e-6f);
    EXPECT_EQ (StageLaws::base16Taper (0.0f), 0.0f);
    EXPECT_NEAR (StageLaws::base16Taper (0.5f), 0.2f, 1e-6f);
    EXPECT_NEAR (StageLaws::base16Taper (1.0f), 1.0f, 1e-6f);
}

// A knob at an end lowers the order of a stage's denominator: the stage must
// still come to rest (below -200 dBFS within a second) instead of ringing at
// Nyquist.
TEST (TessaryStages, KnobExtremesComeToRestAfterSilence)
{
    for (float fs : { 8000.0f, 44100.0f, 192000.0f })
    {
        SCOPED_TRACE (fs);
        for (float to : { 0.0f, 1.0f })
        {
            TessaryAGainStageDrive a;
            EXPECT_LT (residueAfterSilence<TessaryAGainStageDrive> (a, fs, gainKnob<TessaryAGainStageDrive>(), 0.5f, to), 1e-10);
            TessaryAGainStageClean a2;
            EXPECT_LT (residueAfterSilence<TessaryAGainStageClean> (a2, fs, gainKnob<TessaryAGainStageClean>(), 0.5f, to), 1e-10);
            TessaryBGainStage b;
            EXPECT_LT (residueAfterSilence<TessaryBGainStage> (b, fs, gainKnob<TessaryBGainStage>(), 0.5f, to), 1e-10);
            TessaryCCleanGainStage c;
            EXPECT_LT (residueAfterSilence<TessaryCCleanGainStage> (c, fs, gainKnob<TessaryCCleanGainStage>(), 0.5f, to), 1e-10);
            TessaryCDriveGainStage c2;
            EXPECT_LT (residueAfterSilence<TessaryCDriveGainStage> (c2, fs, gainKnob<TessaryCDriveGainStage>(), 0.5f, to), 1e-10);
            TessaryCMasterStage m;
            EXPECT_LT (residueAfterSilence<TessaryCMasterStage> (m, fs, [] (TessaryCMasterStage& s, float v) { s.setMaster (v); },
                                                               0.5f, to),
                       1e-10);
            TessaryPresenceStage p;
            EXPECT_LT (residueAfterSilence<TessaryPresenceStage> (
                           p, fs, [] (TessaryPresenceStage& s, float v) { s.setPresence (v); }, 0.5f, to),
                       1e-10);
        }
    }
}

TEST (TessaryStages, TheLeakLeavesOrdinaryDenominatorsAlone)
{
    double den[4] { 1.0, 0.03, 2e-7, 1e-12 };
    const double copy[4] { den[0], den[1], den[2], den[3] };
    StageLaws::boundHighestPoles (den, 3);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (den[k], copy[k]);

    double dropped[3] { 3.3e10, 72600.0, 0.0 };
    StageLaws::boundHighestPoles (dropped, 2);
    EXPECT_NEAR (dropped[1] / dropped[2], 1.0 / StageLaws::leakTimeConstant, 1.0);
}

namespace
{
// Steady-state gain of a stage at one frequency, from its impulse response.
template <class Stage>
double gainAt (Stage& stage, double hz, double fs)
{
    const auto h = filter_response::impulse (
        [&] (double x) {
            stage.process (x);
            return x;
        },
        (int) fs);
    return std::abs (filter_response::at (h, hz, fs));
}
} // namespace

TEST (TessaryStages, GainNetworksScaleWithTheSignalPartOfThePot)
{
    const double fs = 96000.0;
    // Amp A's second branch: first-order high-pass, HF gain Ra / 1 MOhm.
    for (float g : { 0.25f, 0.5f, 1.0f })
    {
        TessaryAGainStageClean s;
        s.setSampleRate ((float) fs);
        s.setGain (g);
        s.calc();
        EXPECT_NEAR (gainAt (s, 2000.0, fs), (double) TaperOracle::audio (g), 2e-3);
    }
    // Gain 0 silences Amp A's networks and Amp C's clean one; Amp C's drive
    // network still passes through its fixed 22 kOhm.
    TessaryAGainStageDrive a;
    a.setSampleRate ((float) fs);
    a.calc();
    EXPECT_EQ (gainAt (a, 1000.0, fs), 0.0);
    TessaryCCleanGainStage c;
    c.setSampleRate ((float) fs);
    c.calc();
    EXPECT_EQ (gainAt (c, 1000.0, fs), 0.0);
    TessaryCDriveGainStage d;
    d.setSampleRate ((float) fs);
    d.calc();
    EXPECT_GT (gainAt (d, 1000.0, fs), 0.01);
    // Amp C's Master: gain Rm / 150 kOhm (0.667 at half).
    TessaryCMasterStage m;
    m.setSampleRate ((float) fs);
    m.setMaster (0.5f);
    m.calc();
    EXPECT_NEAR (gainAt (m, 200.0, fs), 100000.0 / 150000.0, 2e-3);
}

TEST (TessaryStages, PresenceShelfKeepsItsDcGainAndMovesItsTreble)
{
    const double fs = 96000.0;
    for (float p : { 0.0f, 0.5f, 1.0f })
    {
        TessaryPresenceStage s;
        s.setSampleRate ((float) fs);
        s.setPresence (p);
        s.calc();
        EXPECT_NEAR (gainAt (s, 1.0, fs), 4700.0 / 104700.0, 1e-4) << p;
    }
    // Presence 1: a low-pass with its pole near 354.5 Hz.
    TessaryPresenceStage s;
    s.setSampleRate ((float) fs);
    s.setPresence (1.0f);
    s.calc();
    EXPECT_NEAR (gainAt (s, 354.5, fs) / (4700.0 / 104700.0), std::sqrt (0.5), 5e-3);
}
} // namespace tessary_stages_test
