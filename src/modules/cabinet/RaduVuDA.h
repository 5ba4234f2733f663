#pragma once

#include "dsp/convolution/LongFFTConvolution.h"
#include "dsp/delay/SampleDelayF.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/ChebyFilter.h"
#include "modules/cabinet/MessageThreadRecalc.h"
#include "modules/cabinet/RaduVuDAResponseFacts.h"
#include "modules/fx/frame/FxFrame.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/TextParameterModel.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace RaduVuDAParameters
{
using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[] {
    { "OnBypass", 1.0f, Kind::onSwitch },
    { "DryLevel", 0.5f },
    { "WetLevel", 0.5f },
    { "PreDelay", 0.0f },
    { "HPFreq", 0.0f },
    { "LPFreq", 1.0f },
    { "EngineType", 0.0f, Kind::stepped, 3, nullptr, true },
    { "ResampleOn", 1.0f, Kind::onSwitch },
    { "Shift", 0.5f },
    { "Length", 1.0f },
    { "FadeInType", 0.0f, Kind::stepped, 9, nullptr, true },
    { "FadeIn", 0.0f },
    { "FadeOutType", 0.0f, Kind::stepped, 9, nullptr, true },
    { "FadeOut", 0.0f },
};
inline constexpr ParameterTable table { rows };
} // namespace RaduVuDAParameters

// The engine of the long impulse-response loader ("RaduVuDA"), a core of the
// effect frame: one WAV
// response of up to 2^20 samples per channel, converted to the engine rate,
// shifted, trimmed, faded with one of ten easing curves and normalised by its
// energy, convolved without latency (on every 2nd, 4th or 8th sample at high
// host rates), then pre-delayed, filtered and levelled as the wet path beside
// a levelled dry path.
//
// Threads: files are read and responses built on the thread that recomputes
// parameters (the message thread, or the host's preparation; one builder at a
// time). A rebuild prepares a whole convolution set (both convolutions already
// transformed, the anti-alias filters, the gain), sized to its response, off
// the audio thread; the audio thread swaps it in at the start of a block, and
// the set it drops is freed by the message thread. The filters, smoothers,
// delay and the frame's fade are the audio thread's: it follows the parameter
// atomics at each block start.
class RaduVuDACore : public FxCore, public TextParameterModel
{
public:
    static constexpr const char* dspName = "RaduVuDA";
    static constexpr const ParameterTable& parameters = RaduVuDAParameters::table;
    static constexpr int numParameters = 14;
    static constexpr std::int64_t maxLength = 1 << 20;

    enum Parameter
    {
        onBypass = 0,
        dryLevel,
        wetLevel,
        preDelayParameter,
        hpFreq,
        lpFreq,
        engineTypeParameter,
        resampleOnParameter,
        shift,
        length,
        fadeInType,
        fadeIn,
        fadeOutType,
        fadeOut
    };

    // Easing curve `type` (0..9) at x in 0..1, single precision.
    static float curve (int type, float x);
    // Selector positions: round (steps x value), halves away from zero, as
    // both the engine and the state writer read them.
    static int selectorPosition (float value, int steps);

    RaduVuDACore();
    ~RaduVuDACore() override;

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;
    void setParameterAutomated (int macroIndex, float value) override;

    void setTextParameter (int index, juce::String path) override;
    void calcTextParameter (int index) override;
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int index) override;
    juce::String getFilePath() { return getTextParameter (0); }

    // What the panel shows (message thread): the facts' processedLength
    // samples; a mono file's one response serves both channels.
    const float* getStagedResponse (int channel) const
    {
        return channel == 0 || stagedResponseR.empty() ? stagedResponseL.data() : stagedResponseR.data();
    }
    const RaduVuDAResponseFacts& getFacts() const { return facts; }
    int getEngineType() const { return selectorPosition (getParameter (engineTypeParameter), 3); }
    bool isResampleOn() const { return getParameter (resampleOnParameter) > 0.5f; }
    float getFadeInRatio() const { return getParameter (fadeIn); }
    float getFadeOutRatio() const { return getParameter (fadeOut); }
    bool isStereoFile() const { return stereoFile.load (std::memory_order_relaxed); }
    // The frame's: a stereo response makes a mono input stereo.
    bool stereoFromMono() const { return isStereoFile(); }
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .requestWork = true, .beginBlock = true, .stereoFromMono = true };
    // Set by the rebuilds the panel must redraw; the panel clears it.
    std::atomic<bool> waveformChanged { false };

    // Message thread: frees the convolution set the audio thread dropped.
    void releaseRetired();

protected:
    // The frame's hooks.
    void requestWork (int index);
    void beginBlock (int n) noexcept;
    void processMono (float* block, int n) noexcept { processFx (block, nullptr, n); }
    void processStereo (float* left, float* right, int n) noexcept { processFx (left, right, n); }

private:
    // What the audio thread convolves with, prepared whole off it.
    struct ConvolutionSet
    {
        Tolvex::LongFFTConvolution left, right;
        ChebyFilter2 downFilter, upFilter;
        int factor = 1;
        float gain = 1.0f;
        // A response of zeros: the wet path adds nothing.
        bool silent = false;
    };

    // Builders; the caller holds builderLock.
    void calcEngineSampleRate();
    void loadWavFile();
    void calcOfflineIR();
    void publishResponse();
    void announceChannels();

    void processFx (float* left, float* right, int n) noexcept;
    void processDry (float* left, float* right, int n) noexcept;

    // Builder side, sized to the response held: the right channels stay
    // empty for a mono file.
    std::mutex builderLock;
    juce::String filePath;
    std::vector<float> stagedResponseL, stagedResponseR;
    std::vector<float> loadedL, loadedR;
    std::int64_t loadedLength = 0;
    int loadedRate = 0, loadedChannels = 0;
    std::int64_t loadedFrames = 0;
    RaduVuDAResponseFacts facts;
    float normGainL = 1.0f, normGainR = 1.0f;
    bool stereoUnderMono = false, stereoAnnounced = true;

    // Shared.
    std::atomic<bool> stereoFile { false };
    std::atomic<ConvolutionSet*> pending { nullptr };
    std::atomic<ConvolutionSet*> retired { nullptr };

    // Audio side.
    ConvolutionSet* active = nullptr;
    SmoothVolume dryVolume, wetVolume;
    SampleDelayF preDelay { 500 };
    BiquadFilter highPass, lowPass;
    float seenDry = -1.0f, seenWet = -1.0f, seenPreDelay = -1.0f, seenHighPass = -1.0f, seenLowPass = -1.0f;
    int decimationCounter = 0;
    // The wet path holds only zeros and plays a silent set or none: it is
    // skipped, so a loader with nothing loaded costs its dry path alone.
    bool wetAtRest = true;

    // Last: its timer stops before anything above goes.
    MessageThreadRecalc recalc;
};

extern template class FxFrame<RaduVuDACore>;
using RaduVuDA = FxFrame<RaduVuDACore>;
