/*
 * Builds the filter's panel and its settings pop-over, and keeps both in step with the module's
 * parameters. The pop-over's constructor only creates, draws and places its controls; the panel's
 * constructor then names them and binds them to parameters. Each stepped choice on the panel has
 * two controls, a knob and a row of click zones, which must show the same step. After a click or a
 * state load the base class runs first, then the zones or the rate sliders are set again from the
 * model's values.
 */
#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"
#include "ui/resources/SwitchBinImg.h"
#include "ui/widgets/TolvexFonts.h"

namespace
{
using P = SweeporParameters::Index;

// The reports that become undo entries.
constexpr const char* recordedReports[] { "Tolvex2StateButton", "TolvexVerticalSlider", "TolvexKnob", "PopupMenuBool",
                                          "PopupMenuNumber" };

juce::Image picture (const void* data, int size)
{
    return ModulePanel::embedded (data, size);
}

// The pop-over's labels: name, text and box.
const PanelPopOver::LabelPlace labelPlaces[] {
    { "syncLabel_", "SYNC", { 22, 80, 60, 20 } },
    { "stereoOnLabel_", "STEREO MODE", { 96, 80, 60, 40 } },
    { "stereoCtrlLabel_", "STEREO SETTINGS", { 215, 40, 120, 20 } },
    { "stereoMode1Label_", "SPREAD", { 170, 80, 60, 20 } },
    { "stereoMode2Label_", "PAN", { 244, 80, 60, 20 } },
    { "stereoMode3Label_", "P.PONG", { 318, 80, 60, 20 } },
    { "stereoReverseLabel_", "REVERSE", { 207, 125, 60, 20 } },
    { "stereoWidthLabel_", "WIDTH", { 281, 125, 60, 20 } },
    { "oversamplingLabel_", "OVERSAMPLING", { 140, 165, 120, 25 } },
    { "ov1xLabel_", "1x", { 130, 192, 25, 25 } },
    { "ov2xLabel_", "2x", { 175, 192, 25, 25 } },
    { "ov4xLabel_", "4x", { 220, 192, 25, 25 } },
    { "ov8xLabel_", "8x", { 265, 192, 25, 25 } },
};
// Side of each square control in the pop-over. The positions below rely on it: a control is
// centred over its 60 wide label, as with sync at 42 + 10 = 22 + 30 = 52, and each oversampling
// button ends where its label begins, 110 + 20 = 130.
constexpr int settingSize = 20;
// The default label face at a height at which "STEREO SETTINGS" and
// "REVERSE" fit their boxes.
constexpr float labelHeight = 11.0f;
} // namespace

// Leaves the controls unbound: they have no parameter until the panel that owns this component
// connects them, so a control added here also needs a binding there.
SweeporModuleSettingComponent::SweeporModuleSettingComponent (juce::Component* editor, const juce::String& name)
    : PanelPopOver (name)
{
    addCoverLabels (labels, labelPlaces, labelHeight);

    const auto strip = picture (ButtonBinImg::button_fxsetting_1818_2_png, ButtonBinImg::button_fxsetting_1818_2_pngSize);
    // Group 0 leaves a button independent. Buttons sharing another group id exclude one another,
    // so lighting one puts out the rest of its group.
    const auto place = [this, &strip] (Tolvex2StateButton& button, int x, int y, int group)
    {
        button.setImage (strip, false);
        button.setBounds (x, y, settingSize, settingSize);
        if (group != 0)
            button.setRadioGroupId (group);
        addAndMakeVisible (button);
    };
    place (syncSwitch, 42, 60, 0);
    place (stereoSwitch, 116, 60, 0);
    // The spacing of 74 matches that of the mode labels: buttons at 190, 264 and 338 sit over
    // labels at 170, 244 and 318.
    for (int k = 0; k < 3; ++k)
        place (stereoModes[(size_t) k], 190 + 74 * k, 60, stereoModeGroup);
    place (reverseSwitch, 227, 105, 0);
    for (int k = 0; k < 4; ++k)
        place (oversampling[(size_t) k], 110 + 45 * k, 195, oversamplingGroup);

    widthKnob.setImage (picture (KnobBinImg::knob_fxsetting_4040_101_png, KnobBinImg::knob_fxsetting_4040_101_pngSize), 101,
                        false);
    PanelWidgets::setUpValueControl (widthKnob, editor, 0.5);
    widthKnob.setBounds (301, 105, settingSize, settingSize);
    addAndMakeVisible (widthKnob);

    placeCloseSwitch (closeSwitch);
}

SweeporModuleSettingComponent::~SweeporModuleSettingComponent() = default;

