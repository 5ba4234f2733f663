/*
 * Solves tube, diode and transistor stages numerically. Where a stage has an unknown voltage or
 * current, its equation is arranged as a residual that increases with that unknown and goes to
 * solveIncreasing with a bracket around the root, so a flipped sign gives a wrong root without any
 * error. The device laws feed the loaded stages, and several stages nest one solve inside another.
 * Nothing is remembered between calls: a step takes the previous state and returns the next, which
 * the caller carries along.
 */
#include "CircuitModels.h"

#include <cmath>

namespace CircuitModels
{
namespace
{
double softplus (double t)
{
    // Above 40 the dropped term is below e^-40, about 4e-18, too small for a double to show, while
    // exp itself would overflow near t = 710.
    return t > 40.0 ? t : std::log1p (std::exp (t));
}

double slopeAtZero (const std::function<double (double)>& f)
{
    // Often f is itself a solved stage, so h cannot be much smaller: a root near 200 V is
    // bracketed to about 2e-10 V, which over 2h = 2e-4 V is already a slope error near 1e-6.
    const double h = 1.0e-4;
    return (f (h) - f (-h)) / (2.0 * h);
}
} // namespace

double solveIncreasing (const std::function<double (double)>& f, double lo, double hi)
{
    // Illinois false position: bracketing like bisection, converging much
    // faster. A step that does not halve the bracket is followed by a
    // bisection, so ends of very different size (exponential laws) still converge.
    double flo = f (lo), fhi = f (hi);
    // These two exits clamp the answer to the bracket and leave flo < 0 < fhi for the loop, so the
    // divisor fhi - flo stays positive.
    if (flo >= 0.0)
        return lo;
    if (fhi <= 0.0)
        return hi;
    int side = 0;
    double x = lo;
    bool bisect = false;
    for (int k = 0; k < 200 && hi - lo > 1.0e-12 * (1.0 + std::abs (x)); ++k)
    {
        const double before = hi - lo;
        x = bisect ? 0.5 * (lo + hi) : (lo * fhi - hi * flo) / (fhi - flo);
        const double fx = f (x);
        if (fx == 0.0)
            return x;
        if (fx < 0.0)
        {
            lo = x;
            flo = fx;
            // The same end moved twice running, so the other is stale. Halving its stored value,
            // not its position, pulls the next false-position step towards it.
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
        // From a bracket 0 to 1, a step to 0.1 that leaves 0.9 makes the next point the midpoint
        // 0.55. A bisection is never followed directly by another.
        bisect = ! bisect && hi - lo > 0.5 * before;
    }
    return x;
}

double Triode::plateCurrent (double vgk, double vpk) const
{
    // Load-line solves probe the current that leaves no voltage across the tube; zero current
    // there keeps their residual from going negative at the upper end.
    if (vpk <= 0.0)
        return 0.0;
    const double e1 = vpk / kp * softplus (kp * (1.0 / mu + vgk / std::sqrt (kvb + vpk * vpk)));
    return e1 > 0.0 ? 2.0 * std::pow (e1, ex) / kg1 : 0.0;
}

double Pentode::plateCurrent (double vg1, double vp) const
{
    // The plate voltage enters only through the arctangent, so the current flattens: with kvb 12,
    // 12 V gives 0.785 and 450 V gives 1.544, close to the limit of 1.571.
    const double e1 = screen / kp * softplus (kp * (1.0 / mu + vg1 / screen));
    return e1 > 0.0 ? 2.0 * std::pow (e1, ex) / kg1 * std::atan (std::max (vp, 0.0) / kvb) : 0.0;
}

double gridCurrent (double vgk, double k)
{
    return vgk > 0.0 ? k * vgk * std::sqrt (vgk) : 0.0;
}

double Diode::current (double v) const
{
    // Solvers evaluate this at bracket ends of many volts, where the exponential would become
    // infinite and turn the false-position step into NaN. The cap keeps it finite.
    return is * std::expm1 (std::min (v / (n * 0.02585), 600.0));
}

double TriodeStage::plate (double vin) const
{
    const double vgk = vin - cathodeBias;
    // At cathodeBias the tube has no voltage and the residual is cathodeBias - supply; at supply
    // it is the load's drop, never negative. The root is therefore bracketed as long as the bias
    // is below the supply.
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
    // The factor 2 gives one side a slope of 0.5, so the difference between sides driven by v and
    // -v has slope 1.
    return (current (vin) - current (0.0)) / (2.0 * gm);
}

double DiodeClipper::output (double vin) const
{
    const double reach = std::abs (vin);
    return solveIncreasing ([&] (double vo) { return vo + resistor * (diode.current (vo) - diode.current (-vo)) - vin; },
                            -reach, reach);
}

double ZenerClipper::output (double vin) const
{
    const double v = std::abs (vin);
    if (v <= breakdown)
        return vin;
    // The current through the pair: the input less the resistor's drop
    // holds the breakdown plus the forward junction's voltage.
    const double vt = junction.n * 0.02585;
    // Solving for the current uses the logarithm, the inverse of the diode law, which is far
    // gentler than the exponential. The early return above ensures the residual is negative at
    // zero current.
    const double current = solveIncreasing (
        [&] (double i) { return resistor * i + breakdown + vt * std::log1p (i / junction.is) - v; }, 0.0, v / resistor);
    return std::copysign (v - resistor * current, vin);
}

double TransistorStage::collector (double vin) const
{
    const double vt = 0.02585;
    const double vb = baseBias + vin;
    const auto ic = [&] (double vbe) { return is * std::expm1 (std::min (vbe / vt, 600.0)); };
    // The emitter carries the base current too, hence 1 + 1 / beta. The lower end lies 1 V below
    // both vb and zero, so vb = -3 starts the search at -4.
    const double vbe = solveIncreasing ([&] (double v) { return v + emitterResistor * ic (v) * (1.0 + 1.0 / beta) - vb; },
                                        std::min (vb, 0.0) - 1.0, 1.2);
    const double current = std::max (ic (vbe), 0.0);
    const double emitter = emitterResistor * current * (1.0 + 1.0 / beta);
    // Saturation: the collector cannot fall below the emitter plus 0.1 V;
    // the knee is rounded over about 0.05 V.
    const double floor = emitter + 0.1, linear = supply - collectorLoad * current;
    const double k = 0.05;
    // A smooth maximum of the two: where linear equals floor, the result is 0.05 * ln 2, about
    // 0.035 V, above both.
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
    // The reference plate uses stage.cathodeBias, so the output rests at 0 only if the cathode
    // settles at that same voltage.
    return { (s.plate (0.0) - plate) / gain, vk };
}

double GridBlockingStage::grid (double drive) const
{
    const double reach = std::abs (drive) + 1.0;
    return solveIncreasing (
        [&] (double vg) {
            return vg / gridLeak + gridCurrent (gridToCathode ? gridToCathode (vg) : vg) - (drive - vg) / sourceResistance;
        },
        -reach, reach);
}

MemoryStep GridBlockingStage::step (double vin, double capacitor, double rate) const
{
    const double dt = 1.0 / rate;
    // Backward Euler on C dVc/dt = (vin - Vc - Vg) / Rs.
    const double reach = std::abs (vin) + std::abs (capacitor) + 1.0;
    const double vc = solveIncreasing (
        [&] (double v) { return v - capacitor - dt / couplingCapacitor * (vin - v - grid (vin - v)) / sourceResistance; },
        -reach, reach);
    // The output uses the new capacitor voltage, not the incoming one. An empty tube function
    // would throw here.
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

namespace CircuitModels
{
namespace
{
// Plate current of a triode with a plate load, for grid-to-cathode voltage
// vgk and a cathode at `cathode` volts; the cathode may rise with the current
// (`degeneration` ohms of unbypassed resistor).
double loadedPlateCurrent (const Triode& tube, double supply, double plateLoad, double vgk, double cathode,
                           double degeneration)
{
    // At this current plate and cathode meet: 350 V supply, 50 V cathode and 100k without
    // degeneration give 3 mA.
    const double top = std::max ((supply - cathode) / (plateLoad + degeneration), 0.0);
    return solveIncreasing (
        [&] (double ip) {
            const double vk = cathode + degeneration * ip;
            return ip - tube.plateCurrent (vgk - degeneration * ip, supply - plateLoad * ip - vk);
        },
        0.0, top);
}

// Grid voltage of a grid fed from `drive` through `source` ohms that conducts
// above `cathode`.
double conductingGrid (double drive, double source, double cathode)
{
    const double reach = std::abs (drive) + std::abs (cathode) + 1.0;
    // At or below the cathode voltage the grid simply follows the drive. Above it, 5 V through 10k
    // with the cathode at 0 settles at 1 V, because 4e-4 A drops the other 4 V.
    return solveIncreasing ([&] (double vg) { return gridCurrent (vg - cathode) - (drive - vg) / source; }, -reach,
                            reach);
}
} // namespace

SelfBiasedTriode::Point SelfBiasedTriode::solve (double vin, double cathode) const
{
    Point p;
    // The grid does not depend on the plate current, so solving it first avoids iterating between
    // the two.
    p.grid = conductingGrid (vin, sourceResistance, cathode);
    p.gridCurrent = (vin - p.grid) / sourceResistance;
    p.plateCurrent = loadedPlateCurrent (tube, supply, plateLoad, p.grid - cathode, cathode, 0.0);
    p.plate = supply - plateLoad * p.plateCurrent;
    return p;
}

double SelfBiasedTriode::idleCathode() const
{
    return solveIncreasing (
        [this] (double vk) {
            const auto p = solve (0.0, vk);
            // This is the negated slope numerator of step, so a step from this voltage with no
            // input leaves the state unchanged.
            return vk / cathodeResistor - p.plateCurrent - p.gridCurrent;
        },
        0.0, supply);
}

MemoryStep SelfBiasedTriode::step (double vin, double cathode, double rate, double idlePlate) const
{
    return step (solve (vin, cathode), cathode, rate, idlePlate);
}

MemoryStep SelfBiasedTriode::step (const Point& p, double cathode, double rate, double idlePlate) const
{
    const double slope = (p.plateCurrent + p.gridCurrent - cathode / cathodeResistor) / cathodeCapacitor;
    // The output belongs to the incoming cathode voltage. Since the solved point does not depend
    // on the rate, one point can serve several rates.
    return { idlePlate - p.plate, cathode + slope / rate };
}

double TriodeAmplifier::plateCurrentAtIdle() const
{
    // The whole cathode resistor sets the bias: Ip = Vk / Rk.
    const double rk = bypassedCathode + unbypassedCathode;
    return solveIncreasing (
        [&] (double ip) { return ip - loadedPlateCurrent (tube, supply, plateLoad, -rk * ip, rk * ip, 0.0); }, 0.0,
        supply / (plateLoad + rk));
}

double TriodeAmplifier::plate (double vin, double idleCurrent) const
{
    const double held = bypassedCathode * idleCurrent;
    const double vk0 = held + unbypassedCathode * idleCurrent;
    // The grid conducts against the idle cathode voltage, not the moving one, which keeps the two
    // solves separate. With 1 mA idle, 1k bypassed and 500 ohms unbypassed, held is 1 V and vk0 is
    // 1.5 V.
    const double vg = conductingGrid (vin, sourceResistance, vk0);
    const double ip = loadedPlateCurrent (tube, supply, plateLoad, vg - held, held, unbypassedCathode);
    return supply - plateLoad * ip;
}

double PowerTubeSide::current (double drive) const
{
    const double vg = conductingGrid (drive + gridBias, sourceResistance, 0.0);
    const double free = tube.plateCurrent (vg, plateVoltage);
    // Soft knee towards the saturation current.
    const double limited = free / std::pow (1.0 + std::pow (free / saturation, 4.0), 0.25);
    return 1000.0 * scale * tubes * limited;
}

MemoryStep BlockingPowerSide::step (double drive, double shift, double rate) const
{
    const double v = drive - shift + side.gridBias;
    const double grid = conductingGrid (v, side.sourceResistance, 0.0);
    const double charging = (v - grid) / side.sourceResistance - shift / gridLeak;
    // side.current adds gridBias itself, so it gets the drive without it, while v above already
    // includes it.
    return { side.current (drive - shift), shift + charging / (couplingCapacitor * rate) };
}

double LongTailedPair::sideCurrent (double grid, double cathode) const
{
    return loadedPlateCurrent (tube, supply, plateLoad, grid - cathode, cathode, 0.0);
}

double LongTailedPair::cathode (double vin) const
{
    const double v = inputGain * vin;
    const double reach = std::abs (v) + supply;
    // Both side currents fall as the cathode rises, so the residual increases; at the upper end
    // neither tube conducts and it equals tailCurrent.
    return solveIncreasing (
        [&] (double k) { return tailCurrent - sideCurrent (0.5 * v, k) - sideCurrent (-0.5 * v, k); }, -reach, reach);
}

double LongTailedPair::output (double vin) const
{
    const double v = inputGain * vin, vk = cathode (vin);
    // The supply cancels in the plate difference. The two currents sum to the tail current, so 82k
    // and 2 mA bound the output to 164 V either way.
    return plateLoad * (sideCurrent (0.5 * v, vk) - sideCurrent (-0.5 * v, vk));
}

double LongTailedPair::drivenGridToCathode (double vin) const
{
    return 0.5 * inputGain * vin - cathode (vin);
}
} // namespace CircuitModels
