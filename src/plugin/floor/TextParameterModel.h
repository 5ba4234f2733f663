#pragma once

#include <juce_core/juce_core.h>

// Named string parameters (file paths, preset names) beside the float ones.
class TextParameterModel
{
public:
    virtual ~TextParameterModel() = default;

    virtual void setTextParameter (int index, juce::String value) = 0;
    virtual void calcTextParameter (int index) = 0;
    virtual juce::String getTextParameter (int index) = 0;
    // "" for an index outside the table.
    virtual const char* getTextParameterName (int index) = 0;
    virtual juce::String getDefaultTextParameter (int index) = 0;

    int getTextParameterNum() const { return textParameterNum; }

protected:
    int textParameterNum = 0;
};
