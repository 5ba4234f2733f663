#include "modules/cabinet/ModuleFxRaduVuDAModel.h"

#include "plugin/documents/PresetBrowsing.h"
#include "plugin/documents/StateXml.h"

ModuleFxRaduVuDAModel::ModuleFxRaduVuDAModel()
{
    name = kindIdentity.displayName;
    descriptiveName = kindIdentity.description;
    format = "Effect";
    category = kindIdentity.category;
    version = kindIdentity.version;
    availableInputs = 2;
    availableOutputs = 2;
}

ModuleFxRaduVuDAModel::~ModuleFxRaduVuDAModel() = default;

void ModuleFxRaduVuDAModel::setInputsUsed (int n)
{
    ModuleModel::setInputsUsed (n);
    setOutputsUsed (n);
}

std::unique_ptr<juce::XmlElement> ModuleFxRaduVuDAModel::getModuleStateElement()
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    for (int i = 0; i < numParameters; ++i)
    {
        const float v = getParameter (i);
        juce::String type = "number", text;
        switch (i)
        {
            case onBypass:
            case resampleOnParameter:
                type = "boolean";
                text = StateXml::formatBool (v > 0.5f);
                break;
            case engineTypeParameter:
                text = StateXml::formatInt (selectorPosition (v, 3));
                break;
            case fadeInType:
            case fadeOutType:
                text = StateXml::formatInt (selectorPosition (v, 9));
                break;
            case shift:
                // One sample at 384 kHz is 2.6e-6: five decimals would lose it.
                text = juce::String ((double) v, 10);
                break;
            default:
                text = StateXml::formatNumber (v);
                break;
        }
        StateXml::addValue (*state, getParameterName (i), type, text);
    }
    StateXml::addText (*state, "FilePath", getFilePath());
    return state;
}

void ModuleFxRaduVuDAModel::readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool recalculate)
{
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
            float value = 0.0f;
            if (i == onBypass || i == resampleOnParameter)
            {
                value = StateXml::readBool (text) ? 1.0f : 0.0f;
            }
            else if (i == engineTypeParameter || i == fadeInType || i == fadeOutType)
            {
                const auto number = StateXml::readNumber (text);
                if (number.kind == SafeXml::Number::Kind::nonFinite)
                    break;
                const double steps = i == engineTypeParameter ? 3.0 : 9.0;
                value = (float) juce::jlimit (0.0, 1.0, number.value / steps);
            }
            else
            {
                value = StateXml::readNormalised (text, getParameter (i));
            }
            setParameter (i, value);
            if (recalculate)
                calcParameter (i);
            break;
        }
    }
}
