#include "CurveCatalogue.h"

#include "ColumbraCurves.h"
#include "CurveWriter.h"
#include "NntNetworks.h"
#include "PcaFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace CurveCatalogue
{
namespace
{
using namespace CircuitModels;

// Tubes of the amplifiers (Koren's parameters).
const Triode highMuTriode { 100.2, 1.443, 1694.3, 746.0, 153.0 };
const Triode mediumMuTriode { 60.0, 1.4, 1500.0, 500.0, 300.0 };
const Pentode beamTetrode { 8.7, 1.35, 1460.0, 48.0, 12.0, 400.0 };
const Pentode powerPentode { 11.0, 1.35, 650.0, 60.0, 24.0, 400.0 };

// Two silicon diodes in series: twice the emission coefficient of one.
const Diode siliconPair { 2.52e-9, 3.5 };
// One small-signal silicon diode.
const Diode switchingDiode { 2.52e-9, 1.752 };
// One silicon junction of a larger area: more saturation current, a softer knee.
const Diode rectifierDiode { 1.4e-8, 1.984 };
// A germanium diode (about 0.3 V at 1 mA) and a red light-emitting diode
// (about 1.7 V at 1 mA).
const Diode germaniumDiode { 2.0e-6, 1.3 };
const Diode lightEmittingDiode { 5.0e-18, 2.0 };

// A diode pair behind 10 kOhm, in and out at an eighth of the volts.
double bluesDelvaneDiodes (const Diode& diode, double v)
{
    constexpr double volts = 8.0;
    return DiodeClipper { diode, 10.0e3 }.output (volts * v) / volts;
}

// Input stage with its cathode as memory; the output is 0 at the idle point.
// The circuit's solution does not depend on the rate, and the rates of a
// grid point are sampled in a row: the last one is kept.
Memory2 selfBiased (const std::string& stem, Axis input, Axis cathode, const SelfBiasedTriode& stage)
{
    struct Last
    {
        double x = 0.0, vk = 0.0;
        SelfBiasedTriode::Point point {};
        bool valid = false;
    };
    const double idlePlate = stage.solve (0.0, stage.idleCathode()).plate;
    auto last = std::make_shared<Last>();
    return { stem, input, cathode,
             [stage, idlePlate, last] (double x, double vk, double rate) {
                 if (! last->valid || last->x != x || last->vk != vk)
                     *last = { x, vk, stage.solve (x, vk), true };
                 return stage.step (last->point, vk, rate, idlePlate);
             } };
}

// Plate swing of a memoryless triode stage, 0 at no input.
std::function<double (double)> plateSwing (const TriodeAmplifier& stage)
{
    const double idleCurrent = stage.plateCurrentAtIdle();
    const double idlePlate = stage.plate (0.0, idleCurrent);
    return [stage, idleCurrent, idlePlate] (double v) { return idlePlate - stage.plate (v, idleCurrent); };
}

Curve1 amplifier (const std::string& stem, Axis input, const TriodeAmplifier& stage)
{
    return { stem, input, plateSwing (stage) };
}

Curve1 powerSide (const std::string& stem, Axis input, const PowerTubeSide& side)
{
    return { stem, input, [side] (double v) { return side.current (v); } };
}

// A phase inverter behind its coupling capacitor: the capacitor (the state)
// charges through the source resistance into the grid leak and the grid's
// conduction; the pair sees the resulting grid voltage. Output and charging
// current depend on the drive (input minus capacitor voltage) alone, which
// takes few distinct values on the grid: each is solved once. The step is
// explicit (forward Euler), so the rate classes span two components exactly,
// and it contracts while the period is short against C times the source
// resistance.
PhaseInverter couplingInverter (const std::string& stem, Axis input, Axis capacitor,
                                const std::function<double (double)>& tube, double sourceResistance, double gridLeak,
                                double couplingCapacitor, const std::function<double (double)>& gridToCathode = {})
{
    struct Solved
    {
        double output, current;
    };
    const GridBlockingStage coupling { {}, sourceResistance, gridLeak, couplingCapacitor, gridToCathode };
    auto solved = std::make_shared<std::map<double, Solved>>();
    const auto at = [solved, coupling, tube] (double drive)
    {
        auto found = solved->find (drive);
        if (found == solved->end())
        {
            const double grid = coupling.grid (drive);
            found = solved->emplace (drive, Solved { tube (grid), (drive - grid) / coupling.sourceResistance }).first;
        }
        return found->second;
    };
    return { stem, input, capacitor,
             [at, couplingCapacitor] (double x, double vc, double rate) {
                 const Solved s = at (x - vc);
                 return MemoryStep { s.output, vc + s.current / (couplingCapacitor * rate) };
             } };
}

// A long-tailed pair behind its coupling capacitor: the driven grid conducts
// into the pair's shared cathode, which the tail holds just below the higher
// grid.
PhaseInverter pairInverter (const std::string& stem, Axis input, Axis capacitor, const LongTailedPair& pair,
                            double sourceResistance, double gridLeak, double couplingCapacitor)
{
    return couplingInverter (
        stem, input, capacitor, [pair] (double v) { return pair.output (v); }, sourceResistance, gridLeak,
        couplingCapacitor, [pair] (double v) { return pair.drivenGridToCathode (v); });
}

// Samples of every grid cell at every rate, one set per output.
using PerRate = std::array<std::vector<double>, 8>;

template <typename Step>
void sampleAcrossRates (const Axis& in, const Axis& st, Step&& step, PerRate& first, PerRate& second)
{
    // The rates innermost: a step may keep what does not depend on the rate.
    for (int i = 0; i < in.points; ++i)
        for (int j = 0; j < st.points; ++j)
            for (std::size_t r = 0; r < 8; ++r)
            {
                const MemoryStep s = step (in.at (i), st.at (j), PcaFit::rates[r]);
                first[r].push_back (s.output);
                second[r].push_back (s.state);
            }
}

double peak (const PerRate& values)
{
    double p = 0.0;
    for (const auto& rate : values)
        for (double v : rate)
            p = std::max (p, std::abs (v));
    return p;
}

// The cell of the grid point (0, 0), or -1 when the grid has none.
int originCell (const Axis& in, const Axis& st)
{
    const auto zeroAt = [] (const Axis& a) {
        for (int i = 0; i < a.points; ++i)
            if (a.at (i) == 0.0)
                return i;
        return -1;
    };
    const int i = zeroAt (in), j = zeroAt (st);
    return i < 0 || j < 0 ? -1 : i * st.points + j;
}

double fitError (const CurveWriter::PcaSet& set, const PerRate& values)
{
    double error = 0.0;
    const auto cells = values[0].size();
    for (int r = 0; r < 8; ++r)
        for (std::size_t k = 0; k < cells; ++k)
            error = std::max (error, std::abs ((double) PcaFit::value (set, 4, r, k, cells) - values[(size_t) r][k]));
    return error;
}

CurveTableFormat::PcaHeader header (const Axis& in, const Axis& st)
{
    return { in.points, st.points, in.min, in.max, st.min, st.max };
}

// A stage with memory, two outputs fitted across the rates: what the reader
// computes, and what it keeps (its next state, or what it derives it from).
template <typename Step>
bool writeMemory (const std::string& stem, const Axis& in, const Axis& st, Step&& step,
                  const std::filesystem::path& folder, std::string& report)
{
    PerRate first, second;
    sampleAcrossRates (in, st, step, first, second);
    const auto out1 = PcaFit::fit (first, 2), out2 = PcaFit::fit (second, 2);
    char line[256];
    std::snprintf (line, sizeof line, "%s: %d x %d grid, 2 outputs, largest fit error %.3g (of %.3g) and %.3g (of %.3g)",
                   stem.c_str(), in.points, st.points, out1.maxError, peak (first), out2.maxError, peak (second));
    report = line;
    return CurveWriter::writeTube2 (folder, stem, header (in, st), out1.set, out2.set);
}
// The largest output a declaration gives over its input axis (a stage with
// memory at every state of its axis): what the next stage's axis must hold.
double peakOutput (const Declaration& declaration)
{
    return std::visit (
        [] (const auto& d) -> double {
            using T = std::decay_t<decltype (d)>;
            double p = 0.0;
            if constexpr (std::is_same_v<T, Curve1> || std::is_same_v<T, CurveFile1>)
                for (int i = 0; i < d.input.points; ++i)
                    p = std::max (p, std::abs (d.curve (d.input.at (i))));
            else if constexpr (std::is_same_v<T, Memory2> || std::is_same_v<T, PhaseInverter>)
                for (int i = 0; i < d.input.points; i += 4)
                    for (int j = 0; j < d.state.points; j += 4)
                        p = std::max (p, std::abs (d.step (d.input.at (i), d.state.at (j), 48000.0).output));
            return p;
        },
        declaration);
}

// A symmetric axis for a drive of up to `peak` volts, a quarter spare,
// at a power of two so grid inputs land on their samples.
Axis driveAxis (double peak, int points)
{
    const float reach = std::exp2 (std::ceil (std::log2 (1.25 * peak)));
    return { -reach, reach, points };
}

// A channel of Pellion Amp B or C: the preamp's tube stages, a fourth with
// its coupling capacitor (Amp C), the phase inverter and the push-pull side
// of a power amp with global feedback.
struct PellionChannel
{
    std::string stem; // "PLN<amp><channel>"
    double inputGain; // after the interpolation filter
    int preampTubes;
    double firstPlateLoad, cathodeResistor;
    double outputGain; // of the power amp, for the push-pull scale
};

std::vector<PellionChannel> pellionFeedbackChannels()
{
    return { { "PLN10", 2.0, 3, 100.0e3, 1500.0, 0.0021 },  { "PLN11", 4.0, 3, 150.0e3, 1200.0, 0.002 },
             { "PLN20", 0.25, 4, 220.0e3, 1800.0, 0.0031 }, { "PLN21", 1.0, 4, 220.0e3, 1500.0, 0.0039 } };
}

// The push-pull side of a channel: a saturated pair (900 mA times the
// scale) near -3 dBFS through the output gain.
PowerTubeSide pellionPowerSide (const PellionChannel& channel)
{
    return { powerPentode, 2, -32.0, 10.0e3, 450.0, 0.45, 0.7 / (900.0 * channel.outputGain) };
}

const LongTailedPair pellionPair { highMuTriode, 350.0, 100.0e3, 1.5e-3, 1.0 };

// The declarations of one channel, calibrated along its chain as Amp A's.
std::vector<Declaration> pellionChannelCurves (const PellionChannel& c)
{
    const Axis cathode { 0.0f, 8.0f, 65 };
    std::vector<Declaration> curves;
    Axis input = driveAxis (1.6 * c.inputGain, 401);
    for (int t = 1; t <= c.preampTubes; ++t)
    {
        const std::string stem = c.stem + "TP" + std::to_string (t);
        if (t == 4)
        {
            const TriodeAmplifier follower { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 1.0e3 };
            const double idle = follower.plateCurrentAtIdle(), idlePlate = follower.plate (0.0, idle);
            const auto tube = [follower, idle, idlePlate] (double v) { return idlePlate - follower.plate (v, idle); };
            curves.push_back (couplingInverter (stem, input, { input.min, input.max, 129 }, tube, 40.0e3, 1.0e6, 22.0e-9));
        }
        else
            // 4.7 uF cathode bypasses: tight lows, and the stages settle within
            // the decay a host rate of 8 kHz allows (the curves run there at
            // their 44.1 kHz class, five times slower).
            curves.push_back (selfBiased (stem, input, cathode,
                                          { highMuTriode, 300.0, t == 1 ? c.firstPlateLoad : 100.0e3,
                                            c.cathodeResistor, 4.7e-6, t == 1 ? 68.0e3 : 100.0e3 }));
        input = driveAxis (peakOutput (curves.back()), 513);
    }
    curves.push_back (pairInverter (c.stem + "TPI", input, { input.min, input.max, 129 }, pellionPair, 40.0e3, 1.0e6, 22.0e-9));
    curves.push_back (powerSide (c.stem + "TPA", driveAxis (peakOutput (curves.back()) + 64.0, 8193), pellionPowerSide (c)));
    return curves;
}

// The Pellion amps. Calibration follows the chain: the first stages see x 4
// the host's full scale with margin; each later axis holds the peak the
// stage before it delivers (the Gain, tone and Master networks between them
// are passive, gain at most 1); the power stage adds its bias and sag
// offsets. The push-pull scale puts a fully saturated pair at about -3 dBFS
// through the output gain (0.0027), so the defaults play a guitar peak of
// -12 dBFS well below that.
Family pellionFamily()
{
    const Axis firstInput { -8.0f, 8.0f, 401 }, cathode { 0.0f, 8.0f, 65 };
    const Curve1 ampA1First = amplifier ("PLN00TP1", { -8.0f, 8.0f, 4097 },
                                         { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 68.0e3 });
    const Memory2 ampA2First
        = selfBiased ("PLN01TP1", firstInput, cathode, { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 });
    const auto secondInput = driveAxis (std::max (peakOutput (ampA1First), peakOutput (ampA2First)), 1025);
    const Memory2 ampA1Second
        = selfBiased ("PLN00TP2", secondInput, cathode, { highMuTriode, 300.0, 100.0e3, 1800.0, 22.0e-6, 100.0e3 });
    const Memory2 ampA2Second
        = selfBiased ("PLN01TP2", secondInput, cathode, { highMuTriode, 300.0, 150.0e3, 1200.0, 22.0e-6, 100.0e3 });
    const auto inverterInput = driveAxis (std::max (peakOutput (ampA1Second), peakOutput (ampA2Second)), 513);
    const Axis inverterCharge { inverterInput.min, inverterInput.max, 129 };
    const LongTailedPair ampAPair { highMuTriode, 350.0, 100.0e3, 1.5e-3, 1.0 };
    const auto ampA1Inverter = pairInverter ("PLN00TPI", inverterInput, inverterCharge, ampAPair, 40.0e3, 1.0e6, 22.0e-9);
    const auto ampA2Inverter = pairInverter ("PLN01TPI", inverterInput, inverterCharge, ampAPair, 40.0e3, 1.0e6, 47.0e-9);
    // Master passes the inverter's swing at most; bias (-4 fixed, +-10) and
    // sag (up to 50) move the operating point.
    const auto powerInput = driveAxis (std::max (peakOutput (ampA1Inverter), peakOutput (ampA2Inverter)) + 64.0, 8193);
    Family family { "pellion",
                    { ampA1First, ampA2First, ampA1Second, ampA2Second, ampA1Inverter, ampA2Inverter,
                      powerSide ("PLN00TPA", powerInput, { powerPentode, 2, -32.0, 10.0e3, 450.0, 0.45, 0.29 }) } };
    for (const auto& channel : pellionFeedbackChannels())
        for (const auto& declaration : pellionChannelCurves (channel))
            family.curves.push_back (declaration);
    return family;
}

// A stage whose cathode circuit returns to `offset` volts, where the chain
// holds its input at rest: it idles there with no output, and its input axis
// is centred there.
Memory2 returnedTo (double offset, Memory2 stage)
{
    stage.input = { (float) (offset + (double) stage.input.min), (float) (offset + (double) stage.input.max),
                    stage.input.points };
    stage.step = [step = stage.step, offset] (double x, double vk, double rate) { return step (x - offset, vk, rate); };
    return stage;
}

// The push-pull side of an amplifier whose summed pairs (`pairs` of them)
// saturate near -3 dBFS through what follows them (`after`: the output gain,
// times the output transformer's in-band gain where there is one): 0.45 A
// per tube, two tubes.
PowerTubeSide absoluteGridSide (const Pentode& tube, int pairs, double after)
{
    return { tube, 2, 0.0, 10.0e3, 450.0, 0.45, 0.7 / (900.0 * pairs * after) };
}

// Output tubes of the later families: the beam tetrode at the screen voltage
// that puts its cut-off just beyond the amplifier's coldest bias.
Pentode beamTetrodeAt (double screen)
{
    Pentode tube = beamTetrode;
    tube.screen = screen;
    return tube;
}

// Small-signal slope at 0 of a curve.
double slope (const std::function<double (double)>& f, double at = 0.0)
{
    const double h = 1.0e-3;
    return (f (at + h) - f (at - h)) / (2.0 * h);
}

// The long-tailed inverter behind an input network of gain `inputGain`
// (what sets a family's feedback loop gain).
LongTailedPair driverPair (double inputGain)
{
    return { highMuTriode, 350.0, 100.0e3, 1.5e-3, inputGain };
}

// One stage of a chain, calibrated from the stages in front of it: its
// input axis holds `gain` times the largest swing they deliver (the network
// between), or the chain's first axis when it has none. A zener clipper is
// read by its whole name, the stem and ".dat".
struct ChainStage
{
    std::string stem;
    std::vector<std::string> from;
    double gain;
    std::variant<SelfBiasedTriode, TriodeAmplifier, ZenerClipper> circuit;
    int points;
    // The network from each of `from`, where they differ, times `gain`.
    std::vector<double> fromGains = {};
};

// The gains of NNT Amps B's and C's networks, computed once.
const NntNetworks::AmpB& nntB()
{
    static const auto gains = NntNetworks::ampB();
    return gains;
}

const NntNetworks::AmpC& nntC()
{
    static const auto gains = NntNetworks::ampC();
    return gains;
}

// The preamp stages of the Gravorn amps (Amp C reads Amp B's curves) and
// of NNT Amp A, each calibrated from the stages in front of it (see their
// families below for the networks' gains).
std::vector<ChainStage> preampStages()
{
    return {
        { "GVN00TP1", {}, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 }, 513 },
        { "GVN00TP2", { "GVN00TP1" }, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1800.0, 22.0e-6, 100.0e3 }, 1025 },
        // Amp B's second triode: a cold clipper with a small bypass.
        { "GVN10TP2", { "GVN00TP1" }, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 2700.0, 1.0e-6, 100.0e3 }, 1025 },
        { "GVN00TP3", { "GVN00TP2" }, 1.0, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 820.0, 0.0, 100.0e3 }, 8193 },
        { "GVN10TP3", { "GVN10TP2" }, 1.0, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 470.0e3 }, 8193 },
        { "GVN10TP4", { "GVN10TP3" }, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, 1025 },
        { "GVN00TP5", { "GVN00TP3", "GVN10TP4" }, 2.0 * 0.1843,
          SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, 513 },
        { "NNT00TP1", {}, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 150.0e3, 1500.0, 22.0e-6, 68.0e3 }, 513 },
        { "NNT00TP2", { "NNT00TP1" }, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, 1025 },
        // Channel 3's second triode: a hotter, lightly bypassed stage.
        { "NNT01TP2", { "NNT00TP1" }, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1000.0, 2.2e-6, 100.0e3 }, 1025 },
        { "NNT00TP3", { "NNT00TP2", "NNT01TP2" }, 0.0386, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 470.0e3 }, 4097 },
        { "NNT00TP4", { "NNT00TP3" }, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, 1025 },
        { "NNT00TP5", { "NNT00TP4" }, 0.0909, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 470.0e3 }, 4097 },
        { "NNT00TP6", { "NNT00TP5" }, 0.0353, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 820.0, 0.0, 470.0e3 }, 4097 },
        { "NNT00TP7", { "NNT00TP6" }, 0.1, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 100.0e3 }, 4097 },
        // NNT Amp B: channels 1 and 2 share the first three triodes, channel
        // 3 the first; the driver takes any channel's preamp output.
        { "NNT10TP1", {}, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 }, 513 },
        { "NNT10TP2", { "NNT10TP1" }, nntB().toSecond, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, 1025 },
        { "NNT10TP3", { "NNT10TP2" }, nntB().toThird, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, 1025 },
        { "NNT11TP2", { "NNT10TP1" }, nntB().toChannel3Second, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1000.0, 2.2e-6, 100.0e3 }, 1025 },
        { "NNT11TP3", { "NNT11TP2" }, nntB().toChannel3Third, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 470.0e3 }, 4097 },
        { "NNT11TP4", { "NNT11TP3" }, nntB().toChannel3Fourth, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, 1025 },
        { "NNT11TP5", { "NNT11TP4" }, nntB().toChannel3Fifth, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 470.0e3 }, 4097 },
        { "NNT11TP6", { "NNT11TP5" }, nntB().toChannel3Sixth, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 820.0, 0.0, 470.0e3 }, 4097 },
        { "NNT10TP7", { "NNT10TP3", "NNT11TP6" }, 1.0, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 100.0e3 }, 4097,
          { nntB().toDriverFromThird, nntB().toDriverFromSixth } },
        // NNT Amp C: channels 1 and 2 share four triodes (channel 2 adds a
        // fifth); channel 3 its own six and the zener pair behind its gain
        // network.
        { "NNT20TP1", {}, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 }, 513 },
        { "NNT20TP2", { "NNT20TP1" }, nntC().toSecond, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, 1025 },
        { "NNT20TP3", { "NNT20TP2" }, nntC().toThird, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 470.0e3 }, 4097 },
        { "NNT20TP4", { "NNT20TP3" }, nntC().toFourth, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 470.0e3 }, 4097 },
        // DC-coupled: the network's largest gain is its DC gain, so the axis
        // holds what the fourth triode's uneven halves leave as well.
        { "NNT20TP5", { "NNT20TP4" }, nntC().toFifth, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 820.0, 0.0, 470.0e3 }, 4097 },
        { "NNT21TP1", {}, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 }, 513 },
        { "NNT21ZP1", { "NNT21TP1" }, nntC().toZener, ZenerClipper { switchingDiode, 8.2, 100.0e3 }, 8193 },
        { "NNT21TP2", { "NNT21ZP1" }, 1.0, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, 1025 },
        { "NNT21TP3", { "NNT21TP2" }, nntC().toChannel3Third, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 470.0e3 }, 4097 },
        { "NNT21TP4", { "NNT21TP3" }, nntC().toChannel3Fourth, SelfBiasedTriode { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, 1025 },
        { "NNT21TP5", { "NNT21TP4" }, nntC().toChannel3Fifth, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 470.0e3 }, 4097 },
        { "NNT21TP6", { "NNT21TP5" }, nntC().toChannel3Sixth, TriodeAmplifier { highMuTriode, 300.0, 100.0e3, 820.0, 0.0, 470.0e3 }, 4097 },
    };
}

