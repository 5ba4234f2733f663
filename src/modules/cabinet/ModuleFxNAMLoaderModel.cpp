/*
 * Runs sound through an input gain, a pair of neural models (one per channel), a three-band
 * equaliser, a DC blocker and an output gain, and writes and reads the module's settings as XML.
 * The loader builds a complete pair and leaves it in an atomic slot. The audio thread takes it at
 * a block start and hands the old pair back through a second slot, so that it neither loads nor
 * frees a model. Parameter changes reach the audio thread as atomic flags, and it computes gains
 * and filter designs itself. A block size has to be set before the first load, and the loading
 * calls belong off the audio thread.
 */
#include "ModuleFxNAMLoaderModel.h"

#include "dsp/core/RegularFile.h"
#include "dsp/neural/ModelLoader.h"
#include "modules/frame/ParameterTable.h"
#include "plugin/documents/PresetBrowsing.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/MessageThread.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace
{
using Kind = ParameterRow::Kind;
// Values are reached by index, so the row order has to agree with the parameter constants. A row
// put in the middle shifts the ones after it.
constexpr ParameterRow parameterRows[NAMFx::numParameters] {
    FrameRows::onBypass,
    FrameRows::knob ("InputLevel"),
    { "InputCalibrationOn", 0.0f, Kind::onSwitch },
    { "InputCalibrationLevel", 0.6f },
    { "EQOn", 1.0f, Kind::onSwitch },
    FrameRows::knob ("Bass"),
    FrameRows::knob ("Middle"),
    FrameRows::knob ("Treble"),
    FrameRows::knob ("OutputLevel"),
    { "OutputMode", 0.0f, Kind::stepped, 2 },
    { "Slim", 0.0f },
};
constexpr const char* textParameterName = "NAMFilePath";
constexpr int warmUpSamples = 32;
constexpr int minimumModelBlock = 256;
// Paths longer than this are not taken from documents.
constexpr int maxPathLength = 4096;
// In milliseconds: 50 gives about 20 ticks a second.
constexpr int serviceIntervalMs = 50;
// What a missing model says about its levels: nothing.
const neural::ModelLevels noLevels {};

// A flag raised by any thread, taken once: a plain load first, as most
// blocks find it down.
bool takeRequest (std::atomic<bool>& flag) noexcept
{
    // The acquiring exchange pairs with the releasing store that raised the flag, so what was
    // written before the raise is visible here. A flag raised just after the plain load waits for
    // the next block.
    return flag.load (std::memory_order_relaxed) && flag.exchange (false, std::memory_order_acq_rel);
}

float decibelsToGain (float db)
{
    // 0 dB gives 1, 20 dB gives 10 and -20 dB gives 0.1.
    return std::pow (10.0f, db / 20.0f);
}

const char* readError (RegularFile::Status status)
{
    switch (status)
    {
        case RegularFile::Status::missing: return "the file does not exist";
        case RegularFile::Status::notRegularFile: return "not a regular file";
        case RegularFile::Status::tooLarge: return "the file is too large";
        case RegularFile::Status::unreadable:
        case RegularFile::Status::ok: break;
    }
    return "the file cannot be read";
}
} // namespace

const ParameterTable NAMFx::parameters { parameterRows };

// The frame names the module, allocates and sets the parameters and resets
// it once the core stands.
NAMFx::NAMFx()
{
    // The plug-in runs every model with the fast tanh approximation.
    neural::setFastTanh (true);
    // The parsers have to be registered before the first load. Nothing loads in this constructor,
    // as setTextParameter only stores the path.
    neural::registerBuiltInParsers();
    textParameterNum = 1;
    setTextParameter (0, getDefaultTextParameter (0));
    dcBlocker.setSampleRate (sampleRate);
    dcBlocker.calc();
    // JUCE timers need a message manager. Where none exists, returned pairs are still freed by
    // calc, calcTextParameter and calcNAMFilePath.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        serviceTimer.startTimer (serviceIntervalMs);
}

NAMFx::~NAMFx()
{
    // The timer stops first, so that it cannot fire while the pairs go. A pair is in one of three
    // places (waiting, playing or returned), so none is deleted twice. No block may run any more,
    // since processDSP uses the playing pair without a lock.
    serviceTimer.stopTimer();
    delete active;
    delete incoming.exchange (nullptr);
    delete returned.exchange (nullptr);
}

