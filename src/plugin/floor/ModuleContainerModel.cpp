#include "plugin/floor/ModuleContainerModel.h"

#include "plugin/floor/MessageThread.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"
#include "dsp/core/DspCommon.h"
#include "laws/TaperLaws.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* parameterNames[] = { "OnBypass",     "Type",        "InputVolume",  "CrossoverFrequency",
                                           "OutputVolume", "ParallelMix", "ShowSideBarOn" };
constexpr float parameterDefaults[] = { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f };

// The line a "FLOOR" child of the state names by its first attribute
// "lineId"; -1 for anything else.
int lineOf (const juce::XmlElement* element)
{
    if (! SafeXml::hasTag (element, "FLOOR") || element->getNumAttributes() == 0
        || element->getAttributeName (0) != "lineId")
        return -1;
    const auto& id = element->getAttributeValue (0);
    return id == "0" ? 0 : (id == "1" ? 1 : -1);
}

// 80 Hz at 0, 872 Hz at 0.5, 8000 Hz at 1.
float crossoverHz (float normalised)
{
    return TaperLaws::audioTaper (normalised) * 7920.0f + 80.0f;
}
} // namespace

ModuleContainerModel::ModuleContainerModel()
{
    name = kindIdentity.displayName;
    description = ModuleDescription::of (kindIdentity, "Container");

    for (auto& line : lines)
        line = std::make_unique<ContainerFloorModel>();
    reset();

    highPass.setMode (false);
    lowPass.setMode (true);
    allocateParameters (numParameters);
    applyDefaultParameters();
    textParameterNum = 1;
}

ModuleContainerModel::~ModuleContainerModel() = default;

FloorModel* ModuleContainerModel::getFloor (int line) const
{
    return line == 0 || line == 1 ? lines[(size_t) line].get() : nullptr;
}

void ModuleContainerModel::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    inputVolume.setSampleRate (fs);
    outputVolume.setSampleRate (fs);
    highPass.setSampleRate (fs);
    lowPass.setSampleRate (fs);
    mixRampLength = dsp::bandLength (fs);
    fadeLength = FadeLengths::bypass (fs);
    fade.setLength (fadeLength);
    for (auto& line : lines)
        line->setSampleRate (fs);
}

void ModuleContainerModel::resetBuffer()
{
    inputVolume.resetBuffer();
    outputVolume.resetBuffer();
    highPass.resetBuffer();
    lowPass.resetBuffer();
}

void ModuleContainerModel::resetCoeffs()
{
    inputVolume.resetCoeffs();
    outputVolume.resetCoeffs();
    highPass.resetCoeffs();
    lowPass.resetCoeffs();
    previousMix = -1.0f;
    mixStep = 0.0f;
    firstMix = true;
    mixCounter = 0;
    currentMix = 0.0f;
}

void ModuleContainerModel::calc()
{
    steadyTarget = onBypass.load();
    steadyRequested = true;
    calcBypass();
    // The volumes follow their targets by themselves.
    highPass.calc();
    lowPass.calc();
    for (auto& line : lines)
        line->calc();
}

void ModuleContainerModel::setParameter (int index, float value)
{
    // A macro or a caller may hand anything: 0..1 like every module, a
    // non-finite value refused.
    const auto accepted = storeAcceptedParameter (index, value);
    if (! accepted)
        return;
    value = *accepted;
    switch (index)
    {
        case onBypassParameter: setOnBypass (value > 0.5f); break;
        case typeParameter: setType (StateXml::nearest (2.0f * value)); break;
        case inputVolumeParameter: setInputVolume (2.0f * value); break;
        case crossoverFrequencyParameter: setCrossoverFreq (value); break;
        case outputVolumeParameter: setOutputVolume (2.0f * value); break;
        case parallelMixParameter: setParallelMix (value); break;
        case showSideBarParameter: setShowSideBar (value > 0.5f); break;
        default: break;
    }
}