// The declarations of the stages whose stems begin with `prefix`, in order;
// `peaks` gets each stage's largest output.
std::vector<Declaration> calibratedChain (const Axis& first, const std::string& prefix,
                                          std::map<std::string, double>* peaks = nullptr)
{
    const Axis cathode { 0.0f, 8.0f, 65 };
    std::vector<Declaration> curves;
    std::map<std::string, double> found;
    for (const auto& stage : preampStages())
    {
        if (! stage.stem.starts_with (prefix))
            continue;
        double drive = 0.0;
        for (std::size_t k = 0; k < stage.from.size(); ++k)
            drive = std::max (drive, stage.gain * (stage.fromGains.empty() ? 1.0 : stage.fromGains[k])
                                         * found.at (stage.from[k]));
        const Axis input = stage.from.empty() ? first : driveAxis (drive, stage.points);
        if (const auto* triode = std::get_if<SelfBiasedTriode> (&stage.circuit))
            curves.push_back (selfBiased (stage.stem, input, cathode, *triode));
        else if (const auto* zener = std::get_if<ZenerClipper> (&stage.circuit))
            curves.push_back (CurveFile1 { stage.stem + ".dat", input, [clipper = *zener] (double v) { return clipper.output (v); } });
        else
            curves.push_back (amplifier (stage.stem, input, std::get<TriodeAmplifier> (stage.circuit)));
        found[stage.stem] = peakOutput (curves.back());
    }
    if (peaks != nullptr)
        *peaks = found;
    return curves;
}

