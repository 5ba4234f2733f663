/*
 * Holds the cabinet's parameters and names, turns them into a response pair and runs the audio
 * through it with a bypass fade. A changed value takes one of two roads: on the message thread
 * calcParameter rebuilds at once, on another thread it raises rebuildRequested and serviceRequests
 * rebuilds on a later tick. Either way rebuild stages the result under buildMutex, and the audio
 * thread picks it up with convolvers.take. The on switch travels apart from this, through on and
 * fadeRequested, as it does not change the response.
 */
#include "modules/cabinet/ModuleCabinetStandardModel.h"

#include "modules/frame/ParameterTable.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/MessageThread.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The switches (the angle is one too) are stored as "true"/"false" and read
// back by "true" alone.
using Kind = ParameterRow::Kind;

// A microphone's rows by their names: its on, phase and angle switches, its
// axis, distance and delay at 0, its panning and volume at the middle.
constexpr std::array<ParameterRow, 8> microphoneRows (const std::array<const char*, 8>& names)
{
    // The order must stay that of the enum from cabOnA to micVolumeA, since parameterRows copies
    // these rows by offset.
    return { ParameterRow { names[0], 0.0f, Kind::onSwitch },
             ParameterRow { names[1], 0.0f, Kind::onSwitch },
             ParameterRow { names[2], 0.0f, Kind::onSwitch },
             ParameterRow { names[3], 0.0f },
             ParameterRow { names[4], 0.0f },
             ParameterRow { names[5], 0.0f },
             FrameRows::knob (names[6]),
             FrameRows::knob (names[7]) };
}

constexpr auto parameterRows = []
{
    using Model = ModuleCabinetStandardModel;
    std::array<ParameterRow, Model::numParameters> rows { FrameRows::onBypass, ParameterRow { "StereoOn", 0.0f, Kind::onSwitch } };
    const auto a = microphoneRows ({ "CabOnA", "MicPhaseOnA", "MicAngleA", "MicAxisA", "MicDistanceA", "MicDelayA", "MicPanningA", "MicVolumeA" });
    const auto b = microphoneRows ({ "CabOnB", "MicPhaseOnB", "MicAngleB", "MicAxisB", "MicDistanceB", "MicDelayB", "MicPanningB", "MicVolumeB" });
    for (size_t i = 0; i < a.size(); ++i)
    {
        // Each microphone has eight consecutive enum entries, so i = 3 lands on 2 + 3 = 5
        // (micAxisA) and 10 + 3 = 13 (micAxisB).
        rows[(size_t) Model::cabOnA + i] = a[i];
        rows[(size_t) Model::cabOnB + i] = b[i];
    }
    rows[Model::micMixAB] = FrameRows::knob ("MicMixAB");
    rows[Model::micVolumeAB] = FrameRows::knob ("MicVolumeAB");
    return rows;
}();
constexpr ParameterTable parameterTable { parameterRows };
// Indexed by TextParameter. The same strings are written to the state and matched when it is read,
// so a renamed entry no longer finds its text in a saved state.
constexpr const char* textNames[] = { "CabTypeA", "MicTypeA", "CabTypeB", "MicTypeB" };
constexpr int serviceIntervalMs = 30;

bool isBoolean (int index)
{
    return parameterRows[(size_t) index].kind == Kind::onSwitch;
}

// The order of the "MODULESTATE" children: a parameter index, or a text
// parameter as -1 - index.
constexpr int stateOrder[] = { 0, 1, 2, -1, -2, 3, 4, 5, 6, 7, 8, 9, 10, -3, -4, 11, 12, 13, 14, 15, 16, 17, 18, 19 };

// Parameter index of microphone mic's setting, counted from A's.
constexpr int of (int mic, int indexForA)
{
    // B's settings lie 10 - 2 = 8 places after A's: micDelayA, 7, becomes 15, micDelayB.
    return indexForA + (mic == 0 ? 0 : ModuleCabinetStandardModel::cabOnB - ModuleCabinetStandardModel::cabOnA);
}

// A parameter as the rebuild and the audio road use it: within 0..1, a
// value that is not a number as 0.
float inRange (float v)
{
    // Comparing with >= sends a NaN down the same branch as a negative value, since the comparison
    // is false for it; 1.7 comes back as 1.
    return v >= 0.0f ? std::min (v, 1.0f) : 0.0f;
}

