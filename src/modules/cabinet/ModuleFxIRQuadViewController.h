#pragma once

#include "modules/cabinet/IRQuadWidgets.h"
#include "modules/cabinet/ModuleFxIRQuadModel.h"
#include "modules/cabinet/ResponseFileLists.h"
#include "ui/floor/ModuleViewController.h"
#include "ui/widgets/ComboBoxCustom.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexFileBrowser.h"
#include "ui/widgets/TolvexImage.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>
#include <memory>

// The four-slot loader's panel: rows A to D for the slots (on, source list
// with arrows, folder, polarity, delay, level, pan and two pictures of the
// prepared response), the module's on and mono/stereo switches, the routing
// display with its steps, the output knob and the preferences menu
// (resampling per slot, level as ratio). Edits go to the model on the
// message thread, which rebuilds the response inside them; every edit is
// reported upward as a history message.
class ModuleFxIRQuadViewController : public ModuleViewController,
                                     public juce::Button::Listener,
                                     public juce::Slider::Listener,
                                     public ComboBoxCustom::Listener
{
public:
    static constexpr int numRows = ModuleFxIRQuadModel::numSlots;

    ModuleFxIRQuadViewController (ModuleFxIRQuadModel* model, juce::Component* editor, const juce::String& name);
    ~ModuleFxIRQuadViewController() override;

    void paint (juce::Graphics& g) override;
    bool isNeedControllerFilesArray() override { return true; }
    void setNeededControllerFilesArray (juce::Array<juce::File*>* files) override;
    void loadParameterState() override;
    void setParameterAutomated (int, float) override;
    void setMacroParameterNames (juce::StringArray* names) override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxCustomChanged (ComboBoxCustom* box) override;
    void actionListenerCallback (const juce::String& message) override;

    // The row's widgets, for the floor's tests and the window.
    struct Row
    {
        Row (ModuleFxIRQuadModel& model, int slot);

        ComboBoxIRQuad list;
        Tolvex2StateKickButtonFreeImageSize previousFile { "" }, nextFile { "" };
        Tolvex2StateButtonMI on;
        TolvexKnobIRQuadDelay delay;
        TolvexKnobLR pan;
        Tolvex2StateKickButton folder { "" };
        Tolvex2StateButtonMI polarity;
        TolvexIRVolumeHorizontalSlider level;
        IRThumbnail leftPicture, rightPicture;
    };

    Row& getRow (int row) { return *rows[(size_t) row]; }
    Tolvex2StateButtonMI& getOnButton() { return onButton; }
    Tolvex2StateButtonMI& getStereoButton() { return stereoButton; }
    TolvexImage& getRoutingDisplay() { return routingDisplay; }
    Tolvex2StateKickButton& getRoutingPrevious() { return routingPrevious; }
    Tolvex2StateKickButton& getRoutingNext() { return routingNext; }
    TolvexKnob10MI& getOutputKnob() { return outputKnob; }
    Tolvex3StateButton& getPreferencesButton() { return preferencesButton; }
    TolvexFileBrowser& getFileBrowser() { return *fileBrowser; }
    int getRoutingIndex() const { return routingIndex; }
    // The folder a slot without a file opens, and the one named for the special sources.
    juce::File getSharedFolder() const;

private:
    ModuleFxIRQuadModel& model() const { return *irQuadModel; }
    void stepRouting (int step);
    void stepList (int row, bool next);
    void openBrowser (int row);
    void browserAnswered (int row, const juce::String& message);
    // Stores a new source for a row's slot, rebuilds it and reports it.
    void loadSource (int row, const juce::String& path, const juce::String& folder);
    void redrawPictures (int row);
    void showPreferences();
    void preferenceChosen (int result, bool ratio, std::array<bool, numRows> resampling);
    void enablePans();
    // The parameter a slider or button drives, or -1.
    int parameterOf (const juce::Component* widget) const;
    // Sets a parameter's widget from the model, without notification.
    void showParameter (int parameter);

    ModuleFxIRQuadModel* irQuadModel;
    juce::File* sharedFolder = nullptr;
    juce::Image background;
    int routingIndex = 0;

    Tolvex2StateButtonMI onButton, stereoButton;
    TolvexImage routingDisplay;
    Tolvex2StateKickButton routingPrevious { "" }, routingNext { "" };
    std::array<std::unique_ptr<Row>, numRows> rows;
    TolvexKnob10MI outputKnob;
    std::unique_ptr<TolvexFileBrowser> fileBrowser;
    Tolvex3StateButton preferencesButton { "prefButton_" };
};
