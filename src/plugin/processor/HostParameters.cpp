#include "plugin/processor/HostParameters.h"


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

// A switch reports the state it holds: a value between the ends (a host's
// ramp, a validator's random order) reads back as 0 or 1, the same before and
// after a state round trip. (JUCE's own keeps the value it was given.)
class SwitchParameter : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;
    float getValue() const override { return get() ? 1.0f : 0.0f; }
};

// An integer parameter a host sees as stepped (JUCE's own reports itself as
// continuous).
class SteppedParameter : public juce::AudioParameterInt
{
public:
    using juce::AudioParameterInt::AudioParameterInt;
    bool isDiscrete() const override { return true; }
};

// A float with a fixed step (the volumes' 0.00001, the macro knobs' 1/127),
// shown to the host as stepped: a host then sends only values the parameter
// holds and a state brings back exactly.
class SteppedFloatParameter : public juce::AudioParameterFloat
{
public:
    using juce::AudioParameterFloat::AudioParameterFloat;
    bool isDiscrete() const override { return true; }
    int getNumSteps() const override
    {
        const auto& r = getNormalisableRange();
        return juce::roundToInt ((r.end - r.start) / r.interval) + 1;
    }
};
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
        return std::make_unique<SwitchParameter> (id, name, true);
    if (index == inputChannel)
        return std::make_unique<juce::AudioParameterChoice> (
            id, name, juce::StringArray { "Input L", "Input R", "Sum L+R", "Stereo" }, 0);
    if (index == inputVolume || index == outputVolume)
        return std::make_unique<SteppedFloatParameter> (id, name, juce::NormalisableRange<float> (0.0f, 1.0f, 0.00001f),
                                                         0.5f, attributes);
    if (index == limiterOn || index == bpmSyncOn || (index >= firstMacroToggle && index < firstMacroParameter))
        return std::make_unique<SwitchParameter> (id, name, false);
    if (index == bpm)
        return std::make_unique<juce::AudioParameterFloat> (id, name, juce::NormalisableRange<float> (20.0f, 480.0f),
                                                            120.0f, attributes);
    if (index == macroSwitchType)
        return std::make_unique<SteppedParameter> (id, name, 0, 2, 0);
    if (index == liveSwitchController)
        return std::make_unique<SteppedParameter> (id, name, 0, 7, 0);
    if (index >= firstMacroParameter && index < dummyParameter)
        return std::make_unique<SteppedFloatParameter> (id, name, juce::NormalisableRange<float> (0.0f, 1.0f, 1.0f / 127.0f),
                                                         0.0f, attributes);
    // "DummyParameter" only marks the project as modified: it is not part of
    // the state, so a host may not automate it.
    return std::make_unique<juce::AudioParameterFloat> (id, name, juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f,
                                                        attributes.withAutomatable (false));
}
} // namespace HostParameters
