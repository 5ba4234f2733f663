/*
 * Convolves the input with a response read from a wave file and adds the filtered, delayed result
 * to the dry signal. Builds run under builderLock in a fixed order: the engine rate, then the
 * file, then the shaped response, each step reading what the one before left. The finished
 * ConvolutionSet travels through the atomic pending slot to beginBlock, which makes it active and
 * hands the old one back through retired for deletion off the audio path. Levels, pre-delay and
 * filters take no part in builds; beginBlock compares their parameters with the last seen values.
 */
#include "modules/cabinet/RaduVuDA.h"

#include "dsp/responses/IrSampleRateConverter.h"
#include "dsp/responses/WavFile.h"
#include "modules/frame/ParameterTable.h"
#include "modules/frame/StageLaws.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/HeavyBuilds.h"

#include <algorithm>
#include <cmath>

namespace
{
static_assert (std::size (RaduVuDAParameters::rows) == RaduVuDACore::numParameters);

// The parameters that only move atomics the audio thread follows.
bool isLightParameter (int index)
{
    // This is a range test, so onBypass to lpFreq must stay contiguous in the parameter order. A
    // parameter placed between them that needs a rebuild would be taken for a light one.
    return index >= RaduVuDACore::onBypass && index <= RaduVuDACore::lpFreq;
}

float highPassHz (float value)
{
    // A taper output of 0 gives 5 Hz, and 1 gives 1000 Hz.
    return StageLaws::audioTaper (value) * 995.0f + 5.0f;
}

float lowPassHz (float value)
{
    // A taper output of 0 gives 1000 Hz, and 1 gives 22000 Hz.
    return StageLaws::audioTaper (value) * 21000.0f + 1000.0f;
}

// Filters stay below Nyquist at every host rate.
float belowNyquist (float hz, float fs)
{
    // At 44100 Hz the cap is 19845 Hz, so the low-pass top of 22000 Hz is held back until the host
    // runs at about 48.9 kHz.
    return std::min (hz, 0.45f * fs);
}

int roundHalfEven (float value)
{
    return StateXml::nearest ((double) value);
}
} // namespace

// Fade gain for a position x from 0 to 1. Types 0 to 9 all rise from 0 to 1 and differ in shape:
// at x = 0.5 type 0 gives 0.5 and type 5 gives 0.125. Another type gives 1, which is no fade.
float RaduVuDACore::curve (int type, float x)
{
    constexpr float pi = 3.1415927f;
    switch (type)
    {
        case 0: return x;
        case 1: return (1.0f - std::cos (pi * x)) / 2.0f;
        case 2: return x < 0.5f ? 4.0f * x * x * x : 1.0f - std::pow (2.0f - 2.0f * x, 3.0f) / 2.0f;
        case 3:
            // The exponential halves miss their ends slightly: at x = 0 the formula would give
            // 2^-10 / 2, about 0.0005. Returning x makes both ends exact. Types 6 and 9 guard just
            // the one end they miss.
            if (x == 0.0f || x == 1.0f)
                return x;
            return x < 0.5f ? std::pow (2.0f, 20.0f * x - 10.0f) / 2.0f : (2.0f - std::pow (2.0f, 10.0f - 20.0f * x)) / 2.0f;
        case 4: return 1.0f - std::cos (pi * x / 2.0f);
        case 5: return x * x * x;
        case 6: return x == 0.0f ? 0.0f : std::pow (2.0f, 10.0f * x - 10.0f);
        case 7: return std::sin (pi * x / 2.0f);
        case 8: return 1.0f - std::pow (1.0f - x, 3.0f);
        case 9: return x == 1.0f ? 1.0f : 1.0f - std::pow (2.0f, -10.0f * x);
        default: return 1.0f;
    }
}

int RaduVuDACore::selectorPosition (float value, int steps)
{
    // A NaN would pass through clamp and leave lround without a defined result, so non-finite
    // values count as 0. With 9 steps there are ten positions, and 0.5 gives 4.5, which rounds
    // away from zero to 5.
    const float v = std::isfinite (value) ? std::clamp (value, 0.0f, 1.0f) : 0.0f;
    return (int) std::lround ((float) steps * v);
}

RaduVuDACore::RaduVuDACore() : recalc (*this, parameters.size(), isLightParameter, [this] { releaseRetired(); })
{
    textParameterNum = 1;
    stagedResponseL.assign ((size_t) facts.processedLength, 0.0f);
    highPass.setType (BiquadFilter::highPass);
    lowPass.setType (BiquadFilter::lowPass);
}

