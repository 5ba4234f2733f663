#include "plugin/processor/HostParameters.h"

#include "plugin/documents/StateXml.h"

#include <atomic>
#include <cmath>

namespace HostParameters
{
namespace
{
constexpr const char* inputTexts[] { "Input L", "Input R", "Sum L+R", "Stereo" };

// The kinds of rows the table is made of.
constexpr Row onOff (const char* id, const char* name, float defaultValue, Stored stored, Drives drives)
{
    return { id, name, Law::onOff, 1, nullptr, 0.0f, defaultValue, stored, drives };
}
constexpr Row positions (const char* id, const char* name, int last, const char* const* texts, Drives drives)
{
    return { id, name, Law::positions, last, texts, 0.0f, 0.0f, Stored::position, drives };
}
constexpr Row level (const char* id, const char* name, float hostStep, float defaultValue, Stored stored, Drives drives)
{
    return { id, name, Law::level, 0, nullptr, hostStep, defaultValue, stored, drives };
}
constexpr Row toggle (const char* id, const char* name) { return onOff (id, name, 0.0f, Stored::booleanWord, Drives::macroToggle); }
constexpr Row knob (const char* id, const char* name)
{
    return level (id, name, 1.0f / 127.0f, 0.0f, Stored::number, Drives::macroKnob);
}

constexpr Row rows[count] = {
    onOff ("QVOR_000000", "OnBypass", 1.0f, Stored::boolean, Drives::onState),
    positions ("QVOR_000100", "InputChannel", 3, inputTexts, Drives::inputMode),
    level ("QVOR_000110", "InputVolume", 0.00001f, 0.5f, Stored::number, Drives::inputGain),
    level ("QVOR_000300", "OutputVolume", 0.00001f, 0.5f, Stored::number, Drives::outputGain),
    onOff ("QVOR_000310", "LimiterOn", 0.0f, Stored::boolean, Drives::limiter),
    onOff ("QVOR_000500", "BPMSyncOn", 0.0f, Stored::boolean, Drives::tempoSync),
    { "QVOR_000510", "BPM", Law::tempo, 0, nullptr, 0.0f, normalisedTempo (120.0f), Stored::tempo, Drives::tempo },
    positions ("QVOR_010000", "MacroSwitchType", 2, nullptr, Drives::macroSwitchType),
    positions ("QVOR_010100", "LiveSwitchController", 7, nullptr, Drives::liveSwitch),
    toggle ("QVOR_011001", "MacroToggle1"),     toggle ("QVOR_011002", "MacroToggle2"),
    toggle ("QVOR_011003", "MacroToggle3"),     toggle ("QVOR_011004", "MacroToggle4"),
    toggle ("QVOR_011005", "MacroToggle5"),     toggle ("QVOR_011006", "MacroToggle6"),
    toggle ("QVOR_011007", "MacroToggle7"),     toggle ("QVOR_011008", "MacroToggle8"),
    knob ("QVOR_012001", "MacroParameter1"),    knob ("QVOR_012002", "MacroParameter2"),
    knob ("QVOR_012003", "MacroParameter3"),    knob ("QVOR_012004", "MacroParameter4"),
    knob ("QVOR_012005", "MacroParameter5"),    knob ("QVOR_012006", "MacroParameter6"),
    knob ("QVOR_012007", "MacroParameter7"),    knob ("QVOR_012008", "MacroParameter8"),
    knob ("QVOR_012009", "MacroParameter9"),    knob ("QVOR_012010", "MacroParameter10"),
    knob ("QVOR_012011", "MacroParameter11"),   knob ("QVOR_012012", "MacroParameter12"),
    // Only marks the project as modified: no state, nothing to set.
    level ("QVOR_999999", "DummyParameter", 0.0f, 0.0f, Stored::none, Drives::nothing),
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
// The processor acts on the step the value stands on, and the host is shown
// that step. Steps, range and texts are those of the JUCE parameter it is
// made from.
class SteppedHostParameter final : public juce::RangedAudioParameter
{
public:
    SteppedHostParameter (int indexIn, const juce::ParameterID& id, const juce::String& parameterName,
                          std::unique_ptr<juce::RangedAudioParameter> formIn)
        : juce::RangedAudioParameter (id, parameterName),
          index (indexIn),
          form (std::move (formIn)),
          value (form->getDefaultValue())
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
    juce::String getText (float normalised, int length) const override { return form->getText (stepOf (normalised), length); }
    float getValueForText (const juce::String& text) const override { return form->getValueForText (text); }
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return form->getNormalisableRange(); }

    // The normalised step: a switch's or a position's by the law, a level's
    // on its own steps.
    float stepOf (float normalised) const
    {
        if (rows[index].law == Law::level)
            return convertTo0to1 (form->convertFrom0to1 (normalised));
        return heldOf (index, normalised);
    }

private:
    const int index;
    const std::unique_ptr<juce::RangedAudioParameter> form;
    std::atomic<float> value;
};

std::unique_ptr<juce::AudioProcessorParameter> stepped (int index, const juce::ParameterID& id, const juce::String& name,
                                                        std::unique_ptr<juce::RangedAudioParameter> form)
{
    return std::make_unique<SteppedHostParameter> (index, id, name, std::move (form));
}

static_assert (tempoOf (normalisedTempo (120.0f)) == 120.0f, "the default tempo survives its law");
} // namespace

const Row& row (int index)
{
    jassert (inRange (index));
    return rows[juce::jlimit (0, count - 1, index)];
}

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
    return row (index).defaultValue;
}

