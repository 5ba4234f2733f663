// Designs the fixed low- and high-pass filters of the building blocks and writes
// their coefficient tables as C++ source.
//
// Every set comes from one procedure: an analogue Butterworth or Chebyshev
// type I prototype of order N scaled so that its magnitude is 1/sqrt(2) of the
// passband maximum at the cut-off, mapped by the bilinear transform with the
// cut-off pre-warped (the digital -3 dB point is the cut-off at the design
// rate), then scaled for unity gain at DC (low-pass) or Nyquist (high-pass).
//
// Usage: qorbit_filter_designer [output.cpp]   (standard output without a path)

#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Complex = std::complex<double>;

enum class Prototype
{
    butterworth,
    chebyshev
};

// Passband ripple of the Chebyshev designs: the passband dips to 0.995 of its
// maximum.
constexpr double chebyshevFloor = 0.995;

struct Design
{
    int order;
    Prototype prototype;
    bool highPass;
    double cutoff;
    double rate;
};

struct Coefficients
{
    std::vector<double> b; // b0 .. bN
    std::vector<double> a; // a0 = 1, a1 .. aN of y = sum b x - sum a y
};

// Analogue prototype poles, -3 dB from the passband maximum at 1 rad/s.
std::vector<Complex> prototypePoles (int order, Prototype prototype)
{
    std::vector<Complex> poles;
    if (prototype == Prototype::butterworth)
    {
        for (int k = 0; k < order; ++k)
            poles.push_back (std::polar (1.0, M_PI * (2.0 * k + order + 1.0) / (2.0 * order)));
        return poles;
    }

    const double eps = std::sqrt (1.0 / (chebyshevFloor * chebyshevFloor) - 1.0);
    const double v = std::asinh (1.0 / eps) / order;
    // The ripple-band edge sits at 1 rad/s; this moves the -3 dB point there.
    const double toHalfPower = std::cosh (std::acosh (1.0 / eps) / order);
    for (int k = 0; k < order; ++k)
    {
        const double theta = M_PI * (2.0 * k + 1.0) / (2.0 * order);
        poles.push_back (Complex (-std::sinh (v) * std::sin (theta), std::cosh (v) * std::cos (theta)) / toHalfPower);
    }
    return poles;
}

// Coefficients of prod (1 - r z^-1), real for roots in conjugate pairs.
std::vector<double> expand (const std::vector<Complex>& roots)
{
    std::vector<Complex> poly { 1.0 };
    for (const auto& r : roots)
    {
        poly.push_back (0.0);
        for (size_t k = poly.size() - 1; k > 0; --k)
            poly[k] -= r * poly[k - 1];
    }
    std::vector<double> real;
    for (const auto& c : poly)
        real.push_back (c.real());
    return real;
}

double binomial (int n, int k)
{
    double result = 1.0;
    for (int i = 1; i <= k; ++i)
        result = result * (double) (n - k + i) / (double) i;
    return result;
}

Coefficients design (const Design& d)
{
    // Pre-warped bilinear transform: s = (1 - z^-1) / (t (1 + z^-1)) for the
    // normalised prototype, t = tan (pi fc / fs); the high-pass is the
    // prototype with s replaced by 1/s.
    const double t = std::tan (M_PI * d.cutoff / d.rate);
    std::vector<Complex> zPoles;
    for (const auto& p : prototypePoles (d.order, d.prototype))
    {
        const Complex s = d.highPass ? 1.0 / p : p;
        zPoles.push_back ((1.0 + s * t) / (1.0 - s * t));
    }

    Coefficients c;
    c.a = expand (zPoles);

    // Numerator (1 +- z^-1)^N, scaled to unity gain at DC or Nyquist.
    double denominatorThere = 0.0;
    for (int k = 0; k <= d.order; ++k)
        denominatorThere += c.a[(size_t) k] * (d.highPass && k % 2 == 1 ? -1.0 : 1.0);
    const double gain = denominatorThere / std::pow (2.0, d.order);
    for (int k = 0; k <= d.order; ++k)
        c.b.push_back (gain * binomial (d.order, k) * (d.highPass && k % 2 == 1 ? -1.0 : 1.0));
    return c;
}

std::string number (double v)
{
    char text[40];
    std::snprintf (text, sizeof (text), "%.17g", v);
    std::string s (text);
    if (s.find_first_of (".en") == std::string::npos)
        s += ".0";
    return s;
}