void SweeporModuleSettingComponent::paint (juce::Graphics& g)
{
    // The base class paints first so that the outline around the stereo controls lies on top of
    // its background.
    PanelPopOver::paint (g);
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (stereoGroup.toFloat(), 3.0f, 1.0f);
}

//==============================================================================
ModuleFxSweeporModulatedFilterViewController::ModuleFxSweeporModulatedFilterViewController (
    ModuleFxSweeporModulatedFilterModel* model, juce::Component* editor, const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_modfilter_sweepor_png, FxBackgroundBinImg::bg_fx_modfilter_sweepor_pngSize)),
      settings (editor, "settingComponent_")
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    // Clear of the Level knob's box, which reaches x 346.
    setUpOnSwitch (powerButton, powerPlace);

    // Makes one click area that selects a fixed step of a parameter. Several areas share the
    // parameter's name, and the step given to the binding tells them apart.
    const auto zone = [this] (std::unique_ptr<Tolvex2StateButton>& z, int parameter, int step, int steps,
                              juce::Rectangle<int> bounds)
    {
        auto& button = *(z = std::make_unique<Tolvex2StateButton> (nameOf (parameter)));
        // A click must not flip the area's own state, or a second click on the chosen step would
        // put it out. Only showZones lights the areas, from the model.
        button.setClickingTogglesState (false);
        // The step is chosen on press, without waiting for the release.
        button.setTriggeredOnMouseDown (true);
        button.setBounds (bounds);
        addAndMakeVisible (button);
        // A new step is written and reported in the stepped knob's steps.
        bindSettingsChoice (button, parameter, step, steps, "TolvexKnob");
    };
    // The zone's index is the step it writes, so the rectangles must follow the order of the
    // modes, and likewise of the filter types below. The counts 5 and 4 must also agree with the
    // knobs' picture frames and with showZones.
    for (int k = 0; k < 5; ++k)
        zone (lfoModeZones[(size_t) k], P::lfoMode, k, 5, lfoZones[k]);
    for (int k = 0; k < 4; ++k)
        zone (filterTypeZones[(size_t) k], P::filType, k, 4, typeZones[k]);

    // The free and the synced rate sliders share column 0, so only one of them may be visible at a
    // time; showRateSlider makes that choice when the sync switch is clicked.
    setUpSliderRow (picture (SliderBinImg::slider_rect_black_2432_1_png, SliderBinImg::slider_rect_black_2432_1_pngSize),
                    {
                        { &rateSlider, P::lfoRate, 0 },
                        { &depthSlider, P::lfoDepth, 1 },
                        { &rateSyncSlider, P::lfoRateSync, 0 },
                        { &startSlider, P::filStartFreq, 2 },
                        { &endSlider, P::filEndFreq, 3 },
                        { &qSlider, P::filQ, 4 },
                    });
    pairRates (rateSlider, rateSyncSlider, P::syncOn);

    lfoModeKnob.setImage (picture (knob_sweeporlfo_3234_5_png, knob_sweeporlfo_3234_5_pngSize), 5, false);
    setUpKnob (lfoModeKnob, P::lfoMode, { 78, 174, 32, 34 });
    filterTypeKnob.setImage (picture (knob_sweeportype_3234_4_png, knob_sweeportype_3234_4_pngSize), 4, false);
    setUpKnob (filterTypeKnob, P::filType, { 184, 174, 32, 34 });
    // A drag of 50 pixels spans the whole range, so these knobs of few steps turn with a short
    // movement.
    for (auto* stepped : { static_cast<juce::Slider*> (&lfoModeKnob), static_cast<juce::Slider*> (&filterTypeKnob) })
        stepped->setMouseDragSensitivity (50);

    const auto strip = picture (knob_sweepor_3234_101_png, knob_sweepor_3234_101_pngSize);
    setUpKnobs ({ { &mixKnob, P::mix, 271, 30, strip, 101, 32, 34 },
                  { &levelKnob, P::level, 314, 30, strip, 101, 32, 34 },
                  { &gainKnob, P::distGain, 271, 107, strip, 101, 32, 34 },
                  { &toneKnob, P::distTone, 314, 107, strip, 101, 32, 34 } });

    setUpSwitch (distSwitch, P::distOn, picture (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize),
                 { 334, 88, 20, 20 });
    setUpSwitch (prePostSwitch, P::distPrePost,
                 picture (SwitchBinImg::switch_sweepor_1709_2_png, SwitchBinImg::switch_sweepor_1709_2_pngSize),
                 { 300, 157, 18, 9 });

    setUpSettings (prefButton, picture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize), { 28, 8, 17, 17 },
                   settings, settings.closeSwitch);
    // The pop-over's controls get their parameter names here, because its constructor knows
    // nothing of the parameters.
    for (auto [button, parameter] : { std::pair { &settings.syncSwitch, P::syncOn },
                                      std::pair { &settings.stereoSwitch, P::stereoOn },
                                      std::pair { &settings.reverseSwitch, P::stereoReverseOn } })
    {
        button->setName (nameOf (parameter));
        bindSettingsSwitch (*button, parameter);
    }
    // Three buttons stand for one parameter: button k writes step k of 3, so their order in the
    // array is the order of the stereo modes.
    for (int k = 0; k < 3; ++k)
    {
        auto& mode = settings.stereoModes[(size_t) k];
        mode.setName (nameOf (P::stereoModeType));
        bindSettingsChoice (mode, P::stereoModeType, k, 3, "PopupMenuNumber");
    }
    for (int k = 0; k < 4; ++k)
    {
        auto& factor = settings.oversampling[(size_t) k];
        factor.setName (nameOf (P::oversampling));
        bindSettingsChoice (factor, P::oversampling, k, 4, "PopupMenuNumber");
    }
    // A double click, or a single click with Alt held, returns the width to the module's default.
    // The default is read straight from the model, so the constructor needs one that is not null.
    settings.widthKnob.setName (nameOf (P::stereoWidth));
    settings.widthKnob.setDoubleClickReturnValue (true, model->getDefaultParameter (P::stereoWidth),
                                                  juce::ModifierKeys::altModifier);
    bindSettingsKnob (settings.widthKnob, P::stereoWidth);

    setHistoryPrefixes (recordedReports);
    finishSetUp();
    // Has to follow the loops that create the zones, since it dereferences every zone pointer.
    showZones();
}

