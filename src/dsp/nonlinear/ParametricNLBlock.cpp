/*
 * Buffers run sample by sample through the inline process, while the op-amp variant's calc turns
 * rails and bias into thresholds and gain before the table is built.
 */
#include "dsp/nonlinear/ParametricNLBlock.h"

void ParametricNLBlock::process (float* samples, int count)
{
    for (int n = 0; n < count; ++n)
    {
        double x = samples[n];
        process (x);
        samples[n] = (float) x;
    }
}

void ParametricNLBlock::process (float* left, float* right, int count)
{
    process (left, count);
    process (right, count);
}

void OpampNLBlock::calc()
{
    // Rails that do not enclose a range leave the block as it is.
    if (! (upperRail > lowerRail))
        return;
    // With rails at +-4.5, a bias of 2.25 gives a = 0.25 and an upper threshold of 0.75.
    const double a = (bias - lowerRail) / (upperRail - lowerRail) - 0.5;
    if (a > 0.0)
        setUpperThreshold (1.0 - a);
    else if (a < 0.0)
        setLowerThreshold (1.0 + a);
    setPostGain ((upperRail - lowerRail) * 0.5);
    ParametricNLBlock::calc();
}