float actedOf (int index, float normalised)
{
    const auto& r = row (index);
    switch (r.law)
    {
        case Law::onOff: return normalised >= 0.5f ? 1.0f : 0.0f;
        case Law::positions: return (float) StateXml::nearest ((float) r.last * normalised);
        case Law::tempo: return tempoOf (normalised);
        case Law::level: break;
    }
    return normalised;
}

float heldOf (int index, float normalised)
{
    const auto& r = row (index);
    switch (r.law)
    {
        case Law::onOff: return actedOf (index, normalised);
        case Law::positions: return actedOf (index, normalised) / (float) r.last;
        case Law::level:
        case Law::tempo: break;
    }
    return normalised;
}

std::unique_ptr<juce::AudioProcessorParameter> create (int index)
{
    const auto& r = row (index);
    const juce::ParameterID id { r.id, 1 };
    const juce::String name (r.name);
    const auto attributes = juce::AudioParameterFloatAttributes().withLabel ({});
    const int position = (int) actedOf (index, r.defaultValue);
    switch (r.law)
    {
        case Law::onOff: return stepped (index, id, name, std::make_unique<juce::AudioParameterBool> (id, name, position == 1));
        case Law::positions:
            if (r.texts != nullptr)
                return stepped (index, id, name, std::make_unique<juce::AudioParameterChoice> (
                                           id, name, juce::StringArray (r.texts, r.last + 1), position));
            return stepped (index, id, name, std::make_unique<juce::AudioParameterInt> (id, name, 0, r.last, position));
        case Law::tempo:
            return std::make_unique<juce::AudioParameterFloat> (id, name, juce::NormalisableRange<float> (minTempo, maxTempo),
                                                                tempoOf (r.defaultValue), attributes);
        case Law::level: break;
    }
    if (r.drives != Drives::nothing)
        return stepped (index, id, name, std::make_unique<SteppedFloatParameter> (
                                   id, name, juce::NormalisableRange<float> (0.0f, 1.0f, r.hostStep), r.defaultValue, attributes));
    // "DummyParameter" only marks the project as modified: it is not part of
    // the state, so a host may not automate it.
    return std::make_unique<juce::AudioParameterFloat> (id, name, juce::NormalisableRange<float> (0.0f, 1.0f), r.defaultValue,
                                                        attributes.withAutomatable (false));
}

bool keepsHostValue (const juce::AudioProcessorParameter& parameter)
{
    return dynamic_cast<const SteppedHostParameter*> (&parameter) != nullptr;
}

float stepOf (const juce::AudioProcessorParameter& parameter, float normalised)
{
    if (auto* s = dynamic_cast<const SteppedHostParameter*> (&parameter))
        return s->stepOf (normalised);
    return normalised;
}
} // namespace HostParameters
