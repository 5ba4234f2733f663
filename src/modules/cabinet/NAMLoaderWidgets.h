#pragma once

#include "modules/cabinet/ResponseFileLists.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>
#include <memory>

// The neural model loader's level knobs: the value in decibels with two
// decimals, and a typed number of decibels read back ("+6 dB" on the output
// knob is 0.575). The typed text is read as the toolkit's slider reads it:
// blanks, the suffix and leading plus signs dropped, then the leading number.
template <int offsetDb, int spanDb>
class NAMLevelKnob : public TolvexKnob10MI
{
public:
    using TolvexKnob10MI::TolvexKnob10MI;

    juce::String getTextFromValue (double v) override { return juce::String (spanDb * v - offsetDb, 2) + " dB"; }
    double getValueFromText (const juce::String& typed) override
    {
        return (juce::Slider::getValueFromText (typed) + offsetDb) / spanDb;
    }
};

// clang-format off
struct TolvexKnob10MINAMInput : NAMLevelKnob<20, 40> { using NAMLevelKnob::NAMLevelKnob; };
struct TolvexKnob10MINAMOutput : NAMLevelKnob<40, 80> { using NAMLevelKnob::NAMLevelKnob; };
struct TolvexKnob10MINAMCalibrationLevel : NAMLevelKnob<60, 120> { using NAMLevelKnob::NAMLevelKnob; };
// clang-format on

// The model files beside the loaded one.
class ComboBoxNAM : public BesideFilesList
{
public:
    ComboBoxNAM() : BesideFilesList ("*.nam") {}
};

// The loader's settings pop-over: input calibration, the output mode (Raw,
// Normalized, Calibrated) and Slim, with a label beside each. It holds and
// lays out the widgets; the panel names what the model cannot serve, listens
// to the widgets and shows or hides it.
class NAMLoaderModuleSettingComponent : public PanelPopOver
{
public:
    static constexpr int outputModeGroup = 9435;

    NAMLoaderModuleSettingComponent (juce::Component* bubbleParent, const juce::String& name);
    ~NAMLoaderModuleSettingComponent() override;

    Tolvex3StateButton& getCloseSwitch() { return closeSwitch; }
    Tolvex2StateButtonMI& getCalibrationSwitch() { return calibrationSwitch; }
    TolvexKnob10MINAMCalibrationLevel& getCalibrationLevelKnob() { return calibrationLevelKnob; }
    TolvexKnobMI& getSlimKnob() { return slimKnob; }
    // Raw, Normalized, Calibrated.
    Tolvex2StateButton& getOutputModeSwitch (int mode) { return *outputModeSwitches[(size_t) juce::jlimit (0, 2, mode)]; }

    // Each label reads its option, with " (Not supported)" when the model cannot serve it.
    void showSupport (bool inputLevel, bool loudness, bool outputLevel, bool slimmable);

private:
    juce::Label& addLabel (juce::Label& label, const char* text, juce::Rectangle<int> bounds);

    Tolvex3StateButton closeSwitch { "closeSwitch_" };
    Tolvex2StateButtonMI calibrationSwitch { "InputCalibrationOn" };
    juce::Label calibrationOnLabel { "inputCalibrationOnLabel_" };
    TolvexKnob10MINAMCalibrationLevel calibrationLevelKnob { "InputCalibrationLevel" };
    juce::Label calibrationLevelLabel { "inputCalibrationLevelLabel_" };
    std::array<std::unique_ptr<Tolvex2StateButton>, 3> outputModeSwitches;
    std::array<juce::Label, 3> outputModeLabels { juce::Label ("outputModeSwitch0Label_"), juce::Label ("outputModeSwitch1Label_"),
                                                  juce::Label ("outputModeSwitch2Label_") };
    TolvexKnobMI slimKnob { "Slim" };
    juce::Label slimLabel { "slimLabel_" };
};
