/*
 * Builds a settings pop-over from two columns and renames its labels to match what a model
 * supports. The constructor places the calibration switch, the level knob and the Slim knob on the
 * left and three exclusive mode buttons on the right, each with a label beside it. After that,
 * showSupport rewrites label texts and leaves the controls as they are.
 */
#include "modules/cabinet/NAMLoaderWidgets.h"

#include "ui/floor/PanelWidgets.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/widgets/TolvexFonts.h"

namespace
{
constexpr int knobFrames = 101;
// The longest texts ("Calibrate Input (Not supported)" in the left column,
// "Normalized (Not supported)" in the right) fit their labels at this height
// without being squeezed, and the right column ends clear of the border.
constexpr float labelFontHeight = 12.0f;
constexpr int leftLabelWidth = 165;
constexpr int rightLabelWidth = 155;

juce::Image settingButtonStrip()
{
    return juce::ImageCache::getFromMemory (ButtonBinImg::button_fxsetting_1818_2_png, ButtonBinImg::button_fxsetting_1818_2_pngSize);
}
} // namespace

NAMLoaderModuleSettingComponent::NAMLoaderModuleSettingComponent (juce::Component* bubbleParent, const juce::String& name)
    : PanelPopOver (name)
{
    placeCloseSwitch (closeSwitch);

    calibrationSwitch.setImage (settingButtonStrip(), false);
    calibrationSwitch.setBounds (10, 55, 20, 20);
    addAndMakeVisible (calibrationSwitch);
    addLabel (calibrationOnLabel, "Calibrate Input", { 35, 55, leftLabelWidth, 20 });

    const auto knobStrip = juce::ImageCache::getFromMemory (KnobBinImg::knob_fxsetting_4040_101_png,
                                                            KnobBinImg::knob_fxsetting_4040_101_pngSize);
    calibrationLevelKnob.setImage (knobStrip, knobFrames, false);
    // As a value of this knob, 0.6 reads 12.00 dB: 120 * 0.6 - 60.
    PanelWidgets::setUpValueControl (calibrationLevelKnob, bubbleParent, 0.6);
    calibrationLevelKnob.setBounds (10, 83, 20, 20);
    addAndMakeVisible (calibrationLevelKnob);
    addLabel (calibrationLevelLabel, "Level", { 35, 81, leftLabelWidth, 20 });

    const char* const modeTexts[] { "Raw", "Normalized", "Calibrated" };
    // The loop index is the mode number that getOutputModeSwitch takes, so the order of modeTexts
    // has to match it. The rows land at y = 55, 83 and 111.
    for (size_t mode = 0; mode < outputModeSwitches.size(); ++mode)
    {
        auto& button = outputModeSwitches[mode];
        // The array starts with null pointers and getOutputModeSwitch dereferences them unchecked,
        // so all three buttons must exist when the constructor ends.
        button = std::make_unique<Tolvex2StateButton> ("");
        button->setImage (settingButtonStrip(), false);
        // Buttons with the same group id under one parent switch each other off, which leaves one
        // mode lit at a time.
        button->setRadioGroupId (outputModeGroup, juce::sendNotification);
        const int y = 55 + 28 * (int) mode;
        button->setBounds (210, y, 20, 20);
        addAndMakeVisible (*button);
        addLabel (outputModeLabels[mode], modeTexts[mode], { 235, y, rightLabelWidth, 20 });
    }

    slimKnob.setRange (0.0, 1.0, ValueTextIntervals::fine);
    slimKnob.setImage (knobStrip, knobFrames, false);
    PanelWidgets::setUpValueControl (slimKnob, bubbleParent, 0.0);
    slimKnob.setBounds (10, 109, 20, 20);
    addAndMakeVisible (slimKnob);
    addLabel (slimLabel, "Slim", { 35, 109, leftLabelWidth, 20 });
}

NAMLoaderModuleSettingComponent::~NAMLoaderModuleSettingComponent() = default;

juce::Label& NAMLoaderModuleSettingComponent::addLabel (juce::Label& label, const char* text, juce::Rectangle<int> bounds)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (TolvexFonts::arial (labelFontHeight));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setBounds (bounds);
    addAndMakeVisible (label);
    return label;
}

void NAMLoaderModuleSettingComponent::showSupport (bool inputLevel, bool loudness, bool outputLevel, bool slimmable)
{
    // The text is built afresh from the plain name on each call, so the suffix goes away again for
    // a model that has the feature and cannot pile up.
    auto show = [] (juce::Label& label, const juce::String& text, bool supported)
    { label.setText (supported ? text : text + " (Not supported)", juce::dontSendNotification); };
    show (calibrationOnLabel, "Calibrate Input", inputLevel);
    // One flag drives both calibration labels. The first call also turns the constructor's "Level"
    // into "Input Level". Raw has no flag and keeps its text.
    show (calibrationLevelLabel, "Input Level", inputLevel);
    show (outputModeLabels[1], "Normalized", loudness);
    show (outputModeLabels[2], "Calibrated", outputLevel);
    show (slimLabel, "Slim", slimmable);
}