// Runs with buildMutex held and takes textMutex inside getTextParameter. That order must not be
// reversed elsewhere: code that held textMutex while asking for a rebuild could deadlock with this
// one.
CabinetResponseBuilder::Settings settingsOf (ModuleCabinetStandardModel& model)
{
    using Model = ModuleCabinetStandardModel;
    const auto value = [&model] (int index) { return inRange (model.getParameter (index)); };
    CabinetResponseBuilder::Settings settings;
    for (int mic = 0; mic < 2; ++mic)
    {
        auto& m = settings.microphones[(size_t) mic];
        m.cabinet = model.getTextParameter (mic == 0 ? Model::cabTypeA : Model::cabTypeB);
        m.microphone = model.getTextParameter (mic == 0 ? Model::micTypeA : Model::micTypeB);
        m.on = value (of (mic, Model::cabOnA)) > 0.5f;
        m.inverted = value (of (mic, Model::micPhaseOnA)) > 0.5f;
        m.angled = value (of (mic, Model::micAngleA)) > 0.5f;
        m.axis = value (of (mic, Model::micAxisA));
        m.distance = value (of (mic, Model::micDistanceA));
        m.delay = value (of (mic, Model::micDelayA));
        m.panning = value (of (mic, Model::micPanningA));
        m.volume = value (of (mic, Model::micVolumeA));
    }
    settings.stereo = value (Model::stereoOn) > 0.5f;
    settings.mix = value (Model::micMixAB);
    settings.volume = value (Model::micVolumeAB);
    return settings;
}
} // namespace

ModuleCabinetStandardModel::ModuleCabinetStandardModel()
{
    name = kindIdentity.displayName;
    description = ModuleDescription::of (kindIdentity, "Effect");
    textParameterNum = numTextParameters;

    // The dry buffers' length is also the slice length in process, so it must never be 0.
    dryLeft.assign (512, 0.0f);
    dryRight.assign (512, 0.0f);

    // The table has to exist before the defaults are written into it.
    allocateParameters (numParameters);
    applyDefaultParameters();
    setSampleRate (sampleRate);
    reset();
    // With no message manager there is no timer, but isBuildingThread then answers true for any
    // caller, so changes are rebuilt at once and none waits for a tick.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (serviceIntervalMs);
}

ModuleCabinetStandardModel::~ModuleCabinetStandardModel()
{
    // The timer base is destroyed after the members, so the tick is stopped while the builder and
    // the chains it uses still exist.
    stopTimer();
}

void ModuleCabinetStandardModel::setSampleRate (float fs)
{
    // The rate and the chain choice belong to the builders.
    const std::lock_guard<std::mutex> lock (buildMutex);
    ModuleModel::setSampleRate (fs);
    // 48000 selects the low-rate chains, 88200 does not. The response is not rebuilt here, and
    // calc could not be called under this lock, as it takes the same non-recursive mutex.
    convolvers.setLowRate (fs < 68000.0f);
    fadeLength = FadeLengths::bypass (fs);
    fade.setLength (fadeLength);
}

void ModuleCabinetStandardModel::reset()
{
    std::lock_guard<std::mutex> lock (buildMutex);
    resetBuffer();
    resetCoeffs();
    convolvers.flush();
}

void ModuleCabinetStandardModel::resetBuffer()
{
    // Also called from processSlice on the audio thread when a fade to off ends, so a lock taken
    // here would stall the audio and would deadlock inside reset.
    convolvers.resetBuffer();
}

void ModuleCabinetStandardModel::resetCoeffs()
{
    // Touches the builder and the staging side, which rebuild also writes; reset holds buildMutex
    // around this call.
    builder.clear();
    convolvers.dropStaged();
}

bool ModuleCabinetStandardModel::isBuildingThread() const
{
    // Without a message thread (tools, tests of the model alone) the caller
    // is the only one there is. Lock-free: the audio thread asks too.
    return juce::MessageManager::getInstanceWithoutCreating() == nullptr || MessageThread::isCurrent();
}

void ModuleCabinetStandardModel::requestRebuild()
{
    // Requests raised between two ticks fold into one rebuild, which reads the latest values.
    rebuildRequested.store (true, std::memory_order_release);
}

void ModuleCabinetStandardModel::serviceRequests()
{
    if (rebuildRequested.load (std::memory_order_acquire))
    {
        // A preparation running on another thread is rebuilding: next tick.
        const std::unique_lock<std::mutex> lock (buildMutex, std::try_to_lock);
        if (lock.owns_lock())
        {
            // Lowered before the parameters are read: a change arriving during the rebuild raises
            // the flag again and gets its own rebuild. Lowered afterwards, that change would be
            // lost.
            rebuildRequested.store (false, std::memory_order_release);
            rebuild();
        }
    }
    stereo.serviceRequests();
}

