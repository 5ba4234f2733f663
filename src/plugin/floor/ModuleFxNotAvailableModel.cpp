#include "plugin/floor/ModuleFxNotAvailableModel.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/ModuleFactory.h"

#include <algorithm>

ModuleFxNotAvailableModel::ModuleFxNotAvailableModel (juce::String nameToKeep)
    : keptName (std::move (nameToKeep))
{
    name = kindIdentity.displayName;
    description = ModuleDescription::of (kindIdentity, "Not Available");
}

bool ModuleFxNotAvailableModel::canKeep (const juce::XmlElement& element)
{
    return SafeXml::hasTag (&element, "FILTER") && element.toString().getNumBytesAsUTF8() <= (size_t) maxKeptBytes;
}

bool ModuleFxNotAvailableModel::keepsEveryUnknownModule (const juce::XmlElement& floor)
{
    for (auto* filter : SafeXml::children (floor, "FILTER"))
    {
        const auto* desc = SafeXml::lastChild (*filter, "MODULEDESC");
        const auto name = desc != nullptr ? StateXml::attributeAt (*desc, 0) : juce::String();
        if (getModuleIdFromName (name) == -1 && ! canKeep (*filter))
            return false;
    }
    return true;
}

void ModuleFxNotAvailableModel::setFilterState (const juce::XmlElement* filter, juce::ActionListener*)
{
    if (filter == nullptr || ! canKeep (*filter))
        return;

    keptElement = std::make_unique<juce::XmlElement> (*filter);

    const auto* desc = SafeXml::firstChild (*filter, "MODULEDESC");
    const auto* inOut = SafeXml::firstChild (*filter, "MODULEINOUT");
    if (desc != nullptr && inOut != nullptr && StateXml::attributeAt (*desc, 0) == keptName)
    {
        setInputsUsed (StateXml::readInt (StateXml::attributeAt (*inOut, 0), 1, 2));
        setOutputsUsed (StateXml::readInt (StateXml::attributeAt (*inOut, 1), 1, 2));
    }
}

std::unique_ptr<juce::XmlElement> ModuleFxNotAvailableModel::getFilterState()
{
    if (keptElement == nullptr)
        return nullptr;
    return std::make_unique<juce::XmlElement> (*keptElement);
}

void ModuleFxNotAvailableModel::process (float* block, int n)
{
    std::fill (block, block + n, 0.0f);
}

void ModuleFxNotAvailableModel::process (float* left, float* right, int n)
{
    std::fill (left, left + n, 0.0f);
    std::fill (right, right + n, 0.0f);
}

void ModuleFxNotAvailableModel::setInputsUsed (int n)
{
    ModuleModel::setInputsUsed (n);
    setOutputsUsed (n);
}
