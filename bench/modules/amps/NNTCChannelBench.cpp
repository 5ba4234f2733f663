/*
 * Benchmarks three preamp types in front of one power amp type. A single shared set of tables
 * serves them all: the setOn overloads pick the tables a preamp needs, while the inverter and
 * power tables go to the power amp in every case. If any table fails to load, each run ends with
 * an error instead of a timing.
 */
#include "modules/amps/NNTChannelBench.h"

#include "dsp/tables/CurveTableFiles.h"
#include "modules/amps/nnt/NNTChannels.h"

#include <juce_core/juce_core.h>

namespace
{
// The curves of NNT Amp C's channels, read once.
struct ChannelCurves
{
    ChannelCurves()
    {
        const juce::File library (QORBIT_CURVE_LIBRARY);
        // One failure ends the chain, so loaded is true only when all fourteen tables were read,
        // and a table missing for one channel stops the other two as well.
        loaded = first.load (library, "NNT20TP1") && second.load (library, "NNT20TP2")
                 && third.load (library, "NNT20TP3") && fourth.load (library, "NNT20TP4")
                 && fifth.load (library, "NNT20TP5") && ch3First.load (library, "NNT21TP1")
                 && zener.loadFile (library, "NNT21ZP1.dat") && ch3Second.load (library, "NNT21TP2")
                 && ch3Third.load (library, "NNT21TP3") && ch3Fourth.load (library, "NNT21TP4")
                 && ch3Fifth.load (library, "NNT21TP5") && ch3Sixth.load (library, "NNT21TP6")
                 && inverter.load (library, "NNT20TPI") && power.load (library, "NNT20TPA");
    }
    bool loaded = false;
    Tube2TableDataPCA first, second, ch3First, ch3Second, ch3Fourth;
    Tube1TableData third, fourth, fifth, zener, ch3Third, ch3Fifth, ch3Sixth, inverter, power;

    // The first two preamps share four tables and the second adds a fifth; the third uses a
    // separate set of seven.
    void setOn (NNTCCh1Preamp& p) const { p.setCurves (first, second, third, fourth); }
    void setOn (NNTCCh2Preamp& p) const { p.setCurves (first, second, third, fourth, fifth); }
    void setOn (NNTCCh3Preamp& p) const
    {
        p.setCurves (ch3First, zener, ch3Second, ch3Third, ch3Fourth, ch3Fifth, ch3Sixth);
    }
};

const ChannelCurves& channelCurves()
{
    static const ChannelCurves curves;
    return curves;
}
} // namespace

// One NNT Amp C channel alone.
template <class Preamp>
static void BM_NNTCChannel (benchmark::State& state)
{
    const auto& curves = channelCurves();
    if (! curves.loaded)
    {
        // SkipWithError does not leave the function, so the return is needed to keep unloaded
        // tables from reaching the amplifiers.
        state.SkipWithError ("curve library missing");
        return;
    }
    runNNTChannel<Preamp, NNTCPowerAmp> (state,
                                         [&curves] (Preamp& pre, NNTCPowerAmp& amp)
                                         {
                                             // The static type of pre selects the setOn overload
                                             // at compile time.
                                             curves.setOn (pre);
                                             amp.setCurves (curves.inverter, curves.power);
                                         });
}

BENCHMARK_TEMPLATE (BM_NNTCChannel, NNTCCh1Preamp)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_NNTCChannel, NNTCCh2Preamp)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_NNTCChannel, NNTCCh3Preamp)->DenseRange (0, 3);
