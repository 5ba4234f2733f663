#include "plugin/processor/HostParameters.h"

#include <atomic>
#include <cmath>

namespace HostParameters
{
namespace
{
struct Row
{
    const char* id;
    const char* name;
};

constexpr Row rows[count] = {
    { "QVOR_000000", "OnBypass" },         { "QVOR_000100", "InputChannel" },
    { "QVOR_000110", "InputVolume" },      { "QVOR_000300", "OutputVolume" },
    { "QVOR_000310", "LimiterOn" },        { "QVOR_000500", "BPMSyncOn" },
    { "QVOR_000510", "BPM" },              { "QVOR_010000", "MacroSwitchType" },
    { "QVOR_010100", "LiveSwitchController" },
    { "QVOR_011001", "MacroToggle1" },     { "QVOR_011002", "MacroToggle2" },
    { "QVOR_011003", "MacroToggle3" },     { "QVOR_011004", "MacroToggle4" },
    { "QVOR_011005", "MacroToggle5" },     { "QVOR_011006", "MacroToggle6" },
    { "QVOR_011007", "MacroToggle7" },     { "QVOR_011008", "MacroToggle8" },
    { "QVOR_012001", "MacroParameter1" },  { "QVOR_012002", "MacroParameter2" },
    { "QVOR_012003", "MacroParameter3" },  { "QVOR_012004", "MacroParameter4" },
    { "QVOR_012005", "MacroParameter5" },  { "QVOR_012006", "MacroParameter6" },
    { "QVOR_012007", "MacroParameter7" },  { "QVOR_012008", "MacroParameter8" },
    { "QVOR_012009", "MacroParameter9" },  { "QVOR_012010", "MacroParameter10" },
    { "QVOR_012011", "MacroParameter11" }, { "QVOR_012012", "MacroParameter12" },
    { "QVOR_999999", "DummyParameter" },
};

bool inRange (int index)
{
    return index >= 0 && index < count;
}

// A float with a fixed step (the volumes' 0.00001, the macro knobs' 1/127):
// every step counted (JUCE's own count truncates 99999.99 steps).
class SteppedFloatParameter : public juce::AudioParameterFloat
{
public:
    using juce::AudioParameterFloat::AudioParameterFloat;
    int getNumSteps() const override
    {
        const auto& r = getNormalisableRange();
        return juce::roundToInt ((r.end - r.start) / r.interval) + 1;
    }
};

// A parameter on steps, shown to the host as stepped (JUCE's integers say
// they are continuous). It keeps the normalised value the host wrote: the
// host's wrapper keeps that value too and reads the parameter again after a
// state restore, so anything else would move the host's automation behind
// its back (JUCE's choices, integers and stepped floats keep only the step).
// The processor acts on the step the value stands on. Steps, range and texts
// are those of the JUCE parameter it is made from.
class SteppedHostParameter final : public juce::RangedAudioParameter
{
public:
    SteppedHostParameter (const juce::ParameterID& id, const juce::String& parameterName,
                          std::unique_ptr<juce::RangedAudioParameter> formIn)
        : juce::RangedAudioParameter (id, parameterName), form (std::move (formIn)), value (form->getDefaultValue())
    {
    }

    float getValue() const override { return value.load(); }
    void setValue (float newValue) override
    {
        if (std::isfinite (newValue))
            value = juce::jlimit (0.0f, 1.0f, newValue);
    }
    float getDefaultValue() const override { return form->getDefaultValue(); }
    int getNumSteps() const override { return form->getNumSteps(); }
    bool isDiscrete() const override { return true; }
    bool isBoolean() const override { return form->isBoolean(); }
    juce::String getText (float normalised, int length) const override { return form->getText (normalised, length); }
    float getValueForText (const juce::String& text) const override { return form->getValueForText (text); }
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return form->getNormalisableRange(); }

