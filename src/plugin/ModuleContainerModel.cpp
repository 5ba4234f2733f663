#include "ModuleContainerModel.h"

#include "StateXml.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* parameterNames[] = { "OnBypass",     "Type",        "InputVolume",  "CrossoverFrequency",
                                           "OutputVolume", "ParallelMix", "ShowSideBarOn" };
constexpr float parameterDefaults[] = { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f };

} // namespace

ModuleContainerModel::ModuleContainerModel()
{
    name = "Container";
    descriptiveName = "Create serial, parallel or crossover configurations.";
    format = "Container";
    category = "Container";
    version = "1.0.0";
    availableInputs = 2;
    availableOutputs = 2;

    for (auto& line : lines)
        line = std::make_unique<ContainerFloorModel>();

    allocateParameters (numParameters);
    applyDefaultParameters();
    allocateMacroParameterIndex();
    textParameterNum = 1;
    reset();
}

ModuleContainerModel::~ModuleContainerModel() = default;

FloorModel* ModuleContainerModel::getFloor (int line) const
{
    return line == 0 || line == 1 ? lines[(size_t) line].get() : nullptr;
}

void ModuleContainerModel::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    for (auto& line : lines)
        line->setSampleRate (fs);
}

void ModuleContainerModel::setParameter (int index, float value)
{
    if (! storeParameter (index, value))
        return;
    requestUiNeedsUpdate();
    if (index == typeParameter)
        type.store (StateXml::nearest (2.0f * value), std::memory_order_relaxed);
}

void ModuleContainerModel::calcParameter (int) {}

float ModuleContainerModel::getDefaultParameter (int index)
{
    return index >= 0 && index < numParameters ? parameterDefaults[index] : 0.0f;
}

const char* ModuleContainerModel::getParameterName (int index)
{
    return index >= 0 && index < numParameters ? parameterNames[index] : "";
}

void ModuleContainerModel::setExpectedSampleFrame (int n, bool reallocate)
{
    expectedSampleFrame = n;
    changeBufferSize (n, reallocate);
    for (auto& line : lines)
        line->setExpectedSampleFrame (n, reallocate);
}

void ModuleContainerModel::setBpm (float newBpm)
{
    ModuleModel::setBpm (newBpm);
    for (auto& line : lines)
        line->setBpm (newBpm);
}

void ModuleContainerModel::forceCalcParams()
{
    for (int i = 0; i < numParameters; ++i)
        setParameter (i, getParameter (i));
    for (auto& line : lines)
        line->forceCalcParams();
}

std::unique_ptr<juce::XmlElement> ModuleContainerModel::getModuleStateElement()
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    StateXml::addText (*state, "FilePath", presetName);
    StateXml::addValue (*state, "OnBypass", "boolean", StateXml::formatBool (getParameter (onBypassParameter) > 0.5f));
    StateXml::addValue (*state, "Type", "number", StateXml::formatInt (StateXml::nearest (2.0f * getParameter (typeParameter))));
    for (int i : { inputVolumeParameter, crossoverFrequencyParameter, outputVolumeParameter, parallelMixParameter })
        StateXml::addValue (*state, parameterNames[i], "number", StateXml::formatNumber (getParameter (i)));
    StateXml::addValue (*state, "ShowSideBarOn", "boolean", StateXml::formatBool (getParameter (showSideBarParameter) > 0.5f));
    state->addChildElement (lines[0]->getFilterState (0).release());
    state->addChildElement (lines[1]->getFilterState (1).release());
    return state;
}

void ModuleContainerModel::readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calc)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        const auto property = StateXml::attributeAt (*element, 0);
        if (element->hasTagName ("Text"))
        {
            if (property == "FilePath")
            {
                setTextParameter (0, element->getAllSubText());
                if (calc)
                    calcTextParameter (0);
            }
        }
        else if (element->hasTagName ("Value"))
        {
            for (int i = 0; i < numParameters; ++i)
            {
                if (property != parameterNames[i])
                    continue;
                const auto text = element->getAllSubText();
                float value;
                if (i == onBypassParameter || i == showSideBarParameter)
                    value = StateXml::readBool (text) ? 1.0f : 0.0f;
                else if (i == typeParameter)
                    value = (float) StateXml::readInt (text, 0, 2) * 0.5f;
                else
                    value = StateXml::readNormalised (text, getParameter (i));
                setParameter (i, value);
                if (calc)
                    calcParameter (i);
                break;
            }
        }
        else if (element->hasTagName ("FLOOR") && element->getNumAttributes() > 0
                 && element->getAttributeName (0) == "lineId")
        {
            const auto lineId = element->getAttributeValue (0);
            if (lineId == "0")
                lines[0]->setFilterState (element, listener);
            else if (lineId == "1")
                lines[1]->setFilterState (element, listener);
        }
    }
}

void ModuleContainerModel::processBlock (float* left, float* right, int n)
{
    if (getInputsUsed() == 1)
        std::copy (left, left + n, right);
    lines[0]->processBlock (left, right, n);
    lines[1]->processBlock (left, right, n);
}

void ModuleContainerModel::setTextParameter (int index, juce::String value)
{
    if (index == 0 && textParameterNum > 0)
        presetName = std::move (value);
}

juce::String ModuleContainerModel::getTextParameter (int index)
{
    return index == 0 ? presetName : juce::String();
}

const char* ModuleContainerModel::getTextParameterName (int index)
{
    return index == 0 ? "FilePath" : "";
}

juce::String ModuleContainerModel::getDefaultTextParameter (int index)
{
    return index == 0 ? juce::String ("Init.tqorbcntr") : juce::String();
}
