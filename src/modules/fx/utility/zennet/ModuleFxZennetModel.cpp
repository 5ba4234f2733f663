#include "modules/fx/utility/zennet/ModuleFxZennetModel.h"

#include "plugin/documents/PresetBrowsing.h"
#include "plugin/documents/StateXml.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* parameterNames[] = { "OnBypass", "OutputLevel" };
constexpr float parameterDefaults[] = { 0.0f, 0.5f };
constexpr const char* textNames[] = { "AudioFilePath", "RecordedAudioFilePath" };
// The scratch's least size, so a block before preparation still plays.
constexpr int minimumScratch = 512;
// The worker's nap when nothing was to do.
constexpr int idleMs = 3;

// What may be stored: text that can be a path.
juce::String usable (const juce::String& text)
{
    return PresetPaths::isUsableText (text) ? text : juce::String();
}
} // namespace

void ModuleFxZennetModel::Worker::run()
{
    while (! threadShouldExit())
    {
        const bool played = owner.player.service();
        const bool recorded = owner.recorder.service();
        if (! played && ! recorded)
            wait (idleMs);
    }
}

ModuleFxZennetModel::ModuleFxZennetModel()
{
    name = "ZENNET";
    descriptiveName = "Play and record audio file.";
    format = "Effect";
    category = "Other";
    version = "1.0.0";
    availableInputs = 2;
    availableOutputs = 2;
    allocateParameters (numParameters);
    textParameterNum = numTextParameters;
    allocateMacroParameterIndex();
    applyDefaultParameters();
    ModuleModel::setOutputsUsed (2);
    changeBufferSize (minimumScratch, true);
    calc();
    worker.startThread();
}

ModuleFxZennetModel::~ModuleFxZennetModel()
{
    // A running recording is completed and left on disk.
    recorder.stop();
    worker.stopThread (4000);
}

void ModuleFxZennetModel::setSampleRate (float fs)
{
    if (! (fs > 0.0f) || ! std::isfinite (fs))
        return;
    ModuleModel::setSampleRate (fs);
    if (fs == preparedRate)
        return;
    // A recording is one rate: a new one ends it, complete.
    if (recorder.isRecording())
    {
        recorder.stop();
        endedByHost.fetch_add (1, std::memory_order_acq_rel);
    }
    player.prepare (fs);
    preparedRate = fs;
}

void ModuleFxZennetModel::calc()
{
    // The level at once at a preparation; later changes glide.
    volume.setValue (2.0f * getParameter (outputLevelParameter));
    volume.forceCalcParams();
    player.prepare (sampleRate);
    preparedRate = sampleRate;
}

void ModuleFxZennetModel::setParameter (int index, float value)
{
    if (! std::isfinite (value))
        return;
    value = juce::jlimit (0.0f, 1.0f, value);
    if (! storeParameter (index, value))
        return;
    if (index == outputLevelParameter)
        volume.setValue (2.0f * value);
}

float ModuleFxZennetModel::getDefaultParameter (int index)
{
    return index >= 0 && index < numParameters ? parameterDefaults[index] : 0.0f;
}

const char* ModuleFxZennetModel::getParameterName (int index)
{
    return index >= 0 && index < numParameters ? parameterNames[index] : "";
}

void ModuleFxZennetModel::changeBufferSize (int n, bool reallocate)
{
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
    if (getInputsUsed() == 1)
        std::copy_n (left, n, right);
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
        volume.process (l, r, m);
        recorder.write (l, r, m);
    }
}

void ModuleFxZennetModel::loadPath (const juce::String& path)
{
    const bool playable = path.isNotEmpty() && juce::File::isAbsolutePath (path) && ZennetAudioFile::hasListedExtension (path);
    player.load (playable ? path : juce::String());
}

void ModuleFxZennetModel::setTextParameter (int index, juce::String value)
{
    if (index == audioFilePathText)
    {
        player.pause();
        audioFilePath = usable (value);
        loadPath (audioFilePath);
    }
    else if (index == recordedAudioFilePathText)
    {
        const auto text = usable (value);
        recordedFile = text.isNotEmpty() && juce::File::isAbsolutePath (text) ? juce::File (text) : juce::File();
    }
}

juce::String ModuleFxZennetModel::getTextParameter (int index)
{
    if (index == audioFilePathText)
        return audioFilePath;
    if (index == recordedAudioFilePathText)
        return recordedFile.getFullPathName();
    return {};
}

const char* ModuleFxZennetModel::getTextParameterName (int index)
{
    return index >= 0 && index < numTextParameters ? textNames[index] : "";
}

void ModuleFxZennetModel::setAudioFilePath (const juce::File& file)
{
    audioFilePath = file.getFullPathName();
    loadPath (audioFilePath);
}

void ModuleFxZennetModel::setRecordedAudioFilePath (const juce::File& file)
{
    recordedFile = file;
}

bool ModuleFxZennetModel::recordingStart (const juce::File& file)
{
    recordingTarget = file;
    return recorder.start (file, (double) sampleRate);
}

std::unique_ptr<juce::XmlElement> ModuleFxZennetModel::getModuleStateElement()
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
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
                if (property == parameterNames[i])
                    setParameter (i, StateXml::readNormalised (element->getAllSubText(), getParameter (i)));
        }
    }
}