// A new rate only marks the models for reloading; the next calcNAMFilePath builds them. With a
// pair loaded at 44100, a call with 48000 sets the mark. A loadedRate of 0 means that no model
// stands, so there is nothing to rebuild.
void NAMFx::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    inputVolume.setSampleRate (fs);
    outputVolume.setSampleRate (fs);
    bassFilter.setSampleRate (fs);
    middleFilter.setSampleRate (fs);
    trebleFilter.setSampleRate (fs);
    dcBlocker.setSampleRate (fs);
    dcBlocker.calc();
    // The models present themselves at the rate they were loaded for.
    if (loadedRate > 0.0 && (double) fs != loadedRate)
        reloadNeeded = true;
}

// Covers the gains and filters only. The models are reset when calcNAMFilePath builds them.
void NAMFx::resetBuffer()
{
    inputVolume.resetBuffer();
    outputVolume.resetBuffer();
    bassFilter.resetBuffer();
    middleFilter.resetBuffer();
    trebleFilter.resetBuffer();
    dcBlocker.resetBuffer();
}

void NAMFx::resetCoeffs()
{
    inputVolume.resetCoeffs();
    outputVolume.resetCoeffs();
    bassFilter.resetCoeffs();
    middleFilter.resetCoeffs();
    trebleFilter.resetCoeffs();
}

void NAMFx::calc()
{
    freeReturnedPair();
    // The file comes before Slim: a fresh load already uses the current Slim, so updateSlim then
    // finds nothing to do. It matters when the path stayed the same and only Slim moved.
    calcNAMFilePath();
    updateSlim();
    gainsChanged.store (true, std::memory_order_release);
    bandsChanged.store (true, std::memory_order_release);
}

// Any thread (the audio thread at a block start included): nothing here
// loads, frees, designs or reads what the loader writes; the audio thread
// designs at its next processing.
void NAMFx::raiseRequests (int index) noexcept
{
    switch (index)
    {
        case inputLevelParameter:
        case inputCalibrationOnParameter:
        case inputCalibrationLevelParameter:
        case outputLevelParameter:
        case outputModeParameter:
            gainsChanged.store (true, std::memory_order_release);
            break;
        case bassParameter:
        case middleParameter:
        case trebleParameter:
            bandsChanged.store (true, std::memory_order_release);
            break;
        case slimParameter:
            slimRequested.store (true, std::memory_order_release);
            break;
        default:
            break; // the on switch is the frame's; the equaliser switch is read per block
    }
}

// The caller's thread: the gains and designs are asked of the audio thread
// at once (a direct process takes them too); a Slim change loads at once on
// the message thread.
void NAMFx::requestWork (int index)
{
    if (index == slimParameter && MessageThread::isCurrent())
        updateSlim();
    else
        raiseRequests (index);
}

// Unlike requestWork, this leaves a Slim change to the flag even on the message thread, so it
// never loads.
void NAMFx::apply (int index) noexcept
{
    raiseRequests (index);
}

void NAMFx::setExpectedSampleFrame (int n, bool reallocate)
{
    ModuleModel::setExpectedSampleFrame (n, reallocate);
    if (n > largestBlockSize)
    {
        largestBlockSize = n;
        reloadNeeded = true;
    }
}

void NAMFx::forceCalc()
{
    snapGains.store (true, std::memory_order_release);
    namFilePath = juce::File (namFilePath);
    calc();
}

void NAMFx::setTextParameter (int index, juce::String value)
{
    if (index != 0)
        return;
    // An unusable value clears the path instead of keeping the old one, so the next
    // calcNAMFilePath drops the model. Nothing is loaded here.
    if (value.isEmpty() || value.length() > maxPathLength || ! juce::File::isAbsolutePath (value)
        || ! PresetPaths::isUsableText (value))
        namFilePath = juce::File();
    else
        namFilePath = juce::File (value);
    // Choosing the file that failed again tries it again.
    if (lastLoadFailed && namFilePath.getFullPathName() == loadedPath)
        loadedPath = "empty";
}

// Loads on the calling thread: the file is read and both models are built before this returns, so
// it is not for the audio thread.
void NAMFx::calcTextParameter (int index)
{
    if (index != 0)
        return;
    freeReturnedPair();
    calcNAMFilePath();
}

