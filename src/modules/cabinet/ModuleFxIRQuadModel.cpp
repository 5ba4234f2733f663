/*
 * Combines up to four slots, each a WAV impulse response or the dry signal, into one response per
 * channel and convolves the audio with it. Building runs in three stages under builderLock:
 * loadImpData reads a file into its slot's source, loadIR turns that source into a contribution
 * with delay, level, phase and pan, and calcImpulse joins the contributions and stages the result
 * in the convolution chains. The audio thread takes a staged response through the gate at the
 * start of a block and then runs processWet. ModuleFxIRQuadModel adds saving and restoring of
 * parameters and slot paths as XML.
 */
#include "modules/cabinet/ModuleFxIRQuadModel.h"

#include "dsp/responses/IrSampleRateConverter.h"
#include "dsp/responses/WavFile.h"
#include "modules/frame/ParameterTable.h"
#include "plugin/documents/PresetBrowsing.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/HeavyBuilds.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rows are looked up by parameter index, so a parameter added without its row has to stop the
// build.
static_assert (std::size (IRQuadParameters::rows) == IRQuadCore::numParameters);

// These names are also the keys in saved state: getModuleStateElement writes them and
// readPresetElement matches on them, so renaming one cuts off stored paths.
constexpr const char* textParameterNames[IRQuadCore::numSlots] = { "IR1Path", "IR2Path", "IR3Path", "IR4Path" };

using Model = IRQuadCore;

// The switches, as the parameter table says.
bool isBooleanParameter (int index)
{
    // The range check comes first because the row is read from a plain array; an index of -1 gives
    // false.
    return index >= 0 && index < Model::numParameters && IRQuadParameters::rows[index].kind == ParameterRow::Kind::onSwitch;
}

// The slot a slot parameter belongs to, -1 for the module's own.
int slotOf (int index)
{
    // Slot parameters start at index 4 and come in groups of six: index 9 gives (9 - 4) / 6 = 0,
    // index 10 gives 1.
    return index >= 4 && index < Model::outputLevel ? (index - 4) / 6 : -1;
}

// Parameters whose recomputation is cheap and touches only atomics.
bool isLightParameter (int index)
{
    // requestWork ignores these, so changing them never takes builderLock or rebuilds the
    // response.
    return index == Model::onBypass || index == Model::outputLevel;
}

const char* parameterName (int index)
{
    return IRQuadParameters::table.name (index);
}
} // namespace

// The middle of the range means no delay. At the low rate 0.5 gives 200 - 200 = 0 and 1.0 gives
// 200; at the high rate 0.75 gives 600 - 400 = 200 and 0 gives -400. Negative results are valid,
// and loadIR has to handle them.
int IRQuadCore::delayInSamples (float value, bool low)
{
    // The product in single precision, rounded half to even.
    return low ? StateXml::nearest ((double) (400.0f * value)) - 200 : StateXml::nearest ((double) (800.0f * value)) - 400;
}

IRQuadCore::IRQuadCore() : recalc (*this, parameters.size(), isLightParameter)
{
    // All buffers get their full size here, and the builders later only fill and overwrite them up
    // to the current response length.
    for (auto& source : sources)
    {
        source.left.assign (maxTaps, 0.0);
        source.right.assign (maxTaps, 0.0);
    }
    for (int s = 0; s < numSlots; ++s)
    {
        contributionL[(size_t) s].assign (maxTaps, 0.0);
        contributionR[(size_t) s].assign (maxTaps, 0.0);
    }
    combinedL.assign (maxTaps, 0.0);
    combinedR.assign (maxTaps, 0.0);
    for (auto& w : workspace)
        w.assign (fftLength, 0.0);
    for (int ch = 0; ch < 2; ++ch)
    {
        // Both kinds of chain exist from the start, so a change of sample rate only switches
        // between them.
        lowChains[(size_t) ch] = std::make_unique<LowRateConvolutionChain>();
        highChains[(size_t) ch] = std::make_unique<HighRateConvolutionChain>();
    }
    textParameterNum = numSlots;
    slotPaths = { drySignal, emptySlot, emptySlot, emptySlot };
}

IRQuadCore::~IRQuadCore() = default;

const char* IRQuadCore::getTextParameterName (int index)
{
    return index >= 0 && index < numSlots ? textParameterNames[index] : "";
}