// A Tarnhook amp's channel curves. Amps A and B ("TRH01"): the first triode
// sees a tenth of the host input; the second and the Vibrato channel's third
// idle at the chain's -1 and -33 V, where their cathode circuits return,
// behind the passive networks (gain at most 1; the interstage network and its gain of
// 23.26 give at most 1.01); the phase inverter takes either channel's output
// through its coupling capacitor and the power stage reads its half swing at
// the bias span (-56..-25) plus the sag (up to 50). Amp C ("TRH2"): no
// offsets; its Vibrato triode takes 0.3126 of the second's output, DC and all.
struct TarnhookAmp
{
    std::string stem;
    bool offsets; // the second and third triodes sit at -1 and -33
    double supply, powerScreen, outputGain;
    // Ahead of the inverter's pair: sets the feedback loop's gain. Amps A and
    // B keep it at 0.12 at idle: at Bias 1 with sag the hotter pair raises it
    // several times over, and from about 0.2 the loop then rings on after
    // the signal stops.
    double pairGain;
};

const TarnhookAmp tarnhookAB { "TRH01", true, 250.0, 400.0, 0.0025, 0.3 };
const TarnhookAmp tarnhookC { "TRH2", false, 300.0, 450.0, 0.0017, 1.0 };

std::vector<Declaration> tarnhookCurves (const TarnhookAmp& a)
{
    const Axis cathode { 0.0f, 8.0f, 65 };
    std::vector<Declaration> curves;
    // 4.7 uF: the first stage's narrow input axis leaves little swing, and a
    // larger bypass would let the table's rounding move its rest point at
    // the fastest rates by more than a thousandth of it.
    const Memory2 first
        = selfBiased (a.stem + "T1", { -1.0f, 1.0f, 513 }, cathode, { highMuTriode, a.supply, 100.0e3, 1500.0, 4.7e-6, 68.0e3 });
    const double firstPeak = peakOutput (first);
    Memory2 second = selfBiased (a.stem + "T2", driveAxis (firstPeak, 1025), cathode,
                                 { highMuTriode, a.supply, 100.0e3, 1500.0, 22.0e-6, 100.0e3 });
    if (a.offsets)
        second = returnedTo (-1.0, second);
    const double secondPeak = peakOutput (second);
    curves.push_back (first);
    curves.push_back (second);
    double preampPeak = secondPeak;
    if (a.offsets)
    {
        const Memory2 third = returnedTo (-33.0, selfBiased (a.stem + "T3", driveAxis (1.01 * secondPeak, 1025), cathode,
                                                             { highMuTriode, a.supply, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }));
        preampPeak = std::max (preampPeak, peakOutput (third));
        curves.push_back (third);
    }
    else
    {
        // The Vibrato triode behind its coupling capacitor and grid leak.
        const auto tube = plateSwing ({ highMuTriode, a.supply, 100.0e3, 1500.0, 0.0, 1.0e3 });
        const Axis input = driveAxis (0.3126 * secondPeak, 513);
        curves.push_back (couplingInverter (a.stem + "T3", input, { input.min, input.max, 129 }, tube, 40.0e3, 1.0e6, 22.0e-9));
        preampPeak = std::max (1.64 * secondPeak, peakOutput (curves.back()));
    }
    const auto pair = driverPair (a.pairGain);
    const Axis inverterInput = driveAxis (preampPeak, 513);
    curves.push_back (pairInverter (a.stem + "TI", inverterInput, { inverterInput.min, inverterInput.max, 129 }, pair, 40.0e3,
                                    1.0e6, 22.0e-9));
    curves.push_back (powerSide (a.stem + "TP", driveAxis (0.5 * peakOutput (curves.back()) + 64.0, 8193),
                                 absoluteGridSide (beamTetrodeAt (a.powerScreen), 1, a.outputGain)));
    return curves;
}

Family tarnhookFamily()
{
    Family family { "tarnhook", tarnhookCurves (tarnhookAB) };
    for (const auto& declaration : tarnhookCurves (tarnhookC))
        family.curves.push_back (declaration);
    return family;
}

// The Gravorn amps' curves (Amp C reads Amp B's). The first triode sees the
// host input (+-1 at full scale, room for hot inputs); each later one the
// swing of the one before through passive networks (gain at most 1); the
// fifth the preamp output (twice the presence and master network's) through
// the send network (0.184 at most); the phase inverter 3.2 times the output
// network's (0.00176 at most) and the feedback's difference; the 6L6 pairs
// the inverter's swing at their bias span (-59..-49) plus the sag (up to 50).
// The output transformer passes its ZsZp (0.004) of the pairs' sum in band,
// before the output gain. The pair gain sets the loops: Amp B's and C's
// presence feedback returns up to 0.124 of the output at the top of the band
// (Presence 0), twice the fixed network's 0.0635, one sub-sample late; at
// host rates up to 32 kHz without oversampling, Bias 1 and Sag 1 (the pairs
// at their steepest) that loop rings on from a pair gain of about 6.5. 5
// keeps it at rest, and the fixed network's loop at 0.25 at idle.
constexpr double gravornPairGain = 5.0, gravornTransformer = 0.004, gravornOutputGain = 2.4;
const Pentode gravornPowerTube = beamTetrodeAt (500.0);