RaduVuDACore::~RaduVuDACore()
{
    // A set sits in one of the three slots at a time, so nothing is deleted twice, and deleting a
    // null slot does nothing. Processing must have ended by now, because active goes too.
    delete pending.exchange (nullptr);
    delete retired.exchange (nullptr);
    delete active;
}

const char* RaduVuDACore::getTextParameterName (int index)
{
    return index == 0 ? "FilePath" : "";
}

juce::String RaduVuDACore::getDefaultTextParameter (int)
{
    return {};
}

// Stores the path and reads nothing; the file is opened at the next loadWavFile, for example
// through calcTextParameter.
void RaduVuDACore::setTextParameter (int index, juce::String path)
{
    if (index != 0)
        return;
    std::lock_guard<std::mutex> lock (builderLock);
    filePath = std::move (path);
}

juce::String RaduVuDACore::getTextParameter (int index)
{
    if (index != 0)
        return {};
    std::lock_guard<std::mutex> lock (builderLock);
    return filePath;
}

void RaduVuDACore::calcTextParameter (int index)
{
    if (index != 0)
        return;
    std::lock_guard<std::mutex> lock (builderLock);
    calcEngineSampleRate();
    loadWavFile();
    calcOfflineIR();
    // Raised after the build, so a reader that sees the flag finds the new staging complete.
    waveformChanged.store (true, std::memory_order_release);
}

void RaduVuDACore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    dryVolume.setSampleRate (fs);
    wetVolume.setSampleRate (fs);
    preDelay.setSampleRate (fs);
    highPass.setSampleRate (fs);
    lowPass.setSampleRate (fs);
}

void RaduVuDACore::resetBuffer()
{
    dryVolume.resetBuffer();
    wetVolume.resetBuffer();
    preDelay.resetBuffer();
    highPass.resetBuffer();
    lowPass.resetBuffer();
    if (active != nullptr)
    {
        active->left.resetBuffer();
        active->right.resetBuffer();
        active->downFilter.resetBuffer();
        active->upFilter.resetBuffer();
    }
    decimationCounter = 0;
    // With no set, or a silent one, the wet path has nothing left to sound once its buffers are
    // cleared, so processFx can take the dry shortcut.
    wetAtRest = active == nullptr || active->silent;
}

void RaduVuDACore::resetCoeffs()
{
    dryVolume.resetCoeffs();
    wetVolume.resetCoeffs();
    preDelay.resetCoeffs();
    highPass.resetCoeffs();
    lowPass.resetCoeffs();
}

void RaduVuDACore::requestWork (int index)
{
    switch (index)
    {
        case engineTypeParameter:
        case resampleOnParameter:
        {
            std::lock_guard<std::mutex> lock (builderLock);
            // Sample-rate matching does not alter the engine rate, but both parameters change
            // which samples are kept and how they are converted, so the file is read again in
            // either case.
            if (index == engineTypeParameter)
                calcEngineSampleRate();
            loadWavFile();
            calcOfflineIR();
            break;
        }
        case shift:
        case length:
        case fadeInType:
        case fadeIn:
        case fadeOutType:
        case fadeOut:
        {
            std::lock_guard<std::mutex> lock (builderLock);
            // Shift, trim and fades start from the loaded samples, which calcOfflineIR leaves
            // untouched, so no file access is needed and repeated edits do not add up.
            calcOfflineIR();
            waveformChanged.store (true, std::memory_order_release);
            break;
        }
        default:
            // The switch, levels, delay and filters: the audio thread follows
            // their values at its next block.
            break;
    }
}

void RaduVuDACore::setParameterAutomated (int macroIndex, float value)
{
    recalc.automate (macroIndex, value);
}

void RaduVuDACore::calc()
{
    std::lock_guard<std::mutex> lock (builderLock);
    calcEngineSampleRate();
    loadWavFile();
    calcOfflineIR();
}

// ---------------------------------------------------------------------------
// Building (builderLock held)