    // The step in the parameter's own units: a switch is on from 0.5, as
    // JUCE's own; the others snap as their JUCE parameter does.
    float step (float normalised) const
    {
        if (form->isBoolean())
            return normalised >= 0.5f ? 1.0f : 0.0f;
        return form->convertFrom0to1 (normalised);
    }

private:
    const std::unique_ptr<juce::RangedAudioParameter> form;
    std::atomic<float> value;
};

std::unique_ptr<juce::AudioProcessorParameter> stepped (const juce::ParameterID& id, const juce::String& name,
                                                        std::unique_ptr<juce::RangedAudioParameter> form)
{
    return std::make_unique<SteppedHostParameter> (id, name, std::move (form));
}
} // namespace

juce::String getId (int index)
{
    return inRange (index) ? juce::String (rows[index].id) : juce::String();
}

juce::String getName (int index)
{
    return inRange (index) ? juce::String (rows[index].name) : juce::String();
}

float getDefault (int index)
{
    switch (index)
    {
        case onBypass: return 1.0f;
        case inputVolume:
        case outputVolume: return 0.5f;
        case bpm: return (120.0f - 20.0f) / 460.0f;
        default: return 0.0f;
    }
}

std::unique_ptr<juce::AudioProcessorParameter> create (int index)
{
    const juce::ParameterID id { getId (index), 1 };
    const auto name = getName (index);
    const auto attributes = juce::AudioParameterFloatAttributes().withLabel ({});

    if (index == onBypass)
        return stepped (id, name, std::make_unique<juce::AudioParameterBool> (id, name, true));
    if (index == inputChannel)
        return stepped (id, name, std::make_unique<juce::AudioParameterChoice> (
                                      id, name, juce::StringArray { "Input L", "Input R", "Sum L+R", "Stereo" }, 0));
    if (index == inputVolume || index == outputVolume)
        return stepped (id, name, std::make_unique<SteppedFloatParameter> (
                                      id, name, juce::NormalisableRange<float> (0.0f, 1.0f, 0.00001f), 0.5f, attributes));
    if (index == limiterOn || index == bpmSyncOn || (index >= firstMacroToggle && index < firstMacroParameter))
        return stepped (id, name, std::make_unique<juce::AudioParameterBool> (id, name, false));
    if (index == bpm)
        return std::make_unique<juce::AudioParameterFloat> (id, name, juce::NormalisableRange<float> (20.0f, 480.0f),
                                                            120.0f, attributes);
    if (index == macroSwitchType)
        return stepped (id, name, std::make_unique<juce::AudioParameterInt> (id, name, 0, 2, 0));
    if (index == liveSwitchController)
        return stepped (id, name, std::make_unique<juce::AudioParameterInt> (id, name, 0, 7, 0));
    if (index >= firstMacroParameter && index < dummyParameter)
        return stepped (id, name, std::make_unique<SteppedFloatParameter> (
                                      id, name, juce::NormalisableRange<float> (0.0f, 1.0f, 1.0f / 127.0f), 0.0f, attributes));
    // "DummyParameter" only marks the project as modified: it is not part of
    // the state, so a host may not automate it.
    return std::make_unique<juce::AudioParameterFloat> (id, name, juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f,
                                                        attributes.withAutomatable (false));
}

bool keepsHostValue (const juce::AudioProcessorParameter& parameter)
{
    return dynamic_cast<const SteppedHostParameter*> (&parameter) != nullptr;
}

float stepOf (const juce::AudioProcessorParameter& parameter, float normalised)
{
    if (auto* s = dynamic_cast<const SteppedHostParameter*> (&parameter))
        return s->convertTo0to1 (s->step (normalised));
    return normalised;
}

float actedValue (const juce::AudioProcessorParameter& parameter)
{
    if (auto* s = dynamic_cast<const SteppedHostParameter*> (&parameter))
        return s->step (s->getValue());
    if (auto* f = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
        return f->get();
    return parameter.getValue();
}
} // namespace HostParameters
