#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Whether a document stays within the floors' module limit
// (FloorModel::maxModules on a floor and on each container line), checked
// before anything of it is built, so that a document over it changes nothing.
class ModuleLimit
{
public:
    // The modules FloorModel::setFilterState would build from a "FLOOR" element.
    static int countModules (const juce::XmlElement& floor);

    // Whether the floor built on an empty floor from these "FLOOR" elements,
    // one after the other, and the lines of every container in them stay
    // within the limit.
    static bool floorsFit (const std::vector<const juce::XmlElement*>& floorElements);

    // Whether the lines a container's "FILTER" element would build stay
    // within the limit each.
    static bool containerLinesFit (const juce::XmlElement& filter);
};