void RaduVuDACore::calcEngineSampleRate()
{
    const float fs = getSampleRate();
    const int type = getEngineType();
    int factor = 1 << type;
    // The limits keep a divided rate at 34050 Hz or more: 68100 / 2, 136200 / 4 and 272400 / 8 all
    // give that figure. With type 3 at 96000 Hz the factor drops from 8 to 2 and the engine runs
    // at 48000 Hz.
    if (fs < 68100.0f)
        factor = 1;
    else if (fs < 136200.0f)
        factor = std::min (factor, 2);
    else if (fs < 272400.0f)
        factor = std::min (factor, 4);
    facts.engineFactor = factor;
    facts.engineSampleRate = std::max (1, (int) std::lround (fs / (float) factor));
    // The design of the factor actually used, so the filter always cuts
    // below the engine rate's Nyquist frequency.
    const int octave = factor == 8 ? 3 : factor == 4 ? 2 : factor == 2 ? 1 : 0;
    // Designs 0 to 3 serve host rates that are multiples of 44100, and 4 to 7 the others. A factor
    // of 2 picks design 1 at 88200 Hz and design 5 at 96000 Hz.
    facts.filterDesign = ((int) (fs + 0.5f)) % 44100 == 0 ? octave : octave + 4;
}

void RaduVuDACore::loadWavFile()
{
    const auto release = [this] {
        loadedL = {};
        loadedR = {};
        loadedLength = 0;
        loadedRate = loadedChannels = 0;
        loadedFrames = 0;
    };

    const int engineRate = facts.engineSampleRate;
    const bool resample = isResampleOn();
    // Only the samples a response can use are kept: 2^20 at the engine rate
    // after a shift of up to half a second (and the points the interpolation
    // reads past the last).
    const std::int64_t usable = maxLength + (std::int64_t) std::ceil (0.5 * engineRate) + 1;
    // Counts in the file's own frames, so the limit grows with the file's rate. For a 48000 Hz
    // engine usable is 1048576 + 24000 + 1 = 1072577; a 96000 Hz file to be matched then needs
    // 2145154 frames, plus 4 spare.
    const auto framesFor = [engineRate, resample, usable] (int fileRate) -> std::int64_t {
        if (resample && fileRate != engineRate)
            return (std::int64_t) std::ceil ((double) usable * (double) fileRate / (double) engineRate) + 4;
        return usable;
    };

    CWavFile wav;
    // On failure the old samples are dropped as well, so the calcOfflineIR that follows finds
    // loadedL empty and publishes silence. The path itself is kept.
    if (! wav.openWav (filePath.toRawUTF8(), framesFor))
    {
        release();
        facts.forgetFile();
        normGainL = normGainR = 1.0f;
        return;
    }

    const int c = wav.getNumChannel();
    const int fileRate = wav.getSampleRate();
    // getNumSamples counts the samples of all channels together, hence the division.
    const std::int64_t frames = wav.getNumSamples() / c;
    const double* data = wav.getSampleData();
    facts.fileChannels = c;
    stereoFile.store (c >= 2, std::memory_order_relaxed);
    announceChannels();

    release();
    facts.fileSampleRate = loadedRate = fileRate;
    loadedChannels = c;
    // The frames the file holds (the copy may stop earlier).
    facts.sourceLength = loadedFrames = wav.getFramesInFile();

    // One channel at a time; a mono file's right channel is its left.
    const int channelsKept = c >= 2 ? 2 : 1;
    if (resample && fileRate != engineRate)
    {
        // Weighs each sample by the rate ratio. Going from 96000 to 48000 Hz leaves half as many
        // samples, so each counts twice.
        const double r = (double) fileRate / (double) engineRate;
        std::vector<double> channel ((size_t) frames);
        for (int ch = 0; ch < channelsKept; ++ch)
        {
            for (std::int64_t i = 0; i < frames; ++i)
                channel[(size_t) i] = data[i * c + ch] * r;
            IrSampleRateConverterD2 converter (channel.data(), frames, fileRate, engineRate, usable);
            const double* converted = converter.resample();
            // The left channel sets the length for both. The right is zero-filled to that length
            // and copied up to the shorter count, so calcOfflineIR can index both with one range.
            if (ch == 0)
                loadedLength = converter.getNumSamples();
            auto& target = ch == 0 ? loadedL : loadedR;
            target.assign ((size_t) loadedLength, 0.0f);
            const auto m = std::min (loadedLength, converter.getNumSamples());
            std::copy (converted, converted + m, target.begin());
        }
        return;
    }

    // Reached when the rates agree or matching is off. In the second case samples are used one for
    // one, so a 96000 Hz file in a 48000 Hz engine lasts twice as long.
    loadedLength = frames;
    for (int ch = 0; ch < channelsKept; ++ch)
    {
        auto& target = ch == 0 ? loadedL : loadedR;
        target.resize ((size_t) frames);
        // Frames are interleaved: channel ch of frame i is at i * c + ch. Channels after the
        // second are ignored.
        for (std::int64_t i = 0; i < frames; ++i)
            target[(size_t) i] = (float) data[i * c + ch];
    }
}

