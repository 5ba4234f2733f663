#include "CurveCatalogue.h"

#include "ColumbraCurves.h"
#include "CurveWriter.h"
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

// Input stage with its cathode as memory; the output is 0 at the idle point.
Memory2 selfBiased (const std::string& stem, Axis input, Axis cathode, const SelfBiasedTriode& stage)
{
    const double idlePlate = stage.solve (0.0, stage.idleCathode()).plate;
    return { stem, input, cathode,
             [stage, idlePlate] (double x, double vk, double rate) { return stage.step (x, vk, rate, idlePlate); } };
}

// Plate swing of a memoryless triode stage, 0 at no input.
Curve1 amplifier (const std::string& stem, Axis input, const TriodeAmplifier& stage)
{
    const double idleCurrent = stage.plateCurrentAtIdle();
    const double idlePlate = stage.plate (0.0, idleCurrent);
    return { stem, input, [stage, idleCurrent, idlePlate] (double v) { return idlePlate - stage.plate (v, idleCurrent); } };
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
    for (std::size_t r = 0; r < 8; ++r)
        for (int i = 0; i < in.points; ++i)
            for (int j = 0; j < st.points; ++j)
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
            if constexpr (std::is_same_v<T, Curve1>)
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

// The Holtmere amps: per model a first triode (both first stages read it), a
// second triode, a long-tailed phase inverter behind its coupling capacitor
// and one side of the push-pull pentodes behind theirs. Each axis holds what
// the stage before delivers (the networks between are passive); the power
// side's scale puts ZsZp times the push-pull difference at full drive at
// full scale.
struct HoltmereModel
{
    const char* prefix;
    SelfBiasedTriode first, second;
    LongTailedPair pair;
    double fixedBias, zsZp;
};

const Pentode smallPentode { 19.0, 1.35, 600.0, 200.0, 20.0, 250.0 };

Family holtmereFamily()
{
    const Axis guitar { -8.0f, 8.0f, 401 }, cathode { 0.0f, 8.0f, 65 };
    const HoltmereModel models[] {
        { "HMT00", { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 68.0e3 },
          { highMuTriode, 300.0, 100.0e3, 1500.0, 22.0e-6, 100.0e3 }, { highMuTriode, 300.0, 82.0e3, 1.5e-3, 1.0 },
          -7.5, 0.00182 },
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
        const Memory2 second = selfBiased (p + "TP2", driveAxis (peakOutput (first), 1025), cathode, m.second);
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
} // namespace

std::vector<Family> libraryFamilies()
{
    // Axes: the first tube stages see the guitar's volts; later stages the
    // swing of the stage before, beyond whose ends they are saturated; the
    // push-pull curves the grid drive around their bias. Every axis has a
    // power-of-two scale, so grid inputs land exactly on their samples. Output scales are set so that a clean
    // channel at default settings plays near unity gain for a typical guitar
    // level, the power stages saturate near the level their output gains
    // bring to about -3 dBFS, and the global feedback has a loop gain near 0.5.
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
        } },
        { "distortion", {
        // Classic Distortion: a diode pair to ground behind 4.7 kOhm, static,
        // over the limiter's reach and a margin, so that the cubic reader's
        // held ends (below sample 1, from sample n - 2 up) are never reached.
        Curve1 { "CDSD1", { -6.0f, 6.0f, 769 }, [] (double v) { return DiodeClipper { switchingDiode, 4700.0 }.output (v); } },
        } },
        pellionFamily(),
        holtmereFamily(),
        // Columbra: a long-tailed phase inverter and beam tetrodes read at
        // their absolute grid voltage, calibrated against the feedback loop.
        { "columbra", { ColumbraCurves::calibration().inverter, ColumbraCurves::calibration().power },
          ColumbraCurves::notes() },
    };
    // clang-format on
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
            if constexpr (std::is_same_v<T, Curve1>)
            {
                std::vector<float> samples;
                for (int i = 0; i < d.input.points; ++i)
                {
                    // Solver noise around 0 would leave denormals (and a
                    // falling step from -0) in the table.
                    const auto v = (float) d.curve (d.input.at (i));
                    samples.push_back (std::abs (v) < 1.0e-30f ? 0.0f : v);
                }
                std::snprintf (line, sizeof line, "%s: %d samples", d.stem.c_str(), d.input.points);
                report = line;
                return CurveWriter::writeTube1 (folder, d.stem, d.input.min, d.input.max, d.input.points, samples);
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