juce::String IRQuadCore::getDefaultTextParameter (int)
{
    return {};
}

// Stores the path only. The sound changes when calcTextParameter or calc runs afterwards. An index
// outside the slots is ignored.
void IRQuadCore::setTextParameter (int index, juce::String path)
{
    if (index < 0 || index >= numSlots)
        return;
    std::lock_guard<std::mutex> lock (builderLock);
    slotPaths[(size_t) index] = std::move (path);
}

juce::String IRQuadCore::getTextParameter (int index)
{
    if (index < 0 || index >= numSlots)
        return {};
    // The string is copied out under the lock, since another thread may be replacing the path.
    std::lock_guard<std::mutex> lock (builderLock);
    return slotPaths[(size_t) index];
}

// Rebuilds one slot from its path. The order is fixed, as each step reads what the previous one
// wrote; the other slots keep their contributions and are only combined again.
void IRQuadCore::calcTextParameter (int index)
{
    if (index < 0 || index >= numSlots)
        return;
    std::lock_guard<std::mutex> lock (builderLock);
    loadImpData (index);
    loadIR (index);
    calcImpulse();
}

// Channel 0 is left, any other value right. The pointer refers to the working buffer itself, so
// its values change with the next rebuild of that slot.
const double* IRQuadCore::getContribution (int slot, int channel) const
{
    if (slot < 0 || slot >= numSlots)
        return nullptr;
    return channel == 0 ? contributionL[(size_t) slot].data() : contributionR[(size_t) slot].data();
}

void IRQuadCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    // A rate exactly at the limit counts as low. Nothing is rebuilt here: the staged response
    // still belongs to the former rate until calc runs.
    lowRate.store (fs <= lowRateLimit, std::memory_order_relaxed);
    outputVolume.setSampleRate (fs);
}

void IRQuadCore::reset()
{
    resetBuffer();
    resetCoeffs();
    for (int ch = 0; ch < 2; ++ch)
    {
        lowChains[(size_t) ch]->flush();
        highChains[(size_t) ch]->flush();
    }
    // Has to come after resetBuffer, which sets chainsAtRest from the old firstTapOnly. With a
    // first tap of zero, convolve outputs silence until a new response is taken.
    firstTapOnly = chainsAtRest = true;
    firstTap = {};
}

void IRQuadCore::resetBuffer()
{
    for (int ch = 0; ch < 2; ++ch)
    {
        lowChains[(size_t) ch]->resetBuffer();
        highChains[(size_t) ch]->resetBuffer();
    }
    outputVolume.resetBuffer();
    // Once the chains have been fed, they stay in use until their history is cleared here. With no
    // tail left in them, a response of a single tap can go back to the plain multiplication in
    // convolve.
    chainsAtRest = firstTapOnly;
}

// Clears the sources, contributions and combined responses but keeps the slot paths, so a later
// calc can restore everything from the files.
void IRQuadCore::resetCoeffs()
{
    {
        std::lock_guard<std::mutex> lock (builderLock);
        for (int s = 0; s < numSlots; ++s)
        {
            auto& source = sources[(size_t) s];
            std::fill (source.left.begin(), source.left.end(), 0.0);
            std::fill (source.right.begin(), source.right.end(), 0.0);
            std::fill (contributionL[(size_t) s].begin(), contributionL[(size_t) s].end(), 0.0);
            std::fill (contributionR[(size_t) s].begin(), contributionR[(size_t) s].end(), 0.0);
        }
        std::fill (combinedL.begin(), combinedL.end(), 0.0);
        std::fill (combinedR.begin(), combinedR.end(), 0.0);
        for (auto& w : workspace)
            std::fill (w.begin(), w.end(), 0.0);
    }
    outputVolume.resetCoeffs();
}

// Does the least work that covers the changed parameter. Pan, level, phase, delay or the slot
// switch reuse the loaded source, the resample switch reads the file again, and the module's own
// settings such as irType only need the contributions combined anew.
void IRQuadCore::requestWork (int index)
{
    // The switch and the output ramp are the audio thread's (apply).
    if (isLightParameter (index) || index < 0 || index >= numParameters)
        return;

    std::lock_guard<std::mutex> lock (builderLock);
    if (index == stereoOn)
    {
        // Pan acts only in stereo and the right contribution is filled only there, so each slot
        // has to be placed again, though no file is read.
        for (int s = 0; s < numSlots; ++s)
            loadIR (s);
    }
    else if (const int slot = slotOf (index); slot >= 0)
    {
        if (index == slotParameter (slot, slotResample))
            loadImpData (slot);
        loadIR (slot);
    }
    calcImpulse();
}