juce::String NAMFx::getTextParameter (int index)
{
    return index == 0 ? getNAMFilePath() : juce::String();
}

const char* NAMFx::getTextParameterName (int index)
{
    return index == 0 ? textParameterName : "";
}

juce::String NAMFx::getDefaultTextParameter (int)
{
    return {};
}

int NAMFx::getOutputMode() const
{
    // The stored 0, 0.5 and 1 stand for the modes 0, 1 and 2; the limit keeps a value outside 0 to
    // 1 within these modes.
    return juce::jlimit (0, 2, StateXml::nearest (2.0 * (double) getParameter (outputModeParameter)));
}

// With modelIsSlimmable down, updateSlim returns early, so a Slim change without a model does not
// start a load.
void NAMFx::clearModelInfo()
{
    modelHasInputLevel = modelHasLoudness = modelHasOutputLevel = modelIsSlimmable = false;
    modelInputLevel = modelLoudness = modelOutputLevel = 0.0f;
    loadedLevels = {};
    loadedSizeSteps.clear();
    loadedSlimChoice = 0;
}

int NAMFx::slimChoice (double size) const
{
    // Counts the steps at or below the size. With steps 0.3 and 0.7, a size of 0.5 gives 1 and 0.7
    // gives 2. Sizes with the same count pick the same variant and need no reload; without steps
    // the result is 0.
    return (int) std::count_if (loadedSizeSteps.begin(), loadedSizeSteps.end(), [size] (double s) { return size >= s; });
}

void NAMFx::freeReturnedPair()
{
    // Emptying this slot also lets the audio thread swap again: applyNAMStaging refuses while a
    // pair waits here. Deleting null does nothing.
    delete returned.exchange (nullptr, std::memory_order_acq_rel);
}

void NAMFx::serviceMessageThread()
{
    freeReturnedPair();
    // The flag is lowered before the work, so a change that arrives during a load raises it again
    // and is handled on the next call.
    if (slimRequested.exchange (false, std::memory_order_acq_rel))
        updateSlim();
}

void NAMFx::publish (ModelPair* pair)
{
    // Set before the slot changes. An unload request left from an earlier failure would otherwise
    // drop the new pair one block after it was taken.
    unloadRequested.store (pair == nullptr, std::memory_order_release);
    // A pair the audio thread never took is freed here.
    delete incoming.exchange (pair, std::memory_order_acq_rel);
    gainsChanged.store (true, std::memory_order_release);
}