void RaduVuDACore::announceChannels()
{
    // A stereo response turns a mono chain stereo: the floor re-arranges.
    if (getInputsUsed() == 1)
    {
        stereoUnderMono = isStereoFile();
        // Loading another file with the same answer sends nothing, which spares the floor a
        // needless re-arrangement.
        if (stereoUnderMono != stereoAnnounced)
        {
            sendActionMessage ("ModuleViewController arrangeModelInputsOutputs");
            stereoAnnounced = stereoUnderMono;
        }
    }
    else
    {
        stereoAnnounced = ! stereoUnderMono;
    }
}

void RaduVuDACore::calcOfflineIR()
{
    // The staging holds the response to be convolved, and no more.
    const auto stage = [this] (bool stereo) {
        stagedResponseL.assign ((size_t) facts.processedLength, 0.0f);
        if (stereo)
            stagedResponseR.assign ((size_t) facts.processedLength, 0.0f);
        else
            stagedResponseR = {};
    };

    // The middle of the range means no shift. A value of 0.6 at 48000 Hz gives s = 4800 samples of
    // delay; a value below 0.5 makes s negative and cuts samples off the start.
    const float shiftSeconds = getParameter (shift) - 0.5f;
    const std::int64_t s = roundHalfEven (shiftSeconds * (float) facts.engineSampleRate);
    const std::int64_t h = loadedLength + s;
    // An h of exactly 0 passes on: L becomes 0 and the staging is 4096 zeros.
    if (loadedL.empty() || loadedLength == 0 || h < 0)
    {
        // No sample left: a silent response; the samples stay loaded.
        facts.forgetFile();
        normGainL = normGainR = 1.0f;
        stage (false);
        publishResponse();
        return;
    }
    // An earlier shift may have emptied the response and made facts forget the file while its
    // samples stayed loaded, so the file's details are put back from the loaded copies.
    facts.fileSampleRate = loadedRate;
    facts.fileChannels = loadedChannels;
    facts.sourceLength = loadedFrames;

    const std::int64_t end = std::min (h, maxLength);
    const std::int64_t y = roundHalfEven ((float) end * getParameter (length));
    const std::int64_t L = std::clamp<std::int64_t> (y, 0, end);
    facts.trimmedLength = L;
    // Rounds up to a multiple of 2048 with a floor of 4096: 5000 becomes 6144, while 6144 stays as
    // it is. The samples from L on remain zero.
    if (L < 4096)
        facts.processedLength = 4096;
    else if (L % 2048 == 0)
        facts.processedLength = L;
    else
        facts.processedLength = (L / 2048) * 2048 + 2048;
    facts.processedLength = std::min (facts.processedLength, maxLength);

    const bool stereo = ! loadedR.empty();
    stage (stereo);
    float* left = stagedResponseL.data();
    float* right = stereo ? stagedResponseR.data() : nullptr;
    // With s = 4800 the first 4800 samples stay zero and left[4800] takes loadedL[0]; with s =
    // -100, left[0] takes loadedL[100]. Since L is at most h, k - s stays inside the loaded
    // samples.
    for (std::int64_t k = std::max<std::int64_t> (s, 0); k < L; ++k)
    {
        left[k] = loadedL[(size_t) (k - s)];
        if (right != nullptr)
            right[k] = loadedR[(size_t) (k - s)];
    }

    const auto applyGain = [left, right] (std::int64_t k, float g) {
        left[k] *= g;
        if (right != nullptr)
            right[k] *= g;
    };
    const int inType = selectorPosition (getParameter (fadeInType), 9);
    // A fade is a share of the trimmed length: 0.25 of L = 8000 covers 2000 samples, and sample
    // 1000 gets the curve at 0.5. A count of 0 skips the loop, and with it the division.
    const auto mIn = (std::int64_t) std::floor (getParameter (fadeIn) * (float) L);
    for (std::int64_t o = 0; o < mIn; ++o)
        applyGain (o, curve (inType, (float) o / (float) mIn));
    const int outType = selectorPosition (getParameter (fadeOutType), 9);
    const auto mOut = (std::int64_t) std::floor (getParameter (fadeOut) * (float) L);
    // Runs the curve backwards, from 1 at the first faded sample to 1 / mOut at the last. Where
    // the two fades overlap, their gains multiply.
    for (std::int64_t t = L - mOut; mOut >= 1 && t < L; ++t)
        applyGain (t, curve (outType, (float) (L - t) / (float) mOut));

    const float* rightOrLeft = right != nullptr ? right : left;
    float eL = 0.0f, eR = 0.0f;
    for (std::int64_t i = 0; i < L; ++i)
    {
        eL += left[i] * left[i];
        eR += rightOrLeft[i] * rightOrLeft[i];
    }
    // Matching changed the energy sum. From 96000 to 48000 Hz half as many samples, each with four
    // times the square, make twice the energy; the scale of 0.5 brings back the file's own figure.
    if (isResampleOn() && loadedRate > 0)
    {
        const float scale = (float) facts.engineSampleRate / (float) loadedRate;
        eL *= scale;
        eR *= scale;
    }
    // An energy of 4 gives 0.707 / 2 = 0.3535. Below 1.0e-8 the energy counts as 1, which avoids a
    // division by zero and keeps a near-silent response from being boosted enormously.
    normGainL = 0.707f / std::sqrt (eL < 1.0e-8f ? 1.0f : eL);
    normGainR = 0.707f / std::sqrt (eR < 1.0e-8f ? 1.0f : eR);
    publishResponse();
}

