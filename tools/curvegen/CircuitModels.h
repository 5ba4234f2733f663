#pragma once

#include <functional>

// Circuit laws and the stages built from them, for the curve tables. Voltages
// in volts, currents in amperes, resistances in ohms, capacitances in farads.
namespace CircuitModels
{
// Root of an increasing function between lo and hi (ends used when the
// root lies outside).
double solveIncreasing (const std::function<double (double)>& f, double lo, double hi);

// Plate-current law of a triode in Koren's form.
struct Triode
{
    double mu, ex, kg1, kp, kvb;
    double plateCurrent (double vgk, double vpk) const;
};

// Plate-current law of a pentode in Koren's form at a fixed screen voltage.
struct Pentode
{
    double mu, ex, kg1, kp, kvb, screen;
    double plateCurrent (double vg1, double vp) const;
};

// Grid conduction above 0 V: k * v^1.5.
double gridCurrent (double vgk, double k = 4.0e-4);

// Shockley law.
struct Diode
{
    double is, n;
    double current (double v) const;
};

// Common-cathode triode with a bypassed cathode (fixed bias) and a plate load.
struct TriodeStage
{
    Triode tube;
    double supply, plateLoad, cathodeBias;
    // Plate voltage for a grid voltage vin.
    double plate (double vin) const;
    // Inverted plate swing normalised to slope 1 and 0 at vin = 0.
    double normalised (double vin) const;
};

// Pentode plate current around a fixed grid bias, with the difference from
// idle scaled so that a push-pull pair has slope 1 at idle.
struct PentodeStage
{
    Pentode tube;
    double gridBias, plate;
    double current (double vin) const;
    double normalised (double vin) const;
};

// Anti-parallel diode pair behind a series resistor: the clipped voltage.
struct DiodeClipper
{
    Diode diode;
    double resistor;
    double output (double vin) const;
};

// Two zener diodes in series against each other, to ground behind a series
// resistor: either way one conducts forward and the other breaks down, so
// the output follows the input up to the breakdown plus a forward drop and
// stays near it beyond. Odd, and 0 at 0.
struct ZenerClipper
{
    Diode junction; // the forward law of each diode
    double breakdown, resistor;
    double output (double vin) const;
};

// Common-emitter stage with emitter degeneration, normalised like the triode.
struct TransistorStage
{
    double is, beta, supply, collectorLoad, emitterResistor, baseBias;
    double collector (double vin) const;
    double normalised (double vin) const;
};

// One step, at a sample rate, of a stage with memory: the output and the next state.
struct MemoryStep
{
    double output, state;
};

// Triode with a cathode resistor and capacitor: the state is the cathode
// voltage, the output the plate swing normalised like TriodeStage's.
struct CathodeBypassTriode
{
    TriodeStage stage;
    double cathodeResistor, cathodeCapacitor;
    MemoryStep step (double vin, double cathode, double rate) const;
};

// Tube driven through a source resistance and a coupling capacitor, with a
// grid leak: grid conduction charges the capacitor and shifts the bias. The
// state is the capacitor voltage; the output is the tube's output for the
// resulting grid voltage.
struct GridBlockingStage
{
    std::function<double (double)> tube;
    double sourceResistance, gridLeak, couplingCapacitor;
    // The grid's voltage against the cathode it conducts into, for a grid
    // voltage; none: a cathode at 0 V.
    std::function<double (double)> gridToCathode {};
    // Grid voltage for a drive (input minus capacitor voltage).
    double grid (double drive) const;
    MemoryStep step (double vin, double capacitor, double rate) const;
};

// Diode pair across a capacitor fed through a resistor: the state is the
// previous output.
struct DiodeClipperRC
{
    Diode diode;
    double resistor, capacitor;
    double step (double vin, double previous, double rate) const;
};
// Triode whose grid is fed through a source resistance and conducts above
// its cathode, with a cathode resistor and bypass capacitor: the state is the
// cathode voltage. The step is explicit (forward Euler), so the next state is
// the state plus the sample period times a rate-free slope: the eight rate
// classes then span exactly two principal components, and the map stays
// contractive as long as the period is short against the cathode's time
// constant at every operating point.
struct SelfBiasedTriode
{
    Triode tube;
    double supply, plateLoad, cathodeResistor, cathodeCapacitor, sourceResistance;

    // Grid and plate voltages and the currents for an input and a cathode voltage.
    struct Point
    {
        double grid, plate, plateCurrent, gridCurrent;
    };
    Point solve (double vin, double cathode) const;
    // Cathode voltage with no input: the fixed point of the step.
    double idleCathode() const;
    // The plate swing (positive for a positive input) from the idle plate
    // voltage, and the next cathode voltage.
    MemoryStep step (double vin, double cathode, double rate, double idlePlate) const;
    // The same from the solution at that input and cathode voltage.
    MemoryStep step (const Point& solved, double cathode, double rate, double idlePlate) const;
};

// Memoryless triode stage: grid fed through a source resistance, cathode
// resistor partly bypassed (the bypassed part holds its idle voltage), plate
// load. The output is the plate swing, positive for a positive input.
struct TriodeAmplifier
{
    Triode tube;
    double supply, plateLoad, bypassedCathode, unbypassedCathode, sourceResistance;

    double plateCurrentAtIdle() const;
    double plate (double vin, double idleCurrent) const;
};

// One side of a push-pull output stage: `tubes` pentodes in parallel at a
// fixed grid bias, driven through a source resistance (grid conduction above
// 0 V) and limited softly at `saturation` amperes per tube by the plate knee.
// The current in milliamperes times `scale` for a drive voltage on top of the bias.
struct PowerTubeSide
{
    Pentode tube;
    int tubes;
    double gridBias, sourceResistance, plateVoltage, saturation, scale;
    double current (double drive) const;
};

// One side of a push-pull stage behind its coupling capacitor, read at its
// absolute grid drive (the bias included): grid conduction charges the
// capacitor, shifting the grid down (blocking), and the grid leak
// discharges it. The state is that shift; the step is explicit (forward
// Euler), so the rate classes span two components exactly.
struct BlockingPowerSide
{
    PowerTubeSide side;
    double gridLeak, couplingCapacitor;
    MemoryStep step (double drive, double shift, double rate) const;
};

// Differential pair of triodes on a common tail current: the difference of
// the plate voltages for a difference of the grid voltages, behind a fixed
// input gain (the return stage in front of it).
struct LongTailedPair
{
    Triode tube;
    double supply, plateLoad, tailCurrent, inputGain;
    double output (double vin) const;
    // The shared cathode's voltage for an input.
    double cathode (double vin) const;
    // Grid to cathode of the side the input drives: the tail holds the
    // cathode just below the higher grid, so it stays negative while the
    // tail current flows.
    double drivenGridToCathode (double vin) const;

private:
    double sideCurrent (double grid, double cathode) const;
};

} // namespace CircuitModels
