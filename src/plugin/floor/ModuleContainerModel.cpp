/*
 * Runs two lines of modules inside one module and joins their sound by the type chosen. Setters
 * store what is wanted in the parts and in atomics; processBlock takes it up at the start of a
 * block, then cuts the block into slices that fit the preallocated buffers. A slice is left dry,
 * processed, or processed and faded against a copy of its input, and processLines does the
 * joining. changeBufferSize must have given the buffers a length before sound is processed. State
 * goes to XML and back through the same parameter names and setParameter.
 */
#include "plugin/floor/ModuleContainerModel.h"

#include "plugin/floor/ContainerPreset.h"
#include "plugin/floor/MessageThread.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"

#include <algorithm>

namespace
{
// Both tables are indexed by the Parameter enum, so a new parameter needs its entry at the same
// place in each. The names are also the property names in saved states: a renamed one is no longer
// found when an older state is read.
constexpr const char* parameterNames[] = { "OnBypass",     "Type",        "InputVolume",  "CrossoverFrequency",
                                           "OutputVolume", "ParallelMix", "ShowSideBarOn" };
constexpr float parameterDefaults[] = { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f };
} // namespace

ModuleContainerModel::ModuleContainerModel()
{
    name = kindIdentity.displayName;
    description = ModuleDescription::of (kindIdentity, "Container");

    // The loops over the lines test no pointer, so both lines must exist before anything else in
    // the class is called.
    for (auto& line : lines)
        line = std::make_unique<ContainerFloorModel>();
    typeDip.settle();
    reset();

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
    crossover.setSampleRate (fs);
    lineMix.setSampleRate (fs);
    onSwitch.setSampleRate (fs);
    typeDip.setSampleRate ((double) fs);
    for (auto& line : lines)
        line->setSampleRate (fs);
}

// The lines are not cleared here; processSlice asks them for it separately when a fade has ended
// dry.
void ModuleContainerModel::resetBuffer()
{
    inputVolume.resetBuffer();
    outputVolume.resetBuffer();
    crossover.resetBuffer();
}

void ModuleContainerModel::resetCoeffs()
{
    inputVolume.resetCoeffs();
    outputVolume.resetCoeffs();
    crossover.resetCoeffs();
    lineMix.reset();
    // The next block then counts as unheard, so a waiting type is taken without a dip.
    typeHeard = false;
}

void ModuleContainerModel::calc()
{
    // These are requests only: the switch belongs to the audio thread, which takes them up in
    // processBlock.
    onSwitch.requestSteady();
    onSwitch.requestFade();
    // The volumes follow their targets by themselves.
    crossover.calc();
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
    // Go on with the accepted value, not the one handed in, which may have been out of range.
    value = *accepted;
    switch (index)
    {
        case onBypassParameter: onSwitch.set (value > 0.5f); break;
        // The type is stored as 0, 0.5 or 1 for series, parallel and split. A value in between
        // goes to the nearest: 0.3 gives 0.6, hence 1, parallel.
        case typeParameter: setType (StateXml::nearest (2.0f * value)); break;
        // The stored 0..1 spans a volume of 0..2, so the default 0.5 sets 1.
        case inputVolumeParameter: inputVolume.setValue (2.0f * value); break;
        case crossoverFrequencyParameter: crossover.setFrequency (value); break;
        case outputVolumeParameter: outputVolume.setValue (2.0f * value); break;
        case parallelMixParameter: lineMix.setTarget (value); break;
        case showSideBarParameter: setShowSideBar (value > 0.5f); break;
        default: break;
    }
}