void NAMFx::calcNAMFilePath()
{
    if (expectedSampleFrame < 1)
        return; // nothing loads before the block size is known
    freeReturnedPair();
    const auto path = getNAMFilePath();
    if (path == loadedPath && ! reloadNeeded)
        return;
    // Recorded before the file is read, so a file that fails is not read again on each call.
    // setTextParameter undoes this when the same file is chosen again.
    loadedPath = path;
    reloadNeeded = false;
    const auto fail = [this] (const juce::String& why) {
        // Not shown to the user: the model is dropped and the panel marks the
        // model's options as not supported.
        publish (nullptr);
        clearModelInfo();
        // An empty path passes an empty reason: choosing no file drops the model without counting
        // as a failure.
        lastLoadFailed = why.isNotEmpty();
        lastLoadError = why;
        // Zero keeps setSampleRate from asking for a reload when no model is loaded.
        loadedRate = 0.0;
    };
    if (path.isEmpty())
    {
        fail ({});
        return;
    }
    // Opened without blocking and checked on the open descriptor: a FIFO or a
    // device put in the file's place cannot stall the loader.
    std::vector<std::uint8_t> bytes;
    if (const auto status = RegularFile::read (path.toStdString(), (std::size_t) neural::maxFileBytes, bytes);
        status != RegularFile::Status::ok)
    {
        fail (readError (status));
        return;
    }
    // A view into the bytes, not a copy: they have to outlive both makeOne calls.
    const std::string_view text (reinterpret_cast<const char*> (bytes.data()), bytes.size());

    // A block of 64 prepares the models for 256, a block of 1024 for 1024.
    const int maxBlock = std::max (minimumModelBlock, expectedSampleFrame);
    const double rate = (double) sampleRate;
    // Read once, so that both models and loadedSlimChoice agree even if the knob moves during the
    // load. A later updateSlim then sees the difference.
    const double slim = (double) getParameter (slimParameter);
    try
    {
        // Called once per channel, since a model carries its own running state and the two
        // channels must not share it. Each model therefore has to take and give exactly one
        // channel.
        auto makeOne = [&] {
            auto result = neural::loadModelText (text);
            if (! result)
                throw std::runtime_error (result.error);
            if (result.model->numInputChannels() != 1)
                throw std::runtime_error ("NAM model must have one input channel");
            if (result.model->numOutputChannels() != 1)
                throw std::runtime_error ("NAM model must have one output channel");
            auto wrapper = std::make_unique<neural::ResamplingModel> (std::move (result.model), rate);
            // The size is chosen before the reset, so the warm-up runs on the variant that will
            // play.
            if (auto* s = wrapper->model().slimmable())
                s->setSlimmableSize (slim);
            // Settle it before the audio thread hears it.
            wrapper->reset (rate, maxBlock);
            float zeros[warmUpSamples] = {};
            wrapper->process (zeros, zeros, warmUpSamples);
            return wrapper;
        };
        auto pair = std::make_unique<ModelPair>();
        pair->left = makeOne();
        pair->right = makeOne();

        // Everything the loader keeps about the model is read while it still owns the pair. After
        // publish the audio thread may take it. The left model speaks for both, as they come from
        // the same text.
        loadedLevels = pair->left->levels();
        modelHasInputLevel = loadedLevels.hasInputLevel;
        modelHasLoudness = loadedLevels.hasLoudness;
        modelHasOutputLevel = loadedLevels.hasOutputLevel;
        modelInputLevel = (float) loadedLevels.inputLevel;
        modelLoudness = (float) loadedLevels.loudness;
        modelOutputLevel = (float) loadedLevels.outputLevel;
        const auto* slimmable = pair->left->model().slimmable();
        modelIsSlimmable = slimmable != nullptr;
        loadedSizeSteps = slimmable != nullptr ? slimmable->sizeSteps() : std::vector<double>();
        loadedSlimChoice = slimChoice (slim);

        publish (pair.release());
        lastLoadFailed = false;
        lastLoadError = {};
        loadedMaxBlock = maxBlock;
        loadedRate = rate;
        ++loadCount;
    }
    catch (const std::exception& e)
    {
        // A failure in either model ends here before anything was published; the unfinished pair
        // frees itself, and fail then unloads the one that plays.
        fail (e.what());
    }
}

NAMFx::Gains NAMFx::gainsFor (const neural::ModelLevels& levels) const noexcept
{
    // The knob spans -60 to 60, so the default 0.6 gives 12.
    const float calibrationLevel = 120.0f * getParameter (inputCalibrationLevelParameter) - 60.0f;
    // The knob spans -20 to 20 dB, with 0.5 as 0 dB. With calibration at 12 and a model input
    // level of 18, calibration adds -6 dB.
    float in = 40.0f * getParameter (inputLevelParameter) - 20.0f;
    if (levels.hasInputLevel && getParameter (inputCalibrationOnParameter) > 0.5f)
        in += calibrationLevel - (float) levels.inputLevel;
    float out = 80.0f * getParameter (outputLevelParameter) - 40.0f;
    const int mode = getOutputMode();
    // Mode 2 uses the calibration level even when input calibration is off: an output level of 15
    // against 12 adds 3 dB. Mode 1 brings the loudness to -18, so a model at -24 gets 6 dB more. A
    // mode whose figure the model lacks leaves the knob's level alone.
    if (mode == 2 && levels.hasOutputLevel)
        out += (float) levels.outputLevel - calibrationLevel;
    else if (mode == 1 && levels.hasLoudness)
        out += -18.0f - (float) levels.loudness;
    return { in, out };
}

void NAMFx::applyGains() noexcept
{
    // Takes the levels from the pair that plays, not from loadedLevels, which the loader may be
    // writing at this moment.
    const auto gains = gainsFor (active != nullptr ? active->left->levels() : noLevels);
    inputVolume.setValue (decibelsToGain (gains.inputDb));
    outputVolume.setValue (decibelsToGain (gains.outputDb));
}

