#pragma once

#include "ui/widgets/DialogSupport.h"

#include <array>

// The small window in which the user sets the four view sizes in percent
// (50..400). APPLY sends "CustomSizeComponent applyButtonClicked
// newViewSize<k>:<value>" for its row; CLOSE sends all four values in
// "CustomSizeComponent closeButtonClicked newViewSize1:... newViewSize4:..."
// and hides the window. Modal while shown.
class CustomSizeComponent : public juce::TopLevelWindow, public juce::ActionBroadcaster
{
public:
    static constexpr int width = 486;
    static constexpr int height = 200;

    explicit CustomSizeComponent (const juce::String& name, bool onDesktop = false);
    ~CustomSizeComponent() override;

    virtual void needChangeParentModal (bool shouldChange) { changeParentModal = shouldChange; }
    virtual void show (juce::String tag, int small, int medium, int large, int xLarge);
    virtual void hide();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override { dragger.start (*this, e); }
    void mouseDrag (const juce::MouseEvent& e) override { dragger.drag (*this, e); }

    juce::Slider& getSlider (int row) { return *sliders[(size_t) row]; }
    juce::TextButton& getApplyButton (int row) { return *applyButtons[(size_t) row]; }
    juce::TextButton& getCloseButton() { return closeButton; }

private:
    std::array<std::unique_ptr<juce::Label>, 4> labels;
    std::array<std::unique_ptr<juce::Slider>, 4> sliders;
    std::array<std::unique_ptr<juce::TextButton>, 4> applyButtons;
    juce::TextButton closeButton { "CLOSE" };
    juce::String tag;
    bool changeParentModal = false;
    DialogSupport::WindowDragger dragger;
};
