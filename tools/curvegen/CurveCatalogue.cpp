#include "CurveCatalogue.h"

#include "CurveWriter.h"
#include "PcaFit.h"

#include <cstdio>

namespace CurveCatalogue
{
namespace
{
using namespace CircuitModels;

// Model parts shared by several curves.
const Triode highMuTriode { 100.2, 1.443, 1694.3, 746.0, 153.0 };
const Triode mediumMuTriode { 60.0, 1.4, 1500.0, 500.0, 300.0 };
const Pentode powerPentode { 8.7, 1.35, 1460.0, 48.0, 12.0, 400.0 };

const TriodeStage highMuStage { highMuTriode, 300.0, 100.0e3, 1.5 };
const TriodeStage mediumMuStage { mediumMuTriode, 300.0, 100.0e3, 2.0 };
const PentodeStage powerStage { powerPentode, 32.0, 400.0 };

const Diode silicon { 2.52e-9, 1.75 };
const Diode germanium { 1.0e-6, 1.3 };
const Diode lightEmitting { 1.0e-14, 2.0 };

// A model's step as a declaration's callable.
template <typename Model>
auto stepOf (Model model)
{
    return [model] (double input, double state, double rate) { return model.step (input, state, rate); };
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
} // namespace

std::vector<Declaration> libraryCurves()
{
    // clang-format off
    return {
        Curve1 { "TriodeHighMu", { -12.0f, 12.0f, 4097 }, [] (double v) { return highMuStage.normalised (v); } },
        Curve1 { "TriodeMediumMu", { -16.0f, 16.0f, 4097 }, [] (double v) { return mediumMuStage.normalised (v); } },
        Curve1 { "PentodePower", { -120.0f, 120.0f, 4097 }, [] (double v) { return powerStage.normalised (v); } },
        Curve1 { "DiodeSilicon", { -10.0f, 10.0f, 4097 }, [] (double v) { return DiodeClipper { silicon, 2200.0 }.output (v); } },
        Curve1 { "DiodeGermanium", { -10.0f, 10.0f, 4097 }, [] (double v) { return DiodeClipper { germanium, 2200.0 }.output (v); } },
        Curve1 { "DiodeLight", { -10.0f, 10.0f, 4097 }, [] (double v) { return DiodeClipper { lightEmitting, 2200.0 }.output (v); } },
        Curve1 { "TransistorCommonEmitter", { -4.0f, 4.0f, 4097 },
                 [] (double v) { return TransistorStage { 1.0e-14, 200.0, 9.0, 4700.0, 470.0, 1.6 }.normalised (v); } },
        Memory2 { "TriodeHighMuCathode", { -12.0f, 12.0f, 129 }, { 0.0f, 4.0f, 65 },
                  stepOf (CathodeBypassTriode { highMuStage, 1500.0, 1.0e-6 }) },
        Memory2 { "TriodeHighMuGrid", { -40.0f, 40.0f, 161 }, { -10.0f, 40.0f, 101 },
                  [m = GridBlockingStage { [] (double vg) { return highMuStage.normalised (vg); }, 40.0e3, 1.0e6, 22.0e-9 }]
                  (double vin, double vc, double rate) {
                      // Second output: the grid voltage, so that the reader's
                      // state (input minus it) is the capacitor voltage.
                      const auto s = m.step (vin, vc, rate);
                      return MemoryStep { s.output, vin - s.state };
                  } },
        Memory2 { "PentodePowerGrid", { -160.0f, 160.0f, 161 }, { -40.0f, 120.0f, 81 },
                  stepOf (GridBlockingStage { [] (double vg) { return powerStage.normalised (vg); }, 10.0e3, 220.0e3, 47.0e-9 }) },
        Memory4 { "DiodeSiliconRC", { -6.0f, 6.0f, 121 }, { -0.9f, 0.9f, 97 },
                  stepOf (DiodeClipperRC { silicon, 10.0e3, 10.0e-9 }) },
    };
    // clang-format on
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
                    samples.push_back ((float) d.curve (d.input.at (i)));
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
            {
                PerRate first, second;
                sampleAcrossRates (d.input, d.state, d.step, first, second);
                const auto out1 = PcaFit::fit (first, 2), out2 = PcaFit::fit (second, 2);
                std::snprintf (line, sizeof line,
                               "%s: %d x %d grid, 2 outputs, largest fit error %.3g (of %.3g) and %.3g (of %.3g)",
                               d.stem.c_str(), d.input.points, d.state.points, out1.maxError, peak (first),
                               out2.maxError, peak (second));
                report = line;
                return CurveWriter::writeTube2 (folder, d.stem, header (d.input, d.state), out1.set, out2.set);
            }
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
