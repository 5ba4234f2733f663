/*
 * Writes the impulse-response loader's settings as a MODULESTATE element and reads them back. The
 * two methods mirror each other through RaduVuDAParameters::rows, whose kind decides how a value
 * becomes text: switches as booleans, stepped ones as a whole position, the rest as numbers. The
 * file path travels separately as a text named FilePath.
 */
#include "modules/cabinet/ModuleFxRaduVuDAModel.h"

#include "plugin/documents/PresetBrowsing.h"
#include "plugin/documents/StateXml.h"

ModuleFxRaduVuDAModel::ModuleFxRaduVuDAModel() : FrameModel (kindIdentity, stateEntriesOf<RaduVuDAParameters::table>())
{
}

ModuleFxRaduVuDAModel::~ModuleFxRaduVuDAModel() = default;

std::unique_ptr<juce::XmlElement> ModuleFxRaduVuDAModel::getModuleStateElement()
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    for (int i = 0; i < numParameters; ++i)
    {
        const float v = getParameter (i);
        const auto& row = RaduVuDAParameters::rows[i];
        juce::String type = "number", text;
        if (row.kind == ParameterRow::Kind::onSwitch)
        {
            type = "boolean";
            text = StateXml::formatBool (v > 0.5f);
        }
        else if (row.kind == ParameterRow::Kind::stepped)
        {
            // A position, not the 0 to 1 value; readPresetElement divides by the same row.steps to
            // get back, so position 2 of 4 steps returns as 0.5.
            text = StateXml::formatInt (selectorPosition (v, row.steps));
        }
        else if (i == shift)
        {
            // One sample at 384 kHz is 2.6e-6: five decimals would lose it.
            text = juce::String ((double) v, 10);
        }
        else
        {
            text = StateXml::formatNumber (v);
        }
        StateXml::addValue (*state, getParameterName (i), type, text);
    }
    StateXml::addText (*state, "FilePath", getFilePath());
    return state;
}

void ModuleFxRaduVuDAModel::readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool recalculate)
{
    // Elements may come in any sequence; a parameter with no element keeps its value, and an
    // unknown property is passed over.
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        const auto property = StateXml::attributeAt (*element, 0);
        const auto text = element->getAllSubText();
        if (SafeXml::hasTag (element, "Text"))
        {
            // A path that is no usable text is refused: the module keeps its own.
            if (property == "FilePath" && PresetPaths::isUsableText (text))
            {
                setTextParameter (0, text);
                if (recalculate)
                    calcTextParameter (0);
            }
            continue;
        }
        if (! SafeXml::hasTag (element, "Value"))
            continue;
        for (int i = 0; i < numParameters; ++i)
        {
            if (property != getParameterName (i))
                continue;
            const auto& row = RaduVuDAParameters::rows[i];
            float value = 0.0f;
            if (row.kind == ParameterRow::Kind::onSwitch)
            {
                value = StateXml::readBool (text) ? 1.0f : 0.0f;
            }
            else if (row.kind == ParameterRow::Kind::stepped)
            {
                const auto number = StateXml::readNumber (text);
                // Leaves the search for this element, so a text that gives no finite number keeps
                // the current value.
                if (number.kind == SafeXml::Number::Kind::nonFinite)
                    break;
                // A position past the end is held at 1: 12 with 9 steps would be 1.33.
                value = (float) juce::jlimit (0.0, 1.0, number.value / (double) row.steps);
            }
            else
            {
                value = StateXml::readNormalised (text, getParameter (i));
            }
            // With recalculate false the values are just stored, and applying them is left to the
            // caller.
            setParameter (i, value);
            if (recalculate)
                calcParameter (i);
            break;
        }
    }
}