void ModuleContainerModel::calcParameter (int index)
{
    if (index == onBypassParameter)
        calcBypass();
    else if (index == crossoverFrequencyParameter)
    {
        highPass.calc();
        lowPass.calc();
    }
}

float ModuleContainerModel::getDefaultParameter (int index)
{
    return tableEntry (parameterDefaults, index, 0.0f);
}

const char* ModuleContainerModel::getParameterName (int index)
{
    return tableEntry<const char*> (parameterNames, index, "");
}

void ModuleContainerModel::setExpectedSampleFrame (int n, bool reallocate)
{
    ModuleModel::setExpectedSampleFrame (n, reallocate);
    for (auto& line : lines)
        line->setExpectedSampleFrame (n, reallocate);
}

void ModuleContainerModel::changeBufferSize (int n, bool reallocate)
{
    const auto size = (size_t) std::max (0, n);
    for (auto* buffer : { &lineLeft, &lineRight, &dryLeft, &dryRight })
    {
        // Buffers never shrink below what a block may need.
        if (reallocate || buffer->size() < size)
            buffer->assign (std::max (size, buffer->size()), 0.0f);
        std::fill (buffer->begin(), buffer->begin() + (std::ptrdiff_t) std::min (size, buffer->size()), 0.0f);
    }
}

void ModuleContainerModel::setBpm (float newBpm)
{
    ModuleModel::setBpm (newBpm);
    for (auto& line : lines)
        line->setBpm (newBpm);
}

void ModuleContainerModel::forceCalcParams()
{
    forceCalcParamsWithoutChildModules();
    for (auto& line : lines)
        line->forceCalcParams();
}

void ModuleContainerModel::forceCalcParamsWithoutChildModules()
{
    steadyTarget = onBypass.load();
    steadyRequested = true;
    for (int i = 0; i < numParameters; ++i)
        setParameter (i, getParameter (i));
    calcBypass();
    highPass.calc();
    lowPass.calc();
}

void ModuleContainerModel::setOnBypass (bool on)
{
    onBypass = on;
}

void ModuleContainerModel::setType (int t)
{
    if (type.exchange (t) == t)
        return;
    // The controller re-arranges channel counts and views; a message may only
    // be sent from the message thread.
    if (MessageThread::isCurrent())
        sendActionMessage ("ModuleViewController arrangeModelInputsOutputs");
    else
        arrangeRequested = true;
}

bool ModuleContainerModel::takeArrangeRequest()
{
    return arrangeRequested.exchange (false);
}

void ModuleContainerModel::setCrossoverFreq (float normalised)
{
    const float hz = crossoverHz (juce::jlimit (0.0f, 1.0f, normalised));
    highPass.setFreq (hz);
    lowPass.setFreq (hz);
}

void ModuleContainerModel::calcBypass()
{
    fadeRequested = true;
}

void ModuleContainerModel::setSteadySwitch (bool on)
{
    previousOnBypass = on;
    fade.setSteady (on);
}

void ModuleContainerModel::applySwitchRequests()
{
    if (steadyRequested.exchange (false))
        setSteadySwitch (steadyTarget.load());
    if (! fadeRequested.exchange (false))
        return;
    const bool on = onBypass.load();
    if (on == previousOnBypass)
        return;
    // A switch during a fade restarts it from full dry or full wet.
    fade.restart (on);
    previousOnBypass = on;
}

std::unique_ptr<juce::XmlElement> ModuleContainerModel::getModuleStateElement()
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    StateXml::addText (*state, "FilePath", presetName);
    StateXml::addValue (*state, "OnBypass", "boolean", StateXml::formatBool (getParameter (onBypassParameter) > 0.5f));
    StateXml::addValue (*state, "Type", "number",
                        StateXml::formatInt (StateXml::nearest (2.0f * getParameter (typeParameter))));
    for (int i : { inputVolumeParameter, crossoverFrequencyParameter, outputVolumeParameter, parallelMixParameter })
        StateXml::addValue (*state, parameterNames[i], "number", StateXml::formatNumber (getParameter (i)));
    StateXml::addValue (*state, "ShowSideBarOn", "boolean",
                        StateXml::formatBool (getParameter (showSideBarParameter) > 0.5f));
    state->addChildElement (lines[0]->getFilterState (0).release());
    state->addChildElement (lines[1]->getFilterState (1).release());
    return state;
}

