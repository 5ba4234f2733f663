#pragma once

#include "dsp/dynamics/SmoothVolumeFx.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/HighPass.h"
#include "dsp/core/BypassFade.h"
#include "dsp/neural/ResamplingModel.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/TextParameterModel.h"

#include <atomic>
#include <memory>
#include <vector>

// The neural model loader's processing: a ".nam" model per channel, input
// gain with calibration, a three-band equaliser, a 5 Hz DC blocker, output
// gain with Raw, Normalized and Calibrated modes, and a bypass fade.
//
// Threads: the loader (calcNAMFilePath) runs on the thread that recomputes.
// It builds and warms a pair of models, then publishes it through one atomic
// pointer; the audio thread takes it at a block start and hands the pair it
// played back through another, which the loader frees on its next run (or
// the destructor). The audio thread never allocates or frees a model. A
// change of Slim that picks another model variant loads the file again.
class NAMFx : public ModuleModel, public TextParameterModel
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

    NAMFx();
    ~NAMFx() override;

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    void setParameter (int index, float value) override;
    void calcParameter (int index) override;
    float getDefaultParameter (int index) override;
    const char* getParameterName (int index) override;
    void setExpectedSampleFrame (int n, bool reallocate) override;
    void changeBufferSize (int n, bool reallocate) override;
    void forceCalcParams() override;

    void setTextParameter (int index, juce::String value) override;
    void calcTextParameter (int index) override;
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int index) override;

    juce::String getNAMFilePath() const { return namFilePath.getFullPathName(); }
    void calcNAMFilePath();

    // Model information, from the last load (cleared when nothing loaded).
    bool modelHasInputLevel = false, modelHasLoudness = false, modelHasOutputLevel = false, modelIsSlimmable = false;
    float modelInputLevel = 0.0f, modelLoudness = 0.0f, modelOutputLevel = 0.0f;

    // What the last load did: empty after success, else why it failed.
    const juce::String& getLastLoadError() const { return lastLoadError; }
    int getLoadCount() const { return loadCount; }
    int getLoadedMaxBlock() const { return loadedMaxBlock; }
    float getInputGainDb() const { return inputGainDb; }
    float getOutputGainDb() const { return outputGainDb; }
    int getOutputMode() const;

private:
    struct ModelPair
    {
        std::unique_ptr<neural::ResamplingModel> left, right;
    };

    void applyNAMStaging() noexcept;
    // right is null for a mono block.
    void processDSP (float* left, float* right, int n) noexcept;
    void processFrame (float* left, float* right, int n) noexcept;
    void beginBlock() noexcept;
    void updateInputGain();
    void updateOutputGain();
    void updateBand (int parameter);
    void updateSlim();
    void freeReturnedPair();
    void publish (ModelPair* pair);
    void clearModelInfo();
    int slimChoice (double size) const;

    juce::File namFilePath;
    juce::String loadedPath { "empty" };
    bool lastLoadFailed = false;
    juce::String lastLoadError;
    int loadCount = 0;
    int loadedMaxBlock = 0;
    double loadedRate = 0.0;
    std::vector<double> loadedSizeSteps;
    int loadedSlimChoice = 0;
    bool reloadNeeded = false;
    int largestBlockSize = 0;

    // Audio thread's pair; the hand-over slots.
    ModelPair* active = nullptr;
    std::atomic<ModelPair*> incoming { nullptr };
    std::atomic<ModelPair*> returned { nullptr };
    std::atomic<bool> unloadRequested { false };

    std::atomic<bool> onBypass { true }, eqOn { true }, snapFade { true };
    float inputGainDb = 0.0f, outputGainDb = 0.0f;

    SmoothVolumeFx inputVolume, outputVolume;
    BiquadFilter bassFilter, middleFilter, trebleFilter;
    HighPass dcBlocker;

    // Audio thread: the bypass fade and its dry copies.
    BypassFade fade;
    bool prevOnBypass = true;
    std::vector<float> dryBufferL, dryBufferR;
};

// The chain module "NAM Loader" (identifier 2107): NAMFx with its identity,
// its "MODULESTATE" and the reading of states written by version 1.0.0.
class ModuleFxNAMLoaderModel : public NAMFx
{
public:
    ModuleFxNAMLoaderModel();

    void setInputsUsed (int n) override;
    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener) override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calc) override;
};
