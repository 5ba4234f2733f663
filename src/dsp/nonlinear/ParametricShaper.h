#pragma once

#include "dsp/tables/TableSwap.h"
#include "dsp/core/DspBase.h"

#include <vector>

// A hyperbolic tangent whose ends bend into soft knees beyond adjustable
// thresholds, tabulated into 65537 entries. The table is rebuilt by calc()
// into a spare buffer and switched in by the next lookup, so calc may run
// on another thread than process.
class ParametricShaper : public DspBase
{
public:
    void setUpperThreshold (double value) { upperThreshold = value; }
    void setLowerThreshold (double value) { lowerThreshold = value; }
    double getUpperThreshold() const { return upperThreshold; }
    double getLowerThreshold() const { return lowerThreshold; }

    // Rebuilds the table when the range or the knees changed.
    void calc() override;
    // The exact curve.
    double processShaping (double x) const;
    // The curve at given thresholds and knee slopes.
    static double shape (double x, double upperThreshold, double lowerThreshold, double upperKnee, double lowerKnee);

    void process (double& x)
    {
        table.switchIfReady();
        x = lookup (x);
    }
    void process (double& left, double& right)
    {
        table.switchIfReady();
        left = lookup (left);
        right = lookup (right);
    }

    static constexpr std::size_t tableSize = 65537, intervals = 65536;

private:
    struct Table
    {
        std::vector<double> values = std::vector<double> (tableSize, 0.0);
        double offset = 0.0, scale = 0.0;
    };

    double lookup (double x) const;

    TableSwap<Table> table;
    double rangeTop = 0.0, rangeBottom = 0.0;
    const double upperKnee = 2.0, lowerKnee = 2.0;
    double upperThreshold = 1.0, lowerThreshold = 1.0;
    double builtTop = 0.0, builtBottom = 0.0, builtUpperKnee = 0.0, builtLowerKnee = 0.0;
    bool built = false;
};