void ModuleCabinetStandardModel::calc()
{
    std::lock_guard<std::mutex> lock (buildMutex);
    rebuild();
}

void ModuleCabinetStandardModel::rebuild()
{
    // Both callers, calc and serviceRequests, hold buildMutex here, so the builder's vectors
    // cannot change while stage reads them.
    builder.build (settingsOf (*this), getSampleRate());
    convolvers.stage (builder.getHostRateResponses());
}

void ModuleCabinetStandardModel::setParameter (int index, float given)
{
    // The frames' rule, so that a saved state never holds what a reader refuses.
    const auto accepted = ParameterTable::accepted (given);
    // A refused value or index leaves the parameter, the switch and the stereo state as they were.
    if (! accepted || ! storeParameter (index, *accepted))
        return;
    const float v = *accepted;
    if (index == onBypass)
        on.store (v > 0.5f, std::memory_order_relaxed);
    stereo.parameterSet (index);
}

void ModuleCabinetStandardModel::calcParameter (int index)
{
    if (! isParameterIndex (index))
        return;
    // The release pairs with the exchange in startFadeIfSwitched: once the audio thread sees the
    // flag, it also sees the value setParameter stored in on.
    if (index == onBypass)
        fadeRequested.store (true, std::memory_order_release);
    else if (isBuildingThread())
        calc();
    else
        requestRebuild();
}

float ModuleCabinetStandardModel::getDefaultParameter (int index)
{
    return parameterTable.defaultValue (index);
}

const char* ModuleCabinetStandardModel::getParameterName (int index)
{
    return parameterTable.name (index);
}

void ModuleCabinetStandardModel::changeBufferSize (int n, bool reallocate)
{
    if (reallocate)
    {
        // At least one sample, even for n = 0, because process advances by this length and would
        // otherwise loop forever.
        dryLeft.assign ((size_t) std::max (n, 1), 0.0f);
        dryRight.assign ((size_t) std::max (n, 1), 0.0f);
    }
    std::fill (dryLeft.begin(), dryLeft.end(), 0.0f);
    std::fill (dryRight.begin(), dryRight.end(), 0.0f);
}

void ModuleCabinetStandardModel::forceCalcParams()
{
    const bool isOn = on.load (std::memory_order_relaxed);
    // Settles on the current switch position without a fade: previousOn matches, the pending
    // request is dropped and the fade stands at its end.
    previousOn = isOn;
    fadeRequested.store (false, std::memory_order_relaxed);
    fade.setSteady (isOn);
    calc();
}

void ModuleCabinetStandardModel::setInputsUsed (int n)
{
    ModuleModel::setInputsUsed (n);
    setOutputsUsed (n);
}

int ModuleCabinetStandardModel::getOutputsUsed() const
{
    return stereo.outputsUsed();
}

void ModuleCabinetStandardModel::setTextParameter (int index, juce::String text)
{
    if (index < 0 || index >= numTextParameters)
        return;
    std::lock_guard<std::mutex> lock (textMutex);
    texts[(size_t) index] = std::move (text);
}

void ModuleCabinetStandardModel::calcTextParameter (int)
{
    // Which text changed does not matter, since a rebuild reads all four names.
    if (isBuildingThread())
        calc();
    else
        requestRebuild();
}

juce::String ModuleCabinetStandardModel::getTextParameter (int index)
{
    if (index < 0 || index >= numTextParameters)
        return {};
    std::lock_guard<std::mutex> lock (textMutex);
    // The returned copy is made before the lock is released, so a setter on another thread cannot
    // change the string halfway.
    return texts[(size_t) index];
}

const char* ModuleCabinetStandardModel::getTextParameterName (int index)
{
    return index >= 0 && index < numTextParameters ? textNames[index] : "";
}

juce::String ModuleCabinetStandardModel::getDefaultTextParameter (int)
{
    return {};
}

std::unique_ptr<juce::XmlElement> ModuleCabinetStandardModel::getModuleStateElement()
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    for (int entry : stateOrder)
    {
        if (entry < 0)
        {
            // Undoes the coding of stateOrder: -3 gives 2, cabTypeB.
            const int t = -1 - entry;
            StateXml::addText (*state, textNames[t], getTextParameter (t));
        }
        else if (isBoolean (entry))
        {
            StateXml::addValue (*state, parameterTable.name (entry), "boolean", StateXml::formatBool (getParameter (entry) > 0.5f));
        }
        else
        {
            StateXml::addValue (*state, parameterTable.name (entry), "number", StateXml::formatNumber (getParameter (entry)));
        }
    }
    return state;
}

