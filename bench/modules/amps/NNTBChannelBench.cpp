/*
 * Measures two preamp types, each followed by the same power amp type, on curve tables read from
 * the library folder. The tables load on the first benchmark call and are shared by later ones;
 * runNNTChannel builds the amplifiers and calls back the lambda to hand them over.
 */
#include "modules/amps/NNTChannelBench.h"

#include "dsp/tables/CurveTableFiles.h"
#include "modules/amps/nnt/NNTChannels.h"

#include <juce_core/juce_core.h>

namespace
{
// The curves of NNT Amp B's channels 1 and 2, read once.
struct ChannelCurves
{
    ChannelCurves()
    {
        const juce::File library (QORBIT_CURVE_LIBRARY);
        // The && chain stops at the first table that fails to load, leaving loaded false and the
        // later tables unread.
        loaded = first.load (library, "NNT10TP1") && second.load (library, "NNT10TP2")
                 && third.load (library, "NNT10TP3") && seventh.load (library, "NNT10TP7")
                 && inverter.load (library, "NNT10TPI") && power.load (library, "NNT10TPA");
    }
    bool loaded = false;
    Tube2TableDataPCA first, second, third;
    Tube1TableData seventh, inverter, power;
};

const ChannelCurves& channelCurves()
{
    // Built on the first call and kept until the program ends, so references to the tables stay
    // valid through every run.
    static const ChannelCurves curves;
    return curves;
}
} // namespace

// NNT Amp B's channel 1 or 2 alone.
template <class Preamp>
static void BM_NNTBChannel (benchmark::State& state)
{
    const auto& curves = channelCurves();
    if (! curves.loaded)
    {
        state.SkipWithError ("curve library missing");
        return;
    }
    runNNTChannel<Preamp, NNTBPowerAmp> (state,
                                         [&curves] (Preamp& pre, NNTBPowerAmp& amp)
                                         {
                                             pre.setCurves (curves.first, curves.second, curves.third);
                                             amp.setCurves (curves.seventh, curves.inverter, curves.power);
                                         });
}

BENCHMARK_TEMPLATE (BM_NNTBChannel, NNTBCh1Preamp)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_NNTBChannel, NNTBCh2Preamp)->DenseRange (0, 3);
