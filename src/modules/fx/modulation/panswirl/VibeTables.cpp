/*
 * Computes the photocell and transistor curves on first use and hands out references that stay
 * valid until the process exits. Photocell entries come straight from a formula, while transistor
 * entries come from the measured rows, turned into knots, joined by a cubic and sampled at each
 * whole index. Later calls only return the finished tables.
 */
#include "modules/fx/modulation/panswirl/VibeTables.h"

#include "dsp/tables/MonotoneCubic.h"

#include <cmath>
#include <vector>

namespace VibeTables
{
namespace
{
constexpr double e = 2.718281828459045;

Table photocellTable (const Photocell& cell)
{
    Table t {};
    const double c = shapeOf (cell), lnDark = std::log (cell.dark);
    for (int i = 0; i < steps; ++i)
        t[(size_t) i] = std::exp (lnDark / std::log (e + c * (double) i / (double) steps));
    // Written directly so that full light gives the lit resistance exactly, without the rounding
    // of the formula.
    t[steps] = cell.lit;
    return t;
}

Table curveThrough (std::vector<MonotoneCubic::Knot> knots)
{
    const MonotoneCubic curve (std::move (knots));
    Table t {};
    for (int i = 0; i <= steps; ++i)
        t[(size_t) i] = curve ((double) i);
    return t;
}

std::vector<MonotoneCubic::Knot> knotsOf (double Row::*column)
{
    std::vector<MonotoneCubic::Knot> knots;
    for (const auto& row : rows)
        knots.push_back ({ (double) row.index, row.*column });
    return knots;
}

TransistorTables build()
{
    auto collector = knotsOf (&Row::collector);
    for (const auto& extra : { collectorPlateauEnd, collectorMinimum })
    {
        // Knots stay in ascending order: 185 goes between 128 and 256, 1133 between 1024 and 1152.
        // The search has no end test, so an extra index must not exceed the last row's 2048.
        auto at = collector.begin();
        while (at->x < (double) extra.index)
            ++at;
        collector.insert (at, { (double) extra.index, extra.collector });
    }
    TransistorTables t;
    t.collector = curveThrough (collector);
    t.emitter = curveThrough (knotsOf (&Row::emitter));
    t.outputEmitter = curveThrough (knotsOf (&Row::outputEmitter));
    return t;
}
} // namespace

double shapeOf (const Photocell& cell)
{
    return std::exp (std::log (cell.dark) / std::log (cell.lit)) - e;
}

const std::array<Table, 4>& photocellTables()
{
    static const std::array<Table, 4> tables { photocellTable (photocells[0]), photocellTable (photocells[1]),
                                               photocellTable (photocells[2]), photocellTable (photocells[3]) };
    return tables;
}

const TransistorTables& transistorTables()
{
    static const TransistorTables tables = build();
    return tables;
}
} // namespace VibeTables
