#include "CircuitModels.h"

#include <cmath>

namespace CircuitModels
{
namespace
{
double softplus (double t)
{
    return t > 40.0 ? t : std::log1p (std::exp (t));
}

double slopeAtZero (const std::function<double (double)>& f)
{
    const double h = 1.0e-4;
    return (f (h) - f (-h)) / (2.0 * h);
}
} // namespace

double solveIncreasing (const std::function<double (double)>& f, double lo, double hi)
{
    // Illinois false position: bracketing like bisection, converging much faster.
    double flo = f (lo), fhi = f (hi);
    if (flo >= 0.0)
        return lo;
    if (fhi <= 0.0)
        return hi;
    int side = 0;
    double x = lo;
    for (int k = 0; k < 200 && hi - lo > 1.0e-12 * (1.0 + std::abs (x)); ++k)
    {
        x = (lo * fhi - hi * flo) / (fhi - flo);
        const double fx = f (x);
        if (fx == 0.0)
            return x;
        if (fx < 0.0)
        {
            lo = x;
            flo = fx;
            if (side == -1)
                fhi *= 0.5;
            side = -1;
        }
        else
        {
            hi = x;
            fhi = fx;
            if (side == 1)
                flo *= 0.5;
            side = 1;
        }
    }
    return x;
}

double Triode::plateCurrent (double vgk, double vpk) const
{
    if (vpk <= 0.0)
        return 0.0;
    const double e1 = vpk / kp * softplus (kp * (1.0 / mu + vgk / std::sqrt (kvb + vpk * vpk)));
    return e1 > 0.0 ? 2.0 * std::pow (e1, ex) / kg1 : 0.0;
}

double Pentode::plateCurrent (double vg1, double vp) const
{
    const double e1 = screen / kp * softplus (kp * (1.0 / mu + vg1 / screen));
    return e1 > 0.0 ? 2.0 * std::pow (e1, ex) / kg1 * std::atan (std::max (vp, 0.0) / kvb) : 0.0;
}

double gridCurrent (double vgk, double k)
{
    return vgk > 0.0 ? k * vgk * std::sqrt (vgk) : 0.0;
}

double Diode::current (double v) const
{
    return is * std::expm1 (std::min (v / (n * 0.02585), 600.0));
}

double TriodeStage::plate (double vin) const
{
    const double vgk = vin - cathodeBias;
    return solveIncreasing ([&] (double vp) { return vp - supply + plateLoad * tube.plateCurrent (vgk, vp - cathodeBias); },
                            cathodeBias, supply);
}

double TriodeStage::normalised (double vin) const
{
    const double idle = plate (0.0);
    const double gain = -slopeAtZero ([this] (double v) { return plate (v); });
    return (idle - plate (vin)) / gain;
}

double PentodeStage::current (double vin) const
{
    return tube.plateCurrent (vin - gridBias, plate);
}

double PentodeStage::normalised (double vin) const
{
    const double gm = slopeAtZero ([this] (double v) { return current (v); });
    return (current (vin) - current (0.0)) / (2.0 * gm);
}

double DiodeClipper::output (double vin) const
{
    const double reach = std::abs (vin);
    return solveIncreasing ([&] (double vo) { return vo + resistor * (diode.current (vo) - diode.current (-vo)) - vin; },
                            -reach, reach);
}

double TransistorStage::collector (double vin) const
{
    const double vt = 0.02585;
    const double vb = baseBias + vin;
    const auto ic = [&] (double vbe) { return is * std::expm1 (std::min (vbe / vt, 600.0)); };
    const double vbe = solveIncreasing ([&] (double v) { return v + emitterResistor * ic (v) * (1.0 + 1.0 / beta) - vb; },
                                        std::min (vb, 0.0) - 1.0, 1.2);
    const double current = std::max (ic (vbe), 0.0);
    const double emitter = emitterResistor * current * (1.0 + 1.0 / beta);
    // Saturation: the collector cannot fall below the emitter plus 0.1 V;
    // the knee is rounded over about 0.05 V.
    const double floor = emitter + 0.1, linear = supply - collectorLoad * current;
    const double k = 0.05;
    return floor + k * softplus ((linear - floor) / k);
}

double TransistorStage::normalised (double vin) const
{
    const double idle = collector (0.0);
    const double gain = -slopeAtZero ([this] (double v) { return collector (v); });
    return (idle - collector (vin)) / gain;
}

MemoryStep CathodeBypassTriode::step (double vin, double cathode, double rate) const
{
    const double dt = 1.0 / rate;
    const auto& s = stage;
    // Plate current for a cathode voltage, from the plate load line.
    const auto current = [&] (double vk) {
        const double top = std::max ((s.supply - vk) / s.plateLoad, 0.0);
        return solveIncreasing (
            [&] (double ip) { return ip - s.tube.plateCurrent (vin - vk, s.supply - s.plateLoad * ip - vk); }, 0.0, top);
    };
    // Backward Euler on C dVk/dt = Ip - Vk / Rk.
    const double vk = solveIncreasing (
        [&] (double v) { return v - cathode - dt / cathodeCapacitor * (current (v) - v / cathodeResistor); },
        -s.supply, s.supply);
    const double plate = s.supply - s.plateLoad * current (vk);
    // Normalised like the bypassed stage: 0 at its idle plate, slope 1.
    const double gain = -slopeAtZero ([&s] (double v) { return s.plate (v); });
    return { (s.plate (0.0) - plate) / gain, vk };
}

double GridBlockingStage::grid (double drive) const
{
    const double reach = std::abs (drive) + 1.0;
    return solveIncreasing (
        [&] (double vg) { return vg / gridLeak + gridCurrent (vg) - (drive - vg) / sourceResistance; }, -reach, reach);
}

MemoryStep GridBlockingStage::step (double vin, double capacitor, double rate) const
{
    const double dt = 1.0 / rate;
    // Backward Euler on C dVc/dt = (vin - Vc - Vg) / Rs.
    const double reach = std::abs (vin) + std::abs (capacitor) + 1.0;
    const double vc = solveIncreasing (
        [&] (double v) { return v - capacitor - dt / couplingCapacitor * (vin - v - grid (vin - v)) / sourceResistance; },
        -reach, reach);
    return { tube (grid (vin - vc)), vc };
}

double DiodeClipperRC::step (double vin, double previous, double rate) const
{
    const double dt = 1.0 / rate;
    const double reach = std::abs (vin) + std::abs (previous) + 1.0;
    // Backward Euler on C dVo/dt = (Vin - Vo) / R - Id(Vo) + Id(-Vo).
    return solveIncreasing (
        [&] (double vo) {
            return vo - previous - dt / capacitor * ((vin - vo) / resistor - diode.current (vo) + diode.current (-vo));
        },
        -reach, reach);
}
} // namespace CircuitModels
