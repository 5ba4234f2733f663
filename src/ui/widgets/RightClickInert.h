#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A toolkit button that right presses, drags and releases do not operate:
// a right click never clicks, toggles or changes a state.
template <typename ButtonBase>
class RightClickInert : public ButtonBase
{
public:
    using ButtonBase::ButtonBase;

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (! e.mods.isRightButtonDown())
            ButtonBase::mouseDown (e);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (! e.mods.isRightButtonDown())
            ButtonBase::mouseDrag (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (! e.mods.isRightButtonDown())
            ButtonBase::mouseUp (e);
    }
};
