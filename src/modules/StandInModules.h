#pragma once

#include "plugin/floor/ModuleModel.h"

// Module kinds whose processing is not built yet. Each has its identity and
// its on switch "OnBypass" (default on) and passes audio through unchanged.
// When a kind is built, its line leaves this list and the factory includes
// the real class instead.
class StandInModuleModel : public ModuleModel
{
public:
    enum class Kind
    {
        passThrough,
        alwaysStereo // delivers two channels whatever it receives
    };

    StandInModuleModel (const char* displayName, const char* moduleCategory, const char* moduleVersion,
                        Kind kind = Kind::passThrough);

    void setParameter (int index, float value) override { storeParameter (index, value); }
    void calcParameter (int) override {}
    float getDefaultParameter (int index) override { return index == 0 ? 1.0f : 0.0f; }
    const char* getParameterName (int index) override { return index == 0 && getParameterNum() > 0 ? "OnBypass" : ""; }
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override {}
    void setInputsUsed (int n) override;

    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calc) override;

private:
    Kind kind;
};

// class, display name, category, version, kind
#define QORBIT_STAND_IN_MODULES(X)                                                         \
    X (ModuleFxVCACompressorModel, "VCA Compressor", "Compressor", "1.0.0", passThrough)

#define QORBIT_DECLARE_STAND_IN(ClassName, displayName, moduleCategory, moduleVersion, kind)     \
    class ClassName final : public StandInModuleModel                                           \
    {                                                                                           \
    public:                                                                                     \
        ClassName() : StandInModuleModel (displayName, moduleCategory, moduleVersion, Kind::kind) {} \
    };

QORBIT_STAND_IN_MODULES (QORBIT_DECLARE_STAND_IN)
