/*
 * Turns a module into a "FILTER" element and sets a module from one. filter() puts the shared
 * parts together and lets the kind add its own state; readFilter() walks the children in document
 * order and hands each to its reader by tag. Kinds with plain parameters can use standardState()
 * and readStandardState() as a pair. Attributes are read by position, not by name, so the order in
 * which the writers set them is part of the format.
 */
#include "plugin/floor/ModuleElements.h"

#include "plugin/floor/ModuleModel.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"

#include <algorithm>

std::unique_ptr<juce::XmlElement> ModuleElements::filter (ModuleModel& module)
{
    auto filter = std::make_unique<juce::XmlElement> ("FILTER");
    // The column is only written here; readFilter() does not move the module.
    filter->setAttribute ("columnId", module.place().column);
    // The description must stay the first child: the reader checks the kind there before it
    // changes the module. release() hands each element to its new parent.
    filter->addChildElement (description (module).release());
    filter->addChildElement (inOut (module).release());
    filter->addChildElement (liveSwitches (module).release());
    filter->addChildElement (macroIndexes (module).release());
    filter->addChildElement (module.getModuleStateElement().release());
    return filter;
}

void ModuleElements::readFilter (ModuleModel& module, const juce::XmlElement* filter, juce::ActionListener* listener)
{
    // Anything but a "FILTER" element leaves the module as it was.
    if (! SafeXml::hasTag (filter, "FILTER"))
        return;

    for (auto* child : SafeXml::children (*filter))
    {
        if (SafeXml::hasTag (child, "MODULEDESC"))
        {
            // Written for another kind: take nothing that follows.
            if (StateXml::attributeAt (*child, 0) != juce::String (module.getName()))
                return;
        }
        else if (SafeXml::hasTag (child, "MODULEINOUT"))
        {
            // A module carries one or two channels.
            module.setInputsUsed (StateXml::readInt (StateXml::attributeAt (*child, 0), 1, 2));
            // Attribute 1 is the second one inOut() sets; a new attribute put before it would
            // shift what is read here.
            module.setOutputsUsed (StateXml::readInt (StateXml::attributeAt (*child, 1), 1, 2));
        }
        else if (SafeXml::hasTag (child, "MODULELIVESWITCH"))
        {
            for (int k = 0; k < ModuleModel::numLiveSwitches; ++k)
                module.liveSwitches().set (k, StateXml::readBool (StateXml::attributeAt (*child, k)));
        }
        else if (SafeXml::hasTag (child, "MODULEMACROPARAMETERINDEX"))
        {
            readMacroIndexes (module, child->getFirstChildElement());
        }
        else if (SafeXml::hasTag (child, "MODULESTATE"))
        {
            // With false no recalculation is asked for parameter by parameter.
            module.readPresetElement (child->getFirstChildElement(), listener, false);
        }
    }
}

std::unique_ptr<juce::XmlElement> ModuleElements::description (const ModuleModel& module)
{
    const auto& desc = module.getDescription();
    auto element = std::make_unique<juce::XmlElement> ("MODULEDESC");
    // The name is set first because readFilter() compares attribute 0 with the module's own name.
    element->setAttribute ("name", juce::String (module.getName()));
    element->setAttribute ("descriptiveName", desc.descriptiveName);
    element->setAttribute ("format", desc.format);
    element->setAttribute ("category", desc.category);
    element->setAttribute ("version", desc.version);
    element->setAttribute ("availableInputs", desc.availableInputs);
    element->setAttribute ("availableOutputs", desc.availableOutputs);
    return element;
}

std::unique_ptr<juce::XmlElement> ModuleElements::inOut (const ModuleModel& module)
{
    auto element = std::make_unique<juce::XmlElement> ("MODULEINOUT");
    element->setAttribute ("numInputsUsed", module.getInputsUsed());
    element->setAttribute ("numOutputsUsed", module.getOutputsUsed());
    return element;
}

std::unique_ptr<juce::XmlElement> ModuleElements::liveSwitches (const ModuleModel& module)
{
    auto element = std::make_unique<juce::XmlElement> ("MODULELIVESWITCH");
    for (int k = 0; k < ModuleModel::numLiveSwitches; ++k)
        element->setAttribute ("liveSwitch" + juce::String (k + 1), StateXml::formatBool (module.liveSwitches().get (k)));
    return element;
}

std::unique_ptr<juce::XmlElement> ModuleElements::macroIndexes (ModuleModel& module)
{
    auto element = std::make_unique<juce::XmlElement> ("MODULEMACROPARAMETERINDEX");
    // Indexes are stored under parameter names, so they still find their parameters if a kind's
    // order changes.
    for (int i = 0; i < module.getParameterNum(); ++i)
    {
        auto* value = element->createNewChildElement ("Value");
        value->setAttribute ("property", juce::String (module.getParameterName (i)));
        value->addTextElement (StateXml::formatInt (module.getMacroParameterIndex (i)));
    }
    return element;
}

void ModuleElements::readMacroIndexes (ModuleModel& module, const juce::XmlElement* first)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        // Text between the elements, such as line breaks, carries no property.
        if (element->isTextElement())
            continue;
        const auto property = StateXml::attributeAt (*element, 0);
        // The number is held within 0..maxMacroIndex before it reaches the module.
        const int index = StateXml::readInt (element->getAllSubText(), 0, ModuleModel::maxMacroIndex);
        // The search goes on after a match, so parameters sharing a name all get the index;
        // readStandardState() stops at the first.
        for (int i = 0; i < module.getParameterNum(); ++i)
            if (property == juce::String (module.getParameterName (i)))
                module.setMacroParameterIndex (i, index);
    }
}

std::unique_ptr<juce::XmlElement> ModuleElements::standardState (ModuleModel& module, std::initializer_list<int> booleanParameters)
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    for (int i = 0; i < module.getParameterNum(); ++i)
    {
        // The list holds parameter indexes, not names.
        const bool isBoolean = std::find (booleanParameters.begin(), booleanParameters.end(), i) != booleanParameters.end();
        // A switch is on above one half: 0.5 itself is written as off.
        if (isBoolean)
            StateXml::addValue (*state, module.getParameterName (i), "boolean", StateXml::formatBool (module.getParameter (i) > 0.5f));
        else
            StateXml::addValue (*state, module.getParameterName (i), "number", StateXml::formatNumber (module.getParameter (i)));
    }
    return state;
}

void ModuleElements::readStandardState (ModuleModel& module, const juce::XmlElement* first, bool calc,
                                        std::initializer_list<int> booleanParameters)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        if (element->isTextElement())
            continue;
        const auto property = StateXml::attributeAt (*element, 0);
        for (int i = 0; i < module.getParameterNum(); ++i)
        {
            // A property that matches no parameter changes nothing, and a parameter not mentioned
            // keeps its value.
            if (property != juce::String (module.getParameterName (i)))
                continue;

            // The list must be the one the state was written with, or a switch saved as a word
            // would be read as a number.
            const bool isBoolean = std::find (booleanParameters.begin(), booleanParameters.end(), i) != booleanParameters.end();
            const auto text = element->getAllSubText();
            // The module's current value goes along to the number reader; the result passes
            // through setParameter(), so the kind's own handling of a change applies here too.
            module.setParameter (i, isBoolean ? (StateXml::readBool (text) ? 1.0f : 0.0f)
                                              : StateXml::readNormalised (text, module.getParameter (i)));
            // Asked for after the value is set, so that the recalculation works from the new one.
            if (calc)
                module.requestCalcParameter (i);
            break;
        }
    }
}