struct Table
{
    const char* name;
    const char* comment;
    std::vector<Design> designs;
};

std::string writeTable (const Table& table)
{
    const int order = table.designs.front().order;
    std::string out = "// " + std::string (table.comment) + "\n";
    out += "const Design<" + std::to_string (order) + "> " + table.name + "[" + std::to_string (table.designs.size())
           + "] = {\n";
    for (const auto& d : table.designs)
    {
        const auto c = design (d);
        out += "    { " + number (d.rate) + ", " + number (d.cutoff) + ",\n      { ";
        for (int k = 0; k <= order / 2; ++k)
            out += number (c.b[(size_t) k]) + (k < order / 2 ? ", " : " },\n      { ");
        for (int k = 1; k <= order; ++k)
            out += number (c.a[(size_t) k]) + (k < order ? ", " : " } },\n");
    }
    return out + "};\n";
}

std::vector<Design> overRates (const std::vector<double>& rates, int order, Prototype prototype, bool highPass, double cutoff)
{
    std::vector<Design> designs;
    for (double rate : rates)
        designs.push_back ({ order, prototype, highPass, cutoff, rate });
    return designs;
}
} // namespace

int main (int argc, char** argv)
{
    const std::vector<double> bandRates { 22050, 24000, 44100, 48000, 88200, 96000, 176400, 192000 };

    std::vector<Design> butterworth6;
    for (double rate : { 22050.0, 24000.0 })
        butterworth6.push_back ({ 6, Prototype::butterworth, false, 10000.0, rate });
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 })
        for (double cutoff : { 10000.0, 15000.0, 20000.0 })
            butterworth6.push_back ({ 6, Prototype::butterworth, false, cutoff, rate });

    // The older spring's rate filters keep one cut-off per rate family.
    std::vector<Design> chirpOld;
    for (double rate : bandRates)
        chirpOld.push_back ({ 10, Prototype::chebyshev, false, std::fmod (rate, 22050.0) == 0.0 ? 5000.0 : 5442.0, rate });

    const Table tables[] = {
        { "crossHigh10k", "Fourth-order Butterworth high-pass, 10 kHz, one set per band rate.",
          overRates (bandRates, 4, Prototype::butterworth, true, 10000.0) },
        { "crossLow10k", "Fourth-order Butterworth low-pass, 10 kHz, one set per band rate.",
          overRates (bandRates, 4, Prototype::butterworth, false, 10000.0) },
        { "lowPass4k2", "Sixth-order Chebyshev type I low-pass (0.5 % ripple), 4.2 kHz, one set per band rate.",
          overRates (bandRates, 6, Prototype::chebyshev, false, 4200.0) },
        { "butterworthLow6", "Sixth-order Butterworth low-passes by design rate and cut-off.", butterworth6 },
        { "chirpDownSample", "Tenth-order Chebyshev type I low-pass (0.5 % ripple), 4.2 kHz, one set per band rate.",
          overRates (bandRates, 10, Prototype::chebyshev, false, 4200.0) },
        { "chirpDownSampleOld",
          "Tenth-order Chebyshev type I low-pass (0.5 % ripple), 5 kHz at the 44.1 kHz family of rates, "
          "5442 Hz at the 48 kHz family.",
          chirpOld },
        { "springLowPass5k", "Tenth-order Chebyshev type I low-pass (0.5 % ripple), 5 kHz, one set per band rate.",
          overRates (bandRates, 10, Prototype::chebyshev, false, 5000.0) },
    };

    std::string out = "// Generated by tools/filter-designs/FilterDesigner.cpp: do not edit by hand.\n"
                      "// Regenerate with: cmake --build build --target regenerate_filter_designs\n\n"
                      "#include \"dsp/filters/FixedFilterDesigns.h\"\n\n"
                      "namespace FixedFilterDesigns\n{\n";
    for (const auto& table : tables)
        out += writeTable (table) + "\n";
    out += "const int butterworthLow6Count = " + std::to_string (butterworth6.size()) + ";\n";
    out += "} // namespace FixedFilterDesigns\n";

    FILE* file = argc > 1 ? std::fopen (argv[1], "w") : stdout;
    if (file == nullptr)
    {
        std::fprintf (stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    const bool written = std::fputs (out.c_str(), file) >= 0;
    const bool closed = file == stdout || std::fclose (file) == 0;
    return written && closed ? 0 : 1;
}
