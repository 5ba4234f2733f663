#include "modules/amps/columbra/ColumbraStages.h"

#include "dsp/core/DspCommon.h"

#include <utility>

ColumbraAllStages::ColumbraAllStages()
{
    using namespace ColumbraDesign;
    powerStage.setFixedBias (fixedBias);
    powerStage.setBiasRange (biasRange);
    powerStage.setMaxRect (maxRect);
    powerStage.setBias (bias);
    powerStage.setSag (sag);
    transformer.setZsZp (zsZp);
    reset();
}

void ColumbraAllStages::setCurves (const Tube1TableData& inverter, const Tube1TableData& power)
{
    phaseInverter.setTableData (inverter);
    powerStage.setTableData (power);
}

// One-pole filters on the exponential map stay stable above Nyquist: the
// corners hold at every rate.
void ColumbraAllStages::fixedSetup()
{
    using namespace ColumbraDesign;
    inputHighPass.setFrequency (ColumbraDesign::inputHighPass);
    inverterLowPass.setFrequency (lowPass);
    powerHighPass.setFrequency (interStageHighPass);
    powerLowPass.setFrequency (lowPass);
    outputHighPass.setFrequency (ColumbraDesign::outputHighPass);
}

// The filtered transformer output of the previous sub-sample leaves the
// phase inverter's input.
template <class... X>
void ColumbraAllStages::chain (X&... x)
{
    inputHighPass.process (x...);
    [&]<size_t... c> (std::index_sequence<c...>)
    {
        ((x -= feedback[c]), ...);
        phaseInverter.process (x...);
        inverterLowPass.process (x...);
        powerHighPass.process (x...);
        powerStage.process (x...);
        powerLowPass.process (x...);
        ((x += x), ...);
        transformer.process (x...);
        ((feedback[c] = x), ...);
        feedbackStage.process (feedback[c]...);
        ((feedback[c] = dsp::denormalGuard (feedback[c])), ...);
    }(std::index_sequence_for<X...> {});
    outputHighPass.process (x...);
}

template void ColumbraAllStages::chain<double> (double&);
template void ColumbraAllStages::chain<double, double> (double&, double&);
