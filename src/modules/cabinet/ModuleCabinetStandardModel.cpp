#include "modules/cabinet/ModuleCabinetStandardModel.h"

#include "modules/cabinet/CabinetImpulse.h"
#include "modules/cabinet/CabinetLibrary.h"
#include "modules/frame/ParameterTable.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/HeavyBuilds.h"
#include "plugin/floor/MessageThread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace
{
// The switches (the angle is one too) are stored as "true"/"false" and read
// back by "true" alone.
using Kind = ParameterRow::Kind;

// A microphone's rows by their names: its on, phase and angle switches, its
// axis, distance and delay at 0, its panning and volume at the middle.
constexpr std::array<ParameterRow, 8> microphoneRows (const std::array<const char*, 8>& names)
{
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
        rows[(size_t) Model::cabOnA + i] = a[i];
        rows[(size_t) Model::cabOnB + i] = b[i];
    }
    rows[Model::micMixAB] = FrameRows::knob ("MicMixAB");
    rows[Model::micVolumeAB] = FrameRows::knob ("MicVolumeAB");
    return rows;
}();
constexpr ParameterTable parameterTable { parameterRows };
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
    return indexForA + (mic == 0 ? 0 : ModuleCabinetStandardModel::cabOnB - ModuleCabinetStandardModel::cabOnA);
}

// Below 1e-30 a float output would be on its way to a subnormal number.
inline float toOutput (double y)
{
    const auto v = (float) (ModuleCabinetStandardModel::outputFactor * y);
    return std::abs (v) < 1.0e-30f ? 0.0f : v;
}
} // namespace

ModuleCabinetStandardModel::ModuleCabinetStandardModel()
{
    name = kindIdentity.displayName;
    description = ModuleDescription::of (kindIdentity, "Effect");
    textParameterNum = numTextParameters;

    for (auto& mic : microphones)
        mic.response.assign (responseLength, 0.0);
    for (auto& channel : hostRate)
        channel.assign (responseLength, 0.0);
    for (auto& channel : channel96)
        channel.assign (responseLength, 0.0);
    for (auto& channel : lastStaged)
        channel.assign (responseLength, 0.0);
    scratch96.assign (responseLength, 0.0);
    for (int c = 0; c < 2; ++c)
    {
        lowChains[(size_t) c] = std::make_unique<LowRateConvolutionChain>();
        highChains[(size_t) c] = std::make_unique<HighRateConvolutionChain>();
    }
    dryLeft.assign (512, 0.0f);
    dryRight.assign (512, 0.0f);

    allocateParameters (numParameters);
    applyDefaultParameters();
    setSampleRate (sampleRate);
    reset();
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (serviceIntervalMs);
}

ModuleCabinetStandardModel::~ModuleCabinetStandardModel()
{
    stopTimer();
}

void ModuleCabinetStandardModel::setSampleRate (float fs)
{
    // The rate and the chain choice belong to the builders.
    const std::lock_guard<std::mutex> lock (buildMutex);
    ModuleModel::setSampleRate (fs);
    lowRate = fs < 68000.0f;
    fadeLength = FadeLengths::bypass (fs);
    fade.setLength (fadeLength);
}

void ModuleCabinetStandardModel::reset()
{
    std::lock_guard<std::mutex> lock (buildMutex);
    resetBuffer();
    resetCoeffs();
    for (int c = 0; c < 2; ++c)
    {
        lowChains[(size_t) c]->flush();
        highChains[(size_t) c]->flush();
        std::fill (lastStaged[(size_t) c].begin(), lastStaged[(size_t) c].end(), 0.0);
    }
    chainsHoldNothing = true;
}

void ModuleCabinetStandardModel::resetBuffer()
{
    for (int c = 0; c < 2; ++c)
    {
        lowChains[(size_t) c]->resetBuffer();
        highChains[(size_t) c]->resetBuffer();
    }
}

void ModuleCabinetStandardModel::resetCoeffs()
{
    for (auto& channel : hostRate)
        std::fill (channel.begin(), channel.end(), 0.0);
    for (auto& mic : microphones)
        std::fill (mic.response.begin(), mic.response.end(), 0.0);
    handOver.store (idle, std::memory_order_release);
}

float ModuleCabinetStandardModel::value (int index) const
{
    const float v = getParameter (index);
    return v >= 0.0f ? std::min (v, 1.0f) : 0.0f;
}

bool ModuleCabinetStandardModel::isBuildingThread() const
{
    // Without a message thread (tools, tests of the model alone) the caller
    // is the only one there is. Lock-free: the audio thread asks too.
    return juce::MessageManager::getInstanceWithoutCreating() == nullptr || MessageThread::isCurrent();
}

void ModuleCabinetStandardModel::requestRebuild()
{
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
            rebuildRequested.store (false, std::memory_order_release);
            calcImpulse();
            stageResponses();
        }
    }
    stereo.serviceRequests();
}

