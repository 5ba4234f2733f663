#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "dsp/convolution/ZeroLatencyChain.h"
#include "dsp/core/StagingGate.h"
#include "dsp/dynamics/SmoothVolumeFx.h"
#include "dsp/fft/RealFFT.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/TextParameterModel.h"
#include "modules/cabinet/MessageThreadRecalc.h"
#include "modules/frame/FrameModel.h"
#include "modules/fx/frame/FxFrame.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace IRQuadParameters
{
using Kind = ParameterRow::Kind;
// Per slot: on, polarity, delay, level, pan, rate conversion.
inline constexpr ParameterRow rows[] {
    { "OnBypass", 1.0f, Kind::onSwitch },
    { "StereoOn", 0.0f, Kind::onSwitch },
    { "IRType", 0.0f, Kind::stepped, 4 },
    { "IRVolAsRatio", 0.0f, Kind::onSwitch },
    { "IR1On", 1.0f, Kind::onSwitch }, { "IR1PhaseOn", 0.0f, Kind::onSwitch }, { "IR1Delay", 0.5f },
    { "IR1Level", 1.0f }, { "IR1Pan", 0.5f }, { "IR1ResampleOn", 1.0f, Kind::onSwitch },
    { "IR2On", 0.0f, Kind::onSwitch }, { "IR2PhaseOn", 0.0f, Kind::onSwitch }, { "IR2Delay", 0.5f },
    { "IR2Level", 1.0f }, { "IR2Pan", 0.5f }, { "IR2ResampleOn", 1.0f, Kind::onSwitch },
    { "IR3On", 0.0f, Kind::onSwitch }, { "IR3PhaseOn", 0.0f, Kind::onSwitch }, { "IR3Delay", 0.5f },
    { "IR3Level", 1.0f }, { "IR3Pan", 0.5f }, { "IR3ResampleOn", 1.0f, Kind::onSwitch },
    { "IR4On", 0.0f, Kind::onSwitch }, { "IR4PhaseOn", 0.0f, Kind::onSwitch }, { "IR4Delay", 0.5f },
    { "IR4Level", 1.0f }, { "IR4Pan", 0.5f }, { "IR4ResampleOn", 1.0f, Kind::onSwitch },
    { "OutputLevel", 0.2f },
};
inline constexpr ParameterTable table { rows };
} // namespace IRQuadParameters

// The four-slot impulse-response loader ("IRQuad") on the effect frame: four
// sources (a WAV file, a unit impulse "dry signal" or nothing "empty"), each
// delayed, turned, levelled, panned and tail-windowed, combined by one of
// five routings of sums and convolutions into one response of 4096 taps (8192
// above 62000 Hz) that a zero-latency chain convolves with the signal, behind
// the frame's bypass fade and an output level.
//
// Threads: responses are built by calcParameter on its caller's thread (the
// message thread, or the host's preparation through forceCalcParams; one
// builder at a time) and staged on the chain of the current rate; the audio
// thread takes a complete staged response at the start of a block. Macro
// automation may arrive on the audio thread: a parameter that needs a rebuild
// is then only stored and recomputed by the model's timer on the message
// thread. The fade and the output ramp are the audio thread's, taken at the
// block start.
class IRQuadCore : public FxCore, public TextParameterModel
{
public:
    static constexpr const char* dspName = "IRQuad";
    static constexpr const ParameterTable& parameters = IRQuadParameters::table;

    static constexpr int numParameters = 29;
    static constexpr int numSlots = 4;
    static constexpr int maxTaps = 8192;
    static constexpr int fftLength = 16384;
    static constexpr float lowRateLimit = 62000.0f;

    enum Parameter
    {
        onBypass = 0,
        stereoOn = 1,
        irType = 2,
        irVolAsRatio = 3,
        outputLevel = 28
    };
    static constexpr std::array<int, 1> stereoSwitches { stereoOn };
    static constexpr FxTraits traits { .requestWork = true, .apply = true, .forceCalc = true, .beginBlock = true };

    enum SlotParameter
    {
        slotOn = 0,
        slotPhase,
        slotDelay,
        slotLevel,
        slotPan,
        slotResample
    };

