#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window's tooltips. The wheel moves what lies under a still pointer: it
// hides the tip, and no tip shows until the wheel has been still for a
// while and the pointer has then rested for the usual delay. (The toolkit's
// own window shows the next component's tip at once after a hide, so during
// a scroll a tip kept popping up over modules that were moving past.)
class TolvexTooltipWindow : public juce::TooltipWindow
{
public:
    // Longer than the toolkit's 500 ms in which a changed tip shows at once.
    static constexpr juce::uint32 quietAfterWheelMs = 600;

    TolvexTooltipWindow (juce::Component* parent, int delayMs) : juce::TooltipWindow (parent, delayMs) {}

    juce::String getTipFor (juce::Component& component) override
    {
        if (wheelTurned && juce::Time::getMillisecondCounter() - lastWheelMs < quietAfterWheelMs)
            return {};
        return tipOf (component);
    }

protected:
    // The toolkit's lookup (on Linux it answers only while the process has
    // the focus).
    virtual juce::String tipOf (juce::Component& component) { return juce::TooltipWindow::getTipFor (component); }

private:
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override
    {
        wheelTurned = true;
        lastWheelMs = juce::Time::getMillisecondCounter();
        hideTip();
    }

    bool wheelTurned = false;
    juce::uint32 lastWheelMs = 0;
};