void ModuleCabinetStandardModel::readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool recalc)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        // The name is taken from the first attribute by position. An element whose name matches
        // nothing is passed over, and a parameter without an element keeps its value.
        const auto property = StateXml::attributeAt (*element, 0);
        if (SafeXml::hasTag (element, "Text"))
        {
            for (int t = 0; t < numTextParameters; ++t)
            {
                if (property != textNames[t])
                    continue;
                setTextParameter (t, element->getAllSubText());
                // With recalc on the message thread each matching element rebuilds by itself, up
                // to 23 times for a full state (four texts and every value but the on switch).
                // Without it the caller has to ask for the rebuild afterwards.
                if (recalc)
                    calcTextParameter (t);
                break;
            }
        }
        else if (SafeXml::hasTag (element, "Value"))
        {
            for (int i = 0; i < numParameters; ++i)
            {
                if (property != parameterTable.name (i))
                    continue;
                const auto text = element->getAllSubText();
                setParameter (i, isBoolean (i) ? (StateXml::readBool (text) ? 1.0f : 0.0f)
                                               : StateXml::readNormalised (text, getParameter (i)));
                if (recalc)
                    calcParameter (i);
                break;
            }
        }
    }
}

void ModuleCabinetStandardModel::processBlock (float* left, float* right, int n)
{
    // Requests from other threads (the scene switch's on switch among them).
    applyCalcRequests();
    if (! (inRange (getParameter (cabOnA)) > 0.5f) && ! (inRange (getParameter (cabOnB)) > 0.5f))
    {
        // Transparent, whatever the switch; a rebuilt response is still taken.
        convolvers.take();
        // This returns before process, so a fade request raised meanwhile stays pending until a
        // microphone is on again.
        return;
    }
    stereo.route (inRange (getParameter (stereoOn)) > 0.5f, left, right, n);
}

void ModuleCabinetStandardModel::startFadeIfSwitched() noexcept
{
    // Reads and clears the flag in one step, so a request raised at the same moment is either
    // served now or kept for the next block.
    if (! fadeRequested.exchange (false, std::memory_order_acq_rel))
        return;
    const bool isOn = on.load (std::memory_order_relaxed);
    // Two flips between blocks cancel out: off and on again leaves isOn equal to previousOn, and
    // no fade starts.
    if (isOn == previousOn)
        return;
    previousOn = isOn;
    fade.restart (isOn);
}

void ModuleCabinetStandardModel::process (float* block, int n)
{
    process (block, nullptr, n);
}

void ModuleCabinetStandardModel::process (float* left, float* right, int n)
{
    startFadeIfSwitched();
    // A block longer than the dry buffers goes in slices: never reallocate here.
    const int slice = (int) dryLeft.size();
    // With 512-sample buffers a block of 1200 goes through as 512, 512 and 176.
    for (int start = 0; start < n; start += slice)
        processSlice (left + start, right != nullptr ? right + start : nullptr, std::min (slice, n - start));
}

void ModuleCabinetStandardModel::processSlice (float* left, float* right, int n)
{
    const bool stereo = right != nullptr;
    switch (fade.state)
    {
        // Bypassed: the block already holds the dry signal and is left untouched, with no
        // convolution run.
        case BypassFade::off:
            return;
        case BypassFade::on:
            stereo ? processCab (left, right, n) : processCab (left, n);
            return;
        default:
            break;
    }
    // processCab overwrites the block in place, so the input is saved first for the fade to mix
    // with.
    std::copy (left, left + n, dryLeft.begin());
    if (stereo)
    {
        std::copy (right, right + n, dryRight.begin());
        processCab (left, right, n);
        fade.mix (left, right, dryLeft.data(), dryRight.data(), n);
    }
    else
    {
        processCab (left, n);
        fade.mix (left, dryLeft.data(), n);
    }
    // The fade reached off within this slice. Clearing the history now keeps the old tail from
    // sounding when the cabinet is switched on again.
    if (fade.state == BypassFade::off)
        resetBuffer();
}

void ModuleCabinetStandardModel::processCab (float* block, int n)
{
    // A staged response is taken before the convolution, never in the middle of it, so the whole
    // slice runs through one response.
    convolvers.take();
    convolvers.process (block, n);
}

void ModuleCabinetStandardModel::processCab (float* left, float* right, int n)
{
    convolvers.take();
    convolvers.process (left, right, n);
}
