/*
 * Turns slider values into bubble text: a delay in samples, which depends on the low-rate flag,
 * and a level whose label follows the live ratio switch.
 */
#include "modules/cabinet/IRQuadWidgets.h"

#include "modules/cabinet/ModuleFxIRQuadModel.h"

juce::String TolvexKnobIRQuadDelay::getTextFromValue (double value)
{
    return juce::String (ModuleFxIRQuadModel::delayInSamples ((float) value, lowRate)) + " samples";
}

juce::String TolvexIRVolumeHorizontalSlider::getTextFromValue (double value)
{
    const bool ratio = ratioSwitch != nullptr && ratioSwitch->load (std::memory_order_relaxed) > 0.5f;
    return (ratio ? "Mix Ratio: " : "Level: ") + TolvexHorizontalSlider10::getTextFromValue (value);
}