void ModuleContainerModel::calcParameter (int index)
{
    // The other parameters have nothing left to compute once setParameter has handed them on.
    if (index == onBypassParameter)
        onSwitch.requestFade();
    else if (index == crossoverFrequencyParameter)
        crossover.calc();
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
    // A negative length counts as zero, since the cast to size_t would turn it into a huge one.
    const auto size = (size_t) std::max (0, n);
    for (auto* buffer : { &lineLeft, &lineRight, &dryLeft, &dryRight })
    {
        // Buffers never shrink below what a block may need.
        if (reallocate || buffer->size() < size)
            buffer->assign (std::max (size, buffer->size()), 0.0f);
        // Clears what the coming blocks will use even when nothing was reallocated: with 512
        // samples held and 256 asked for, the first 256 are zeroed and the length stays 512.
        std::fill (buffer->begin(), buffer->begin() + (std::ptrdiff_t) std::min (size, buffer->size()), 0.0f);
    }
    // The dip follows the length the buffers really have, not n, because slices are cut to that
    // length.
    typeDip.setCapacity ((int) lineLeft.size());
}

void ModuleContainerModel::setBpm (float newBpm)
{
    ModuleModel::setBpm (newBpm);
    for (auto& line : lines)
        line->setBpm (newBpm);
}

void ModuleContainerModel::forceCalcParams()
{
    // The container's own parameters come first, then those of the modules in its lines.
    forceCalcParamsWithoutChildModules();
    for (auto& line : lines)
        line->forceCalcParams();
}

void ModuleContainerModel::forceCalcParamsWithoutChildModules()
{
    onSwitch.requestSteady();
    // Storing each value again pushes it into the part that uses it. An unchanged type stops in
    // setType and sends no message.
    for (int i = 0; i < numParameters; ++i)
        setParameter (i, getParameter (i));
    onSwitch.requestFade();
    crossover.calc();
}

void ModuleContainerModel::setType (int t)
{
    // The exchange stores the new type and tells the old one in one step; setting the same type
    // again causes no re-arranging.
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
    // Reading and clearing are one step, so a request raised by another thread at that moment is
    // either returned now or kept for the next call.
    return arrangeRequested.exchange (false);
}

std::unique_ptr<juce::XmlElement> ModuleContainerModel::getModuleStateElement()
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    StateXml::addText (*state, "FilePath", presetName);
    StateXml::addValue (*state, "OnBypass", "boolean", StateXml::formatBool (getParameter (onBypassParameter) > 0.5f));
    // Written as the whole number 0, 1 or 2, not as the stored fraction: 0.5 becomes 1.
    // readPresetElement halves it again.
    StateXml::addValue (*state, "Type", "number",
                        StateXml::formatInt (StateXml::nearest (2.0f * getParameter (typeParameter))));
    for (int i : { inputVolumeParameter, crossoverFrequencyParameter, outputVolumeParameter, parallelMixParameter })
        StateXml::addValue (*state, parameterNames[i], "number", StateXml::formatNumber (getParameter (i)));
    StateXml::addValue (*state, "ShowSideBarOn", "boolean",
                        StateXml::formatBool (getParameter (showSideBarParameter) > 0.5f));
    // The new parent element takes ownership of what release() lets go.
    state->addChildElement (lines[0]->getFilterState (0).release());
    state->addChildElement (lines[1]->getFilterState (1).release());
    return state;
}

void ModuleContainerModel::readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calcEach)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        // The first attribute is taken by position, whatever its name.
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
        else if (const int line = ContainerPreset::lineOf (element); line >= 0)
        {
            lines[(size_t) line]->setFilterState (element, listener);
        }
    }
}

void ModuleContainerModel::processBlock (float* left, float* right, int n)
{
    // Returns before the requests are applied, so a suspended block takes up no switch change and
    // no new type.
    if (isSuspended())
    {
        std::fill (left, left + n, 0.0f);
        std::fill (right, right + n, 0.0f);
        passUnheardToLines();
        return;
    }
    // A mono input arrives in the left channel alone, while everything below works on two.
    if (getPlayedInputs() == 1)
        std::copy (left, left + n, right);

    // Recalculating the on switch raises a fade request, so this goes first and the switch can
    // take that request in the same block.
    applyCalcRequests();
    onSwitch.applyRequests();

    // A new type dips the output to the input and is taken at the bottom,
    // where the split's filters start afresh.
    const int wanted = type.load();
    const bool heard = typeHeard && ! onSwitch.isDry();
    typeHeard = true;
    typeDip.takeAtBottom (wanted != playingType, heard,
                          [&]
                          {
                              playingType = wanted;
                              crossover.settle();
                          });

    // Blocks longer than the buffers are processed in slices: nothing is
    // allocated on the audio thread.
    const int slice = (int) lineLeft.size();
    // Without buffers the loop below would never advance; the sound passes unprocessed.
    if (slice == 0)
        return;
    // With buffers of 512, a block of 1200 runs as 512, 512 and 176.
    for (int start = 0; start < n; start += slice)
        processSlice (left + start, right + start, std::min (slice, n - start));
}

