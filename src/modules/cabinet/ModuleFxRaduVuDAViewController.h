#pragma once

#include "modules/cabinet/ModuleFxRaduVuDAModel.h"
#include "modules/cabinet/RaduVuDAKnobs.h"
#include "modules/cabinet/RaduVuDAWaveform.h"
#include "modules/cabinet/ResponseFileLists.h"
#include "ui/floor/ModuleViewController.h"
#include "ui/widgets/ComboBoxCustom.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexFileBrowser.h"
#include "ui/widgets/TolvexImage.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <memory>

// The long loader's panel: the file list with its steps and the browser, the
// levels, pre-delay and filters, the engine rate, sample-rate matching, the
// shift, trim and fades of the response, and the waveform display with its
// view buttons and information overlay. Edits go to the model on the
// message thread; every edit is reported upward as a history message. A
// 100 ms timer redraws the waveform after the model rebuilt its response
// and follows the on switch with the display lights.
class ModuleFxRaduVuDAViewController : public ModuleViewController,
                                       public juce::Button::Listener,
                                       public juce::Slider::Listener,
                                       public ComboBoxCustom::Listener,
                                       public juce::Timer
{
public:
    ModuleFxRaduVuDAViewController (ModuleFxRaduVuDAModel* model, juce::Component* editor, const juce::String& name);
    ~ModuleFxRaduVuDAViewController() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void loadParameterState() override;
    void setParameterAutomated (int, float) override;
    void setMacroParameterNames (juce::StringArray* names) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxCustomChanged (ComboBoxCustom* box) override;
    void actionListenerCallback (const juce::String& message) override;
    void timerCallback() override;

    // Points the waveform display at the model's staged response.
    void loadWaveform();

    Waveform& getWaveform() { return waveform; }
    ComboBoxWAV& getFileList() { return fileList; }
    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    Tolvex2StateButton& getMatchSampleRate() { return matchSampleRate; }
    Tolvex2StateButton& getDecibelButton() { return decibelButton; }
    Tolvex2StateKickButton& getInformationButton() { return informationButton; }
    Tolvex2StateKickButton& getLoadButton() { return loadButton; }
    Tolvex2StateKickButtonFreeImageSize& getListPrevious() { return listPrevious; }
    Tolvex2StateKickButtonFreeImageSize& getListNext() { return listNext; }
    Tolvex2StateKickButton& getShiftBack() { return shiftBack; }
    Tolvex2StateKickButton& getShiftOn() { return shiftOn; }
    TolvexRaduVuDADownSampleKnob& getDownSampleKnob() { return downSampleKnob; }
    TolvexRaduVuDAEasingTypeKnob& getFadeTypeKnob (bool out) { return out ? fadeOutType : fadeInType; }
    TolvexImage& getWaveformLight() { return waveformLight; }
    TolvexFileBrowser& getFileBrowser() { return *fileBrowser; }
    // The knob of parameter 1..5, 8, 9, 11 or 13, or null.
    TolvexKnob* getKnob (int parameter);
    // Zoom out, reset, zoom in, scroll later, scroll earlier.
    Tolvex2StateKickButton& getViewButton (int index);

private:
    ModuleFxRaduVuDAModel& model() const { return *raduModel; }
    // Sets a parameter's widget from the model, without notification.
    void showParameter (int parameter);
    void stepList (bool next);
    void nudgeShift (int direction);
    void openBrowser();
    // Stores a new file, rebuilds the response and reports it.
    void loadFile (const juce::String& path);

    ModuleFxRaduVuDAModel* raduModel;
    juce::Image background;

    TolvexImage waveformLight { "displayLightMainImage_" };
    TolvexRaduVuDADownSampleKnob downSampleKnob;
    TolvexImage fadeInLight { "displayLightEasingInImage_" }, fadeOutLight { "displayLightEasingOutImage_" };
    Tolvex2StateButtonMI onSwitch;
    TolvexKnob10MI dryKnob, wetKnob, preDelayKnob, highPassKnob, lowPassKnob;
    Waveform waveform;
    Tolvex2StateKickButton zoomOut { "" }, resetView { "" }, zoomIn { "" }, scrollLater { "" }, scrollEarlier { "" };
    Tolvex2StateButton decibelButton { "" };
    Tolvex2StateKickButton informationButton { "" };
    ComboBoxWAV fileList;
    Tolvex2StateKickButtonFreeImageSize listPrevious { "" }, listNext { "" };
    Tolvex2StateKickButton loadButton { "" };
    Tolvex2StateButton matchSampleRate;
    TolvexKnob10 shiftKnob;
    Tolvex2StateKickButton shiftBack { "" }, shiftOn { "" };
    TolvexKnob10 lengthKnob, fadeInKnob, fadeOutKnob;
    TolvexRaduVuDAEasingTypeKnob fadeInType, fadeOutType;
    std::unique_ptr<TolvexFileBrowser> fileBrowser;
};