Family gravornFamily()
{
    auto curves = calibratedChain ({ -4.0f, 4.0f, 513 }, "GVN");
    // Feedback: the summed pairs' saturated swing through the network (0.0635 at most).
    const double feedbackPeak = 0.0635 * 0.7 / gravornOutputGain;
    const Axis inverterInput = driveAxis (3.2 * (0.00176 * peakOutput (curves.back()) + feedbackPeak), 513);
    const auto pair = driverPair (gravornPairGain);
    curves.push_back (pairInverter ("GVN00TPI", inverterInput, { inverterInput.min, inverterInput.max, 129 }, pair, 40.0e3,
                                    1.0e6, 22.0e-9));
    curves.push_back (powerSide ("GVN00TPA", driveAxis (peakOutput (curves.back()) + 64.0, 8193),
                                 absoluteGridSide (gravornPowerTube, 2, gravornTransformer * gravornOutputGain)));
    return { "gravorn", curves };
}

// NNT Amp A's curves. The first triode sees the host input; the second the
// Gain network's output (at most the first's swing); the later ones the
// swing before them through their coupling networks (at most 0.0386 after
// the second, 1 after the third, 0.0909 after the fourth, 0.0353 after the
// fifth); the power amp's triode the preamp output (the tone networks pass
// at most 0.1 of the sixth's swing); the long-tailed inverter its swing; the
// pairs the inverter's swing at their bias span (-46.97..-34.97) plus the
// sag (up to 5). The output transformer passes its ZsZp (0.035) of the
// pairs' sum in band, before the output gain. The pair gain sets the loop
// (0.83 at idle through the network's 0.075 at mid-band): at Presence 0,
// Resonance 1, Bias 1 and Sag 1 the loop rings on at host rates up to 32 kHz
// without oversampling from a pair gain between 1.6 and 2.0.
constexpr double nntPairGain = 1.3, nntTransformer = 0.035, nntOutputGain = 0.045;
const Pentode nntPowerTube = beamTetrodeAt (420.0);

Family nntFamily()
{
    auto curves = calibratedChain ({ -4.0f, 4.0f, 513 }, "NNT0");
    const auto pair = driverPair (nntPairGain);
    curves.push_back (Curve1 { "NNT00TPI", driveAxis (peakOutput (curves.back()), 8193), [pair] (double v) { return pair.output (v); } });
    curves.push_back (powerSide ("NNT00TPA", driveAxis (peakOutput (curves.back()) + 64.0, 8193),
                                 absoluteGridSide (nntPowerTube, 2, nntTransformer * nntOutputGain)));
    return { "nnt", curves };
}

// NNT Amps B and C. The first triodes see the host input (a hot input of
// 3.2, a quarter spare: +-4 as Amp A's), B's through its input network; every
// later axis the largest swing of the stage in front times the largest gain
// of the network between (NntNetworks); the inverters the preamp outputs
// and, on top, the fed-back value (half the saturated transformer output
// through the feedback network's largest gain); the push-pull sides their
// inverter's swing at the bias span plus the sag. The pair gains set the
// loops near 0.5 at 1 kHz at Presence 0 and Resonance 0, where the network
// passes most there (see loopReports).
constexpr double nntHostPeak = 3.2;

struct NntPowerAmp
{
    double pairGain, coldestBias, sag;
    int pairs;
    double transformer, outputGain, screen;

    PowerTubeSide side() const { return absoluteGridSide (beamTetrodeAt (screen), pairs, transformer * outputGain); }
    // What the transformer gives the feedback when the pairs saturate.
    double saturatedTransformerOutput() const { return 0.7 / outputGain; }
};

const NntPowerAmp nntBPower { 1.0, -46.97, 5.0, 2, 0.035, 0.045, 420.0 };
const NntPowerAmp nntCPower { 0.7, -61.52, 9.0, 1, 0.05, 0.038, 550.0 };

// The inverter on a drive of up to `drive` and the push-pull side behind it.
void nntPowerCurves (const std::string& stem, const NntPowerAmp& amp, double drive, double feedback, double toPowerTubes,
                     std::vector<Declaration>& curves)
{
    const auto pair = driverPair (amp.pairGain);
    const double fedBack = 0.5 * amp.saturatedTransformerOutput() * feedback;
    curves.push_back (Curve1 { stem + "TPI", driveAxis (drive + fedBack, 8193), [pair] (double v) { return pair.output (v); } });
    curves.push_back (powerSide (stem + "TPA", driveAxis (toPowerTubes * peakOutput (curves.back()) - amp.coldestBias + amp.sag, 8193),
                                 amp.side()));
}

Family nntBFamily()
{
    const auto& gains = nntB();
    std::map<std::string, double> peaks;
    auto curves = calibratedChain (driveAxis (nntHostPeak * gains.toFirst, 513), "NNT1", &peaks);
    nntPowerCurves ("NNT10", nntBPower, gains.toInverter * peaks.at ("NNT10TP7"), gains.feedback, gains.toPowerTubes, curves);
    char note[400];
    std::snprintf (note, sizeof note,
                   "nntb networks' largest gains: input %.4f; channels 1 and 2 %.4f, %.4f; channel 3 %.4f, %.5f, %.4f, "
                   "%.4f, %.4f; to the driver %.4f and %.4f; to the inverter %.4f; feedback %.4f",
                   gains.toFirst, gains.toSecond, gains.toThird, gains.toChannel3Second, gains.toChannel3Third,
                   gains.toChannel3Fourth, gains.toChannel3Fifth, gains.toChannel3Sixth, gains.toDriverFromThird,
                   gains.toDriverFromSixth, gains.toInverter, gains.feedback);
    return { "nntb", curves, { note } };
}

Family nntCFamily()
{
    const auto& gains = nntC();
    std::map<std::string, double> peaks;
    auto curves = calibratedChain (driveAxis (nntHostPeak, 513), "NNT2", &peaks);
    // No driver: the inverter takes each channel's preamp output.
    const double drive = std::max ({ gains.toInverterFromFourth * peaks.at ("NNT20TP4"),
                                     gains.toInverterFromFifth * peaks.at ("NNT20TP5"),
                                     gains.toInverterFromSixth * peaks.at ("NNT21TP6") });
    nntPowerCurves ("NNT20", nntCPower, drive, gains.feedback, gains.toPowerTubes, curves);
    char note[400];
    std::snprintf (note, sizeof note,
                   "nntc networks' largest gains: channels 1 and 2 %.4f, %.4f, %.4f, %.4f; channel 3 %.4f to the zener, "
                   "%.4f, %.4f, %.4f, %.4f; to the inverter %.4f, %.4f and %.4f; feedback %.4f",
                   gains.toSecond, gains.toThird, gains.toFourth, gains.toFifth, gains.toZener, gains.toChannel3Third,
                   gains.toChannel3Fourth, gains.toChannel3Fifth, gains.toChannel3Sixth, gains.toInverterFromFourth,
                   gains.toInverterFromFifth, gains.toInverterFromSixth, gains.feedback);
    return { "nntc", curves, { note } };
}

// The Holtmere amps: per model a first triode (both first stages read it), a
// second triode, a long-tailed phase inverter behind its coupling capacitor
// and one side of the push-pull pentodes behind theirs. Each axis holds what
// the stage before delivers (the networks between are passive); the power
// side's scale puts ZsZp times the push-pull difference at full drive at
// full scale. The boost path meets the normal path in phase: Amp A's normal
// volume network inverts (B's and C's do not), so Amp A's second triode
// inverts too, as a plate does.
struct HoltmereModel
{
    const char* prefix;
    SelfBiasedTriode first, second;
    LongTailedPair pair;
    double fixedBias, zsZp;
    bool secondInverts = false;
};

// The stage's output turned over (its state untouched).
Memory2 inverted (Memory2 stage)
{
    stage.step = [step = stage.step] (double x, double vk, double rate)
    {
        const MemoryStep s = step (x, vk, rate);
        return MemoryStep { -s.output, s.state };
    };
    return stage;
}

const Pentode smallPentode { 19.0, 1.35, 600.0, 200.0, 20.0, 250.0 };