void RaduVuDACore::releaseRetired()
{
    // The exchange hands the pointer to one caller and leaves null behind, which is also what lets
    // beginBlock take the next set.
    delete retired.exchange (nullptr, std::memory_order_acq_rel);
}

void RaduVuDACore::publishResponse()
{
    HeavyBuilds::note();
    // A set the audio thread dropped goes before a new one is made.
    releaseRetired();
    auto set = std::make_unique<ConvolutionSet>();
    set->left.setIRinTimeDomain (stagedResponseL.data(), (unsigned long) facts.processedLength);
    set->right.setIRinTimeDomain (getStagedResponse (1), (unsigned long) facts.processedLength);
    for (auto* filter : { &set->downFilter, &set->upFilter })
    {
        filter->setSampleRate ((float) facts.engineSampleRate);
        filter->setTipe (facts.filterDesign);
        filter->calc();
        filter->resetBuffer();
    }
    const auto zero = [] (const std::vector<float>& r) { return std::all_of (r.begin(), r.end(), [] (float v) { return v == 0.0f; }); };
    // all_of is true for an empty vector, so the missing right channel of a mono response does not
    // stop it from counting as silent.
    set->silent = zero (stagedResponseL) && zero (stagedResponseR);
    set->factor = facts.engineFactor;
    // Both channels share the smaller gain, set by the channel with more energy, so the balance
    // between them is kept.
    set->gain = facts.normGain = std::min (normGainL, normGainR);

    // A set published earlier and not taken yet is replaced.
    delete pending.exchange (set.release(), std::memory_order_acq_rel);
}

// ---------------------------------------------------------------------------
// Audio thread

void RaduVuDACore::beginBlock (int) noexcept
{
    // A new set is taken only when the dropped one has been collected, so the
    // audio thread never frees one.
    if (pending.load (std::memory_order_acquire) != nullptr && retired.load (std::memory_order_acquire) == nullptr)
    {
        // A builder may have put in a newer set since the load above; the exchange takes whichever
        // is there now.
        if (auto* incoming = pending.exchange (nullptr, std::memory_order_acq_rel))
        {
            retired.store (active, std::memory_order_release);
            active = incoming;
            decimationCounter = 0;
            // A sounding set after a rest starts as in a new module: its
            // level stands at its target (the skipped ramp would have ended).
            if (wetAtRest && ! incoming->silent)
            {
                wetVolume.reset();
                wetVolume.calc();
            }
            // A silent set arriving after a sounding one does not start a rest: the full path
            // keeps running, so what is still in the pre-delay and filters can play out. A later
            // resetBuffer turns the rest on.
            wetAtRest = wetAtRest && incoming->silent;
        }
    }

    const float fs = getSampleRate();
    // Prepared again (forceCalcParams): the levels, delay and filters are
    // taken at once.
    const bool steady = startedSteady();
    if (steady)
    {
        dryVolume.resetCoeffs();
        wetVolume.resetCoeffs();
        // No parameter value equals -1, so each comparison below sees a change and sets its stage
        // again.
        seenDry = seenWet = seenPreDelay = seenHighPass = seenLowPass = -1.0f;
    }

    // Follow the parameter values; a ramp starts on a change.
    if (const float v = getParameter (dryLevel); v != seenDry)
    {
        // A level parameter of 0.5 sets 1, and the top of the range sets 2.
        dryVolume.setValue (2.0f * v);
        dryVolume.calc();
        seenDry = v;
    }
    if (const float v = getParameter (wetLevel); v != seenWet)
    {
        wetVolume.setValue (2.0f * v);
        wetVolume.calc();
        seenWet = v;
    }
    if (const float v = getParameter (preDelayParameter); v != seenPreDelay)
    {
        preDelay.setDelay (500.0f * v);
        // The delay line is cleared on a steady start; a change during play keeps what it holds.
        if (steady)
            preDelay.resetBuffer();
        seenPreDelay = v;
    }
    if (const float v = getParameter (hpFreq); v != seenHighPass)
    {
        highPass.setCoeffs (BiquadFilter::highPass, belowNyquist (highPassHz (v), fs), 0.707f, 0.0f);
        highPass.calc();
        seenHighPass = v;
    }
    if (const float v = getParameter (lpFreq); v != seenLowPass)
    {
        lowPass.setCoeffs (BiquadFilter::lowPass, belowNyquist (lowPassHz (v), fs), 0.707f, 0.0f);
        lowPass.calc();
        seenLowPass = v;
    }
}