void IRQuadCore::apply (int index)
{
    // The output ramp starts when the audio thread sees the new target.
    if (index == outputLevel)
        outputVolume.setValue (getParameter (outputLevel));
}

void IRQuadCore::setParameterAutomated (int macroIndex, float value)
{
    recalc.automate (macroIndex, value);
}

// Full rebuild: each slot is read and placed, then combined once at the end. The output level is
// left out because it isn't part of the response; forceCalc sets it as well.
void IRQuadCore::calc()
{
    {
        std::lock_guard<std::mutex> lock (builderLock);
        for (int s = 0; s < numSlots; ++s)
            loadImpData (s);
        for (int s = 0; s < numSlots; ++s)
            loadIR (s);
        calcImpulse();
    }
}

void IRQuadCore::forceCalc()
{
    calc();
    outputVolume.setValue (getParameter (outputLevel));
}

// ---------------------------------------------------------------------------
// Building (builderLock held)

void IRQuadCore::loadImpData (int slot)
{
    auto& source = sources[(size_t) slot];
    // Clearing first means that an empty slot, the dry signal or a file that fails to open leaves
    // silence. Length and channel count then keep their earlier values, but loadIR only finds
    // zeros to place.
    std::fill (source.left.begin(), source.left.end(), 0.0);
    std::fill (source.right.begin(), source.right.end(), 0.0);

    const auto& path = slotPaths[(size_t) slot];
    if (path == emptySlot || path == drySignal)
        return;

    const int taps = getResponseLength();
    const int hostRate = StateXml::nearest (getSampleRate());
    // A host rate of 0 turns conversion off, which also keeps it out of the divisions below.
    const bool resample = getParameter (slotParameter (slot, slotResample)) > 0.5f && hostRate > 0;

    CWavFile wav;
    // A converted file needs the frames that cover the taps at the host rate
    // (and the four points of the last one); nothing beyond is read.
    const auto framesFor = [taps, hostRate, resample] (int fileRate) -> std::int64_t {
        if (! resample || fileRate == hostRate)
            return taps;
        // For 1000 taps at a host rate of 48000, a file at 96000 needs ceil (2000) + 16 = 2016
        // frames.
        return (std::int64_t) std::ceil ((double) taps * (double) fileRate / (double) hostRate) + 16;
    };
    if (! wav.openWav (path.toRawUTF8(), framesFor))
        return;

    const int channels = wav.getNumChannel();
    const int fileRate = wav.getSampleRate();
    // Samples are interleaved and counted over all channels: 6 samples in a stereo file are 3
    // frames, and frame 2 starts at data[4].
    const std::int64_t frames = wav.getNumSamples() / channels;
    const double* data = wav.getSampleData();
    source.channels = channels;

    if (resample && fileRate != hostRate)
    {
        source.sampleRate = hostRate;
        // The length is the full tap count even if the converter delivers fewer; the remainder
        // stays zero from the fill at the top.
        source.length = taps;
        // Keeps the sum of the taps (the gain at low frequencies).
        const double scale = (double) fileRate / (double) hostRate;
        const int destinationRate = (int) getSampleRate();
        // Channels beyond the second are ignored.
        for (int ch = 0; ch < std::min (channels, 2); ++ch)
        {
            std::vector<double> channel ((size_t) frames);
            for (std::int64_t f = 0; f < frames; ++f)
                channel[(size_t) f] = data[f * channels + ch];
            IrSampleRateConverterD converter (channel.data(), frames, fileRate, destinationRate, taps);
            const double* out = converter.resample();
            const auto m = (int) std::min<std::int64_t> (taps, converter.getNumSamples());
            auto& target = ch == 0 ? source.left : source.right;
            // Converting from 96000 to 48000 leaves half as many taps, so each is multiplied by 2.
            for (int i = 0; i < m; ++i)
                target[(size_t) i] = out[i] * scale;
        }
        if (channels == 1)
            source.right = source.left;
        return;
    }

    // Used at the host rate as they are.
    source.sampleRate = fileRate;
    // Unlike a converted source, a short file keeps its own length here, and this moves the end of
    // the fade in loadIR.
    source.length = (int) std::min<std::int64_t> (taps, frames);
    for (int i = 0; i < source.length; ++i)
    {
        source.left[(size_t) i] = data[(std::int64_t) i * channels];
        // A mono file gives the same sample to both sides; otherwise the second channel goes
        // right.
        source.right[(size_t) i] = data[(std::int64_t) i * channels + (channels > 1 ? 1 : 0)];
    }
}

