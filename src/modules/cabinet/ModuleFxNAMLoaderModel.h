#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "dsp/dynamics/SmoothVolumeFx.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/HighPass.h"
#include "dsp/neural/ResamplingModel.h"
#include "modules/fx/frame/FxFrame.h"
#include "plugin/floor/TextParameterModel.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The neural model loader's processing, a core on the effect frame: a
// ".nam" model per channel, input gain with calibration, a three-band
// equaliser, a 5 Hz DC blocker, output gain with Raw, Normalized and
// Calibrated modes; the frame stores the parameters and fades the bypass.
//
// Threads: the loader (calcNAMFilePath and what calls it) runs on the
// message thread and alone writes the path, the loader's flags and the model
// information. It reads the file, builds and warms a pair of models, then
// publishes it through one atomic pointer; the audio thread takes it at a
// block start and hands the pair it played back through another, which the
// message thread frees (serviceMessageThread, every 50 ms, or the next load).
// The audio thread never allocates or frees a model. A Slim change that
// picks another variant of the model loads the file again for it: at once on
// the message thread, otherwise (automation on the audio thread) it only
// raises a flag that serviceMessageThread takes. The gains (which follow the
// parameters and the levels of the pair being played) and the equaliser's
// designs are the audio thread's: it sets them at a block start.
class NAMFx : public FxCore, public TextParameterModel
{
public:
    enum Parameter
    {
        onBypassParameter,
        inputLevelParameter,
        inputCalibrationOnParameter,
        inputCalibrationLevelParameter,
        eqOnParameter,
        bassParameter,
        middleParameter,
        trebleParameter,
        outputLevelParameter,
        outputModeParameter,
        slimParameter,
        numParameters
    };

    static constexpr const char* dspName = "NAMFx";
    static const ParameterTable parameters;
    // It follows its inputs.
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .requestWork = true, .apply = true, .forceCalc = true };

    NAMFx();
    ~NAMFx() override;

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    void setExpectedSampleFrame (int n, bool reallocate) override;

    void setTextParameter (int index, juce::String value) override;
    void calcTextParameter (int index) override;
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int index) override;

    juce::String getNAMFilePath() const { return namFilePath.getFullPathName(); }
    void calcNAMFilePath();

    // Message thread: frees the pair the audio thread handed back and loads
    // for a Slim change asked for on another thread.
    void serviceMessageThread();

    // Model information, from the last load (cleared when nothing loaded).
    bool modelHasInputLevel = false, modelHasLoudness = false, modelHasOutputLevel = false, modelIsSlimmable = false;
    float modelInputLevel = 0.0f, modelLoudness = 0.0f, modelOutputLevel = 0.0f;

    // What the last load did: empty after success, else why it failed.
    const juce::String& getLastLoadError() const { return lastLoadError; }
    int getLoadCount() const { return loadCount; }
    int getLoadedMaxBlock() const { return loadedMaxBlock; }
    // The gains for the parameters and the last load's levels.
    float getInputGainDb() const { return gainsFor (loadedLevels).inputDb; }
    float getOutputGainDb() const { return gainsFor (loadedLevels).outputDb; }
    int getOutputMode() const;

protected:
    // The frame's hooks.
    void requestWork (int index);
    void apply (int index) noexcept;
    void forceCalc();
    void processMono (float* x, int n) noexcept { processDSP (x, nullptr, n); }
    void processStereo (float* left, float* right, int n) noexcept { processDSP (left, right, n); }

private:
    struct ModelPair
    {
        std::unique_ptr<neural::ResamplingModel> left, right;
    };

    struct Gains
    {
        float inputDb, outputDb;
    };

    class ServiceTimer : public juce::Timer
    {
    public:
        explicit ServiceTimer (NAMFx& m) : owner (m) {}
        void timerCallback() override { owner.serviceMessageThread(); }

    private:
        NAMFx& owner;
    };

    bool applyNAMStaging() noexcept;
    // right is null for a mono block.
    void processDSP (float* left, float* right, int n) noexcept;
    // Raises what a parameter's change asks of the audio thread or, for
    // Slim, of the message thread.
    void raiseRequests (int index) noexcept;
    Gains gainsFor (const neural::ModelLevels& levels) const noexcept;
    void applyGains() noexcept;
    void updateBands() noexcept;
    void updateSlim();
    void freeReturnedPair();
    void publish (ModelPair* pair);
    void clearModelInfo();
    int slimChoice (double size) const;

    // Message thread.
    juce::File namFilePath;
    juce::String loadedPath { "empty" };
    bool lastLoadFailed = false;
    juce::String lastLoadError;
    int loadCount = 0;
    int loadedMaxBlock = 0;
    double loadedRate = 0.0;
    neural::ModelLevels loadedLevels;
    std::vector<double> loadedSizeSteps;
    int loadedSlimChoice = 0;
    bool reloadNeeded = false;
    int largestBlockSize = 0;

    // Audio thread's pair; the hand-over slots.
    ModelPair* active = nullptr;
    std::atomic<ModelPair*> incoming { nullptr };
    std::atomic<ModelPair*> returned { nullptr };
    std::atomic<bool> unloadRequested { false };
    // Raised by any thread: the gains and the equaliser's designs taken by the
    // audio thread, a Slim change by the message thread.
    std::atomic<bool> gainsChanged { true }, bandsChanged { true }, slimRequested { false };

    // Raised by forceCalcParams: the first processed block takes the gains at once.
    std::atomic<bool> snapGains { true };

    SmoothVolumeFx inputVolume, outputVolume;
    BiquadFilter bassFilter, middleFilter, trebleFilter;
    HighPass dcBlocker;

    ServiceTimer serviceTimer { *this };
};

// The chain module "NAM Loader": NAMFx on the effect frame, with its identity,
// its "MODULESTATE" and the reading of states written by version 1.0.0.
class ModuleFxNAMLoaderModel : public FxFrame<NAMFx>
{
public:
    static constexpr ModuleIdentity kindIdentity { "NAM Loader", "Load Neural Amp Modeler (NAM) profiles here.", "Other", "2.0.0" };

    ModuleFxNAMLoaderModel();

    void setInputsUsed (int n) override;
    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener) override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calc) override;
};