void ModuleContainerModel::readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calcEach)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        const auto property = StateXml::attributeAt (*element, 0);
        if (SafeXml::hasTag (element, "Text"))
        {
            if (property == "FilePath")
            {
                setTextParameter (0, element->getAllSubText());
                if (calcEach)
                    calcTextParameter (0);
            }
        }
        else if (SafeXml::hasTag (element, "Value"))
        {
            for (int i = 0; i < numParameters; ++i)
            {
                if (property != parameterNames[i])
                    continue;
                const auto text = element->getAllSubText();
                float value;
                if (i == onBypassParameter || i == showSideBarParameter)
                    value = StateXml::readBool (text) ? 1.0f : 0.0f;
                else if (i == typeParameter)
                    value = (float) StateXml::readInt (text, 0, 2) * 0.5f;
                else
                    value = StateXml::readNormalised (text, getParameter (i));
                setParameter (i, value);
                if (calcEach)
                    requestCalcParameter (i);
                break;
            }
        }
        else if (const int line = lineOf (element); line >= 0)
        {
            lines[(size_t) line]->setFilterState (element, listener);
        }
    }
}

void ModuleContainerModel::processBlock (float* left, float* right, int n)
{
    if (isSuspended())
    {
        std::fill (left, left + n, 0.0f);
        std::fill (right, right + n, 0.0f);
        return;
    }
    if (getInputsUsed() == 1)
        std::copy (left, left + n, right);

    applyCalcRequests();
    applySwitchRequests();

    // Blocks longer than the buffers are processed in slices: nothing is
    // allocated on the audio thread.
    const int slice = (int) lineLeft.size();
    if (slice == 0)
        return;
    for (int start = 0; start < n; start += slice)
        processSlice (left + start, right + start, std::min (slice, n - start));
}

void ModuleContainerModel::processSlice (float* left, float* right, int n)
{
    if (fade.state == BypassFade::off)
        return;
    if (fade.state == BypassFade::on)
    {
        process (left, right, n);
        return;
    }

    std::copy (left, left + n, dryLeft.begin());
    std::copy (right, right + n, dryRight.begin());
    process (left, right, n);
    fade.mix (left, right, dryLeft.data(), dryRight.data(), n);
    if (fade.state == BypassFade::off)
    {
        resetBuffer();
        lines[0]->resetBufferASync();
        lines[1]->resetBufferASync();
    }
}

void ModuleContainerModel::calcMix()
{
    const float target = parallelMix.load();
    if (firstMix)
    {
        currentMix = target;
        firstMix = false;
    }
    mixStep = (target - currentMix) / (float) mixRampLength;
    mixCounter = 0;
}

void ModuleContainerModel::advanceMix (float& mix)
{
    if (mixCounter < mixRampLength)
    {
        ++mixCounter;
        currentMix += mixStep;
        if (mixCounter == mixRampLength)
            currentMix = previousMix;
    }
    mix = currentMix;
}

