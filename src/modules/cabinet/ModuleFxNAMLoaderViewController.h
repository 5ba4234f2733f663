#pragma once

#include "modules/cabinet/ModuleFxNAMLoaderModel.h"
#include "modules/cabinet/NAMLoaderWidgets.h"
#include "ui/floor/ModuleViewController.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/TolvexFileBrowser.h"

#include <memory>

// The neural model loader's panel: the on and equaliser switches, input,
// bass, middle, treble and output knobs, the model file row (choose, clear,
// the list of models beside the current one, previous and next) and the
// settings pop-over. Every model change loads the file on the message thread
// before the panel shows the state after it, and is reported as
// "LoadNAMFile" history; options the loaded model cannot serve are marked
// "(Not supported)" in the pop-over.
class ModuleFxNAMLoaderViewController : public ModuleViewController,
                                        public ComboBoxCustom::Listener,
                                        public juce::Button::Listener,
                                        public juce::Slider::Listener
{
public:
    ModuleFxNAMLoaderViewController (ModuleFxNAMLoaderModel* model, juce::Component* editor, const juce::String& name);
    ~ModuleFxNAMLoaderViewController() override;

    void paint (juce::Graphics& g) override;
    void loadParameterState() override;
    void setParameterAutomated (int, float) override;
    void setMacroParameterNames (juce::StringArray* names) override;
    void comboBoxCustomChanged (ComboBoxCustom* box) override;
    void actionListenerCallback (const juce::String& message) override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;

    // Writes the output mode (0 Raw, 1 Normalized, 2 Calibrated) and reports
    // it; a mode already set does nothing.
    void outputModeActionBroadcaster (int mode);

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    Tolvex2StateButtonMI& getEqSwitch() { return eqSwitch; }
    // The knob of parameter 1, 5, 6, 7 or 8; null otherwise.
    TolvexKnob10MI* getKnob (int parameter);
    Tolvex2StateKickButton& getLoadButton() { return loadButton; }
    Tolvex2StateKickButton& getUnloadButton() { return unloadButton; }
    Tolvex2StateKickButton& getPreviousButton() { return previousButton; }
    Tolvex2StateKickButton& getNextButton() { return nextButton; }
    ComboBoxNAM& getModelList() { return modelList; }
    Tolvex3StateButton& getSettingsButton() { return settingsButton; }
    NAMLoaderModuleSettingComponent& getSettingsPopup() { return settingsPopup; }
    TolvexFileBrowser& getFileBrowser() { return *fileBrowser; }
    const juce::File& getLastFolder() const { return lastFolder; }

private:
    void setUpKnob (TolvexKnob10MI& knob, int parameter, juce::Rectangle<int> bounds);
    void showParameter (int parameter);
    void openFileBrowser();
    void unloadModel();
    void selectNeighbour (int step);
    // Sets the path, loads it and refreshes the panel; then reports the change.
    void changeModel (const juce::String& newPath, bool relist);
    void sendModelChange (const juce::String& oldPath, const juce::String& newPath);

    ModuleFxNAMLoaderModel* namModel;
    juce::Image background;

    Tolvex2StateButtonMI onSwitch;
    TolvexKnob10MINAMInput inputKnob;
    TolvexKnob10MI bassKnob, middleKnob, trebleKnob;
    TolvexKnob10MINAMOutput outputKnob;
    Tolvex2StateButtonMI eqSwitch;
    Tolvex2StateKickButton loadButton { "loadFileButton_" };
    Tolvex2StateKickButton unloadButton { "" };
    Tolvex2StateKickButtonFreeImageSize previousButton { "" };
    Tolvex2StateKickButtonFreeImageSize nextButton { "" };
    ComboBoxNAM modelList;
    std::unique_ptr<TolvexFileBrowser> fileBrowser;
    Tolvex3StateButton settingsButton { "prefButton_" };
    NAMLoaderModuleSettingComponent settingsPopup;
    PopOverToggle settingsToggle;

    juce::File lastFolder;
};