void ModuleCabinetStandardModel::calc()
{
    std::lock_guard<std::mutex> lock (buildMutex);
    calcImpulse();
    stageResponses();
}

void ModuleCabinetStandardModel::setLibraryFolder (const juce::File& folder)
{
    std::lock_guard<std::mutex> lock (buildMutex);
    libraryOverride = folder;
    // Names are looked up again in the new folder.
    for (auto& mic : microphones)
        mic.loadedCabinet = mic.loadedMicrophone = "0";
}

juce::File ModuleCabinetStandardModel::getLibraryFolder()
{
    std::lock_guard<std::mutex> lock (buildMutex);
    return libraryOverride != juce::File() ? libraryOverride : CabinetLibrary::installedFolder();
}

void ModuleCabinetStandardModel::calcImpulse()
{
    HeavyBuilds::note();
    for (int mic = 0; mic < 2; ++mic)
    {
        auto& m = microphones[(size_t) mic];
        const auto cabinet = getTextParameter (mic == 0 ? cabTypeA : cabTypeB);
        const auto microphone = getTextParameter (mic == 0 ? micTypeA : micTypeB);
        if (cabinet != m.loadedCabinet || microphone != m.loadedMicrophone)
        {
            fillCabMic (mic);
            m.loadedCabinet = cabinet;
            m.loadedMicrophone = microphone;
        }
    }
    buildMicrophone (0);
    buildMicrophone (1);
    resampleIR();
}

void ModuleCabinetStandardModel::fillCabMic (int mic)
{
    auto& m = microphones[(size_t) mic];
    const auto cabinet = getTextParameter (mic == 0 ? cabTypeA : cabTypeB);
    const auto microphone = getTextParameter (mic == 0 ? micTypeA : micTypeB);
    // Under the build lock already.
    const auto library = libraryOverride != juce::File() ? libraryOverride : CabinetLibrary::installedFolder();
    m.mixReady = cabinet == CabinetFiles::mixReadyCabinet;
    CabinetLibrary::readMicrophone (library, cabinet, microphone, m.responses, m.gain);
}

void ModuleCabinetStandardModel::buildMicrophone (int mic)
{
    auto& m = microphones[(size_t) mic];
    const bool inverted = value (of (mic, micPhaseOnA)) > 0.5f;
    double* mixed = scratch96.data();
    if (m.responses.empty())
    {
        std::fill (scratch96.begin(), scratch96.end(), 0.0);
    }
    else if (m.mixReady)
    {
        const double sign = inverted ? -1.0 : 1.0;
        for (int i = 0; i < responseLength; ++i)
            mixed[i] = sign * (double) m.responses[(size_t) i] * (double) m.gain;
    }
    else
    {
        const int first = value (of (mic, micAngleA)) > 0.5f ? 6 : 0;
        const float* group[6];
        for (int k = 0; k < 6; ++k)
            group[k] = m.responses.data() + (size_t) (first + k) * responseLength;
        CabinetImpulse::mixPositions (group, value (of (mic, micAxisA)), value (of (mic, micDistanceA)), inverted, mixed);
    }
    CabinetImpulse::delayResponse (mixed, value (of (mic, micDelayA)), m.response.data());
}

void ModuleCabinetStandardModel::resampleIR()
{
    const bool aOn = value (cabOnA) > 0.5f, bOn = value (cabOnB) > 0.5f;
    const bool hearA = ! (bOn && ! aOn);
    const bool hearB = ! (aOn && ! bOn);
    const auto& a = microphones[0].response;
    const auto& b = microphones[1].response;
    const float fs = getSampleRate();

    if (value (stereoOn) > 0.5f)
    {
        auto coefficient = [this] (int mic, bool right) {
            const float pan = value (of (mic, micPanningA)), volume = value (of (mic, micVolumeA));
            return (double) ((right ? pan : 1.0f - pan) * volume);
        };
        for (int c = 0; c < 2; ++c)
        {
            const double ca = hearA ? coefficient (0, c == 1) : 0.0;
            const double cb = hearB ? coefficient (1, c == 1) : 0.0;
            auto& out = channel96[(size_t) c];
            for (int i = 0; i < responseLength; ++i)
                out[(size_t) i] = ca * a[(size_t) i] + cb * b[(size_t) i];
            CabinetImpulse::toHostRate (out.data(), fs, hostRate[(size_t) c].data());
        }
        return;
    }

    const auto g = (double) (2.0f * value (micVolumeAB));
    const auto mix = value (micMixAB);
    auto& mono = channel96[0];
    for (int i = 0; i < responseLength; ++i)
    {
        if (hearA && hearB)
            mono[(size_t) i] = (a[(size_t) i] * (double) (1.0f - mix) + b[(size_t) i] * (double) mix) * g;
        else
            mono[(size_t) i] = (hearA ? a : b)[(size_t) i] * g;
    }
    CabinetImpulse::toHostRate (mono.data(), fs, hostRate[0].data());
    for (int i = 0; i < responseLength; ++i)
        hostRate[0][(size_t) i] *= 0.5;
    hostRate[1] = hostRate[0];
}

