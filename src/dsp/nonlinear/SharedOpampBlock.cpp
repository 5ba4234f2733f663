/*
 * The curve is a static member so that it can be the template argument selecting the shared table.
 */
#include "dsp/nonlinear/SharedOpampBlock.h"

#include "dsp/nonlinear/ParametricShaper.h"

double SharedOpampBlock::curve (double u)
{
    return ParametricShaper::shape (u, 1.0, 1.0, 2.0, 2.0);
}

SharedOpampBlock::SharedOpampBlock()
    : table (ComputedCurves::shared<&SharedOpampBlock::curve, tableLow, stepsPerUnit>())
{
}