Family holtmereFamily()
{
    const Axis guitar { -8.0f, 8.0f, 401 }, cathode { 0.0f, 8.0f, 65 };
    const HoltmereModel models[] {
        { "HMT00", { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 },
          { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, { highMuTriode, 300.0, 82.0e3, 1.5e-3, 1.0 },
          -7.5, 0.00182, true },
        { "HMT10", { highMuTriode, 300.0, 220.0e3, 1500.0, 25.0e-6, 68.0e3 },
          { highMuTriode, 300.0, 220.0e3, 1800.0, 22.0e-6, 100.0e3 }, { highMuTriode, 300.0, 100.0e3, 1.5e-3, 1.0 },
          -11.0, 0.0012 },
        { "HMT20", { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 },
          { highMuTriode, 300.0, 100.0e3, 1200.0, 22.0e-6, 100.0e3 }, { highMuTriode, 300.0, 82.0e3, 1.5e-3, 1.0 },
          -11.0, 0.00158 },
    };
    Family family { "holtmere", {} };
    for (const auto& m : models)
    {
        const std::string p = m.prefix;
        const Memory2 first = selfBiased (p + "TP1", guitar, cathode, m.first);
        Memory2 second = selfBiased (p + "TP2", driveAxis (peakOutput (first), 1025), cathode, m.second);
        if (m.secondInverts)
            second = inverted (second);
        const auto inverterInput = driveAxis (peakOutput (second), 513);
        const auto inverter = pairInverter (p + "TPI", inverterInput, { inverterInput.min, inverterInput.max, 129 },
                                                m.pair, 40.0e3, 1.0e6, 22.0e-9);
        // Full drive is the inverter's peak; bias and sag move the operating
        // point further, beyond which the curve holds its ends.
        const double drive = peakOutput (inverter);
        PowerTubeSide side { smallPentode, 2, 0.0, 10.0e3, 300.0, 0.25, 1.0 };
        side.scale = 1.0 / (m.zsZp * (side.current (m.fixedBias + drive) - side.current (m.fixedBias - drive)));
        const auto powerInput = driveAxis (drive + 64.0, 1025);
        const BlockingPowerSide blocking { side, 470.0e3, 47.0e-9 };
        family.curves.insert (family.curves.end(),
                              { first, second, inverter,
                                Memory2 { p + "TPA", powerInput, { 0.0f, powerInput.max, 65 },
                                          [blocking] (double x, double shift, double rate) {
                                              return blocking.step (x, shift, rate);
                                          } } });
    }
    return family;
}

// The Bass Thudrin Preamp's "THDD1": a switching-diode pair to ground behind
// 10 kOhm, fed by an op-amp block that swings at most +-4.338 V; the axis
// runs to +-8, so that the cubic reader's held ends (below sample 1, from
// sample n - 2 up) lie beyond that swing. Odd to the bit, so that silence
// stays exact zeros.
Curve1 bassThudrinDiodes()
{
    return { "THDD1", { -8.0f, 8.0f, 1025 },
             [] (double v) {
                 if (v == 0.0)
                     return 0.0;
                 return std::copysign (DiodeClipper { switchingDiode, 10.0e3 }.output (std::abs (v)), v);
             } };
}

// The Bass Gnarvel Preamp: two self-biased triodes, each with its cathode as
// memory. The first sees the input after the 0.9363 input high-pass at up to
// twice the input volume, with margin; the second the first's swing, which
// the Gain pot passes at most (its low-pass and the pot gain at most 1). The
// second's output is doubled, so that the pedal plays at the drive pedals'
// level at its defaults (the tone network, the Volume pot's 0.1 and x 0.144
// follow).
Family preampFamily()
{
    const Axis cathode { 0.0f, 8.0f, 65 };
    const Memory2 first = selfBiased ("BGNT1", driveAxis (2.0, 513), cathode,
                                      { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 });
    Memory2 second = selfBiased ("BGNT2", driveAxis (peakOutput (first), 1025), cathode,
                                 { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 });
    second.step = [step = second.step] (double x, double vk, double rate)
    {
        const MemoryStep s = step (x, vk, rate);
        return MemoryStep { 2.0 * s.output, s.state };
    };
    return { "preamp", { first, second, bassThudrinDiodes() } };
}

// An op-amp on a 9 V supply biased at half of it: unity through 0, bending
// smoothly onto rails 0.5 V inside the supply.
double opAmpRails (double v)
{
    constexpr double rail = 4.0;
    return v / std::pow (1.0 + std::pow (std::abs (v) / rail, 4.0), 0.25);
}

// The Magnarch Distortion: each channel's op-amp gain stage swings up to its
// 4.5 V rail (linear to 3.5 V, a quadratic knee to the rail at 5.5 V, flat
// beyond), into a diode pair to ground behind 10 kOhm. Channel 0 and 1's
// pair has two silicon diodes each way (a soft knee near 1 V), channel 2's
// one switching diode each way, harder and lower. No limiter comes before
// these readers and the gain stages pass up to some 2000: the axis reaches
// into the flat tails, so the reader's held ends add no step.
double magnarchOpampSwing (double v)
{
    constexpr double linearTo = 3.5, rail = 4.5, knee = 2.0 * (rail - linearTo);
    const double a = std::abs (v);
    const double swing = a <= linearTo ? a : a >= linearTo + knee ? rail : a - (a - linearTo) * (a - linearTo) / (2.0 * knee);
    return std::copysign (swing, v);
}

Curve1 magnarchClipper (const std::string& stem, const Diode& diode)
{
    return { stem, { -8.0f, 8.0f, 1025 },
             [diode] (double v) {
                 // Odd to the bit, so that silence stays exact zeros.
                 if (v == 0.0)
                     return 0.0;
                 const double out = DiodeClipper { diode, 10.0e3 }.output (magnarchOpampSwing (std::abs (v)));
                 return std::copysign (out, v);
             } };
}

Family magnarchFamily()
{
    return { "magnarch", { magnarchClipper ("MQD00D1", siliconPair), magnarchClipper ("MQD00D2", switchingDiode) } };
}
// A tube stage with its cathode as memory, read in the circuit's volts: the
// plate swing divided by the stage's gain at idle and multiplied by `gain`,
// so that it passes small signals at that gain and bends where the tube does.
Memory2 selfBiasedAtGain (const std::string& stem, Axis input, Axis cathode, const SelfBiasedTriode& stage, double gain)
{
    Memory2 tube = selfBiased (stem, input, cathode, stage);
    constexpr double h = 1.0e-4;
    const double idle = stage.idleCathode();
    const double idleGain = (tube.step (h, idle, 48000.0).output - tube.step (-h, idle, 48000.0).output) / (2.0 * h);
    const double scale = gain / idleGain;
    tube.step = [step = tube.step, scale] (double x, double vk, double rate)
    {
        const MemoryStep s = step (x, vk, rate);
        return MemoryStep { scale * s.output, s.state };
    };
    return tube;
}

// The Rovane TD Preamp: both tubes of its normal circuits read one curve, a
// triode stage; both of its bias circuits one self-biased triode with its
// cathode as memory. Each passes small signals at a gain of 3: behind the
// drive stage's 12 V rail the circuit's own stages take some 45 dB off the
// notes (the post-gain stage's 796 Hz corner, the coupling between the
// tubes, the tone stack with Level at half, the output gain), so that tubes
// at unity left the pedal 11 dB under the guitar at its defaults; at 3 both
// channels play at the drive pedals' level. The first tube sees the 12 V
// rail through the post-gain stage's 0.5, at most 6 V (the bias tubes 0.15
// lower); the second the first's swing through the coupling between them,
// at most 0.69 of it from end to end: within the axis for the bias tubes
// (about 10 V), past its 8 V end for the normal ones (about 16 V), whose
// curve is flat there (its slope 1 % of the small-signal one), so the
// reader's held ends add no step and one axis holds both.
Family rovaneTDFamily()
{
    constexpr double tubeGain = 3.0;
    const Axis tube = driveAxis (6.15, 2049);
    const Axis cathode { 0.0f, 8.0f, 65 };
    const TriodeStage normal { highMuTriode, 300.0, 100.0e3, 1.5 };
    return { "rovaneTD",
             { Curve1 { "RTD00TP1", tube, [normal] (double v) { return tubeGain * normal.normalised (v); } },
               selfBiasedAtGain ("RTD00TP2", driveAxis (6.15, 513), cathode,
                                 { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 }, tubeGain) } };
}
} // namespace

// Where a common-emitter stage's collector reaches its floor, for a base
// swing up to `reach`: found on a coarse grid, then narrowed down (the floor
// rises with the emitter's current beyond it, so a curve of the collector
// would fall between table points; the curves hold it there).
double saturationInput (const TransistorStage& stage, float reach)
{
    const double idle = stage.collector (0.0);
    double saturation = 0.0;
    for (double vin = 0.0, lowest = idle; vin <= (double) reach; vin += 1.0e-3)
        if (const double c = stage.collector (vin); c < lowest)
        {
            lowest = c;
            saturation = vin;
        }
    for (double lo = saturation - 1.0e-3, hi = saturation + 1.0e-3; hi - lo > 1.0e-12;)
    {
        const double a = lo + (hi - lo) / 3.0, b = hi - (hi - lo) / 3.0;
        if (stage.collector (a) < stage.collector (b))
            hi = b;
        else
            lo = a;
        saturation = 0.5 * (lo + hi);
    }
    return saturation;
}

// H-Treble Booster: a germanium transistor in common emitter (9 V, 10 kOhm
// collector load, 390 Ohm in the emitter) idling at about 0.43 mA, its
// collector near half the supply. The table's input is the base swing in
// volts plus the bias the chain adds in front of the curve, so that the bias
// point is the operating point; its output is the collector's fall from idle
// (the chain inverts it), twice that so that the pedal at its defaults plays
// at the drive pedals' level (the input high-pass takes the notes'
// fundamentals and Level 0.5 leaves a tenth). The axis spans the bias point plus or minus the
// largest swing the input high-pass passes at full scale (2); the reader
// holds its ends beyond. Past saturation the collector stays on its floor:
// for the signal the emitter is bypassed, so its voltage does not follow.
Curve1 trebleBoosterCurve()
{
    // The bias as the chain adds it, in double; the axis in single precision.
    constexpr double bias = 1.5146, outputScale = 2.0;
    constexpr float reach = 2.0f;
    const TransistorStage germanium { 4.0e-7, 90.0, 9.0, 10.0e3, 390.0, 0.35 };
    const double idle = germanium.collector (0.0);
    const double saturation = saturationInput (germanium, reach);
    return { "HTBR1", { (float) bias - reach, (float) bias + reach, 8193 },
             [germanium, idle, saturation] (double v) {
                 const double vin = std::min (v - bias, saturation);
                 return outputScale * (idle - germanium.collector (vin));
             } };
}

