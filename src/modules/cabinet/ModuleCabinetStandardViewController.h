#pragma once

#include "modules/cabinet/CabinetChoiceList.h"
#include "modules/cabinet/ModuleCabinetStandardModel.h"
#include "modules/cabinet/XYPadComponent.h"
#include "ui/floor/ModuleViewController.h"
#include "ui/widgets/ComboBoxCustom.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexKnob.h"
#include "ui/widgets/TolvexSliders.h"

#include <array>

// The microphone delay: 0..1 shown as milliseconds with two decimals.
class CabinetMicDelayKnob : public TolvexKnob
{
public:
    explicit CabinetMicDelayKnob (const juce::String& name);
    juce::String getTextFromValue (double value) override;
};

// The cabinet module's panel: per microphone a cabinet and a recording from
// the installed library, its place on a pad (axis, distance), angle, phase
// and delay, and the mono or stereo mix of the two.
class ModuleCabinetStandardViewController : public ModuleViewController,
                                            public juce::Button::Listener,
                                            public juce::Slider::Listener,
                                            public XYPadComponent::Listener,
                                            public ComboBoxCustom::Listener
{
public:
    using Step = CabinetChoiceList::Step;

    ModuleCabinetStandardViewController (ModuleCabinetStandardModel* model, juce::Component* editor, const juce::String& name);
    ~ModuleCabinetStandardViewController() override;

    bool isNeedReloadComponent() override { return true; }
    void reloadComponent() override {}
    void loadParameterState() override;
    void setParameterAutomated (int, float) override;
    void setMacroParameterNames (juce::StringArray* names) override;
    void actionListenerCallback (const juce::String& message) override;
    void paint (juce::Graphics& g) override;

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void xyPadValueChanged (XYPadComponent* pad) override;
    void comboBoxCustomChanged (ComboBoxCustom* box) override;

    // Microphone 0 (A) or 1 (B).
    ComboBoxCustom& getCabinetList (int mic) { return mics[index (mic)].cabinets->getBox(); }
    ComboBoxCustom& getMicrophoneList (int mic) { return mics[index (mic)].recordings->getBox(); }
    XYPadComponent& getPad (int mic) { return *mics[index (mic)].pad; }
    Tolvex2StateButtonMI& getAngleButton (int mic) { return *mics[index (mic)].angle; }
    Tolvex2StateKickButtonFreeImageSize& getCabinetArrow (int mic, Step step)
    {
        return mics[index (mic)].cabinets->getArrow (step);
    }
    Tolvex2StateKickButtonFreeImageSize& getMicrophoneArrow (int mic, Step step)
    {
        return mics[index (mic)].recordings->getArrow (step);
    }
    // True: the speaker picture, false: the DI box.
    bool showsSpeaker (int mic) const { return mics[index (mic)].speaker; }
    bool showsStereo() const { return stereo; }
    // The widget that drives a parameter, or null.
    juce::Component* getWidget (int parameter);

private:
    struct Microphone
    {
        CabinetChoiceList* cabinets = nullptr;
        CabinetChoiceList* recordings = nullptr;
        Tolvex2StateButtonMI* angle = nullptr;
        XYPadComponent* pad = nullptr;
        juce::Image speakerPicture, diPicture;
        bool speaker = true;
        bool speakerPainted = true;
    };

    static size_t index (int mic) { return mic == 0 ? 0 : 1; }

    // The recordings of the microphone's stored cabinet, its stored one selected.
    void showMicrophones (int mic);
    void changeCabinetType (int mic, int how);
    void changeMicType (int mic, int how);
    // Picture, pad handle, travel area and angle button for the microphone's
    // cabinet; the caller decides about repainting.
    void applyDisplayMode (int mic);
    void applyAngleHandle (int mic);
    void applyStereo();
    // Model to widget for one parameter, never notifying.
    void showParameter (int parameter);
    void setAndCalc (int parameter, float value);

    void setUpButton (Tolvex2StateButtonMI& button, const juce::Image& strip, juce::Rectangle<int> bounds);
    void setUpValueControl (ReportingSlider& control, double resetValue, juce::Rectangle<int> bounds, bool visible);

    ModuleCabinetStandardModel* cabinetModel;

    Tolvex2StateButtonMI onButton, cabOnA, cabOnB;
    CabinetChoiceList cabListA, micListA, cabListB, micListB;
    Tolvex2StateButtonMI phaseA, phaseB, angleA, angleB;
    CabinetMicDelayKnob delayA, delayB;
    XYPadComponent padA, padB;
    Tolvex2StateButtonMI stereoButton;
    TolvexHorizontalSliderAB mixAB;
    TolvexHorizontalSlider10 levelAB;
    TolvexHorizontalSliderLR panA;
    TolvexHorizontalSlider10 levelA;
    TolvexHorizontalSliderLR panB;
    TolvexHorizontalSlider10 levelB;

    std::array<Microphone, 2> mics;
    // The widget of each parameter (the pads serve two).
    std::array<juce::Component*, ModuleCabinetStandardModel::numParameters> widgets {};
    juce::Image background, monoStrip, stereoStrip;
    juce::Image dotHandle, centreHandle, angledHandleLeft, angledHandleRight;
    bool stereo = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleCabinetStandardViewController)
};
