#pragma once

#include "plugin/floor/ModuleModel.h"

// A module with an identity and its on switch "OnBypass" (default on) that
// passes audio through unchanged: what the factory made of a kind whose
// processing was not built yet. Every kind is built now; tests still use it
// as a module with no parameters of a kind's (a state a kind must read), and
// the floor's checks still tell one apart.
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
