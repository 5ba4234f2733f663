#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "dsp/convolution/ZeroLatencyChain.h"
#include "dsp/core/BypassFade.h"
#include "modules/fx/frame/FxStereoSwitch.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/TextParameterModel.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The cabinet simulator: two microphones, A and B, each a
// recording of the cabinet library at a blended position, mixed in mono or
// stereo into one response per channel and convolved without latency.
//
// Threads: setters, calc() and the state XML on the message thread (or the
// host's preparation call); processBlock on the audio thread. A rebuild
// writes the staging side of the convolution chains and publishes it; the
// audio thread takes it whole at the start of a block. A rebuild asked for
// from another thread (host automation through a macro, MIDI) only raises a
// flag that the module's service timer serves on the message thread.
class ModuleCabinetStandardModel : public ModuleModel, public TextParameterModel, private juce::Timer
{
public:
    static constexpr ModuleIdentity kindIdentity { "Cabinet Modeler", "Various cabinet and mic models.", "Cabinet", "1.0.0" };

    enum Parameter
    {
        onBypass,
        stereoOn,
        cabOnA,
        micPhaseOnA,
        micAngleA,
        micAxisA,
        micDistanceA,
        micDelayA,
        micPanningA,
        micVolumeA,
        cabOnB,
        micPhaseOnB,
        micAngleB,
        micAxisB,
        micDistanceB,
        micDelayB,
        micPanningB,
        micVolumeB,
        micMixAB,
        micVolumeAB,
        numParameters
    };

    enum TextParameter
    {
        cabTypeA,
        micTypeA,
        cabTypeB,
        micTypeB,
        numTextParameters
    };

    static constexpr int responseLength = 8192;
    // The processed signal's level against the convolution's.
    static constexpr double outputFactor = 0.2;

    ModuleCabinetStandardModel();
    ~ModuleCabinetStandardModel() override;

    void setSampleRate (float fs) override;
    void reset() override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // Rebuilds the response and publishes it for the next block.
    void calc() override;

    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    void setParameter (int index, float value) override;
    void calcParameter (int index) override;
    float getDefaultParameter (int index) override;
    const char* getParameterName (int index) override;
    void changeBufferSize (int n, bool reallocate) override;
    void forceCalcParams() override;

    void setInputsUsed (int n) override;
    int getOutputsUsed() const override;

    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool recalc) override;

    void processBlock (float* left, float* right, int n) override;

    // Message thread, every 30 ms: a rebuild or a channel announcement asked
    // for on another thread (public so that tests can drive it).
    void serviceRequests();

    void setTextParameter (int index, juce::String value) override;
    void calcTextParameter (int index) override;
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int index) override;

    void setCabTypeA (const juce::String& s) { setTextParameter (cabTypeA, s); }
    void setMicTypeA (const juce::String& s) { setTextParameter (micTypeA, s); }
    void setCabTypeB (const juce::String& s) { setTextParameter (cabTypeB, s); }
    void setMicTypeB (const juce::String& s) { setTextParameter (micTypeB, s); }

    virtual void processCab (float* block, int n);
    virtual void processCab (float* left, float* right, int n);

    // The folder the names are looked up in; the installed library unless set.
    void setLibraryFolder (const juce::File& folder);
    juce::File getLibraryFolder();

    // The last built responses at the host rate (left, right), for the panel
    // and tests. Builder side: not what the audio thread is using.
    const std::vector<double>& getHostRateResponse (int channel) const { return hostRate[channel == 0 ? 0 : 1]; }
    bool isLowRate() const { return lowRate.load (std::memory_order_relaxed); }
    int getFadeLength() const { return fadeLength; }
    // Whether a rebuilt response waits for the audio thread.
    bool isImpulseReady() const { return handOver.load (std::memory_order_acquire) == ready; }

private:
    struct Microphone
    {
        juce::String loadedCabinet { "0" };
        juce::String loadedMicrophone { "0" };
        bool mixReady = false;
        std::vector<float> responses; // twelve responses, or one Mix Ready response
        float gain = 0.0f;
        std::vector<double> response; // at 96 kHz
    };

    enum HandOver
    {
        idle,
        building,
        ready,
        taking
    };

    void timerCallback() override { serviceRequests(); }
    bool isBuildingThread() const;
    void requestRebuild();
    void calcImpulse();
    void fillCabMic (int mic);
    void buildMicrophone (int mic);
    void resampleIR();
    void stageResponses();
    // Audio thread: takes a published response into the chain in use.
    void fillImpulse() noexcept;
    void startFadeIfSwitched() noexcept;
    void processSlice (float* left, float* right, int n);
    // A parameter as the rebuild and the audio road use it: within 0..1, a
    // value that is not a number as 0.
    float value (int index) const;

    std::array<Microphone, 2> microphones;
    std::array<std::vector<double>, 2> hostRate;
    std::vector<double> scratch96;
    std::array<std::vector<double>, 2> channel96;

    // What the chains were last given: a rebuild that yields the same
    // response for the same chain publishes nothing.
    std::array<std::vector<double>, 2> lastStaged;
    bool lastStagedLowRate = true;
    bool chainsHoldNothing = true;

    std::array<std::unique_ptr<LowRateConvolutionChain>, 2> lowChains;
    std::array<std::unique_ptr<HighRateConvolutionChain>, 2> highChains;

    std::atomic<bool> lowRate { true };
    std::atomic<int> handOver { idle };
    std::atomic<bool> rebuildRequested { false };

    // Builders (message thread, preparation) exclude each other; the audio
    // thread never takes it.
    std::mutex buildMutex;
    mutable std::mutex textMutex;
    std::array<juce::String, numTextParameters> texts;
    juce::File libraryOverride;

    // On switch and fade: the switch is written by setters, the fade is the
    // audio thread's; a switch reaches it through fadeRequested.
    std::atomic<bool> on { true };
    std::atomic<bool> fadeRequested { false };
    bool previousOn = true;
    BypassFade fade;
    int fadeLength = 198;
    std::vector<float> dryLeft, dryRight;

    // StereoOn makes a mono input stereo.
    static constexpr std::array<int, 1> stereoSwitches { stereoOn };
    FxStereoSwitch stereo { *this, stereoSwitches };
};