// Bass Clobrix Distortion. "CXDD1": the post-gain amplifier's output, held
// within its 9 V supply (4 tanh (v / 4)), into a switching-diode pair behind
// 10 kOhm. Nothing limits the amplifier's input in the chain (up to about
// +54 dB of the input at full Gain), so the axis runs on to where the rails
// leave the curve flat and the cubic reader's held ends are exact.
// "CXDT1": a silicon common-emitter stage (2.4 kOhm collector, 2.2 kOhm
// emitter, 9 V) whose base sits at the 4.7 bias the chain adds; the axis is
// the bias plus the coupling network's largest swing (its 0.2033 pass band
// times twice the diodes' peak: a high-pass overshoots by up to the step),
// a quarter spare. Its output is the collector's fall from idle (held at
// the floor past saturation), 0 at the bias, so that no offset reaches the ramped tone and Volume stages (a knob
// ramp would move their coefficients under it); scaled so that the pedal
// plays at the drive pedals' level at its defaults.
Family bassClobrixFamily()
{
    constexpr double bias = 4.7, coupling = 0.0022 / 0.010824, outputScale = 24.0;
    const Curve1 diode { "CXDD1", { -64.0f, 64.0f, 8193 },
                         [] (double v) { return DiodeClipper { switchingDiode, 10.0e3 }.output (4.0 * std::tanh (v / 4.0)); } };
    const double swing = 2.0 * coupling * peakOutput (diode);
    const float reach = std::exp2 (std::ceil (std::log2 (1.25 * swing)));
    const TransistorStage silicon { 1.0e-14, 200.0, 9.0, 2400.0, 2200.0, bias };
    const double idle = silicon.collector (0.0), saturation = saturationInput (silicon, reach);
    const Curve1 transistor { "CXDT1", { (float) bias - reach, (float) bias + reach, 4097 },
                              [silicon, idle, saturation] (double v) {
                                  return outputScale * (idle - silicon.collector (std::min (v - bias, saturation)));
                              } };
    return { "bassclobrix", { diode, transistor } };
}

// The Rovane HB Preamp: three self-biased triodes with their cathodes as
// memory, then a plain triode stage. The first sees 1.58 x twice the input
// at most; each later one the swing of the one before, which the coupling
// networks and the Gain pot pass at most whole (a high-pass overshoots by no
// more than its step). The first stage's output is scaled so that the clean
// channel plays at the drive pedals' level at its defaults (its Level
// network passes some 3 %), the last one's so that the drive channel, three
// tubes further, plays at that level too.
Family rovaneHBFamily()
{
    constexpr double firstOutputScale = 3.5, fourthOutputScale = 0.11;
    const Axis cathode { 0.0f, 8.0f, 65 };
    Memory2 first = selfBiased ("RHB00TP1", driveAxis (2.0 * 1.58, 513), cathode,
                                { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 });
    first.step = [step = first.step] (double x, double vk, double rate)
    {
        const MemoryStep s = step (x, vk, rate);
        return MemoryStep { firstOutputScale * s.output, s.state };
    };
    const Memory2 second = selfBiased ("RHB00TP2", driveAxis (peakOutput (first), 1025), cathode,
                                       { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 });
    const Memory2 third = selfBiased ("RHB00TP3", driveAxis (peakOutput (second), 1025), cathode,
                                      { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 });
    Curve1 fourth = amplifier ("RHB00TP4", driveAxis (peakOutput (third), 4097),
                               { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 100.0e3 });
    fourth.curve = [swing = fourth.curve] (double v) { return fourthOutputScale * swing (v); };
    return { "rovane_hb", { first, second, third, fourth } };
}

// The Rovane XT Preamp: the boost channel's first tube a plain triode stage
// on 1.58 x twice the input at most; the second and third self-biased
// triodes with their cathodes as memory, the second's axis holding both
// what the boost network passes (at most whole) and the clean channel's
// coupling network (about half); the fourth a plain triode stage on the
// third's swing. The fourth's output is scaled so that the clean channel
// plays near the drive pedals' level at its defaults.
Family rovaneXTFamily()
{
    constexpr double fourthOutputScale = 0.78;
    const Axis cathode { 0.0f, 8.0f, 65 };
    const double input = 2.0 * 1.58;
    const Curve1 first = amplifier ("RXT00TP1", driveAxis (input, 4097),
                                    { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 68.0e3 });
    const Memory2 second = selfBiased ("RXT00TP2", driveAxis (std::max (input, peakOutput (first)), 1025), cathode,
                                       { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 });
    const Memory2 third = selfBiased ("RXT00TP3", driveAxis (peakOutput (second), 1025), cathode,
                                      { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 });
    Curve1 fourth = amplifier ("RXT00TP4", driveAxis (peakOutput (third), 4097),
                               { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 100.0e3 });
    fourth.curve = [swing = fourth.curve] (double v) { return fourthOutputScale * swing (v); };
    return { "rovane_xt", { first, second, third, fourth } };
}