// Writes the slot's contribution from the source that loadImpData left behind. A slot that is off
// or empty ends as all zeros. In mono only the left buffer is filled, since calcImpulse then reads
// no other.
void IRQuadCore::loadIR (int slot)
{
    auto& left = contributionL[(size_t) slot];
    auto& right = contributionR[(size_t) slot];
    std::fill (left.begin(), left.end(), 0.0);
    std::fill (right.begin(), right.end(), 0.0);

    const auto& path = slotPaths[(size_t) slot];
    if (getParameter (slotParameter (slot, slotOn)) <= 0.5f || path == emptySlot)
        return;

    const int taps = getResponseLength();
    const bool stereo = getParameter (stereoOn) > 0.5f;
    const int d = delayInSamples (getParameter (slotParameter (slot, slotDelay)), isLowRate());
    const double s = getParameter (slotParameter (slot, slotPhase)) > 0.5f ? -1.0 : 1.0;
    const double g = getParameter (slotParameter (slot, slotLevel));
    const double p = getParameter (slotParameter (slot, slotPan));

    if (path == drySignal)
    {
        // The dry signal is a single tap, so a negative delay moves it before the start and
        // nothing remains.
        if (d < 0)
            return;
        if (stereo)
        {
            // Panning is linear: p = 0.25 gives the left 0.75 and the right 0.25 of the level.
            // Mono ignores pan and uses the full level.
            left[(size_t) d] = (1.0 - p) * s * g;
            right[(size_t) d] = p * s * g;
        }
        else
        {
            left[(size_t) d] = s * g;
        }
        return;
    }

    const auto& source = sources[(size_t) slot];
    // Every source contributes its whole loaded length, mono or not.
    const int n = std::min (d + source.length, taps);
    // A negative delay can push the whole source before the start: d = -200 with a length of 150
    // gives n = -50.
    if (n <= 0)
        return;
    const auto& a = source.left;
    const auto& b = source.right;
    // With d = -3 the first tap written takes a[3], so three source taps drop out; with d = 5 the
    // first five taps stay zero.
    for (int j = std::max (d, 0); j < n; ++j)
    {
        const auto k = (size_t) (j - d);
        if (source.channels == 1)
        {
            left[(size_t) j] = a[k] * s * g * (stereo ? 1.0 - p : 1.0);
            if (stereo)
                right[(size_t) j] = a[k] * s * g * p;
        }
        else if (stereo)
        {
            left[(size_t) j] = a[k] * (1.0 - p) * g * s;
            right[(size_t) j] = b[k] * p * g * s;
        }
        else
        {
            // In mono the two channels are averaged, so equal channels keep their level.
            left[(size_t) j] = (a[k] + b[k]) * s * g * 0.5;
        }
    }

    // The falling half of a Hamming window from the peak to the end.
    int e = 0;
    // The strict comparison below keeps the earliest of equal peaks, and a contribution of zeros
    // leaves e at 0.
    double peak = 0.0;
    for (int j = 0; j < n; ++j)
    {
        const double m = stereo ? std::max (std::abs (left[(size_t) j]), std::abs (right[(size_t) j])) : std::abs (left[(size_t) j]);
        if (m > peak)
        {
            peak = m;
            e = j;
        }
    }
    // With the peak on the last tap, span would be 2 * 1 - 2 = 0 and the window would divide by
    // zero.
    if (n - e - 1 == 0)
        return;
    const double span = 2.0 * (n - e) - 2.0;
    for (int j = 0; j < n; ++j)
    {
        // The weight is 1 at the peak and 0.08 at the last tap. For n = 5 and e = 2, span is 4 and
        // the weights are 0.08, 0.54, 1, 0.54, 0.08, so taps before the peak are weighted too.
        const double w = 0.54 - 0.46 * std::cos (2.0 * juce::MathConstants<double>::pi * (double) (j + n - 2 * e - 1) / span);
        left[(size_t) j] *= w;
        if (stereo)
            right[(size_t) j] *= w;
    }
}

