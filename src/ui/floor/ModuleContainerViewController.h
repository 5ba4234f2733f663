#pragma once

#include "ui/floor/ContainerPresetFiles.h"
#include "ui/floor/FloorView.h"
#include "ui/floor/ModuleViewController.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/TolvexSliders.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <memory>

class ModuleContainerModel;
class QOV2PresetMenuAndSave;

// The container's parallel mix slider. It shows 1 - ParallelMix (its top is
// ParallelMix 0) and reports parameter values, so its history texts undo
// like every other slider's. The bubble reads "A = ..%, B = ..%", or
// "High = ..%, Low = ..%" for the crossover routing.
class ContainerVerticalSliderMI : public TolvexVerticalSliderMI
{
public:
    explicit ContainerVerticalSliderMI (const juce::String& name);

    juce::String getTextFromValue (double value) override;

    bool highLowText = false;

protected:
    double toHistory (double sliderValue) const override { return 1.0 - sliderValue; }
};

// The crossover frequency slider: its bubble reads the frequency in Hz.
class ContainerFreqVerticalSliderMI : public TolvexVerticalSliderMI
{
public:
    explicit ContainerFreqVerticalSliderMI (const juce::String& name);

    juce::String getTextFromValue (double value) override;
};

// The container's panel: its two lines of modules one above the other, each
// a floor of its own that the main floor view numbers, between a top bar
// (on switch, container preset label and arrows, routing button) and a
// bottom bar, with an optional side bar on each side (input and output
// level, crossover frequency, parallel mix). It is as wide as its wider
// line, plus the side bars. Its preset files are ContainerPresetFiles'.
class ModuleContainerViewController : public ModuleViewController,
                                      public juce::Button::Listener,
                                      public juce::Slider::Listener,
                                      public juce::Label::Listener
{
public:
    static constexpr int panelHeight = 542;
    static constexpr int firstLineTop = 27;
    static constexpr int secondLineTop = 271;
    static constexpr int sideBarWidth = 50;

    ModuleContainerViewController (ModuleContainerModel* model, juce::Component* pluginEditor, const juce::String& name);
    ~ModuleContainerViewController() override;

    bool isContainer() const override { return true; }
    ContainerFloorView* getFloor (int line) override;
    int getFloorNum() const { return lineViews.size(); }

    bool isNeedControllerFilesArray() override { return true; }
    void setNeededControllerFilesArray (juce::Array<juce::File*>* files) override;
    void setFxListMenu (FxListMenu* menu) override;
    void loadParameterState() override;
    void setParameterAutomated (int, float) override;
    void setMacroParameterNames (juce::StringArray* names) override;
    void showLiveSwitchEditor (int index, bool state) override;

    // The routing button's strip for routing type t (0 serial, 1 parallel,
    // 2 crossover); any other value keeps the strip.
    void changeTypeButtonImage (int t);

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void labelTextChanged (juce::Label* label) override;
    void actionListenerCallback (const juce::String& message) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The routing menu's completion; nothing when the panel went away.
    static void routingMenuCallback (int result, ModuleContainerViewController* panel, int typeAtOpening);

    Tolvex5StateButtonMI& getBypassButton() { return *bypassButton; }
    QOV2PresetMenuAndSave& getPresetMenu() { return *presetMenu; }
    Tolvex2StateKickButtonFreeImageSize& getPresetUpButton() { return *presetUpButton; }
    Tolvex2StateKickButtonFreeImageSize& getPresetDownButton() { return *presetDownButton; }
    Tolvex3StateButton& getTypeButton() { return *typeButton; }
    TolvexKnob2dBMI& getInputKnob() { return *inputKnob; }
    TolvexKnob2dBMI& getOutputKnob() { return *outputKnob; }
    ContainerVerticalSliderMI& getMixSlider() { return *mixSlider; }
    ContainerFreqVerticalSliderMI& getCrossoverSlider() { return *crossoverSlider; }
    Tolvex2StateKickButton& getMixFlipButton() { return *mixFlipButton; }
    ContainerPresetFiles& getPresetFiles() { return *presetFiles; }

protected:
    int routingType() const;
    bool sideBarShown() const;
    // Shows the side widgets that routing type t and side bar state b call for.
    void showSideWidgets (int t, bool b);
    void routingChosen (int result, int typeAtOpening);
    void flipMix();

    juce::Image sideImage, serialInImage, serialOutImage, mixImage, parallelInImage, freqImage;
    ModuleContainerModel* containerModel;
    juce::OwnedArray<ContainerFloorView> lineViews;
    std::unique_ptr<Tolvex5StateButtonMI> bypassButton;
    juce::Font labelFont;
    std::unique_ptr<QOV2PresetMenuAndSave> presetMenu;
    std::unique_ptr<Tolvex2StateKickButtonFreeImageSize> presetUpButton, presetDownButton;
    std::unique_ptr<Tolvex3StateButton> typeButton;
    std::unique_ptr<TolvexKnob2dBMI> inputKnob, outputKnob;
    std::unique_ptr<ContainerVerticalSliderMI> mixSlider;
    std::unique_ptr<ContainerFreqVerticalSliderMI> crossoverSlider;
    std::unique_ptr<Tolvex2StateKickButton> mixFlipButton;
    std::unique_ptr<ContainerPresetFiles> presetFiles;
};
