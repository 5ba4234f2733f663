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
PhaseInverter couplingInverter (const std::string& stem, Axis input, Axis capacitor, const LongTailedPair& pair,
                                double sourceResistance, double gridLeak, double couplingCapacitor)
{
    struct Solved
    {
        double output, current;
    };
    const GridBlockingStage coupling { {}, sourceResistance, gridLeak, couplingCapacitor };
    auto solved = std::make_shared<std::map<double, Solved>>();
    const auto at = [solved, coupling, pair] (double drive)
    {
        auto found = solved->find (drive);
        if (found == solved->end())
        {
            // The grid conducts into the pair's cathode, which follows it.
            const double reach = std::abs (drive) + 1.0;
            const double grid = solveIncreasing (
                [&] (double vg) {
                    return vg / coupling.gridLeak + gridCurrent (pair.drivenGridToCathode (vg))
                           - (drive - vg) / coupling.sourceResistance;
                },
                -reach, reach);
            found = solved->emplace (drive, Solved { pair.output (grid), (drive - grid) / coupling.sourceResistance }).first;
        }
        return found->second;
    };
    return { stem, input, capacitor,
             [at, couplingCapacitor] (double x, double vc, double rate) {
                 const Solved s = at (x - vc);
                 return MemoryStep { s.output, vc + s.current / (couplingCapacitor * rate) };
             } };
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
    const auto ampA1Inverter = couplingInverter ("PLN00TPI", inverterInput, inverterCharge, ampAPair, 40.0e3, 1.0e6, 22.0e-9);
    const auto ampA2Inverter = couplingInverter ("PLN01TPI", inverterInput, inverterCharge, ampAPair, 40.0e3, 1.0e6, 47.0e-9);
    // Master passes the inverter's swing at most; bias (-4 fixed, +-10) and
    // sag (up to 50) move the operating point.
    const auto powerInput = driveAxis (std::max (peakOutput (ampA1Inverter), peakOutput (ampA2Inverter)) + 64.0, 8193);
    return { "pellion",
             { ampA1First, ampA2First, ampA1Second, ampA2Second, ampA1Inverter, ampA2Inverter,
               powerSide ("PLN00TPA", powerInput, { powerPentode, 2, -32.0, 10.0e3, 450.0, 0.45, 0.29 }) } };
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
        const auto inverter = couplingInverter (p + "TPI", inverterInput, { inverterInput.min, inverterInput.max, 129 },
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
        pellionFamily(),
        holtmereFamily(),
        // Columbra: a long-tailed phase inverter and beam tetrodes read at
        // their absolute grid voltage, calibrated against the feedback loop.
        { "columbra", { ColumbraCurves::calibration().inverter, ColumbraCurves::calibration().power },
          ColumbraCurves::notes() },
    };
    // clang-format on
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
                const auto out = PcaFit::fit (values, 4);
                std::snprintf (line, sizeof line, "%s: %d x %d grid, 4 components, largest fit error %.3g (of %.3g)",
                               d.stem.c_str(), d.input.points, d.state.points, out.maxError, peak (values));
                report = line;
                return CurveWriter::writePca4 (folder, d.stem, header (d.input, d.state), out.set);
            }
        },
        declaration);
}
} // namespace CurveCatalogue