void NAMFx::updateBands() noexcept
{
    const float bass = getParameter (bassParameter), middle = getParameter (middleParameter),
                treble = getParameter (trebleParameter);
    // Centred knobs give no boost or cut. The ranges are 20 dB either way for bass, 15 for middle
    // and 10 for treble; bass at 0.75 gives (7.5 - 5) * 4 = 10 dB.
    bassFilter.setCoeffs (BiquadFilter::lowShelf, 150.0f, 0.707f, (10.0f * bass - 5.0f) * 4.0f);
    // A cut uses the narrower 1.5, a boost or the centre the wider 0.7.
    middleFilter.setCoeffs (BiquadFilter::peaking, 425.0f, middle < 0.5f ? 1.5f : 0.7f, (10.0f * middle - 5.0f) * 3.0f);
    trebleFilter.setCoeffs (BiquadFilter::highShelf, 1800.0f, 0.707f, (10.0f * treble - 5.0f) * 2.0f);
    bassFilter.calc();
    middleFilter.calc();
    trebleFilter.calc();
}

void NAMFx::updateSlim()
{
    // Message thread. The playing models are never touched here: a Slim that
    // picks another variant loads the file again with it.
    if (! modelIsSlimmable || slimChoice ((double) getParameter (slimParameter)) == loadedSlimChoice)
        return;
    // The path has not changed, so without this mark calcNAMFilePath would return at once.
    reloadNeeded = true;
    calcNAMFilePath();
}

bool NAMFx::applyNAMStaging() noexcept
{
    // The previous pair must be collected before another swap.
    if (returned.load (std::memory_order_acquire) != nullptr)
        return false;
    // A waiting pair goes before an unload. If publish is just replacing it with nothing, the pair
    // may still be taken here, and the unload follows once the returned slot is free.
    if (auto* pair = incoming.exchange (nullptr, std::memory_order_acq_rel))
    {
        returned.store (active, std::memory_order_release);
        active = pair;
        return true;
    }
    if (unloadRequested.exchange (false, std::memory_order_acq_rel))
    {
        returned.store (active, std::memory_order_release);
        active = nullptr;
        return true;
    }
    return false;
}

// Works in place; a null right channel means mono.
void NAMFx::processDSP (float* left, float* right, int n) noexcept
{
    // The gains follow the pair that plays from this block on.
    const bool swapped = applyNAMStaging();
    // The flag is tested first so that it is lowered even after a swap; the other way round, the
    // next block would set the gains again.
    if (takeRequest (gainsChanged) || swapped)
        applyGains();
    // Prepared again: the gains stand at their targets at once, as in a new
    // module (a reset left them silent until their next change).
    if (takeRequest (snapGains))
    {
        // Comes after applyGains, so that the jump goes to the new targets and not to the old
        // ones.
        inputVolume.forceCalcParams();
        outputVolume.forceCalcParams();
    }
    if (takeRequest (bandsChanged))
        updateBands();
    if (right != nullptr)
        inputVolume.process (left, right, n);
    else
        inputVolume.process (left, n);
    // Without a model the signal still passes through the gains, the equaliser and the DC blocker.
    if (active != nullptr)
    {
        active->left->process (left, left, n);
        if (right != nullptr)
            active->right->process (right, right, n);
    }
    // Read once, so that the switch cannot change within a block. When it is off the filters are
    // not run, but the DC blocker is.
    const bool equalise = isOn (eqOnParameter);
    for (int i = 0; i < n; ++i)
    {
        double l = (double) left[i], r = right != nullptr ? (double) right[i] : 0.0;
        if (right != nullptr)
        {
            if (equalise)
            {
                bassFilter.process (l, r);
                middleFilter.process (l, r);
                trebleFilter.process (l, r);
            }
            dcBlocker.process (l, r);
            right[i] = (float) r;
        }
        else
        {
            if (equalise)
            {
                bassFilter.process (l);
                middleFilter.process (l);
                trebleFilter.process (l);
            }
            dcBlocker.process (l);
        }
        left[i] = (float) l;
    }
    if (right != nullptr)
        outputVolume.process (left, right, n);
    else
        outputVolume.process (left, n);
}

// --- the chain module ------------------------------------------------------

ModuleFxNAMLoaderModel::ModuleFxNAMLoaderModel()
{
    name = kindIdentity.displayName;
    description = ModuleDescription::of (kindIdentity, "Effect");
}