namespace
{
std::vector<Family> buildLibraryFamilies()
{
    // Axes: the first tube stages see the guitar's volts; later stages the
    // swing of the stage before, beyond whose ends they are saturated; the
    // push-pull curves the grid drive around their bias. Every axis has a
    // power-of-two scale, so grid inputs land exactly on their samples. Output scales are set so that a clean
    // channel at default settings plays near unity gain for a typical guitar
    // level, the power stages saturate near the level their output gains
    // bring to about -3 dBFS, and each global feedback loop keeps a margin
    // at the hottest settings it can reach (see the families).
    const Axis guitar { -8.0f, 8.0f, 401 }, cathode { 0.0f, 8.0f, 65 };
    const Axis stageSwing { -128.0f, 128.0f, 8193 }, driver { -256.0f, 256.0f, 8193 };
    const Axis pushPull { -256.0f, 256.0f, 8193 }, preampTube { -64.0f, 64.0f, 513 };
    // clang-format off
    return {
        { "tessary", {
        // Tessary Amp A: partly bypassed input stage, a second gain stage, a
        // driver and beam tetrodes.
        selfBiased ("TSY0T1", guitar, cathode, { highMuTriode, 260.0, 100.0e3, 1500.0, 1.0e-6, 68.0e3 }),
        amplifier ("TSY0T2", stageSwing, { highMuTriode, 260.0, 100.0e3, 820.0, 0.0, 100.0e3 }),
        amplifier ("TSY0TI", driver, { mediumMuTriode, 350.0, 82.0e3, 0.0, 2200.0, 30.0e3 }),
        powerSide ("TSY0TP", pushPull, { beamTetrode, 2, -40.0, 30.0e3, 420.0, 0.45, 1.33 }),
        // Tessary Amp B: the drive channel's input stage, a cold clipper with
        // an unbypassed cathode, a full-gain stage, pentodes.
        selfBiased ("TSY1T1", guitar, cathode, { highMuTriode, 300.0, 100.0e3, 2700.0, 0.68e-6, 68.0e3 }),
        amplifier ("TSY1T2", stageSwing, { highMuTriode, 300.0, 100.0e3, 0.0, 10.0e3, 470.0e3 }),
        amplifier ("TSY1T3", stageSwing, { highMuTriode, 300.0, 100.0e3, 820.0, 0.0, 470.0e3 }),
        amplifier ("TSY1TI", driver, { mediumMuTriode, 350.0, 82.0e3, 0.0, 5600.0, 30.0e3 }),
        powerSide ("TSY1TP", pushPull, { powerPentode, 2, -36.0, 30.0e3, 450.0, 0.45, 1.18 }),
        // Tessary Amp C: fully bypassed input stage, the diode clipper (two
        // diodes each way), gain stages, pentodes.
        selfBiased ("TSY2T1", guitar, cathode, { highMuTriode, 300.0, 220.0e3, 1500.0, 22.0e-6, 68.0e3 }),
        Curve1 { "TSY2D1", { -128.0f, 128.0f, 16385 }, [] (double v) { return DiodeClipper { siliconPair, 4700.0 }.output (v); } },
        amplifier ("TSY2T2", stageSwing, { highMuTriode, 300.0, 100.0e3, 1500.0, 0.0, 100.0e3 }),
        amplifier ("TSY2T3", stageSwing, { highMuTriode, 300.0, 100.0e3, 820.0, 0.0, 100.0e3 }),
        amplifier ("TSY2TI", driver, { mediumMuTriode, 350.0, 82.0e3, 0.0, 4700.0, 30.0e3 }),
        powerSide ("TSY2TP", pushPull, { powerPentode, 2, -36.0, 30.0e3, 450.0, 0.45, 0.82 }),
        } },
        { "volmund", {
        // Volmund: one preamp tube per amp, used by every stage of its chain
        // (inputs up to the swing of the stage before); the send buffer; a
        // long-tailed phase inverter behind the return stage; beam tetrodes
        // read at their absolute grid voltage (the power amp adds the bias).
        selfBiased ("MBMVC1PRE", preampTube, cathode, { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 }),
        selfBiased ("MBMVC2PRE", preampTube, cathode, { highMuTriode, 330.0, 150.0e3, 1800.0, 22.0e-6, 100.0e3 }),
        selfBiased ("MBMVC3PRE", preampTube, cathode, { highMuTriode, 300.0, 120.0e3, 1000.0, 22.0e-6, 47.0e3 }),
        amplifier ("MBMVTS", { -32.0f, 32.0f, 4097 }, { mediumMuTriode, 300.0, 47.0e3, 0.0, 3300.0, 10.0e3 }),
        Curve1 { "MBMVTPI", { -2.0f, 2.0f, 8193 },
                 [] (double v) { return LongTailedPair { mediumMuTriode, 350.0, 82.0e3, 2.0e-3, 58.0 }.output (v); } },
        powerSide ("MBMVTPA", { -256.0f, 128.0f, 6145 }, { beamTetrode, 2, 0.0, 30.0e3, 450.0, 0.45, 0.022 }),
        } },
        { "overdrive", {
        // Pro Overdrive: the feedback diode pair across 51 pF, fed through
        // the 51 kOhm feedback resistor, one backward-Euler step at each rate
        // from the limited gain-stage output (up to 4.4) and the previous
        // output (the diodes hold it within about 0.48).
        Memory4 { "PDRD1", { -5.0f, 5.0f, 321 }, { -0.625f, 0.625f, 41 },
                  [] (double x, double previous, double rate) {
                      return DiodeClipperRC { switchingDiode, 51.0e3, 51.0e-12 }.step (x, previous, rate);
                  } },
        // Modern Overdrive: a diode pair to ground across 4.7 nF, fed through
        // 10 kOhm from the limited drive-stage output (up to 4.4), one
        // backward-Euler step at each rate from it and the previous output
        // (the diodes hold it within about 0.55). The clipper returns it alone.
        Memory4 { "MDRD1", { -5.0f, 5.0f, 321 }, { -0.75f, 0.75f, 41 },
                  [] (double x, double previous, double rate) {
                      return DiodeClipperRC { switchingDiode, 10.0e3, 4.7e-9 }.step (x, previous, rate);
                  } },
        // Blues Overdrive: the diode pair of the op-amp's feedback behind
        // 10 kOhm, static, read at 22 times the sub-sample once limited (up to
        // 4.4); over about +-6, so that the cubic reader's held ends (below
        // sample 1, from sample n - 2 up) are never reached.
        Curve1 { "BDRD1", { -6.0f, 6.0f, 769 }, [] (double v) { return DiodeClipper { switchingDiode, 10.0e3 }.output (v); } },
        // Blues Yowlen Overdrive: its two op-amps on a 9 V supply (unity up to
        // the smooth rails at +-4 V around the 4.5 V bias), read at 4.5 times
        // the stage signal and flat, within 2e-5, at the ends of their axes
        // that hold beyond; the clipping stage (a gain of 10, which the drive
        // scale of 0.1 at Gain 0 makes unity, into a soft symmetric clip at
        // +-3.5 V, inside the rails) over twice the rails (what its coupling
        // capacitor can pass).
        CurveFile1 { "BYL1MIN_VO.dat", { -16.0f, 16.0f, 4097 }, [] (double v) { return 3.5 * std::tanh (10.0 * v / 3.5); } },
        CurveFile1 { "BYLOPAMP1.dat", { -64.0f, 64.0f, 4097 }, opAmpRails },
        CurveFile1 { "BYLOPAMP2.dat", { -64.0f, 64.0f, 4097 }, opAmpRails },
        // Mad Overdrive: a small-signal diode pair across the op-amp's 100 pF
        // feedback capacitor, fed through the 5.6 kOhm end of the feedback
        // path, one backward-Euler step at each rate from the limited
        // gain-stage output (up to 4.4) and the previous output (the diodes
        // hold it within about 0.57). The output is scaled by 1.6, so that
        // the pedal plays at the drive pedals' level at its defaults.
        Memory4 { "MODD1", { -5.0f, 5.0f, 321 }, { -1.2f, 1.2f, 41 },
                  [] (double x, double previous, double rate) {
                      constexpr double scale = 1.6;
                      return scale * DiodeClipperRC { switchingDiode, 5.6e3, 100.0e-12 }.step (x, previous / scale, rate);
                  } },
        // Boutique Overdrive: a pair of larger silicon junctions across the
        // 51 pF of the feedback, fed through its 10 kOhm, one backward-Euler
        // step at each rate from the limited gain-stage output (up to 4.4) and
        // the previous output (the diodes hold it within about 0.53). Scaled
        // by 1.8 for the same reason.
        Memory4 { "BODD1", { -5.0f, 5.0f, 321 }, { -1.2f, 1.2f, 41 },
                  [] (double x, double previous, double rate) {
                      constexpr double scale = 1.8;
                      return scale * DiodeClipperRC { rectifierDiode, 10.0e3, 51.0e-12 }.step (x, previous / scale, rate);
                  } },
        // Blues Delvane Overdrive: the diode pair to ground behind 10 kOhm
        // (silicon, germanium, light-emitting), read at the chain's level,
        // an eighth of the volts; the op-amp's output reaches at most 4.5 / 8
        // of it, within the axis. The op-amp curve in volts: unity slope
        // through 0 into the rails of a 9 V supply, flat within a float step
        // at +-40 V (the reader holds its ends beyond).
        Curve1 { "BDODD1", { -1.0f, 1.0f, 1025 }, [] (double v) { return bluesDelvaneDiodes (switchingDiode, v); } },
        Curve1 { "BDODG1", { -1.0f, 1.0f, 1025 }, [] (double v) { return bluesDelvaneDiodes (germaniumDiode, v); } },
        Curve1 { "BDODL1", { -1.0f, 1.0f, 1025 }, [] (double v) { return bluesDelvaneDiodes (lightEmittingDiode, v); } },
        CurveFile1 { "BD2OPAMP.dat", { -40.0f, 40.0f, 8193 }, [] (double v) { return 4.5 * std::tanh (v / 4.5); } },
        } },
        { "distortion", {
        // Classic Distortion: a diode pair to ground behind 4.7 kOhm, static,
        // over the limiter's reach and a margin, so that the cubic reader's
        // held ends (below sample 1, from sample n - 2 up) are never reached.
        Curve1 { "CDSD1", { -6.0f, 6.0f, 769 }, [] (double v) { return DiodeClipper { switchingDiode, 4700.0 }.output (v); } },
        // Metal Distortion: two silicon diodes in series each way behind
        // 1 kOhm, static, over the same reach.
        Curve1 { "MDSD1", { -6.0f, 6.0f, 769 }, [] (double v) { return DiodeClipper { siliconPair, 1000.0 }.output (v); } },
        // Pro Distortion: a diode pair to ground behind 1 kOhm, static, over
        // the same reach.
        Curve1 { "PDSD1", { -6.0f, 6.0f, 769 }, [] (double v) { return DiodeClipper { switchingDiode, 1000.0 }.output (v); } },
        // Heavy Distortion: a diode pair to ground across 10 nF, fed through
        // 2.2 kOhm from the limited gain-stage output (up to 4.4), one
        // backward-Euler step at each rate from it and the previous output
        // (the diodes hold it within about 0.61).
        Memory4 { "HDSD1", { -5.0f, 5.0f, 321 }, { -0.75f, 0.75f, 41 },
                  [] (double x, double previous, double rate) {
                      return DiodeClipperRC { switchingDiode, 2.2e3, 10.0e-9 }.step (x, previous, rate);
                  } },
        // Lead Distortion: a diode pair to ground across 1 nF, fed through
        // 10 kOhm from the limited drive-stage output, stepped alike (the
        // diodes hold it within about 0.55).
        Memory4 { "LDSD1", { -5.0f, 5.0f, 321 }, { -0.75f, 0.75f, 41 },
                  [] (double x, double previous, double rate) {
                      return DiodeClipperRC { switchingDiode, 10.0e3, 1.0e-9 }.step (x, previous, rate);
                  } },
        } },
        { "fuzz", {
        // Big Fuzz: the diode pair across 470 pF in the clipping transistor's
        // feedback, fed through 100 kOhm, one backward-Euler step at each
        // rate from the limited input (up to 4.4) and the previous output.
        // The diodes hold it within about 0.47; the output is scaled by 3,
        // so that the pedal plays at the drive pedals' level at its defaults
        // (the tone network and -0.54 x Level follow).
        Memory4 { "BFZD1", { -5.0f, 5.0f, 321 }, { -1.875f, 1.875f, 41 },
                  [] (double x, double previous, double rate) {
                      constexpr double scale = 3.0;
                      return scale * DiodeClipperRC { switchingDiode, 100.0e3, 470.0e-12 }.step (x, previous / scale, rate);
                  } },
        // Trans Fuzz: each of its two clippers the same diode pair across
        // 470 pF behind 100 kOhm, from the limited input (up to 4.4); scaled
        // by 1, so that the second clipper, at 30.303 times the first's
        // output, is driven hard, and the pedal plays near the drive pedals'
        // level at its defaults.
        Memory4 { "TFZD1", { -5.0f, 5.0f, 321 }, { -0.625f, 0.625f, 41 },
                  [] (double x, double previous, double rate) {
                      return DiodeClipperRC { switchingDiode, 100.0e3, 470.0e-12 }.step (x, previous, rate);
                  } },
        // Blimpo Fuzz: a diode pair to ground behind 22 kOhm, static, over
        // the limiter's reach and a margin, so that the cubic reader's held
        // ends (below sample 1, from sample n - 2 up) are never reached.
        Curve1 { "YFZD1", { -6.0f, 6.0f, 769 }, [] (double v) { return DiodeClipper { switchingDiode, 22.0e3 }.output (v); } },
        // Luna Crumb Fuzz: both clipping stages' diode pair to ground behind
        // 10 kOhm, static, read at the stage's filtered signal (up to about
        // 30 x the limiter's 4.4), so that the cubic reader's held ends are
        // never reached in play.
        Curve1 { "FLCD1", { -160.0f, 160.0f, 20481 }, [] (double v) { return DiodeClipper { switchingDiode, 10.0e3 }.output (v); } },
        // Vintage Fuzz: each of its two clippers a germanium pair across
        // 4.7 nF behind 10 kOhm, from the limited input (up to 4.4), one
        // backward-Euler step at each rate from it and the previous output.
        // The diodes hold it within about 0.2; the output is scaled by 5, so
        // that the pedal plays at the drive pedals' level at its defaults
        // (the tone network and x 1.42 follow).
        Memory4 { "VFZD1", { -5.0f, 5.0f, 321 }, { -1.875f, 1.875f, 41 },
                  [] (double x, double previous, double rate) {
                      constexpr double scale = 5.0;
                      return scale * DiodeClipperRC { germaniumDiode, 10.0e3, 4.7e-9 }.step (x, previous / scale, rate);
                  } },
        // Sustainer Fuzz: a silicon pair across 10 nF behind 4.7 kOhm,
        // stepped alike (the diodes hold it within about 0.6), scaled by 2
        // for the same reason (the tone network and x 0.65 follow).
        Memory4 { "SFZD1", { -5.0f, 5.0f, 321 }, { -1.5f, 1.5f, 41 },
                  [] (double x, double previous, double rate) {
                      constexpr double scale = 2.0;
                      return scale * DiodeClipperRC { switchingDiode, 4.7e3, 10.0e-9 }.step (x, previous / scale, rate);
                  } },
        } },
        { "booster", { trebleBoosterCurve() } },
        pellionFamily(),
        tarnhookFamily(),
        gravornFamily(),
        nntFamily(),
        holtmereFamily(),
        // Columbra: a long-tailed phase inverter and beam tetrodes read at
        // their absolute grid voltage, calibrated against the feedback loop.
        { "columbra", { ColumbraCurves::calibration().inverter, ColumbraCurves::calibration().power },
          ColumbraCurves::notes() },
        preampFamily(),
        bassClobrixFamily(),
        magnarchFamily(),
        rovaneTDFamily(),
        nntBFamily(),
        nntCFamily(),
        rovaneHBFamily(),
        rovaneXTFamily(),
    };
    // clang-format on
}
} // namespace