// Replaces x with the product. It uses workspace 0 and 1, so neither argument may be one of those;
// calcImpulse passes workspace 2 for its second branch.
void IRQuadCore::convolveInto (std::vector<double>& x, const std::vector<double>& y)
{
    // Linear convolution of x[0 .. L - 1] with y[0 .. L - 2], kept to L taps;
    // 16384 points leave no wrap-around.
    const int taps = getResponseLength();
    auto& fx = workspace[0];
    auto& fy = workspace[1];
    std::fill (fx.begin(), fx.end(), 0.0);
    std::fill (fy.begin(), fy.end(), 0.0);
    std::copy (x.begin(), x.begin() + taps, fx.begin());
    std::copy (y.begin(), y.begin() + taps - 1, fy.begin());
    fft.forward (fx.data(), fx.data());
    fft.forward (fy.data(), fy.data());
    constexpr int half = fftLength / 2;
    // The spectrum is packed with real parts at 0 to half and imaginary parts above half. The
    // first and the middle bin are purely real, so each takes one plain product.
    fx[0] *= fy[0];
    fx[half] *= fy[half];
    for (int k = 1; k < half; ++k)
    {
        // Complex product of bin k, for example (1 + 2i)(3 + 4i) = -5 + 10i. Both parts are
        // computed before either is stored, because each needs the old values of fx.
        const double re = fx[(size_t) k] * fy[(size_t) k] - fx[(size_t) (half + k)] * fy[(size_t) (half + k)];
        const double im = fx[(size_t) k] * fy[(size_t) (half + k)] + fx[(size_t) (half + k)] * fy[(size_t) k];
        fx[(size_t) k] = re;
        fx[(size_t) (half + k)] = im;
    }
    fft.inverse (fx.data(), fx.data());
    fft.rescale (fx.data());
    std::copy (fx.begin(), fx.begin() + taps, x.begin());
}

