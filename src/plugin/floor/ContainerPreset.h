#pragma once

#include <juce_events/juce_events.h>

#include <cstddef>
#include <memory>

class ModuleContainerModel;

// The container preset files (".tqorbcntr"): a container's "FILTER" element
// on its own. Tells one from other documents, reads one from a file, loads
// one into a container, and puts a container back to the initial preset.
// Message thread.
class ContainerPreset
{
public:
    // Container preset files larger than this are not read.
    static constexpr std::size_t maxFileBytes = std::size_t (16) << 20;

    // True when root is a container's "FILTER" element.
    static bool isContainerPreset (const juce::XmlElement* root);

    // The line a "FLOOR" child of a container's "MODULESTATE" names by its
    // first attribute "lineId": 0 or 1, -1 for anything else.
    static int lineOf (const juce::XmlElement* element);

    // Null when the file is missing, not a regular file, too large, not
    // well-formed, not a container preset or over the module limit.
    static std::unique_ptr<juce::XmlElement> readFile (const juce::File& file);

    // Replaces both lines and the settings with the preset's, as one edit,
    // and names the container after it. A root that is not
    // a container preset, or one over the module limit, changes nothing and
    // gives false.
    static bool load (ModuleContainerModel& container, const juce::XmlElement* root, juce::ActionListener* listener,
                      const juce::String& name);

    // Every parameter to its default and the preset name to the initial one;
    // the lines are not touched.
    static void reset (ModuleContainerModel& container);
};
