#pragma once

#include <juce_events/juce_events.h>

#include <initializer_list>
#include <memory>

class ModuleModel;

// The parts of a module's "FILTER" element that every kind shares: its
// description, channel counts, live switches and macro indexes, around the
// "MODULESTATE" the kind writes and reads itself. Message thread.
class ModuleElements
{
public:
    // The whole "FILTER" element, the kind's "MODULESTATE" last.
    static std::unique_ptr<juce::XmlElement> filter (ModuleModel& module);
    // Reads a "FILTER" element child by child; one written for another kind
    // gives nothing that follows its "MODULEDESC".
    static void readFilter (ModuleModel& module, const juce::XmlElement* filter, juce::ActionListener* listener);

    static std::unique_ptr<juce::XmlElement> description (const ModuleModel& module);
    static std::unique_ptr<juce::XmlElement> inOut (const ModuleModel& module);
    static std::unique_ptr<juce::XmlElement> liveSwitches (const ModuleModel& module);
    static std::unique_ptr<juce::XmlElement> macroIndexes (ModuleModel& module);
    // Reads the Value children of "MODULEMACROPARAMETERINDEX" from first on.
    static void readMacroIndexes (ModuleModel& module, const juce::XmlElement* first);

    // The usual "MODULESTATE": one Value per parameter, "boolean" for the listed
    // switches and "number" (five decimals) otherwise.
    static std::unique_ptr<juce::XmlElement> standardState (ModuleModel& module, std::initializer_list<int> booleanParameters);
    // Reads Value children by name: booleans by "true", numbers clamped to 0..1;
    // calc asks for the recomputation of each parameter set.
    static void readStandardState (ModuleModel& module, const juce::XmlElement* first, bool calc,
                                   std::initializer_list<int> booleanParameters);
};