void ModuleContainerModel::process (float* left, float* right, int n)
{
    const int t = type.load();
    if (t < series || t > split)
        return;

    inputVolume.process (left, right, n);
    if (t == series)
    {
        lines[0]->processBlock (left, right, n);
        lines[1]->processBlock (left, right, n);
    }
    else
    {
        std::copy (left, left + n, lineLeft.begin());
        std::copy (right, right + n, lineRight.begin());
        lines[0]->processBlock (left, right, n);
        lines[1]->processBlock (lineLeft.data(), lineRight.data(), n);
        if (t == split)
        {
            highPass.process (left, right, n);
            lowPass.process (lineLeft.data(), lineRight.data(), n);
        }

        const int outputs1 = lines[0]->getOutputsUsed();
        const int outputs2 = lines[1]->getOutputsUsed();
        if (outputs1 != outputs2)
        {
            if (outputs1 == 1)
                std::copy (left, left + n, right);
            else if (outputs2 == 1)
                std::copy (lineLeft.begin(), lineLeft.begin() + n, lineRight.begin());
        }

        const float target = parallelMix.load();
        if (previousMix != target || ! std::isfinite (previousMix) || ! std::isfinite (target))
        {
            previousMix = target;
            calcMix();
        }

        const float gain = t == split ? 2.0f : 1.0f;
        for (int i = 0; i < n; ++i)
        {
            float m;
            advanceMix (m);
            left[i] = gain * ((1.0f - m) * left[i] + m * lineLeft[(size_t) i]);
            right[i] = gain * ((1.0f - m) * right[i] + m * lineRight[(size_t) i]);
        }
    }
    outputVolume.process (left, right, n);
}

void ModuleContainerModel::setTextParameter (int index, juce::String value)
{
    if (index == 0 && textParameterNum > 0)
        presetName = std::move (value);
}

juce::String ModuleContainerModel::getTextParameter (int index)
{
    return index == 0 ? presetName : juce::String();
}

const char* ModuleContainerModel::getTextParameterName (int index)
{
    return index == 0 ? "FilePath" : "";
}

juce::String ModuleContainerModel::getDefaultTextParameter (int index)
{
    return index == 0 ? juce::String (defaultPresetName) : juce::String();
}

void ModuleContainerModel::suspendProcessing (bool shouldBeSuspended)
{
    const juce::ScopedLock lock (suspendLock);
    suspended.store (shouldBeSuspended, std::memory_order_release);
}

void ModuleContainerModel::resetMainPreset()
{
    for (int i = 0; i < numParameters; ++i)
        setParameter (i, getDefaultParameter (i));
    presetName = defaultPresetName;
}

bool ModuleContainerModel::isContainerPreset (const juce::XmlElement* root)
{
    if (! SafeXml::hasTag (root, "FILTER"))
        return false;
    const auto* desc = SafeXml::firstChild (*root, "MODULEDESC");
    return desc != nullptr && StateXml::attributeAt (*desc, 0) == kindIdentity.displayName;
}

bool ModuleContainerModel::linesFitLimit (const juce::XmlElement& filter)
{
    // Every state element and every line element counts: each one read
    // appends to its line.
    int counts[2] = { 0, 0 };
    for (auto* state : SafeXml::children (filter, "MODULESTATE"))
        for (auto* element : SafeXml::children (*state, "FLOOR"))
            if (const int line = lineOf (element); line >= 0)
            {
                counts[line] += FloorModel::countModules (*element);
                if (! ModuleFxNotAvailableModel::keepsEveryUnknownModule (*element))
                    return false;
            }
    return counts[0] <= FloorModel::maxModules && counts[1] <= FloorModel::maxModules;
}

std::unique_ptr<juce::XmlElement> ModuleContainerModel::readPresetFile (const juce::File& file)
{
    SafeXml::Limits limits = SafeXml::documentLimits;
    limits.maxBytes = maxPresetFileBytes;
    auto root = SafeXml::readFile (file, limits).root;
    return isContainerPreset (root.get()) && linesFitLimit (*root) ? std::move (root) : nullptr;
}

bool ModuleContainerModel::loadPreset (const juce::XmlElement* root, juce::ActionListener* listener,
                                       const juce::String& newPresetName)
{
    // Checked before the lines are cleared: a foreign file changes nothing.
    if (! isContainerPreset (root) || ! linesFitLimit (*root))
        return false;
    for (auto& line : lines)
        line->clearModule (line->getFloorId());
    suspendProcessing (true);
    setFilterState (root, listener);
    forceCalcParamsWithoutChildModules();
    suspendProcessing (false);
    presetName = newPresetName;
    return true;
}
