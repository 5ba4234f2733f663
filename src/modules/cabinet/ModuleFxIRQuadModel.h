#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "dsp/convolution/ZeroLatencyChain.h"
#include "dsp/core/StagingGate.h"
#include "dsp/dynamics/SmoothVolumeFx.h"
#include "dsp/fft/RealFFT.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/TextParameterModel.h"
#include "modules/cabinet/MessageThreadRecalc.h"
#include "modules/frame/ModuleBypassFrame.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The four-slot impulse-response loader ("IRQuad"): four sources (a WAV
// file, a unit impulse "dry signal" or nothing "empty"), each delayed, turned,
// levelled, panned and tail-windowed, combined by one of five routings of sums
// and convolutions into one response of 4096 taps (8192 above 62000 Hz) that
// a zero-latency chain convolves with the signal, behind a bypass fade and an
// output level.
//
// Threads: responses are built on the thread that recomputes parameters (the
// message thread, or the host's preparation through forceCalcParams; one
// builder at a time) and staged on the chain of the current rate; the audio
// thread takes a complete staged response at the start of a block. Macro
// automation may arrive on the audio thread: a parameter that needs a rebuild
// is then only stored and recomputed by the model's timer on the message
// thread. The fade and the output ramp are the audio thread's; other threads
// only request them.
class ModuleFxIRQuadModel : public ModuleModel, public TextParameterModel
{
public:
    static constexpr ModuleIdentity kindIdentity { "IRQuad", "Multi purpose quad IR loader with various routing configuration.", "Other", "1.0.1" };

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

    ModuleFxIRQuadModel();
    ~ModuleFxIRQuadModel() override;

    void setSampleRate (float fs) override;
    void reset() override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    void setParameter (int index, float value) override;
    void calcParameter (int index) override;
    float getDefaultParameter (int index) override;
    const char* getParameterName (int index) override;
    void changeBufferSize (int n, bool reallocate) override;
    void forceCalcParams() override;
    void setParameterAutomated (int macroIndex, float value) override;

    void setInputsUsed (int n) override;
    int getOutputsUsed() const override;
    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener) override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calculate) override;
    void processBlock (float* first, float* second, int n) override;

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
    void startFadeIfChanged();

    void processWet (float* left, float* right, int n) noexcept;
    void takeStagedResponse() noexcept;
    void convolve (float* block, int channel, int n) noexcept;

    // Builder side.
    std::mutex builderLock;
    std::array<juce::String, numSlots> paths;
    std::array<ImpData, numSlots> sources;
    std::array<std::vector<double>, numSlots> contributionL, contributionR;
    std::vector<double> combinedL, combinedR;
    std::array<std::vector<double>, 4> workspace;
    RealFFT<double> fft { fftLength };

    // Shared.
    std::atomic<bool> lowRate { true };
    std::atomic<bool> requestedOn { true };
    StagingGate gate;
    bool announcedStereo = true;
    bool currentStereo = false;

    // Audio side.
    std::array<std::unique_ptr<LowRateConvolutionChain>, 2> lowChains;
    std::array<std::unique_ptr<HighRateConvolutionChain>, 2> highChains;
    ModuleBypassFrame frame;
    SmoothVolumeFx outputVolume;

    // Last: its timer stops before anything above goes.
    MessageThreadRecalc recalc;
};