void RaduVuDACore::processDry (float* left, float* right, int n) noexcept
{
    // What the full walk gives when the wet sum is zero.
    for (int i = 0; i < n; ++i)
    {
        double dry = (double) left[i];
        if (right != nullptr)
        {
            double dryR = (double) right[i];
            dryVolume.process (dry, dryR);
            // Adding 0.0 turns a negative zero into a positive one, as the sum with a zero wet
            // signal does in processFx, so both paths give the same bits.
            right[i] = (float) (dryR + 0.0);
        }
        else
        {
            dryVolume.process (dry);
        }
        left[i] = (float) (dry + 0.0);
    }
}

void RaduVuDACore::processFx (float* left, float* right, int n) noexcept
{
    if (wetAtRest)
    {
        processDry (left, right, n);
        return;
    }
    ConvolutionSet* set = active;
    for (int i = 0; i < n; ++i)
    {
        double dry = (double) left[i], dryR = right != nullptr ? (double) right[i] : 0.0;
        double wet = 0.0, wetR = 0.0;
        if (set != nullptr)
        {
            const int factor = set->factor;
            // Without decimation the convolution runs on each host sample, and the two rate
            // filters are left out.
            if (factor < 2)
            {
                wet = (double) set->left.process (left[i] * set->gain);
                if (right != nullptr)
                    wetR = (double) set->right.process (right[i] * set->gain);
            }
            else
            {
                double y = (double) left[i], yR = right != nullptr ? (double) right[i] : 0.0;
                // The filter must see each host sample, including those the convolution skips,
                // because it removes what would alias at the engine rate.
                if (right != nullptr)
                    set->downFilter.process (y, yR);
                else
                    set->downFilter.process (y);
                // With a factor of 4, samples 0, 4, 8 and so on are convolved and the three
                // between send zeros into upFilter, which smooths them into a continuous signal.
                // Multiplying by the factor makes up for the level those zeros take away.
                if (decimationCounter == 0)
                {
                    wet = (double) set->left.process ((float) y * set->gain) * (double) factor;
                    if (right != nullptr)
                        wetR = (double) set->right.process ((float) yR * set->gain) * (double) factor;
                }
                decimationCounter = decimationCounter >= factor - 1 ? 0 : decimationCounter + 1;
                if (right != nullptr)
                    set->upFilter.process (wet, wetR);
                else
                    set->upFilter.process (wet);
            }
        }
        if (right != nullptr)
        {
            // Dry and wet remain apart until the final sum, so pre-delay and filters leave the dry
            // signal alone.
            dryVolume.process (dry, dryR);
            preDelay.process (wet, wetR);
            highPass.process (wet, wetR);
            lowPass.process (wet, wetR);
            wetVolume.process (wet, wetR);
            right[i] = (float) (dryR + wetR);
        }
        else
        {
            dryVolume.process (dry);
            preDelay.process (wet);
            highPass.process (wet);
            lowPass.process (wet);
            wetVolume.process (wet);
        }
        left[i] = (float) (dry + wet);
    }
}

template class FxFrame<RaduVuDACore>;
