#include "modules/amps/columbra/ColumbraStages.h"

#include "modules/frame/ChainWalk.h"

ColumbraAllStages::ColumbraAllStages()
    : loop ({ ColumbraDesign::fixedBias, ColumbraDesign::biasRange, ColumbraDesign::maxRect, ColumbraDesign::zsZp })
{
    loop.setBias (ColumbraDesign::bias);
    loop.setSag (ColumbraDesign::sag);
    reset();
}

void ColumbraAllStages::setCurves (const Tube1TableData& inverter, const Tube1TableData& power)
{
    loop.setCurves (inverter, power);
}

// One-pole filters on the exponential map stay stable above Nyquist: the
// corners hold at every rate.
void ColumbraAllStages::fixedSetup()
{
    using namespace ColumbraDesign;
    inputHighPass.setFrequency (ColumbraDesign::inputHighPass);
    loop.setCorners (lowPass, interStageHighPass, lowPass);
    outputHighPass.setFrequency (ColumbraDesign::outputHighPass);
}

// The filtered transformer output of the previous sub-sample leaves the
// phase inverter's input.
template <class... X>
void ColumbraAllStages::chain (X&... x)
{
    inputHighPass.process (x...);
    loop.process ([this] (auto&... f) { feedbackStage.process (f...); }, x...);
    outputHighPass.process (x...);
}

template void ColumbraAllStages::chain<double> (double&);
template void ColumbraAllStages::chain<double, double> (double&, double&);

QORBIT_CHAIN_OBJECT (ColumbraAllStages)
