#pragma once

#include "dsp/core/ModuleBase.h"
#include "dsp/tables/QBLUT.h"

// An op-amp stage on +-4.5 rails with its bias at mid-rail: 4.5 S (0.225 x)
// rounded to float, S the parametric shaper's curve at thresholds 1 and knee
// slopes 2 over -2..2, held beyond. Every block reads one table tabulated
// once for the process, on the grid and by the reading of the shaper's own
// table, so the output equals that of a block with a table of its own.
class SharedOpampBlock : public ModuleBase
{
public:
    static constexpr double inputGain = 0.225, postGain = 4.5;
    static constexpr int tableLow = -2, stepsPerUnit = 16384;

    SharedOpampBlock();

    void process (double& x) override
    {
        x = (double) (float) (postGain
                              * ComputedCurves::lookup (table, (double) tableLow, (double) stepsPerUnit, x * inputGain));
    }
    void process (double& left, double& right) override
    {
        SharedOpampBlock::process (left);
        SharedOpampBlock::process (right);
    }

    // The shaper's curve at thresholds 1.
    static double curve (double u);
    // For tests: the one table every block reads.
    const double* tableData() const { return table; }

private:
    const double* table;
};
