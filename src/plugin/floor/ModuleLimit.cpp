#include "plugin/floor/ModuleLimit.h"

#include "plugin/floor/ContainerPreset.h"
#include "plugin/floor/FloorModel.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "plugin/documents/SafeXml.h"

int ModuleLimit::countModules (const juce::XmlElement& floor)
{
    int count = 0;
    for (auto* child : SafeXml::children (floor))
    {
        juce::ignoreUnused (child);
        ++count;
    }
    return count;
}

bool ModuleLimit::floorsFit (const std::vector<const juce::XmlElement*>& floorElements)
{
    int total = 0;
    for (auto* floor : floorElements)
    {
        total += countModules (*floor);
        if (total > FloorModel::maxModules || ! ModuleFxNotAvailableModel::keepsEveryUnknownModule (*floor))
            return false;
        for (auto* child : SafeXml::children (*floor, "FILTER"))
            if (! containerLinesFit (*child))
                return false;
    }
    return true;
}

bool ModuleLimit::containerLinesFit (const juce::XmlElement& filter)
{
    // Every state element and every line element counts: each one read
    // appends to its line.
    int counts[2] = { 0, 0 };
    for (auto* state : SafeXml::children (filter, "MODULESTATE"))
        for (auto* element : SafeXml::children (*state, "FLOOR"))
            if (const int line = ContainerPreset::lineOf (element); line >= 0)
            {
                counts[line] += countModules (*element);
                if (! ModuleFxNotAvailableModel::keepsEveryUnknownModule (*element))
                    return false;
            }
    return counts[0] <= FloorModel::maxModules && counts[1] <= FloorModel::maxModules;
}
