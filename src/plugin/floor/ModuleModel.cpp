#include "plugin/floor/ModuleModel.h"

#include "plugin/floor/MessageThread.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"

#include <algorithm>

ModuleModel::ModuleModel()
{
    MessageThread::recognise();
    name = "ModuleModel";
    for (auto& value : liveSwitchValues)
        value.store (false, std::memory_order_relaxed);
}

ModuleModel::~ModuleModel() = default;

void ModuleModel::allocateMacroParameterIndex()
{
    macroParameterIndex = std::make_unique<std::atomic<int>[]> ((size_t) getParameterNum());
    for (int i = 0; i < getParameterNum(); ++i)
        macroParameterIndex[(size_t) i].store (0, std::memory_order_relaxed);
}

std::unique_ptr<juce::XmlElement> ModuleModel::getModuleDescElement()
{
    auto element = std::make_unique<juce::XmlElement> ("MODULEDESC");
    element->setAttribute ("name", juce::String (getName()));
    element->setAttribute ("descriptiveName", descriptiveName);
    element->setAttribute ("format", format);
    element->setAttribute ("category", category);
    element->setAttribute ("version", version);
    element->setAttribute ("availableInputs", availableInputs);
    element->setAttribute ("availableOutputs", availableOutputs);
    return element;
}

std::unique_ptr<juce::XmlElement> ModuleModel::getModuleInOutElement()
{
    auto element = std::make_unique<juce::XmlElement> ("MODULEINOUT");
    element->setAttribute ("numInputsUsed", getInputsUsed());
    element->setAttribute ("numOutputsUsed", getOutputsUsed());
    return element;
}

std::unique_ptr<juce::XmlElement> ModuleModel::getModuleLiveSwitchElement()
{
    auto element = std::make_unique<juce::XmlElement> ("MODULELIVESWITCH");
    for (int k = 0; k < numLiveSwitches; ++k)
        element->setAttribute ("liveSwitch" + juce::String (k + 1), StateXml::formatBool (getLiveSwitchValue (k)));
    return element;
}

std::unique_ptr<juce::XmlElement> ModuleModel::getModuleMacroParameterIndexElement()
{
    auto element = std::make_unique<juce::XmlElement> ("MODULEMACROPARAMETERINDEX");
    for (int i = 0; i < getParameterNum(); ++i)
    {
        auto* value = element->createNewChildElement ("Value");
        value->setAttribute ("property", juce::String (getParameterName (i)));
        value->addTextElement (StateXml::formatInt (getMacroParameterIndex (i)));
    }
    return element;
}

std::unique_ptr<juce::XmlElement> ModuleModel::getModuleStateElement()
{
    return std::make_unique<juce::XmlElement> ("MODULESTATE");
}

std::unique_ptr<juce::XmlElement> ModuleModel::getFilterState()
{
    auto filter = std::make_unique<juce::XmlElement> ("FILTER");
    filter->setAttribute ("columnId", getColumn());
    filter->addChildElement (getModuleDescElement().release());
    filter->addChildElement (getModuleInOutElement().release());
    filter->addChildElement (getModuleLiveSwitchElement().release());
    filter->addChildElement (getModuleMacroParameterIndexElement().release());
    filter->addChildElement (getModuleStateElement().release());
    return filter;
}

void ModuleModel::setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener)
{
    if (! SafeXml::hasTag (filter, "FILTER"))
        return;

    for (auto* child : SafeXml::children (*filter))
    {
        if (SafeXml::hasTag (child, "MODULEDESC"))
        {
            // Written for another kind: take nothing that follows.
            if (StateXml::attributeAt (*child, 0) != juce::String (getName()))
                return;
        }
        else if (SafeXml::hasTag (child, "MODULEINOUT"))
        {
            // A module carries one or two channels.
            setInputsUsed (StateXml::readInt (StateXml::attributeAt (*child, 0), 1, 2));
            setOutputsUsed (StateXml::readInt (StateXml::attributeAt (*child, 1), 1, 2));
        }
        else if (SafeXml::hasTag (child, "MODULELIVESWITCH"))
        {
            for (int k = 0; k < numLiveSwitches; ++k)
                setLiveSwitchValue (k, StateXml::readBool (StateXml::attributeAt (*child, k)));
        }
        else if (SafeXml::hasTag (child, "MODULEMACROPARAMETERINDEX"))
        {
            readMacroParameterIndexElement (child->getFirstChildElement());
        }
        else if (SafeXml::hasTag (child, "MODULESTATE"))
        {
            readPresetElement (child->getFirstChildElement(), listener, false);
        }
    }
}

