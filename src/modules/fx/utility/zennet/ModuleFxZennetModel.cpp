/*
 * Adds the player's audio to the passing signal, applies the output level and hands the result to
 * the recorder. Parameter and text changes go to the level, the transport and the recording, which
 * share the worker's player and recorder with processBlock. The state is written as named text and
 * value elements, and reading it back goes through the same setters as a live change.
 */
#include "modules/fx/utility/zennet/ModuleFxZennetModel.h"

#include "modules/frame/ParameterTable.h"
#include "plugin/documents/PresetBrowsing.h"
#include "plugin/documents/StateXml.h"

#include <algorithm>
#include <cmath>

namespace
{
// Off by default: the switch acts on nothing.
constexpr ParameterRow parameterRows[ModuleFxZennetModel::numParameters] {
    { "OnBypass", 0.0f, ParameterRow::Kind::onSwitch },
    FrameRows::knob ("OutputLevel"),
};
constexpr ParameterTable parameterTable { parameterRows };
constexpr const char* textNames[] = { "AudioFilePath", "RecordedAudioFilePath" };
// The scratch's least size, so a block before preparation still plays.
constexpr int minimumScratch = 512;

// What may be stored: text that can be a path.
juce::String usable (const juce::String& text)
{
    return PresetPaths::isUsableText (text) ? text : juce::String();
}
} // namespace

ModuleFxZennetModel::ModuleFxZennetModel()
{
    name = kindIdentity.displayName;
    description = ModuleDescription::of (kindIdentity, "Effect");
    allocateParameters (numParameters);
    textParameterNum = numTextParameters;
    applyDefaultParameters();
    ModuleModel::setOutputsUsed (2);
    // The scratch must not be empty: processBlock advances by its size, and a step of 0 would
    // never end the loop.
    changeBufferSize (minimumScratch, true);
    calc();
}

void ModuleFxZennetModel::setSampleRate (float fs)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative rates;
    // the earlier rate then stays.
    if (! (fs > 0.0f) || ! std::isfinite (fs))
        return;
    ModuleModel::setSampleRate (fs);
    // A repeated preparation at the same rate stops here, so it does not end a running recording.
    if (fs == transport.getPreparedRate())
        return;
    recording.endForNewRate();
    transport.prepare ((double) fs);
}

void ModuleFxZennetModel::calc()
{
    // The level at once at a preparation; later changes glide.
    volume.setValue (2.0f * getParameter (outputLevelParameter));
    volume.forceCalcParams();
    transport.prepare ((double) sampleRate);
}

void ModuleFxZennetModel::setParameter (int index, float value)
{
    // The frames' rule, whatever the source.
    const auto accepted = ParameterTable::accepted (value);
    if (! accepted || ! storeParameter (index, *accepted))
        return;
    // The gain is twice the parameter: 0.5 leaves the signal as it is, 1 doubles it. Here only the
    // target moves, where calc also settles it.
    if (index == outputLevelParameter)
        volume.setValue (2.0f * *accepted);
}

float ModuleFxZennetModel::getDefaultParameter (int index)
{
    return parameterTable.defaultValue (index);
}

const char* ModuleFxZennetModel::getParameterName (int index)
{
    return parameterTable.name (index);
}

void ModuleFxZennetModel::changeBufferSize (int n, bool reallocate)
{
    // Without reallocate the scratch only grows: after 1024, a request for 256 keeps 1024. With
    // reallocate it takes the new size, 512 in that case, and is cleared.
    const auto size = (size_t) std::max (minimumScratch, n);
    if (reallocate || fileLeft.size() < size)
    {
        fileLeft.assign (size, 0.0f);
        fileRight.assign (size, 0.0f);
    }
}

void ModuleFxZennetModel::setInputsUsed (int n)
{
    ModuleModel::setInputsUsed (n);
    ModuleModel::setOutputsUsed (2);
}

void ModuleFxZennetModel::processBlock (float* left, float* right, int n)
{
    applyCalcRequests();
    // With one input only the left channel carries signal, and the output is always a pair.
    if (getPlayedInputs() == 1)
        std::copy_n (left, n, right);
    // The block may be longer than the scratch: 1200 samples over a scratch of 512 run as 512, 512
    // and 176.
    const int slice = (int) fileLeft.size();
    for (int start = 0; start < n; start += slice)
    {
        const int m = std::min (slice, n - start);
        float* l = left + start;
        float* r = right + start;
        player.render (fileLeft.data(), fileRight.data(), m);
        for (int i = 0; i < m; ++i)
        {
            l[i] += fileLeft[(size_t) i];
            r[i] += fileRight[(size_t) i];
        }
        // The level comes before the recorder, so the take holds what leaves the module.
        volume.process (l, r, m);
        recorder.write (l, r, m);
    }
}

void ModuleFxZennetModel::setTextParameter (int index, juce::String value)
{
    if (index == audioFilePathText)
    {
        transport.restorePath (usable (value));
    }
    else if (index == recordedAudioFilePathText)
    {
        const auto text = usable (value);
        // A relative path is dropped for an empty File, since juce::File expects an absolute one.
        recording.setRecordedFile (text.isNotEmpty() && juce::File::isAbsolutePath (text) ? juce::File (text) : juce::File());
    }
}

juce::String ModuleFxZennetModel::getTextParameter (int index)
{
    if (index == audioFilePathText)
        return transport.getPath();
    if (index == recordedAudioFilePathText)
        return recording.getRecordedFile().getFullPathName();
    return {};
}

const char* ModuleFxZennetModel::getTextParameterName (int index)
{
    // An index out of range yields an empty name rather than a read past the array.
    return index >= 0 && index < numTextParameters ? textNames[index] : "";
}

std::unique_ptr<juce::XmlElement> ModuleFxZennetModel::getModuleStateElement()
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    // The names written here are the ones readPresetElement looks for, so renaming one cuts off
    // states already stored.
    for (int i = 0; i < numTextParameters; ++i)
        StateXml::addText (*state, getTextParameterName (i), getTextParameter (i));
    for (int i = 0; i < numParameters; ++i)
        StateXml::addValue (*state, getParameterName (i), "number", StateXml::formatNumber (getParameter (i)));
    return state;
}

void ModuleFxZennetModel::readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        // The property name is taken by position, as the first attribute. An element with an
        // unknown name or tag is passed over, and a parameter that is not mentioned keeps its
        // value.
        const auto property = StateXml::attributeAt (*element, 0);
        if (SafeXml::hasTag (element, "Text"))
        {
            for (int i = 0; i < numTextParameters; ++i)
                if (property == textNames[i])
                    setTextParameter (i, element->getAllSubText());
        }
        else if (SafeXml::hasTag (element, "Value"))
        {
            for (int i = 0; i < numParameters; ++i)
                if (property == parameterTable.name (i))
                    setParameter (i, StateXml::readNormalised (element->getAllSubText(), getParameter (i)));
        }
    }
}
