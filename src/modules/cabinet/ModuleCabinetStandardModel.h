#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "dsp/core/BypassFade.h"
#include "modules/cabinet/CabinetConvolvers.h"
#include "modules/cabinet/CabinetResponseBuilder.h"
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

    static constexpr int responseLength = CabinetResponseBuilder::length;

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

    // The builder's side, for the panel and tests: the library folder and
    // the last built responses (not what the audio thread is using).
    CabinetResponseBuilder& getResponseBuilder() { return builder; }
    const CabinetResponseBuilder& getResponseBuilder() const { return builder; }
    // The chains in use and whether a rebuilt response waits for the audio thread.
    const CabinetConvolvers& getConvolvers() const { return convolvers; }
    int getFadeLength() const { return fadeLength; }

private:
    void timerCallback() override { serviceRequests(); }
    bool isBuildingThread() const;
    void requestRebuild();
    // Under the build lock: the responses built and staged (a rebuild that
    // yields the same response for the same chains publishes nothing).
    void rebuild();
    void startFadeIfSwitched() noexcept;
    void processSlice (float* left, float* right, int n);

    CabinetResponseBuilder builder;
    CabinetConvolvers convolvers;
    std::atomic<bool> rebuildRequested { false };

    // Builders (message thread, preparation) exclude each other; the audio
    // thread never takes it.
    std::mutex buildMutex;
    mutable std::mutex textMutex;
    std::array<juce::String, numTextParameters> texts;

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
