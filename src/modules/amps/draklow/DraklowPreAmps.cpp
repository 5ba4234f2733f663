#include "modules/amps/draklow/DraklowPreAmps.h"

#include "dsp/core/DspCommon.h"

#include <cmath>

namespace DraklowTriode
{
namespace
{
// The circuit: the plate current law G (Vgk + P y)^3 with G rising with the
// grid voltage, a 300 V supply through the 100 kOhm plate resistor, grid
// current above 0 V, coupling capacitors into 1 MOhm on both sides and a
// bypassed 1.5 kOhm cathode resistor.
constexpr double plateWeight = 10.046435;
constexpr double gridCurrent = 0.0002;
constexpr double supply = 300.0;
constexpr double plateResistor = 100000.0;
constexpr double sourceResistor = 100000.0;
constexpr double gridResistor = 1000000.0;
constexpr double cathodeResistor = 1500.0;
constexpr double loadResistor = 1000000.0;
// The capacitors' values as floats.
constexpr double inputCapacitor = (double) 1e-8f;
constexpr double cathodeCapacitor = (double) 6e-5f;
constexpr double outputCapacitor = (double) 1e-8f;

// Where the knee of the input limit starts and ends, and its centre (the
// level of 50, in dB).
constexpr double kneeStart = 44.56256103515625;
constexpr double kneeEnd = 56.1009368896484;
constexpr double kneeCentre = 32.979400634765625;
// The plate-to-cathode voltage y at a grid-to-cathode voltage and a cathode
// voltage: the real root of G (Vgk + P y)^3 = (B - Vk - y) / Rp by
// Cardano's formula (a negative discriminant counts as 0).
double plateToCathode (double vgk, double vk)
{
    const double g = 2.276e-12 * std::exp (1.7949425 * vgk) + 2.263e-15;
    const double p = plateWeight;
    const double a3 = g * p * p * p;
    const double a2 = 3.0 * g * vgk * p * p;
    const double a1 = 3.0 * g * vgk * vgk * p + 1.0 / plateResistor;
    const double a0 = g * vgk * vgk * vgk - (supply - vk) / plateResistor;
    const double q = (3.0 * a3 * a1 - a2 * a2) / (9.0 * a3 * a3);
    const double r = 2.0 * a2 * a2 * a2 / (27.0 * a3 * a3 * a3) - a2 * a1 / (3.0 * a3 * a3) + a0 / a3;
    const double d = r * r + 4.0 * q * q * q;
    const double root = d >= 0.0 ? 4.0 * std::sqrt (d) : 0.0;
    return (std::cbrt (-4.0 * r + root) + std::cbrt (-4.0 * r - root)) / 2.0 - a2 / (3.0 * a3);
}
} // namespace

const DraklowTriodeState& rest()
{
    static const DraklowTriodeState state = []
    {
        // With no input the grid sits at 0 V and no grid current flows: the
        // cathode voltage is the plate current through Rk. The excess of Vk
        // over Rk Ip rises with Vk; bisected to the last bit.
        const auto excess = [] (double vk) {
            return vk - cathodeResistor * (supply - vk - plateToCathode (-vk, vk)) / plateResistor;
        };
        double low = 0.0, high = 10.0;
        for (int i = 0; i < 200 && high - low > 0.0; ++i)
        {
            const double middle = 0.5 * (low + high);
            if (middle <= low || middle >= high)
                break;
            (excess (middle) < 0.0 ? low : high) = middle;
        }
        const double vk = 0.5 * (low + high);
        const double vp = vk + plateToCathode (-vk, vk);
        return DraklowTriodeState { vk, 0.0, 0.0, vp, 0.0, vk, vk };
    }();
    return state;
}

void Timing::setRate (float fs)
{
    rate = (double) fs;
    period = (double) (1.0f / fs);
}

double limit (double a)
{
    const double m = std::abs (a);
    if (m <= kneeStart)
        return a;
    if (m >= kneeEnd)
        return std::copysign (50.0, a);
    if (! (m > kneeStart))
        return 0.0; // not a number
    const double level = 8.685889638065037 * std::log (m);
    const double over = level - kneeCentre;
    return a * std::exp (0.11512925464970228 * (level - over * over / 4.0)) / m;
}

double step (double a, DraklowTriodeState& s, const Timing& t)
{
    const double T = t.period;

    // Input coupling.
    s.vg = dsp::denormalGuard (s.vg
                               + T * ((a - s.aPrevious) * t.rate * 2.0 * gridResistor * inputCapacitor - 2.0 * s.vg)
                                     / (2.0 * (sourceResistor + gridResistor) * inputCapacitor));
    s.aPrevious = a;

    const double vgk = s.vg - s.vk;
    const double ig = vgk >= 0.0 ? gridCurrent * vgk * std::sqrt (vgk) : 0.0;
    const double y = plateToCathode (vgk, s.vk);

    const double ip = (supply - s.vk - y) / plateResistor;
    const double vn = s.vk + y;

    // Output coupling.
    s.vo = dsp::denormalGuard (s.vo + (vn - s.vp) - (T / (loadResistor * outputCapacitor)) * s.vo);
    s.vp = vn;

    // Cathode: the last sample's target, low-passed.
    s.vkFiltered += (T / (cathodeCapacitor * cathodeResistor)) * (s.vkTarget - s.vkFiltered);
    s.vkTarget = (ig + ip) * cathodeResistor;
    s.vk = s.vkFiltered;
    return s.vo;
}
} // namespace DraklowTriode
