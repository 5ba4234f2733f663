/*
 * Filters and decimates the incoming blocks into frames on the audio thread, and finds their pitch
 * when the message thread asks. A preparation publishes a rate with a running count; beginBlock
 * takes it, collect stamps each finished frame with that count, and getPitch drops frames whose
 * count is out of date. The frameReady flag passes the single hand-over buffer back and forth, so
 * its release and acquire order protects the samples, length and rate together. Parameters reach
 * the audio thread through atomics.
 */
#include "ModuleTunerModel.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

namespace
{
// Both tables follow the order of the Parameter enum. The reference is stored in kilohertz, so
// 0.44 means 440 Hz.
constexpr const char* parameterNames[] = { "OnBypass", "Mute", "ReferenceFreq" };
constexpr float parameterDefaults[] = { 0.0f, 0.0f, 0.44f };

// The highest analysis rate: the frames' periods then reach 25 Hz.
constexpr float maxAnalysisRate = 50000.0f;
constexpr float frameSeconds = 0.08f;
constexpr float lowPassHz = 5000.0f;
constexpr float highPassHz = 30.0f;
constexpr float detectorThreshold = 0.05f;

// A rate the set-up can work with: a broken one falls back to the default.
float usableRate (float fs)
{
    return std::isfinite (fs) && fs >= 1.0f ? fs : 44100.0f;
}
} // namespace

int TunerYin::decimationFor (float fs)
{
    // 44.1 kHz gives 1 and keeps every sample; 96 kHz gives 1.92, rounded up to 2, for an analysis
    // rate of 48 kHz.
    return std::max (1, (int) std::ceil (usableRate (fs) / maxAnalysisRate));
}

int TunerYin::frameLengthFor (float fs)
{
    const float rate = usableRate (fs) / (float) decimationFor (fs);
    // 96 kHz gives 0.08 * 48000 = 3840 samples. The upper bound keeps the count inside the fixed
    // frame arrays.
    return std::clamp ((int) std::ceil (frameSeconds * rate), 1, maxFrameLength);
}

TunerYin::TunerYin()
{
    name = "TunerYin";
    parameters.allocate (numParameters);
    for (int i = 0; i < numParameters; ++i)
        setParameter (i, getDefaultParameter (i));
    reset();
    publishPreparation();
}

TunerYin::~TunerYin() = default;

void TunerYin::setSampleRate (float fs)
{
    DspBase::setSampleRate (fs);
    publishPreparation();
}

void TunerYin::forceCalcParams()
{
    publishPreparation();
}

void TunerYin::publishPreparation()
{
    // The count first: a frame stamped with an older one is dropped from now on.
    const auto count = preparations.load (std::memory_order_relaxed) + 1;
    preparations.store (count, std::memory_order_release);
    setups.back() = { getSampleRate(), count };
    setups.publish();
}

void TunerYin::setParameter (int index, float value)
{
    const auto accepted = parameters.storeAccepted (index, value);
    if (! accepted)
        return;
    // Goes on with the value the store accepted, not the argument.
    value = *accepted;
    switch (index)
    {
        case onParameter: active.store (value > 0.5f, std::memory_order_relaxed); break;
        case muteParameter: mute.store (value > 0.5f, std::memory_order_relaxed); break;
        case referenceFreqParameter:
            // The lower bound also keeps the reference above zero for callers that divide by it.
            referenceFreq.store (std::clamp (value * 1000.0f, 20.0f, 1000.0f), std::memory_order_relaxed);
            break;
        default: break;
    }
}

float TunerYin::getDefaultParameter (int index) const
{
    return index >= 0 && index < numParameters ? parameterDefaults[index] : 0.0f;
}

const char* TunerYin::getParameterName (int index) const
{
    return index >= 0 && index < numParameters ? parameterNames[index] : "";
}

void TunerYin::resetBuffer()
{
    for (auto* f : std::initializer_list<OnePoleTrapezoidal*> { &lowPass1, &highPass1, &lowPass2, &highPass2 })
        f->resetBuffer();
    collected = 0;
    phase = 0;
    collecting.fill (0.0f);
    // The message thread owns the hand-over while a frame waits.
    if (! frameReady.load (std::memory_order_acquire))
        handOver.fill (0.0f);
    // The pitch itself is not written here; getPitch notices the new count. A frame already
    // waiting is left in place and still gets analysed.
    restarts.fetch_add (1, std::memory_order_release);
}

void TunerYin::resetCoeffs()
{
    for (auto* f : std::initializer_list<OnePoleTrapezoidal*> { &lowPass1, &highPass1, &lowPass2, &highPass2 })
        f->resetCoeffs();
}