ModuleFxSweeporModulatedFilterViewController::~ModuleFxSweeporModulatedFilterViewController() = default;

void ModuleFxSweeporModulatedFilterViewController::loadParameterState()
{
    // The zones are not covered by the base class's loading, so they are lit afterwards from the
    // loaded values.
    FxPanel::loadParameterState();
    showZones();
}

void ModuleFxSweeporModulatedFilterViewController::buttonClicked (juce::Button* button)
{
    // Goes first because the code below reads the parameters back from the model and would
    // otherwise show the state before the click.
    FxPanel::buttonClicked (button);
    if (button == &settings.syncSwitch)
    {
        showRateSlider();
        return;
    }
    // The two arrays differ in length, so they are walked through pointers to their first
    // elements; comparing that pointer tells which array is at hand and so which length, parameter
    // and knob apply.
    for (const auto* zones : { lfoModeZones.data(), filterTypeZones.data() })
    {
        const bool lfo = zones == lfoModeZones.data();
        for (size_t k = 0; k < (lfo ? lfoModeZones.size() : filterTypeZones.size()); ++k)
            if (zones[k].get() == button)
            {
                // The knob turns to the step written.
                showParameter (lfo ? P::lfoMode : P::filType);
                (lfo ? static_cast<juce::Component&> (lfoModeKnob) : filterTypeKnob).repaint();
                // Lights the chosen zone and puts out the previous one, as the zones do not toggle
                // themselves.
                showZones();
                return;
            }
    }
}

// Makes the model the only source of the lit zone: each row is compared with the step nearest to
// its parameter's value. Without a model the zones keep their state.
void ModuleFxSweeporModulatedFilterViewController::showZones()
{
    if (moduleModel == nullptr)
        return;
    const int mode = nearestStep (moduleModel->getParameter (P::lfoMode), 5);
    const int type = nearestStep (moduleModel->getParameter (P::filType), 4);
    for (size_t k = 0; k < lfoModeZones.size(); ++k)
    {
        // Set silently, so that showing a state does not count as a click and come back through
        // buttonClicked.
        lfoModeZones[k]->setToggleState ((int) k == mode, juce::dontSendNotification);
        lfoModeZones[k]->setCurrentHistoryValue();
    }
    for (size_t k = 0; k < filterTypeZones.size(); ++k)
    {
        filterTypeZones[k]->setToggleState ((int) k == type, juce::dontSendNotification);
        filterTypeZones[k]->setCurrentHistoryValue();
    }
}

void ModuleFxSweeporModulatedFilterViewController::showRateSlider()
{
    // Only a value above 0.5 counts as synced: exactly 0.5 shows the free rate slider, as does a
    // panel without a model.
    const bool synced = moduleModel != nullptr && moduleModel->getParameter (P::syncOn) > 0.5f;
    rateSlider.setVisible (! synced);
    rateSyncSlider.setVisible (synced);
    repaint();
}