void ModuleModel::readMacroParameterIndexElement (const juce::XmlElement* first)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        if (element->isTextElement())
            continue;
        const auto property = StateXml::attributeAt (*element, 0);
        const int index = StateXml::readInt (element->getAllSubText(), 0, maxMacroIndex);
        for (int i = 0; i < getParameterNum(); ++i)
            if (property == juce::String (getParameterName (i)))
                setMacroParameterIndex (i, index);
    }
}

void ModuleModel::setLiveSwitchValue (int index, bool value)
{
    if (index >= 0 && index < numLiveSwitches)
        liveSwitchValues[(size_t) index].store (value, std::memory_order_relaxed);
}

bool ModuleModel::getLiveSwitchValue (int index) const
{
    return index >= 0 && index < numLiveSwitches && liveSwitchValues[(size_t) index].load (std::memory_order_relaxed);
}

void ModuleModel::setParameterAutomated (int macroIndex, float value)
{
    // The count is read again on each step: a module may change it while applying.
    for (int i = 0; i < getParameterNum(); ++i)
    {
        if (getMacroParameterIndex (i) == macroIndex)
        {
            setParameter (i, value);
            requestCalcParameter (i);
        }
    }
}

void ModuleModel::setMacroParameterIndex (int parameter, int macroIndex)
{
    if (macroParameterIndex != nullptr && parameter >= 0 && parameter < getParameterNum())
        macroParameterIndex[(size_t) parameter].store (macroIndex, std::memory_order_relaxed);
}

int ModuleModel::getMacroParameterIndex (int parameter) const
{
    if (macroParameterIndex == nullptr || parameter < 0 || parameter >= getParameterNum())
        return -1;
    return macroParameterIndex[(size_t) parameter].load (std::memory_order_relaxed);
}

void ModuleModel::processBlock (float* left, float* right, int n)
{
    applyCalcRequests();
    const int inputs = getInputsUsed();
    if (inputs == 2)
    {
        process (left, right, n);
    }
    else if (inputs == 1)
    {
        process (left, n);
        std::copy (left, left + n, right);
    }
}

std::unique_ptr<juce::XmlElement> ModuleModel::makeStandardStateElement (std::initializer_list<int> booleanParameters)
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    for (int i = 0; i < getParameterNum(); ++i)
    {
        const bool isBoolean = std::find (booleanParameters.begin(), booleanParameters.end(), i) != booleanParameters.end();
        if (isBoolean)
            StateXml::addValue (*state, getParameterName (i), "boolean", StateXml::formatBool (getParameter (i) > 0.5f));
        else
            StateXml::addValue (*state, getParameterName (i), "number", StateXml::formatNumber (getParameter (i)));
    }
    return state;
}

void ModuleModel::readStandardPresetElement (const juce::XmlElement* first, bool calc, std::initializer_list<int> booleanParameters)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        if (element->isTextElement())
            continue;
        const auto property = StateXml::attributeAt (*element, 0);
        for (int i = 0; i < getParameterNum(); ++i)
        {
            if (property != juce::String (getParameterName (i)))
                continue;

            const bool isBoolean = std::find (booleanParameters.begin(), booleanParameters.end(), i) != booleanParameters.end();
            const auto text = element->getAllSubText();
            setParameter (i, isBoolean ? (StateXml::readBool (text) ? 1.0f : 0.0f)
                                       : StateXml::readNormalised (text, getParameter (i)));
            if (calc)
                requestCalcParameter (i);
            break;
        }
    }
}
