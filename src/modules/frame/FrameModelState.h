#pragma once

#include "plugin/floor/ModuleModel.h"

#include <vector>

// The "MODULESTATE" of a model on the frame: one "Value" per parameter in the
// family's order. Switches are "boolean" ("true"/"false"), stepped values are
// written as their step index, everything else with five decimals.
namespace FrameModelState
{
struct Entry
{
    int parameter;
    enum class Kind
    {
        onSwitch,
        stepped,
        number
    } kind;
    int largestStep = 0; // stepped: the value is step / largestStep
    // The "type" written, when not the kind's own ("boolean" for a switch,
    // "number" otherwise); readers never look at it.
    const char* type = nullptr;
    // stepped: the step is the nearest whole number to K x value, halves to
    // the even one; with halvesAway, in single precision with halves away
    // from zero (for a module that plays its steps so).
    bool halvesAway = false;
};

// The step of a halvesAway entry: round (K x value), K x value in single
// precision.
int stepAwayFromZero (int largestStep, float value);

std::unique_ptr<juce::XmlElement> write (ModuleModel& model, const std::vector<Entry>& entries);

// Reads the "Value" elements from first on, matching the first attribute
// against the parameter names in the family's order; every value is clamped
// to its range, a non-finite one is refused. calc recomputes each parameter set.
void read (ModuleModel& model, const std::vector<Entry>& entries, const juce::XmlElement* first, bool calc);
} // namespace FrameModelState