void ModuleCabinetStandardModel::stageResponses()
{
    const bool low = lowRate.load (std::memory_order_relaxed);
    if ((chainsHoldNothing || lastStagedLowRate == low) && lastStaged == hostRate)
        return;
    lastStaged = hostRate;
    lastStagedLowRate = low;
    chainsHoldNothing = false;

    // The audio thread copies the staging area only between `taking` and
    // `idle`, a bounded copy: wait for that, never for a block to come.
    for (;;)
    {
        int state = handOver.load (std::memory_order_acquire);
        if (state == taking)
        {
            std::this_thread::yield();
            continue;
        }
        if (handOver.compare_exchange_weak (state, building, std::memory_order_acq_rel))
            break;
    }
    for (int c = 0; c < 2; ++c)
    {
        if (low)
            lowChains[(size_t) c]->stageResponse (hostRate[(size_t) c].data());
        else
            highChains[(size_t) c]->stageResponse (hostRate[(size_t) c].data());
    }
    handOver.store (ready, std::memory_order_release);
}

void ModuleCabinetStandardModel::fillImpulse() noexcept
{
    int expected = ready;
    if (handOver.load (std::memory_order_relaxed) != ready
        || ! handOver.compare_exchange_strong (expected, taking, std::memory_order_acq_rel))
        return;
    for (int c = 0; c < 2; ++c)
    {
        if (lowRate.load (std::memory_order_relaxed))
            lowChains[(size_t) c]->takeResponse();
        else
            highChains[(size_t) c]->takeResponse();
    }
    handOver.store (idle, std::memory_order_release);
}

void ModuleCabinetStandardModel::setParameter (int index, float given)
{
    // The frames' rule, so that a saved state never holds what a reader refuses.
    const auto accepted = ParameterTable::accepted (given);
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
        dryLeft.assign ((size_t) std::max (n, 1), 0.0f);
        dryRight.assign ((size_t) std::max (n, 1), 0.0f);
    }
    std::fill (dryLeft.begin(), dryLeft.end(), 0.0f);
    std::fill (dryRight.begin(), dryRight.end(), 0.0f);
}

void ModuleCabinetStandardModel::forceCalcParams()
{
    const bool isOn = on.load (std::memory_order_relaxed);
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
        const auto property = StateXml::attributeAt (*element, 0);
        if (SafeXml::hasTag (element, "Text"))
        {
            for (int t = 0; t < numTextParameters; ++t)
            {
                if (property != textNames[t])
                    continue;
                setTextParameter (t, element->getAllSubText());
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
    if (! (value (cabOnA) > 0.5f) && ! (value (cabOnB) > 0.5f))
    {
        // Transparent, whatever the switch; a rebuilt response is still taken.
        fillImpulse();
        return;
    }
    stereo.route (value (stereoOn) > 0.5f, left, right, n);
}

void ModuleCabinetStandardModel::startFadeIfSwitched() noexcept
{
    if (! fadeRequested.exchange (false, std::memory_order_acq_rel))
        return;
    const bool isOn = on.load (std::memory_order_relaxed);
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
    for (int start = 0; start < n; start += slice)
        processSlice (left + start, right != nullptr ? right + start : nullptr, std::min (slice, n - start));
}

void ModuleCabinetStandardModel::processSlice (float* left, float* right, int n)
{
    const bool stereo = right != nullptr;
    switch (fade.state)
    {
        case BypassFade::off:
            return;
        case BypassFade::on:
            stereo ? processCab (left, right, n) : processCab (left, n);
            return;
        default:
            break;
    }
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
    if (fade.state == BypassFade::off)
        resetBuffer();
}

void ModuleCabinetStandardModel::processCab (float* block, int n)
{
    fillImpulse();
    if (lowRate.load (std::memory_order_relaxed))
    {
        auto& chain = *lowChains[0];
        for (int i = 0; i < n; ++i)
            block[i] = toOutput (chain.process ((double) block[i]));
    }
    else
    {
        auto& chain = *highChains[0];
        for (int i = 0; i < n; ++i)
            block[i] = toOutput (chain.process ((double) block[i]));
    }
}

void ModuleCabinetStandardModel::processCab (float* left, float* right, int n)
{
    fillImpulse();
    if (lowRate.load (std::memory_order_relaxed))
    {
        auto &l = *lowChains[0], &r = *lowChains[1];
        for (int i = 0; i < n; ++i)
        {
            left[i] = toOutput (l.process ((double) left[i]));
            right[i] = toOutput (r.process ((double) right[i]));
        }
    }
    else
    {
        auto &l = *highChains[0], &r = *highChains[1];
        for (int i = 0; i < n; ++i)
        {
            left[i] = toOutput (l.process ((double) left[i]));
            right[i] = toOutput (r.process ((double) right[i]));
        }
    }
}
