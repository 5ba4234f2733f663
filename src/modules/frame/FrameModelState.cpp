/*
 * Turns a model's parameters into a "MODULESTATE" element and back, both directions driven by the
 * same table of entries. Writing follows the table's order, while reading follows the elements'
 * order and finds each entry by parameter name. A parameter that no element names therefore keeps
 * its value, and when a name occurs twice the later element wins.
 */
#include "modules/frame/FrameModelState.h"

#include "plugin/documents/StateXml.h"

#include <algorithm>
#include <cmath>

namespace FrameModelState
{
int stepAwayFromZero (int largestStep, float value)
{
    const float scaled = (float) largestStep * value;
    // Clamping comes before the cast because converting a float outside int's range is undefined.
    // With largestStep 5 and value 0.5, 2.5 gives 3.
    return std::isfinite (scaled) ? (int) std::round (std::clamp (scaled, -1.0e9f, 1.0e9f)) : 0;
}

std::unique_ptr<juce::XmlElement> write (ModuleModel& model, const std::vector<Entry>& entries)
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    for (const auto& e : entries)
    {
        const float v = model.getParameter (e.parameter);
        const juce::String name (model.getParameterName (e.parameter));
        const juce::String type (e.type != nullptr ? e.type : e.kind == Entry::Kind::onSwitch ? "boolean" : "number");
        switch (e.kind)
        {
            case Entry::Kind::onSwitch:
                StateXml::addValue (*state, name, type, StateXml::formatBool (v > 0.5f));
                break;
            case Entry::Kind::stepped:
            {
                // The oversampling law multiplies in single precision.
                const double scaled = e.largestStep == 3 ? (double) (3.0f * v) : (double) v * e.largestStep;
                const int step = e.halvesAway ? stepAwayFromZero (e.largestStep, v) : StateXml::nearest (scaled);
                StateXml::addValue (*state, name, type, StateXml::formatInt (step));
                break;
            }
            case Entry::Kind::number:
                StateXml::addValue (*state, name, type, StateXml::formatNumber (v));
                break;
        }
    }
    return state;
}

void read (ModuleModel& model, const std::vector<Entry>& entries, const juce::XmlElement* first, bool calc)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        if (element->isTextElement())
            continue;
        const auto property = StateXml::attributeAt (*element, 0);
        const auto found = std::find_if (entries.begin(), entries.end(), [&] (const Entry& e) {
            return property == juce::String (model.getParameterName (e.parameter));
        });
        if (found == entries.end())
            continue;

        const auto text = element->getAllSubText();
        // The current value is handed to readNormalised below as its fallback.
        float value = model.getParameter (found->parameter);
        switch (found->kind)
        {
            case Entry::Kind::onSwitch:
                value = StateXml::readBool (text) ? 1.0f : 0.0f;
                break;
            case Entry::Kind::stepped:
            {
                const auto number = StateXml::readNumber (text);
                // This continues the element loop, not just the switch, so the parameter is
                // neither set nor recalculated.
                if (number.kind == SafeXml::Number::Kind::nonFinite)
                    continue;
                // The divisor is at least 1, so an entry left at largestStep 0 cannot divide by
                // zero. With largestStep 3, a stored 2 becomes about 0.667 and a stored 7 is held
                // at 1.
                value = (float) std::clamp (number.value / (double) std::max (1, found->largestStep), 0.0, 1.0);
                break;
            }
            case Entry::Kind::number:
                value = StateXml::readNormalised (text, value);
                break;
        }
        // The value is set first, so the recalculation requested next can use it.
        model.setParameter (found->parameter, value);
        if (calc)
            model.requestCalcParameter (found->parameter);
    }
}
} // namespace FrameModelState