std::vector<Family> libraryFamilies()
{
    // Building the families solves every chain's calibration (seconds):
    // once per process.
    static const auto families = buildLibraryFamilies();
    return families;
}

std::vector<std::string> loopReports()
{
    std::vector<std::string> lines;
    for (const auto& c : pellionFeedbackChannels())
    {
        // Small-signal slopes at idle: the phase inverter (its output does
        // not depend on the rate), the push-pull pair around its -4 V bias,
        // the transformer at 1; the Master or inter-stage network at most 1.
        const double h = 1.0e-3;
        const double pairSlope = (pellionPair.output (h) - pellionPair.output (-h)) / (2.0 * h);
        const auto side = pellionPowerSide (c);
        const double pushPull = (side.current (-4.0 + h) - side.current (-4.0 - h)) / h;
        for (double rate : PcaFit::rates)
        {
            char line[160];
            std::snprintf (line, sizeof line, "%s feedback loop at %.0f Hz: linearised gain %.4f", c.stem.c_str(), rate,
                           2.1e-4 * pairSlope * pushPull);
            lines.push_back (line);
        }
    }
    // Tarnhook Amps A and B: 0.00291 of the output stage's swing back to the
    // inverter, whose coupling passes 1 / 1.04 at mid-band, then 0.5 into the
    // pair around -40.
    const double couplingPass = 1.0e6 / (1.0e6 + 40.0e3);
    const auto tarnhookSide = absoluteGridSide (beamTetrodeAt (tarnhookAB.powerScreen), 1, tarnhookAB.outputGain);
    const auto tarnhookPair = driverPair (tarnhookAB.pairGain);
    const double tarnhook = 0.002908939085 * couplingPass * slope ([&] (double v) { return tarnhookPair.output (v); })
                            * 0.5 * 2.0 * slope ([&] (double v) { return tarnhookSide.current (v); }, -40.0);
    // Gravorn: the feedback network (0.0635 at 1 kHz) and the gain of 3.2
    // into the inverter; two pairs around -54, the transformer.
    const auto gravornSide = absoluteGridSide (gravornPowerTube, 2, gravornTransformer * gravornOutputGain);
    const auto gravornPair = driverPair (gravornPairGain);
    const double gravorn = 0.0635 * 3.2 * couplingPass * slope ([&] (double v) { return gravornPair.output (v); }) * 2.0
                           * 2.0 * slope ([&] (double v) { return gravornSide.current (v); }, -54.0) * gravornTransformer;
    // NNT Amp A: half the output through the presence network (0.075 at
    // mid-band); two pairs around -40.97, the transformer.
    const auto nntSide = absoluteGridSide (nntPowerTube, 2, nntTransformer * nntOutputGain);
    const auto nntPair = driverPair (nntPairGain);
    const double nnt = 0.5 * 0.075 * slope ([&] (double v) { return nntPair.output (v); }) * 2.0 * 2.0
                       * slope ([&] (double v) { return nntSide.current (v); }, -40.97) * nntTransformer;
    for (const auto& [stem, gain] : { std::pair { "TRH01", tarnhook }, std::pair { "GVN00", gravorn }, std::pair { "NNT00", nnt } })
    {
        char line[160];
        std::snprintf (line, sizeof line, "%s feedback loop: linearised gain %.4f at every rate", stem, gain);
        lines.push_back (line);
    }
    // NNT Amps B and C: half the transformer output through the feedback
    // network at 1 kHz (at each rate class through the bilinear transform),
    // the inverter, each pair at its idle bias, the transformer.
    const auto nntLoop = [&lines] (const char* stem, const NntPowerAmp& amp, double idleBias,
                                   const std::function<NetworkGains::Rational (float, float)>& network) {
        const auto side = amp.side();
        const auto pair = driverPair (amp.pairGain);
        const double open = 0.5 * slope ([&] (double v) { return pair.output (v); }) * amp.pairs * 2.0
                            * slope ([&] (double v) { return side.current (v); }, idleBias) * amp.transformer;
        const auto fedBack = [&] (float presence, float resonance, double rate) {
            return NetworkGains::magnitudeAt (network (presence, resonance) * NetworkGains::highPass (3.38627), 1000.0, rate);
        };
        for (double rate : PcaFit::rates)
        {
            char line[200];
            std::snprintf (line, sizeof line,
                           "%s feedback loop at %.0f Hz: linearised gain %.4f (%.4f at the default Presence and Resonance)",
                           stem, rate, open * fedBack (0.0f, 0.0f, rate), open * fedBack (0.5f, 0.5f, rate));
            lines.push_back (line);
        }
    };
    nntLoop ("NNT10", nntBPower, -40.97, NntNetworks::ampBFeedback);
    nntLoop ("NNT20", nntCPower, -51.52, NntNetworks::ampCFeedback);
    return lines;
}

std::vector<Declaration> libraryCurves()
{
    std::vector<Declaration> all;
    for (const auto& family : libraryFamilies())
        all.insert (all.end(), family.curves.begin(), family.curves.end());
    return all;
}

std::vector<std::string> fileNames (const Declaration& declaration)
{
    return std::visit (
        [] (const auto& d) -> std::vector<std::string> {
            using T = std::decay_t<decltype (d)>;
            if constexpr (std::is_same_v<T, Curve1> || std::is_same_v<T, Square>)
                return { d.stem + "Output.dat" };
            else if constexpr (std::is_same_v<T, CurveFile1>)
                return { d.fileName };
            else
                return { d.stem + ".meta", d.stem + ".dat" };
        },
        declaration);
}

bool write (const Declaration& declaration, const std::filesystem::path& folder, std::string& report)
{
    char line[256];
    return std::visit (
        [&] (const auto& d) -> bool {
            using T = std::decay_t<decltype (d)>;
            if constexpr (std::is_same_v<T, Curve1> || std::is_same_v<T, CurveFile1>)
            {
                std::vector<float> samples;
                for (int i = 0; i < d.input.points; ++i)
                {
                    // Solver noise around 0 would leave denormals (and a
                    // falling step from -0) in the table.
                    const auto v = (float) d.curve (d.input.at (i));
                    samples.push_back (std::abs (v) < 1.0e-30f ? 0.0f : v);
                }
                const auto name = fileNames (declaration).front();
                std::snprintf (line, sizeof line, "%s: %d samples", name.c_str(), d.input.points);
                report = line;
                return CurveWriter::writeTube1File (folder, name, d.input.min, d.input.max, d.input.points, samples);
            }
            else if constexpr (std::is_same_v<T, Square>)
            {
                std::vector<float> samples;
                for (int i = 0; i < d.input.points; ++i)
                    for (int j = 0; j < d.input.points; ++j)
                        samples.push_back ((float) d.surface (d.input.at (i), d.input.at (j)));
                std::snprintf (line, sizeof line, "%s: %d x %d samples", d.stem.c_str(), d.input.points,
                               d.input.points);
                report = line;
                return CurveWriter::writeTube1 (folder, d.stem, d.input.min, d.input.max, d.input.points, samples);
            }
            else if constexpr (std::is_same_v<T, Memory2>)
                return writeMemory (d.stem, d.input, d.state, d.step, folder, report);
            else if constexpr (std::is_same_v<T, PhaseInverter>)
                return writeMemory (
                    d.stem, d.input, d.state,
                    [&d] (double x, double s, double rate)
                    {
                        const MemoryStep m = d.step (x, s, rate);
                        return MemoryStep { m.output, x - m.state };
                    },
                    folder, report);
            else
            {
                PerRate values, unused;
                sampleAcrossRates (
                    d.input, d.state,
                    [&] (double x, double s, double rate) { return MemoryStep { d.step (x, s, rate), 0.0 }; }, values,
                    unused);
                auto out = PcaFit::fit (values, 4);
                // A curve through the origin keeps silence silent: the
                // origin's cell is made exactly 0.
                const auto origin = originCell (d.input, d.state);
                if (origin >= 0 && std::all_of (values.begin(), values.end(), [origin] (const auto& rate) {
                        return std::abs (rate[(size_t) origin]) < 1.0e-12;
                    }))
                {
                    PcaFit::pinToZero (out.set, 4, (size_t) origin, values[0].size());
                    out.maxError = fitError (out.set, values);
                }
                std::snprintf (line, sizeof line, "%s: %d x %d grid, 4 components, largest fit error %.3g (of %.3g)",
                               d.stem.c_str(), d.input.points, d.state.points, out.maxError, peak (values));
                report = line;
                return CurveWriter::writePca4 (folder, d.stem, header (d.input, d.state), out.set);
            }
        },
        declaration);
}
} // namespace CurveCatalogue
