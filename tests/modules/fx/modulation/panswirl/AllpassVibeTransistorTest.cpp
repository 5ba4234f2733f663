// Each phase-shift stage against its analogue network through the exact
// bilinear relation s = K (1 - 1/z) / (1 + 1/z), K = 2 fs: the coupling
// path H1 = C1 / D, the stage capacitor's H2 = (Cp + s r C1 Cp) / D, and the
// all-pass they make with the splitter's opposite outputs, at the rates and
// the photocells' ends.
#include "modules/fx/modulation/panswirl/AllpassVibeTransistor.h"
#include "modules/fx/modulation/panswirl/Vibe.h"

#include <gtest/gtest.h>

#include <complex>
#include <functional>

namespace
{
using Complex = std::complex<double>;
constexpr double c1 = 1e-6;

// A first-order response y = (b0 + b1/z) / (1 + a1/z) told from its first
// three impulse samples.
struct FirstOrder
{
    double b0, b1, a1;

    static FirstOrder fromImpulse (double h0, double h1, double h2)
    {
        const double a1 = -h2 / h1;
        return { h0, h1 + a1 * h0, a1 };
    }

    Complex at (Complex z) const { return (b0 + b1 / z) / (1.0 + a1 / z); }
};

// The stage's response to an impulse on a times wa and on b times wb.
FirstOrder measured (double fs, double cp, double r, double wa, double wb)
{
    AllpassVibeTransistor stage;
    stage.setSampleRate ((float) fs);
    stage.setCp (cp);
    stage.resetBuffer();
    double h[3];
    for (int n = 0; n < 3; ++n)
        stage.process (n == 0 ? wa : 0.0, n == 0 ? wb : 0.0, h[n], r);
    return FirstOrder::fromImpulse (h[0], h[1], h[2]);
}

void expectMatches (const FirstOrder& discrete, const std::function<Complex (Complex)>& analogue, double fs)
{
    const double k = 2.0 * (double) (float) fs;
    for (double hz : { 20.0, 100.0, 440.0, 1000.0, 5000.0, 0.4 * fs })
    {
        const Complex z = std::polar (1.0, 2.0 * M_PI * hz / fs);
        const Complex s = k * (1.0 - 1.0 / z) / (1.0 + 1.0 / z);
        const Complex expected = analogue (s);
        EXPECT_LT (std::abs (discrete.at (z) - expected) / std::abs (expected), 1e-9) << hz << " Hz";
    }
}
} // namespace

TEST (AllpassVibeTransistor, EachStageAgainstItsNetworkAtTheRatesAndThePhotocellsEnds)
{
    const auto& cells = VibeTables::photocells;
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (size_t stage = 0; stage < VibeChannel::stageCapacitors.size(); ++stage)
            for (double cell : { cells[stage].dark, cells[stage].lit })
            {
                const double cp = VibeChannel::stageCapacitors[stage], r = cell + VibeChannel::seriesResistance;
                SCOPED_TRACE (::testing::Message() << fs << " Hz, Cp " << cp << ", r " << r);
                const auto d = [&] (Complex s) { return (c1 + cp) + s * r * c1 * cp; };
                expectMatches (measured (fs, cp, r, 1.0, 0.0), [&] (Complex s) { return c1 / d (s); }, fs);
                expectMatches (measured (fs, cp, r, 0.0, 1.0), [&] (Complex s) { return (cp + s * r * c1 * cp) / d (s); }, fs);
                // The splitter's opposite outputs: a first-order all-pass.
                expectMatches (measured (fs, cp, r, 1.0, -1.0),
                               [&] (Complex s) { return (c1 - cp - s * r * c1 * cp) / (c1 + cp + s * r * c1 * cp); }, fs);
            }
}

TEST (AllpassVibeTransistor, TwoChannelsAreTwoStagesOfTheirOwn)
{
    AllpassVibeTransistor pair, left, right;
    for (auto* s : { &pair, &left, &right })
    {
        s->setSampleRate (48000.0f);
        s->setCp (4.7e-9);
    }
    for (int n = 0; n < 500; ++n)
    {
        const double a = 5.0 + std::sin (0.05 * n), b = 12.0 - std::cos (0.031 * n);
        const double rl = 20e3 + 1e3 * n, rr = 3e6 - 4e3 * n;
        double pl = 0.0, pr = 0.0, l = 0.0, r = 0.0;
        pair.process (a, b, -a, b + 1.0, pl, pr, rl, rr);
        left.process (a, b, l, rl);
        right.process (-a, b + 1.0, r, rr);
        ASSERT_EQ (pl, l) << n;
        ASSERT_EQ (pr, r) << n;
    }
    pair.resetBuffer();
    double y = 1.0;
    pair.process (0.0, 0.0, y, 1e4);
    EXPECT_EQ (y, 0.0) << "cleared";
}
