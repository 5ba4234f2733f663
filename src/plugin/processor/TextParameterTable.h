#pragma once

#include "plugin/floor/TextParameterModel.h"

#include <array>

// The names of the eight scenes, the eight macro toggles and the twelve macro
// parameters, by text parameter index, and their defaults.
//
// Threads: message thread (the window, the documents).
class TextParameterTable final : public TextParameterModel
{
public:
    static constexpr int count = 28;

    TextParameterTable() { resetToDefaults(); }

    // Indexes outside the table are passed over; getters give "" for them.
    void setTextParameter (int index, juce::String value) override;
    void calcTextParameter (int) override {}
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int index) override;

    void resetToDefaults();

private:
    std::array<juce::String, count> texts;
};