// Joins the contributions as irType says, optionally normalises them, and stages the result for
// the audio thread. Every rebuild ends here, with the contributions already up to date.
void IRQuadCore::calcImpulse()
{
    HeavyBuilds::note();
    const int taps = getResponseLength();
    const bool stereo = getParameter (stereoOn) > 0.5f;
    // The normalised value maps to five routings: 0.5 gives 2, 0.75 gives 3.
    const int routing = StateXml::nearest ((double) (4.0f * getParameter (irType)));
    // Slots that are off contribute zeros. That is harmless in a sum, but convolving with zeros
    // would silence the branch, so the chains skip them.
    std::array<bool, numSlots> on {};
    for (int s = 0; s < numSlots; ++s)
        on[(size_t) s] = getParameter (slotParameter (s, slotOn)) > 0.5f;

    for (int ch = 0; ch < (stereo ? 2 : 1); ++ch)
    {
        const auto& c = ch == 0 ? contributionL : contributionR;
        auto& out = ch == 0 ? combinedL : combinedR;
        auto& other = workspace[2];
        std::fill (out.begin(), out.end(), 0.0);
        const auto sum = [taps] (std::vector<double>& into, const std::vector<double>& x) {
            for (int i = 0; i < taps; ++i)
                into[(size_t) i] += x[(size_t) i];
        };
        const auto chain = [&] (std::vector<double>& into, int from) {
            for (int s = from; s < numSlots; ++s)
                if (on[(size_t) s])
                    convolveInto (into, c[(size_t) s]);
        };
        // With + for parallel and * for in series: 0 is 1 + 2 + 3 + 4, 1 is (1 + 2 + 3) * 4, 2 is
        // (1 + 2) * 3 * 4, 3 is (1 * 2) + (3 * 4), and 4 is 1 * 2 * 3 * 4.
        switch (routing)
        {
            case 0:
                for (int s = 0; s < numSlots; ++s)
                    sum (out, c[(size_t) s]);
                break;
            case 1:
                for (int s = 0; s < 3; ++s)
                    sum (out, c[(size_t) s]);
                chain (out, 3);
                break;
            case 2:
                sum (out, c[0]);
                sum (out, c[1]);
                chain (out, 2);
                break;
            case 3:
                sum (out, c[0]);
                if (on[1])
                    convolveInto (out, c[1]);
                std::fill (other.begin(), other.end(), 0.0);
                sum (other, c[2]);
                if (on[3])
                    convolveInto (other, c[3]);
                sum (out, other);
                break;
            case 4:
                sum (out, c[0]);
                chain (out, 1);
                break;
            default:
                break;
        }
    }

    if (getParameter (irVolAsRatio) > 0.5f)
    {
        // One peak is taken over both channels so that their balance survives: peaks of 0.5 and
        // 0.25 become 1 and 0.5. For an all-zero response the divisor is 1, avoiding 0 / 0.
        double peak = 0.0;
        for (int i = 0; i < taps; ++i)
            peak = std::max ({ peak, std::abs (combinedL[(size_t) i]), stereo ? std::abs (combinedR[(size_t) i]) : 0.0 });
        const double divisor = peak > 0.0 ? peak : 1.0;
        for (int i = 0; i < taps; ++i)
        {
            combinedL[(size_t) i] /= divisor;
            combinedR[(size_t) i] /= divisor;
        }
    }
    // Both chains are staged below, so in mono the right one gets the same response as the left.
    if (! stereo)
        combinedR = combinedL;

    const auto onlyTheFirstTap = [taps] (const std::vector<double>& h) {
        // The test is for exact zeros. Tiny rounding residue from the transforms in convolveInto
        // is enough to make a response count as longer.
        return std::all_of (h.begin() + 1, h.begin() + taps, [] (double v) { return v == 0.0; });
    };
    // The first-tap values and the chain responses belong together and are written inside one gate
    // section, so that takeStagedResponse picks them up as a set.
    gate.beginWrite();
    stagedFirstTapOnly = onlyTheFirstTap (combinedL) && onlyTheFirstTap (combinedR);
    stagedFirstTap = { combinedL[0], combinedR[0] };
    for (int ch = 0; ch < 2; ++ch)
    {
        const double* h = ch == 0 ? combinedL.data() : combinedR.data();
        if (isLowRate())
            lowChains[(size_t) ch]->stageResponse (h);
        else
            highChains[(size_t) ch]->stageResponse (h);
    }
    gate.publish();
}

// ---------------------------------------------------------------------------
// Audio thread

void IRQuadCore::beginBlock (int) noexcept
{
    // Taken before any audio of the block is processed, so the whole block runs with one response.
    takeStagedResponse();
    // Prepared again: the output level stands at its value at once, as in a
    // new module (a reset left it silent until its next change).
    if (startedSteady())
        outputVolume.forceCalcParams();
}

void IRQuadCore::takeStagedResponse() noexcept
{
    // Without a response to take, the block goes on with the current one.
    if (! gate.beginTake())
        return;
    for (int ch = 0; ch < 2; ++ch)
    {
        if (isLowRate())
            lowChains[(size_t) ch]->takeResponse();
        else
            highChains[(size_t) ch]->takeResponse();
    }
    // A response longer than its first tap after a rest meets empty chains,
    // as in a new module.
    firstTapOnly = stagedFirstTapOnly;
    firstTap = stagedFirstTap;
    // Uses the firstTapOnly just taken, so it has to follow that copy. It can only turn false
    // here: chains that have been fed may still hold a tail, even when the new response is a
    // single tap.
    chainsAtRest = chainsAtRest && firstTapOnly;
    gate.endTake();
}

void IRQuadCore::convolve (float* block, int channel, int n) noexcept
{
    if (chainsAtRest)
    {
        // What the chain gives for a lone first tap: its sums start at zero.
        const double tap = firstTap[(size_t) channel];
        // Adding 0.0 turns a product of negative zero into positive zero, as a sum starting from
        // zero would.
        for (int i = 0; i < n; ++i)
            block[i] = (float) (0.0 + tap * (double) block[i]);
        return;
    }
    if (isLowRate())
    {
        auto& chain = *lowChains[(size_t) channel];
        for (int i = 0; i < n; ++i)
            block[i] = (float) chain.process ((double) block[i]);
    }
    else
    {
        auto& chain = *highChains[(size_t) channel];
        for (int i = 0; i < n; ++i)
            block[i] = (float) chain.process ((double) block[i]);
    }
}