void TunerYin::applySetup (const Setup& setup)
{
    const float fs = usableRate (setup.sampleRate);
    decimation = decimationFor (fs);
    frameLength = frameLengthFor (fs);
    analysisRate = fs / (float) decimation;
    preparation = setup.preparation;
    // The filters see each input sample before decimation, so they are designed for the host rate
    // rather than the analysis rate.
    const auto lowHz = (float) dsp::designFrequency ((double) lowPassHz, (double) fs);
    const auto highHz = (float) dsp::designFrequency ((double) highPassHz, (double) fs);
    for (auto* f : std::initializer_list<OnePoleTrapezoidal*> { &lowPass1, &lowPass2 })
        f->setFrequency (lowHz);
    for (auto* f : std::initializer_list<OnePoleTrapezoidal*> { &highPass1, &highPass2 })
        f->setFrequency (highHz);
    for (auto* f : std::initializer_list<OnePoleTrapezoidal*> { &lowPass1, &highPass1, &lowPass2, &highPass2 })
    {
        f->setSampleRate (fs);
        f->calc();
    }
    // A count beyond a shorter frame would never close it.
    collected = 0;
    phase = 0;
}

bool TunerYin::beginBlock()
{
    // Taken even while the tuner is off, so that switching it on later starts with the right rate.
    if (setups.update())
        applySetup (setups.front());
    const bool isOn = active.load (std::memory_order_relaxed);
    // Clearing on either change keeps a frame from joining samples on both sides of a pause.
    if (isOn != appliedActive)
    {
        appliedActive = isOn;
        resetBuffer();
    }
    return isOn;
}

template <class Analysed>
void TunerYin::collect (int n, Analysed&& analysed)
{
    for (int i = 0; i < n; ++i)
    {
        // The filters must run on dropped samples too, since their state advances with the input.
        double x = (double) analysed (i);
        lowPass1.process (x);
        highPass1.process (x);
        lowPass2.process (x);
        highPass2.process (x);
        // The rest of the block in which a frame fills is not kept.
        if (phase == 0 && collected < frameLength)
            collecting[(size_t) collected++] = (float) x;
        // The phase carries over between blocks, so the spacing of kept samples does not depend on
        // the block size. With a decimation of 2, samples 0, 2, 4 and so on are kept.
        if (++phase == decimation)
            phase = 0;
    }
    if (collected < frameLength)
        return;
    collected = 0;
    // While the last frame is unread, newer ones are dropped, not queued.
    if (frameReady.load (std::memory_order_acquire))
        return;
    std::copy_n (collecting.begin(), frameLength, handOver.begin());
    handOverFrame.length = frameLength;
    handOverFrame.rate = analysisRate;
    handOverPreparation = preparation;
    // Must come last: the release makes the samples, length, rate and stamp visible to the thread
    // that sees the flag set.
    frameReady.store (true, std::memory_order_release);
}

void TunerYin::silence (float* block, int n) const
{
    if (mute.load (std::memory_order_relaxed))
        std::fill (block, block + n, 0.0f);
}

void TunerYin::process (float* block, int n)
{
    if (! beginBlock())
        return;
    collect (n, [block] (int i) { return block[i]; });
    // Muting follows the analysis, which would otherwise receive zeros.
    silence (block, n);
}

void TunerYin::process (float* left, float* right, int n)
{
    if (! beginBlock())
        return;
    // Two equal channels at 0.1 enter the analysis as 0.4; the audio itself is not scaled.
    collect (n, [left, right] (int i) { return (left[i] + right[i]) * 2.0f; });
    silence (left, n);
    silence (right, n);
}

float TunerYin::getPitch()
{
    const auto r = restarts.load (std::memory_order_acquire);
    // Comes before the frame check, so a reset shows restartPitch even when no frame is waiting.
    if (r != seenRestarts)
    {
        seenRestarts = r;
        lastPitch.store (restartPitch, std::memory_order_relaxed);
    }
    if (! frameReady.load (std::memory_order_acquire))
        return lastPitch.load (std::memory_order_relaxed);

    // A frame from before a preparation: its rate may no longer hold.
    if (handOverPreparation != preparations.load (std::memory_order_acquire))
    {
        frameReady.store (false, std::memory_order_release);
        return lastPitch.load (std::memory_order_relaxed);
    }
    // Rebuilt just when the frame's length or rate differs, which spares an allocation per frame.
    if (detector == nullptr || detectorLength != handOverFrame.length || detectorRate != handOverFrame.rate)
    {
        detectorLength = handOverFrame.length;
        detectorRate = handOverFrame.rate;
        detector = std::make_unique<PitchDetect> (std::trunc (detectorRate), detectorLength, detectorThreshold);
    }
    const float pitch = detector->getPitch (handOver.data());
    // Cleared after the detector has read the buffer; any earlier and the audio thread could
    // overwrite the samples during the analysis.
    frameReady.store (false, std::memory_order_release);
    lastPitch.store (pitch, std::memory_order_relaxed);
    return pitch;
}

const TunerYin::Frame* TunerYin::peekFrame() const
{
    // The pointer is good until the next getPitch, which gives the buffer back to the audio
    // thread.
    return frameReady.load (std::memory_order_acquire) ? &handOverFrame : nullptr;
}

ModuleTunerModel::ModuleTunerModel()
{
    name = "Tuner";
}