    static int slotParameter (int slot, SlotParameter p) { return 4 + 6 * slot + (int) p; }
    // The slot delay in samples: round (400 v) - 200 at low rates, round (800 v) - 400 above.
    static int delayInSamples (float value, bool lowRate);

    static constexpr const char* drySignal = "dry signal";
    static constexpr const char* emptySlot = "empty";

    IRQuadCore();
    ~IRQuadCore() override;

    void setSampleRate (float fs) override;
    void reset() override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;
    void setParameterAutomated (int macroIndex, float value) override;

    void setTextParameter (int index, juce::String path) override;
    void calcTextParameter (int index) override;
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int index) override;

    void setIRPath1 (const juce::String& path) { setTextParameter (0, path); }
    void setIRPath2 (const juce::String& path) { setTextParameter (1, path); }
    void setIRPath3 (const juce::String& path) { setTextParameter (2, path); }
    void setIRPath4 (const juce::String& path) { setTextParameter (3, path); }

    // Message thread: a slot's prepared contribution (channel 0 left, 1 right),
    // maxTaps values; the panel draws the first of them.
    const double* getContribution (int slot, int channel) const;
    // Message thread: the combined response last staged.
    const double* getCombinedResponse (int channel) const { return channel == 0 ? combinedL.data() : combinedR.data(); }
    bool isLowRate() const { return lowRate.load (std::memory_order_relaxed); }
    int getResponseLength() const { return isLowRate() ? 4096 : maxTaps; }

protected:
    // The frame's hooks.
    void requestWork (int index);
    void apply (int index);
    void forceCalc();
    void beginBlock (int n) noexcept;
    void processMono (float* block, int n) noexcept { processWet (block, nullptr, n); }
    void processStereo (float* left, float* right, int n) noexcept { processWet (left, right, n); }

private:
    struct ImpData
    {
        int sampleRate = 0;
        int length = 0;
        int channels = 1;
        std::vector<double> left, right;
    };

    // Builders; the caller holds builderLock.
    void loadImpData (int slot);
    void loadIR (int slot);
    void calcImpulse();
    void convolveInto (std::vector<double>& x, const std::vector<double>& y);

    void processWet (float* left, float* right, int n) noexcept;
    void takeStagedResponse() noexcept;
    void convolve (float* block, int channel, int n) noexcept;

    // Builder side.
    std::mutex builderLock;
    std::array<juce::String, numSlots> slotPaths;
    std::array<ImpData, numSlots> sources;
    std::array<std::vector<double>, numSlots> contributionL, contributionR;
    std::vector<double> combinedL, combinedR;
    std::array<std::vector<double>, 4> workspace;
    RealFFT<double> fft { fftLength };

    // Shared.
    std::atomic<bool> lowRate { true };
    StagingGate gate;
    // Staged with the responses: both channels only their first tap, that
    // tap per channel.
    bool stagedFirstTapOnly = false;
    std::array<double, 2> stagedFirstTap {};

    // Audio side.
    std::array<std::unique_ptr<LowRateConvolutionChain>, 2> lowChains;
    std::array<std::unique_ptr<HighRateConvolutionChain>, 2> highChains;
    SmoothVolumeFx outputVolume;
    // The response taken last is its first tap alone (a flushed chain's is
    // a zero tap).
    bool firstTapOnly = true;
    std::array<double, 2> firstTap {};
    // The chains have not been fed since they were last emptied and the
    // response is its first tap alone: the tap is applied instead, so the
    // default slot (the dry signal) costs no convolution.
    bool chainsAtRest = true;

    // Last: its timer stops before anything above goes.
    MessageThreadRecalc recalc;
};

extern template class FxFrame<IRQuadCore>;

// The module: its identity and "MODULESTATE" (the frame's values, then the
// four paths as texts; read with the paths and a first version's migration).
class ModuleFxIRQuadModel : public FrameModel<FxFrame<IRQuadCore>>
{
public:
    static constexpr ModuleIdentity kindIdentity { "IRQuad", "Multi purpose quad IR loader with various routing configuration.", "Other", "1.0.1" };

    ModuleFxIRQuadModel();

    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener) override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calculate) override;
};
