#pragma once

#include "dsp/core/StereoPair.h"

#include <array>

// The vibe's fixed curves: the resistance of its four photocells against the
// lamp's light, and the voltages of its phase-splitter transistor (collector
// and emitter) and of its output follower (emitter) against their base
// voltage. Each is a table of 2049 entries read with linear interpolation and
// clamped at both ends; all of them are built once per process, by the first
// module made (never on the audio thread).
namespace VibeTables
{
constexpr int steps = 2048;
using Table = std::array<double, steps + 1>;

// Where a table is read: u in entries (0 .. 2048). Below 0 (and a NaN) reads
// entry 0, from 2048 on entry 2048.
struct ReadPoint
{
    int i;
    double f;

    double read (const Table& t) const { return (1.0 - f) * t[(size_t) i] + f * t[(size_t) i + 1]; }
};

inline ReadPoint readPoint (double u)
{
    if (! (u >= 0.0))
        return { 0, 0.0 };
    if (u >= (double) steps)
        return { steps - 1, 1.0 };
    const int i = (int) u;
    return { i, u - (double) i };
}

// A photocell: its resistance dark and fully lit, in ohms. Entry i (light
// x = i / 2048) holds exp (ln Rdark / ln (e + c x)) with c = exp (ln Rdark /
// ln Rlit) - e, so that light 0 gives Rdark and light 1 Rlit; entry 2048 is
// Rlit.
struct Photocell
{
    double dark, lit;
};
inline constexpr std::array<Photocell, 4> photocells { { { 2.79e6, 12.7e3 },
                                                         { 2.59e6, 6.86e3 },
                                                         { 3.32e6, 7.69e3 },
                                                         { 4.16e6, 6.22e3 } } };
double shapeOf (const Photocell& cell);
// The four cells' tables, in stage order.
const std::array<Table, 4>& photocellTables();

// The transistor curves over a base voltage of 0 to 17 V (entry i at
// 17 i / 2048 V): a shape-preserving cubic through the measured rows, the
// collector held at the 17 V supply up to entry 185 and turning at its
// minimum, entry 1133, into saturation, where it follows the emitter.
constexpr double maxBase = 17.0;
struct Row
{
    int index;
    double collector, emitter, outputEmitter;
};
inline constexpr std::array<Row, 14> rows { {
    { 0, 17.0000, 0.6692, 2.7341 },
    { 128, 17.0000, 0.7110, 2.8503 },
    { 256, 16.5211, 1.1553, 2.9665 },
    { 384, 15.3624, 2.1707, 3.0827 },
    { 512, 14.1758, 3.2097, 3.7345 },
    { 640, 12.9801, 4.2563, 4.7720 },
    { 768, 11.7798, 5.3067, 5.8221 },
    { 896, 10.5768, 6.3595, 6.8764 },
    { 1024, 9.3718, 7.4138, 7.9326 },
    { 1152, 8.4612, 8.4257, 8.9902 },
    { 1280, 9.4167, 9.4088, 10.0485 },
    { 1536, 11.4887, 11.4851, 12.1668 },
    { 1792, 13.5883, 13.5857, 14.2865 },
    { 2048, 15.6965, 15.6943, 16.4072 },
} };
// The collector's two further points: the end of the supply plateau and the
// minimum at the turn into saturation.
inline constexpr Row collectorPlateauEnd { 185, 17.0, 0.0, 0.0 };
inline constexpr Row collectorMinimum { 1133, 8.3853, 0.0, 0.0 };

struct TransistorTables
{
    Table collector, emitter, outputEmitter;
};
const TransistorTables& transistorTables();

// Where a base voltage reads the transistor tables.
inline ReadPoint baseReadPoint (double volts)
{
    return readPoint (volts * ((double) steps / maxBase));
}

// A transistor table at the base voltage of each lane (mono: the left
// lane's twice).
template <bool stereo>
dsp::Pair readLanes (const Table& t, dsp::Pair volts)
{
    const double left = baseReadPoint (volts[0]).read (t);
    return dsp::Pair { left, stereo ? baseReadPoint (volts[1]).read (t) : left };
}
} // namespace VibeTables

// The phase splitter's collector and emitter voltages.
class VibeAPTransistor
{
public:
    VibeAPTransistor() : tables (VibeTables::transistorTables()) {}

    double getCollector (double base) const { return VibeTables::baseReadPoint (base).read (tables.collector); }
    double getEmitter (double base) const { return VibeTables::baseReadPoint (base).read (tables.emitter); }
    // Both, read at one place.
    void read (double base, double& emitter, double& collector) const
    {
        const auto p = VibeTables::baseReadPoint (base);
        emitter = p.read (tables.emitter);
        collector = p.read (tables.collector);
    }
    // Both, for the channels in the lanes of a pair (mono: the left lane's twice).
    template <bool stereo>
    void read (dsp::Pair base, dsp::Pair& emitter, dsp::Pair& collector) const
    {
        const auto left = VibeTables::baseReadPoint (base[0]);
        const auto right = stereo ? VibeTables::baseReadPoint (base[1]) : left;
        emitter = dsp::Pair { left.read (tables.emitter), right.read (tables.emitter) };
        collector = dsp::Pair { left.read (tables.collector), right.read (tables.collector) };
    }
    template <bool stereo>
    dsp::Pair getEmitter (dsp::Pair base) const
    {
        return VibeTables::readLanes<stereo> (tables.emitter, base);
    }

private:
    const VibeTables::TransistorTables& tables;
};

// The output follower's emitter voltage.
class VibeOutTransistor
{
public:
    VibeOutTransistor() : tables (VibeTables::transistorTables()) {}

    double getEmitter (double base) const { return VibeTables::baseReadPoint (base).read (tables.outputEmitter); }
    template <bool stereo>
    dsp::Pair getEmitter (dsp::Pair base) const
    {
        return VibeTables::readLanes<stereo> (tables.outputEmitter, base);
    }

private:
    const VibeTables::TransistorTables& tables;
};