void ModuleContainerModel::passUnheardToLines()
{
    for (auto& line : lines)
        line->passUnheard();
}

void ModuleContainerModel::processSlice (float* left, float* right, int n)
{
    // Dry means the samples stay as they came in; the lines are still told that time passes
    // unheard.
    if (onSwitch.isDry())
    {
        passUnheardToLines();
        return;
    }
    if (onSwitch.isProcessed())
    {
        process (left, right, n);
        return;
    }

    // Processing works in place, so the dry sound the fade needs must be saved first.
    std::copy (left, left + n, dryLeft.begin());
    std::copy (right, right + n, dryRight.begin());
    process (left, right, n);
    onSwitch.mix (left, right, dryLeft.data(), dryRight.data(), n);
    // The fade to dry ended within this slice. What the filters and lines still hold is cleared
    // now, so that it is not heard when the container is switched on again.
    if (onSwitch.isDry())
    {
        resetBuffer();
        lines[0]->resetBufferASync();
        lines[1]->resetBufferASync();
    }
}

void ModuleContainerModel::process (float* left, float* right, int n)
{
    typeDip.runSharing (left, right, n,
                        [this] (float* l, float* r, int m, const float* shares) { processLines (l, r, m, shares); });
}

void ModuleContainerModel::processLines (float* left, float* right, int n, const float* shares)
{
    // The audio thread's own copy, not the atomic, which may already hold a type still waiting for
    // the bottom of the dip.
    const int t = playingType;
    // setType accepts any number; one that names no type leaves the sound as it is, volumes
    // included.
    if (t < series || t > split)
        return;

    inputVolume.process (left, right, n);
    if (t == series)
    {
        lines[0]->processBlock (left, right, n);
        // In series the second line's input is the first line's output, so the dip sits between
        // the two.
        DryDip::dipBy (shares, left, right, n);
        lines[1]->processBlock (left, right, n);
    }
    else
    {
        // The second line needs its own copy before the first overwrites the samples; both start
        // from the sound after the input volume.
        std::copy (left, left + n, lineLeft.begin());
        std::copy (right, right + n, lineRight.begin());
        DryDip::dipBy (shares, lineLeft.data(), lineRight.data(), n);
        lines[0]->processBlock (left, right, n);
        lines[1]->processBlock (lineLeft.data(), lineRight.data(), n);
        // The crossover filters what the lines put out, not what goes into them.
        if (t == split)
            crossover.split (left, right, lineLeft.data(), lineRight.data(), n);

        // A mono line has its sound in the left channel. Joined with a stereo line, it is copied
        // to the right one too, or it would be missing from that side of the mix. With equal
        // counts nothing is copied.
        const int outputs1 = lines[0]->getPlayedOutputs();
        const int outputs2 = lines[1]->getPlayedOutputs();
        if (outputs1 != outputs2)
        {
            if (outputs1 == 1)
                std::copy (left, left + n, right);
            else if (outputs2 == 1)
                std::copy (lineLeft.begin(), lineLeft.begin() + n, lineRight.begin());
        }

        lineMix.mix (left, right, lineLeft.data(), lineRight.data(), n, t == split ? 2.0f : 1.0f);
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
    // The lock only orders callers among themselves. The audio thread does not take it and reads
    // the flag at the start of a block, so a block already running finishes with sound.
    const juce::ScopedLock lock (suspendLock);
    suspended.store (shouldBeSuspended, std::memory_order_release);
}