// A null right pointer means mono, and the right chain then isn't advanced. The output level is
// applied after the convolution, so its ramp isn't smeared by the response.
void IRQuadCore::processWet (float* left, float* right, int n) noexcept
{
    convolve (left, 0, n);
    if (right != nullptr)
    {
        convolve (right, 1, n);
        outputVolume.process (left, right, n);
    }
    else
    {
        outputVolume.process (left, n);
    }
}

template class FxFrame<IRQuadCore>;

// ---------------------------------------------------------------------------
// State

ModuleFxIRQuadModel::ModuleFxIRQuadModel() : FrameModel (kindIdentity, stateEntriesOf<IRQuadParameters::table>())
{
}

// The slot paths are appended as text to the parameters that the frame writes.
std::unique_ptr<juce::XmlElement> ModuleFxIRQuadModel::getModuleStateElement()
{
    auto state = FrameModel::getModuleStateElement();
    for (int k = 0; k < numSlots; ++k)
        StateXml::addText (*state, textParameterNames[k], getTextParameter (k));
    return state;
}

// Walks the element and its following siblings; a null first element changes nothing. The first
// attribute names the entry and the text holds its value, while unknown names are skipped. With
// calculate false the values are only stored, and the caller has to start the rebuild.
void ModuleFxIRQuadModel::readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calculate)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        const auto property = StateXml::attributeAt (*element, 0);
        const auto text = element->getAllSubText();
        if (SafeXml::hasTag (element, "Text"))
        {
            for (int k = 0; k < numSlots; ++k)
            {
                // A path that is no usable text is refused: the slot keeps its own.
                if (property == textParameterNames[k] && PresetPaths::isUsableText (text))
                {
                    setTextParameter (k, text);
                    if (calculate)
                        calcTextParameter (k);
                    break;
                }
            }
        }
        else if (SafeXml::hasTag (element, "Value"))
        {
            for (int i = 0; i < numParameters; ++i)
            {
                if (property != parameterName (i))
                    continue;
                float value = 0.0f;
                if (isBooleanParameter (i))
                {
                    value = StateXml::readBool (text) ? 1.0f : 0.0f;
                }
                else if (i == irType)
                {
                    // The stored value is the routing number, not the normalised one: 3 becomes
                    // 0.75, which calcImpulse turns back into 3, and 7 is limited to 1.0. A number
                    // that isn't finite leaves the parameter as it is.
                    const auto number = StateXml::readNumber (text);
                    if (number.kind == SafeXml::Number::Kind::nonFinite)
                        break;
                    value = (float) juce::jlimit (0.0, 1.0, number.value * 0.25);
                }
                else
                {
                    value = StateXml::readNormalised (text, getParameter (i));
                }
                setParameter (i, value);
                if (calculate)
                    calcParameter (i);
                break;
            }
        }
    }
}

void ModuleFxIRQuadModel::setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener)
{
    ModuleModel::setFilterState (filter, listener);
    if (! SafeXml::hasTag (filter, "FILTER"))
        return;

    // Settings of the module's first version: ratio levels, files used at
    // the host rate as they are.
    juce::String fileVersion = description.version;
    // Children are read in order and the version is carried along, so a MODULEDESC affects only
    // the MODULESTATE after it. Without one, description.version decides.
    for (auto* child : SafeXml::children (*filter))
    {
        if (SafeXml::hasTag (child, "MODULEDESC"))
        {
            // A description with another module's name ends the search, leaving the parameters as
            // the base class call set them.
            if (StateXml::attributeAt (*child, 0) != juce::String (getName()))
                return;
            fileVersion = {};
            for (int i = 0; i < child->getNumAttributes(); ++i)
                if (child->getAttributeName (i) == "version")
                    fileVersion = child->getAttributeValue (i);
        }
        else if (SafeXml::hasTag (child, "MODULESTATE") && fileVersion == "1.0.0")
        {
            // Set after the base class has handled the same element, so these values stand.
            // Nothing is calculated here; the new settings reach the response with the next
            // rebuild.
            setParameter (irVolAsRatio, 1.0f);
            for (int s = 0; s < numSlots; ++s)
                setParameter (slotParameter (s, slotResample), 0.0f);
        }
    }
}