void ModuleFxNAMLoaderModel::setInputsUsed (int n)
{
    ModuleModel::setInputsUsed (n);
    // The output count follows the input count: one input gives one output.
    setOutputsUsed (n);
}

std::unique_ptr<juce::XmlElement> ModuleFxNAMLoaderModel::getModuleStateElement()
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    for (int i = 0; i < numParameters; ++i)
    {
        const float v = getParameter (i);
        if (i == onBypassParameter || i == inputCalibrationOnParameter || i == eqOnParameter)
            StateXml::addValue (*state, getParameterName (i), "boolean", StateXml::formatBool (v > 0.5f));
        else if (i == outputModeParameter)
            StateXml::addValue (*state, getParameterName (i), "number", StateXml::formatInt (getOutputMode()));
        else
            StateXml::addValue (*state, getParameterName (i), "number", StateXml::formatNumber (v));
    }
    // Added after the values: a reader that goes through them in order has Slim set before the
    // file loads.
    StateXml::addText (*state, getTextParameterName (0), getTextParameter (0));
    return state;
}

// Walks the siblings from the given element on and skips tags and names it does not know, so
// settings that are absent keep their values. If a name appears twice, the later one wins. Without
// calc the values are only stored.
void ModuleFxNAMLoaderModel::readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calc)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        const auto property = StateXml::attributeAt (*element, 0);
        if (SafeXml::hasTag (element, "Text"))
        {
            if (property == getTextParameterName (0))
            {
                setTextParameter (0, element->getAllSubText());
                if (calc)
                    calcTextParameter (0);
            }
            continue;
        }
        if (! SafeXml::hasTag (element, "Value"))
            continue;
        for (int i = 0; i < numParameters; ++i)
        {
            if (property != juce::String (getParameterName (i)))
                continue;
            const auto text = element->getAllSubText();
            float value;
            if (i == onBypassParameter || i == inputCalibrationOnParameter || i == eqOnParameter)
                value = StateXml::readBool (text) ? 1.0f : 0.0f;
            else if (i == outputModeParameter)
            {
                // Stored as the mode 0, 1 or 2.
                const auto number = StateXml::readNumber (text);
                // The modes 0, 1 and 2 become 0, 0.5 and 1, and a 7 is limited to 1. A number that
                // is not finite keeps the current value.
                value = number.kind == SafeXml::Number::Kind::nonFinite
                            ? getParameter (i)
                            : (float) juce::jlimit (0.0, 1.0, number.value * 0.5);
            }
            else
                value = StateXml::readNormalised (text, getParameter (i));
            setParameter (i, value);
            if (calc)
                calcParameter (i);
            break;
        }
    }
}

void ModuleFxNAMLoaderModel::setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener)
{
    if (! SafeXml::hasTag (filter, "FILTER"))
        return;
    // The common reading, then the migration of a first-version state, which
    // depends on the version named before its "MODULESTATE".
    ModuleModel::setFilterState (filter, listener);
    // Stands in when no description comes before the state.
    juce::String stateVersion = description.version;
    for (auto* child : SafeXml::children (*filter))
    {
        if (SafeXml::hasTag (child, "MODULEDESC"))
        {
            // The description names another module, so its state is not migrated.
            if (StateXml::attributeAt (*child, 0) != juce::String (getName()))
                return;
            stateVersion = child->getStringAttribute ("version");
        }
        else if (SafeXml::hasTag (child, "MODULESTATE") && stateVersion == "1.0.0")
        {
            // Runs after the common reading and overrides it: calibration goes off, its level to
            // 0.6 and Slim to 0, whatever that reading left there.
            setParameter (inputCalibrationOnParameter, 0.0f);
            setParameter (inputCalibrationLevelParameter, 0.6f);
            bool normalise = false;
            for (auto* value : SafeXml::children (*child))
                if (SafeXml::hasTag (value, "Value") && StateXml::attributeAt (*value, 0) == "NormalizeOutputLevelOn")
                {
                    normalise = value->getAllSubText().trim().equalsIgnoreCase ("true");
                    break;
                }
            // The old normalising switch becomes mode 1, stored as 0.5; without it the mode is 0.
            setParameter (outputModeParameter, normalise ? 0.5f : 0.0f);
            setParameter (slimParameter, 0.0f);
        }
    }
}
