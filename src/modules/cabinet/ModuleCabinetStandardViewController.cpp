#include "modules/cabinet/ModuleCabinetStandardViewController.h"

#include "modules/cabinet/CabinetImpulse.h"
#include "modules/cabinet/CabinetLibrary.h"
#include "modules/cabinet/ResponseFileLists.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/DisplayBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/PointerBinImg.h"
#include "ui/resources/SliderBinImg.h"
#include "ui/widgets/WidgetText.h"

#include <tuple>
#include <utility>

namespace
{
using P = ModuleCabinetStandardModel::Parameter;

constexpr int knobFrames = 101;

juce::Image picture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

#define QORBIT_PICTURE(ns, name) picture (ns::name, ns::name##Size)

// Travel areas of the handle by display mode.
const juce::Rectangle<int> centredArea { 3, 5, 80, 80 };
const juce::Rectangle<int> diArea { 5, 5, 80, 80 };
const juce::Rectangle<int> angledAreaA { -16, 5, 80, 80 };
} // namespace

CabinetMicDelayKnob::CabinetMicDelayKnob (const juce::String& name) : TolvexKnob (name)
{
    setRange (0.0, 1.0, 0.00001);
}

juce::String CabinetMicDelayKnob::getTextFromValue (double value)
{
    return WidgetText::fixed (value, 2) + " ms";
}

int ModuleCabinetStandardViewController::FileSorter::compareElements (const juce::File& a, const juce::File& b)
{
    return ResponseFiles::compareNatural (a, b);
}

//==============================================================================
ModuleCabinetStandardViewController::ModuleCabinetStandardViewController (ModuleCabinetStandardModel* model,
                                                                          juce::Component* editor, const juce::String& name)
    : ModuleViewController (model, editor, name),
      cabinetModel (model),
      onButton (model->getParameterName (P::onBypass)),
      cabOnA (model->getParameterName (P::cabOnA)),
      cabOnB (model->getParameterName (P::cabOnB)),
      cabListA (model->getTextParameterName (ModuleCabinetStandardModel::cabTypeA)),
      micListA (model->getTextParameterName (ModuleCabinetStandardModel::micTypeA)),
      cabListB (model->getTextParameterName (ModuleCabinetStandardModel::cabTypeB)),
      micListB (model->getTextParameterName (ModuleCabinetStandardModel::micTypeB)),
      cabPreviousA (""), cabPreviousB (""), micPreviousA (""), micPreviousB (""),
      cabNextA (""), cabNextB (""), micNextA (""), micNextB (""),
      phaseA (model->getParameterName (P::micPhaseOnA)),
      phaseB (model->getParameterName (P::micPhaseOnB)),
      angleA (model->getParameterName (P::micAngleA)),
      angleB (model->getParameterName (P::micAngleB)),
      delayA (model->getParameterName (P::micDelayA)),
      delayB (model->getParameterName (P::micDelayB)),
      padA ("xyPadA_"),
      padB ("xyPadB_"),
      stereoButton (model->getParameterName (P::stereoOn)),
      mixAB (model->getParameterName (P::micMixAB)),
      levelAB (model->getParameterName (P::micVolumeAB)),
      panA (model->getParameterName (P::micPanningA)),
      levelA (model->getParameterName (P::micVolumeA)),
      panB (model->getParameterName (P::micPanningB)),
      levelB (model->getParameterName (P::micVolumeB))
{
    background = QORBIT_PICTURE (FxBackgroundBinImg, bg_cab_cabinet_modeler_png);
    monoStrip = QORBIT_PICTURE (DisplayBinImg, display_bg_cab_mono_40055_1_png);
    stereoStrip = QORBIT_PICTURE (DisplayBinImg, display_bg_cab_stereo_40055_1_png);
    dotHandle = QORBIT_PICTURE (PointerBinImg, pointer_dotplus_1919_1_png);
    centreHandle = QORBIT_PICTURE (PointerBinImg, pointer_micon_center_2350_1_png);
    angledHandleLeft = QORBIT_PICTURE (PointerBinImg, pointer_micoff_left_4141_1_png);
    angledHandleRight = QORBIT_PICTURE (PointerBinImg, pointer_micoff_right_4141_1_png);

    mics[0] = { &cabListA, &micListA, &cabPreviousA, &cabNextA, &micPreviousA, &micNextA, &angleA, &padA,
                QORBIT_PICTURE (DisplayBinImg, display_bg_cab_speaker_left_124122_1_png),
                QORBIT_PICTURE (DisplayBinImg, display_bg_cab_di_left_124122_1_png) };
    mics[1] = { &cabListB, &micListB, &cabPreviousB, &cabNextB, &micPreviousB, &micNextB, &angleB, &padB,
                QORBIT_PICTURE (DisplayBinImg, display_bg_cab_speaker_right_124122_1_png),
                QORBIT_PICTURE (DisplayBinImg, display_bg_cab_di_right_124122_1_png) };

    const auto onStrip = QORBIT_PICTURE (ButtonBinImg, button_on_square_blackred_2425_2_png);
    const auto speakerStrip = QORBIT_PICTURE (ButtonBinImg, button_round_speaker_2828_2_png);
    const auto upArrow = QORBIT_PICTURE (ButtonBinImg, button_up_arrow_white_0604_2_png);
    const auto downArrow = QORBIT_PICTURE (ButtonBinImg, button_down_arrow_white_0604_2_png);
    const auto phaseStrip = QORBIT_PICTURE (ButtonBinImg, button_phase_black_2828_2_png);
    const auto knobStrip = QORBIT_PICTURE (KnobBinImg, knob_regularsilver_5060_101_png);
    const auto wideDot = QORBIT_PICTURE (SliderBinImg, slider_round_dot_1414_1_png);
    const auto narrowDot = QORBIT_PICTURE (SliderBinImg, slider_round_dot_1514_1_png);

    // In the order of the layout table.
    setUpButton (onButton, onStrip, { 188, 12, 24, 25 });
    setUpButton (cabOnA, speakerStrip, { 7, 10, 28, 28 });
    setUpButton (cabOnB, speakerStrip, { 365, 10, 28, 28 });
    setUpList (cabListA, { 37, 15, 138, 17 });
    setUpList (micListA, { 37, 44, 138, 17 });
    setUpList (cabListB, { 225, 15, 138, 17 });
    setUpList (micListB, { 225, 44, 138, 17 });
    setUpArrow (cabPreviousA, upArrow, { 174, 16, 10, 8 });
    setUpArrow (cabPreviousB, upArrow, { 216, 16, 10, 8 });
    setUpArrow (micPreviousA, upArrow, { 174, 45, 10, 8 });
    setUpArrow (micPreviousB, upArrow, { 216, 45, 10, 8 });
    setUpArrow (cabNextA, downArrow, { 174, 24, 10, 8 });
    setUpArrow (cabNextB, downArrow, { 216, 24, 10, 8 });
    setUpArrow (micNextA, downArrow, { 174, 53, 10, 8 });
    setUpArrow (micNextB, downArrow, { 216, 53, 10, 8 });
    setUpButton (phaseA, phaseStrip, { 17, 73, 28, 28 });
    setUpButton (phaseB, phaseStrip, { 355, 73, 28, 28 });
    setUpButton (angleA, QORBIT_PICTURE (ButtonBinImg, button_micangle_left_2828_2_png), { 7, 40, 28, 28 });
    setUpButton (angleB, QORBIT_PICTURE (ButtonBinImg, button_micangle_right_2828_2_png), { 365, 40, 28, 28 });
    for (auto [knob, x] : { std::pair { &delayA, 6 }, std::pair { &delayB, 344 } })
    {
        knob->setImage (knobStrip, knobFrames, false);
        knob->setRange (0.0, 1.0, 0.01);
        knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        setUpValueControl (*knob, 0.0, { x, 113, 50, 60 }, true);
    }

    const std::pair<XYPadComponent*, int> pads[] { { &padA, 75 }, { &padB, 217 } };
    for (auto [pad, x] : pads)
    {
        pad->setBounds (x, 81, 108, 108);
        pad->addListener (this);
        pad->addActionListener (this);
        addAndMakeVisible (*pad);
    }
    padA.setParamNames (model->getParameterName (P::micAxisA), model->getParameterName (P::micDistanceA));
    padB.setParamNames (model->getParameterName (P::micAxisB), model->getParameterName (P::micDistanceB));
    const auto overlayA = QORBIT_PICTURE (DisplayBinImg, display_ovbg_cab_left_124122_1_png);
    const auto overlayB = QORBIT_PICTURE (DisplayBinImg, display_ovbg_cab_right_124122_1_png);
    padA.setOverlayImage (overlayA, { -15, -13, overlayA.getWidth(), overlayA.getHeight() });
    padB.setOverlayImage (overlayB, { -1, -13, overlayB.getWidth(), overlayB.getHeight() });
    padA.setInvertedX (true);

    setUpButton (stereoButton, QORBIT_PICTURE (ButtonBinImg, button_monostereo_2216_2_png), { 189, 45, 22, 16 });
    // Added hidden: the stereo switch decides which are shown.
    const std::tuple<HandleImageSlider*, const juce::Image*, juce::Rectangle<int>> sliders[] {
        { &mixAB, &wideDot, { 137, 196, 126, 14 } },  { &levelAB, &wideDot, { 137, 216, 126, 14 } },
        { &panA, &narrowDot, { 43, 196, 125, 14 } },  { &levelA, &narrowDot, { 43, 216, 125, 14 } },
        { &panB, &narrowDot, { 232, 196, 125, 14 } }, { &levelB, &narrowDot, { 232, 216, 125, 14 } },
    };
    for (auto [slider, handle, bounds] : sliders)
    {
        slider->setHandleImage (*handle);
        setUpValueControl (*slider, 0.5, bounds, false);
    }

    widgets = { &onButton, &stereoButton, &cabOnA, &phaseA, &angleA, &padA, &padA, &delayA, &panA, &levelA,
                &cabOnB,   &phaseB,       &angleB, &padB,  &padB,  &delayB, &panB, &levelB, &mixAB, &levelAB };

    loadParameterState();
    liveSwitchEditor->getSwitch()->addListener (this);
    setSize (background.getWidth(), background.getHeight());
}

ModuleCabinetStandardViewController::~ModuleCabinetStandardViewController()
{
    liveSwitchEditor->getSwitch()->removeListener (this);
}

void ModuleCabinetStandardViewController::setUpButton (Tolvex2StateButtonMI& button, const juce::Image& strip,
                                                       juce::Rectangle<int> bounds)
{
    button.setImage (strip, false);
    button.setClickingTogglesState (true);
    button.setBounds (bounds);
    button.addListener (this);
    button.addActionListener (this);
    addAndMakeVisible (button);
}

void ModuleCabinetStandardViewController::setUpList (ComboBoxCustom& box, juce::Rectangle<int> bounds)
{
    juce::Font font ("Arial", 12.0f, juce::Font::plain);
    box.setFont (font);
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centred);
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    box.setBounds (bounds);
    box.addListener (this);
    addAndMakeVisible (box);
}

void ModuleCabinetStandardViewController::setUpArrow (Tolvex2StateKickButtonFreeImageSize& arrow, const juce::Image& strip,
                                                      juce::Rectangle<int> bounds)
{
    arrow.setImage (strip, false);
    arrow.setClickingTogglesState (false);
    arrow.setBounds (bounds);
    arrow.addListener (this);
    addAndMakeVisible (arrow);
}

void ModuleCabinetStandardViewController::setUpValueControl (ReportingSlider& control, double resetValue,
                                                             juce::Rectangle<int> bounds, bool visible)
{
    // Alt-click or double click to the reset value; the bubble while dragging and hovering.
    control.setDoubleClickReturnValue (true, resetValue, juce::ModifierKeys::altModifier);
    control.setScrollWheelEnabled (false);
    control.setPopupDisplayEnabled (true, true, pluginEditor, 2000);
    control.setBounds (bounds);
    control.addListener (this);
    control.addActionListener (this);
    if (visible)
        addAndMakeVisible (control);
    else
        addChildComponent (control);
}

//==============================================================================
Tolvex2StateKickButtonFreeImageSize& ModuleCabinetStandardViewController::getCabinetArrow (int mic, Step step)
{
    const auto& m = mics[index (mic)];
    return step == previous ? *m.cabinetPrevious : *m.cabinetNext;
}

Tolvex2StateKickButtonFreeImageSize& ModuleCabinetStandardViewController::getMicrophoneArrow (int mic, Step step)
{
    const auto& m = mics[index (mic)];
    return step == previous ? *m.micPrevious : *m.micNext;
}

juce::Component* ModuleCabinetStandardViewController::getWidget (int parameter)
{
    return parameter >= 0 && parameter < P::numParameters ? widgets[(size_t) parameter] : nullptr;
}

//==============================================================================
juce::File ModuleCabinetStandardViewController::libraryFolder() const
{
    return cabinetModel->getResponseBuilder().getLibraryFolder();
}

void ModuleCabinetStandardViewController::reloadCabComboBox()
{
    juce::Array<juce::File> folders;
    const auto library = libraryFolder();
    if (library.isDirectory())
        folders = library.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::yes);
    FileSorter sorter;
    folders.sort (sorter);

    for (int mic = 0; mic < 2; ++mic)
    {
        auto& box = getCabinetList (mic);
        const auto stored = cabinetModel->getTextParameter (cabinetText (mic));
        box.clear (juce::dontSendNotification);
        box.setTextWhenNothingSelected (stored.isEmpty() ? juce::String ("Cabinet...") : stored);
    }
    for (int i = 0; i < folders.size(); ++i)
    {
        const auto folderName = folders[i].getFileName();
        for (int mic = 0; mic < 2; ++mic)
        {
            auto& box = getCabinetList (mic);
            box.addItem (folderName, i + 1);
            // The whole name: a cabinet named with a dot is not another one's stem.
            if (folderName == cabinetModel->getTextParameter (cabinetText (mic)))
                box.setSelectedId (i + 1, juce::dontSendNotification);
        }
    }
}

void ModuleCabinetStandardViewController::reloadMicComboBox (ComboBoxCustom* box, const juce::String& cabinetName,
                                                             const juce::String& micName)
{
    juce::Array<juce::File> files;
    // Only a cabinet the model can read lists recordings: an empty or crafted
    // name would list files the module never uses.
    const auto cabinet = libraryFolder().getChildFile (cabinetName);
    if (CabinetLibrary::isPlainName (cabinetName) && cabinet.isDirectory())
        files = cabinet.findChildFiles (juce::File::findFiles, false, juce::String ("*") + CabinetFiles::fileExtension,
                                        juce::File::FollowSymlinks::yes);
    FileSorter sorter;
    files.sort (sorter);

    box->clear (juce::dontSendNotification);
    box->setTextWhenNothingSelected (micName.isEmpty() ? juce::String ("Mic...") : micName);
    for (int i = 0; i < files.size(); ++i)
    {
        const auto text = files[i].getFileNameWithoutExtension();
        box->addItem (text, i + 1);
        if (text == micName)
            box->setSelectedId (i + 1, juce::dontSendNotification);
    }
}

void ModuleCabinetStandardViewController::stepList (ComboBoxCustom& box, int how)
{
    const int current = box.getSelectedItemIndex();
    const int count = box.getNumItems();
    if (how == previous)
        box.setSelectedItemIndex ((current <= 0 ? count : current) - 1, juce::dontSendNotification);
    else if (how == next)
        box.setSelectedItemIndex (current < count - 1 ? current + 1 : 0, juce::dontSendNotification);
}

bool ModuleCabinetStandardViewController::takeChoice (ComboBoxCustom& box, int how, int text, juce::String& old,
                                                      juce::String& chosen)
{
    stepList (box, how);
    const int selected = box.getSelectedItemIndex();
    chosen = selected >= 0 ? box.getItemText (selected) : juce::String();
    old = cabinetModel->getTextParameter (text);
    if (chosen == old)
        return false;
    cabinetModel->setTextParameter (text, chosen);
    return true;
}

void ModuleCabinetStandardViewController::changeCabinetType (int mic, int how)
{
    auto& box = getCabinetList (mic);
    juce::String old, chosen;
    if (! takeChoice (box, how, cabinetText (mic), old, chosen))
        return;

    reloadMicComboBox (&getMicrophoneList (mic), chosen, cabinetModel->getTextParameter (micText (mic)));
    applyDisplayMode (mic);
    auto& m = mics[index (mic)];
    if (m.speaker != m.speakerPainted)
    {
        m.speakerPainted = m.speaker;
        repaint();
    }
    cabinetModel->calc();
    actionListenerCallback ("ComboBoxLCCustom paramName:" + box.getName() + " oldText:" + old + " curText:" + chosen);
}

void ModuleCabinetStandardViewController::changeMicType (int mic, int how)
{
    auto& box = getMicrophoneList (mic);
    juce::String old, chosen;
    if (! takeChoice (box, how, micText (mic), old, chosen))
        return;

    cabinetModel->calc();
    actionListenerCallback ("ComboBoxLCCustom paramName:" + box.getName() + " oldText:" + old + " curText:" + chosen);
}

void ModuleCabinetStandardViewController::applyDisplayMode (int mic)
{
    auto& m = mics[index (mic)];
    const auto cabinet = cabinetModel->getTextParameter (cabinetText (mic));
    if (cabinet == CabinetFiles::diBoxCabinet)
    {
        m.speaker = false;
        m.pad->setVisible (true);
        m.pad->setHandleImage (dotHandle);
        m.pad->setTravelArea (diArea);
        m.angle->setEnabled (false);
    }
    else if (cabinet == CabinetFiles::mixReadyCabinet)
    {
        m.speaker = true;
        m.pad->setVisible (false);
        m.angle->setEnabled (false);
    }
    else
    {
        m.speaker = true;
        m.pad->setVisible (true);
        applyAngleHandle (mic);
        m.angle->setEnabled (true);
    }
}

void ModuleCabinetStandardViewController::applyAngleHandle (int mic)
{
    auto& pad = getPad (mic);
    const bool angled = cabinetModel->getParameter (mic == 0 ? P::micAngleA : P::micAngleB) > 0.5f;
    if (angled)
        pad.setHandleImage (mic == 0 ? angledHandleLeft : angledHandleRight);
    else
        pad.setHandleImage (centreHandle);
    pad.setTravelArea (angled && mic == 0 ? angledAreaA : centredArea);
}

void ModuleCabinetStandardViewController::applyStereo()
{
    stereo = cabinetModel->getParameter (P::stereoOn) > 0.5f;
    for (auto* slider : std::initializer_list<juce::Component*> { &panA, &levelA, &panB, &levelB })
        slider->setVisible (stereo);
    mixAB.setVisible (! stereo);
    levelAB.setVisible (! stereo);
}

//==============================================================================
void ModuleCabinetStandardViewController::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
    g.drawImageAt (mics[0].speaker ? mics[0].speakerPicture : mics[0].diPicture, 60, 68);
    g.drawImageAt (mics[1].speaker ? mics[1].speakerPicture : mics[1].diPicture, 216, 68);
    g.drawImageAt (stereo ? stereoStrip : monoStrip, 0, 192);
}

void ModuleCabinetStandardViewController::setAndCalc (int parameter, float value)
{
    cabinetModel->setParameter (parameter, value);
    cabinetModel->calcParameter (parameter);
}

void ModuleCabinetStandardViewController::buttonClicked (juce::Button* button)
{
    const auto state = [button] { return button->getToggleState() ? 1.0f : 0.0f; };

    if (button == &onButton || button == &cabOnA || button == &cabOnB || button == &phaseA || button == &phaseB)
    {
        setAndCalc (findParameter (button->getName()), state());
    }
    else if (button == &angleA || button == &angleB)
    {
        const int mic = button == &angleA ? 0 : 1;
        setAndCalc (mic == 0 ? P::micAngleA : P::micAngleB, state());
        applyAngleHandle (mic);
        getPad (mic).repaint();
    }
    else if (button == &stereoButton)
    {
        setAndCalc (P::stereoOn, state());
        applyStereo();
        repaint();
    }
    else if (button == liveSwitchEditor->getSwitch())
    {
        applyLiveSwitchClick();
        onButton.setToggleState (cabinetModel->getParameter (P::onBypass) > 0.5f, juce::dontSendNotification);
    }
    else
    {
        for (int mic = 0; mic < 2; ++mic)
        {
            for (const auto step : { previous, next })
            {
                if (button == &getCabinetArrow (mic, step))
                    changeCabinetType (mic, step);
                else if (button == &getMicrophoneArrow (mic, step))
                    changeMicType (mic, step);
            }
        }
    }
}

void ModuleCabinetStandardViewController::sliderValueChanged (juce::Slider* slider)
{
    for (const int parameter : { P::micDelayA, P::micDelayB, P::micPanningA, P::micVolumeA, P::micPanningB, P::micVolumeB,
                                 P::micMixAB, P::micVolumeAB })
        if (getWidget (parameter) == slider)
            setAndCalc (parameter, (float) slider->getValue());
}

void ModuleCabinetStandardViewController::xyPadValueChanged (XYPadComponent* pad)
{
    const bool isA = pad == &padA;
    if (! isA && pad != &padB)
        return;
    cabinetModel->setParameter (isA ? P::micAxisA : P::micAxisB, pad->getValueX());
    cabinetModel->setParameter (isA ? P::micDistanceA : P::micDistanceB, pad->getValueY());
    cabinetModel->calc();
}

void ModuleCabinetStandardViewController::comboBoxCustomChanged (ComboBoxCustom* box)
{
    for (int mic = 0; mic < 2; ++mic)
    {
        if (box == &getCabinetList (mic))
            changeCabinetType (mic, picked);
        else if (box == &getMicrophoneList (mic))
            changeMicType (mic, picked);
    }
}

//==============================================================================
void ModuleCabinetStandardViewController::showParameter (int parameter)
{
    const float value = cabinetModel->getParameter (parameter);
    auto* widget = getWidget (parameter);
    if (auto* pad = dynamic_cast<XYPadComponent*> (widget))
    {
        const bool isX = parameter == P::micAxisA || parameter == P::micAxisB;
        if (isX)
            pad->setValueX (value);
        else
            pad->setValueY (value);
    }
    else if (auto* button = dynamic_cast<juce::Button*> (widget))
    {
        button->setToggleState (value > 0.5f, juce::dontSendNotification);
    }
    else if (auto* slider = dynamic_cast<juce::Slider*> (widget))
    {
        slider->setValue (value, juce::dontSendNotification);
    }
}

void ModuleCabinetStandardViewController::loadParameterState()
{
    for (const int parameter : { P::onBypass, P::cabOnA, P::cabOnB })
        showParameter (parameter);

    reloadCabComboBox();
    reloadMicComboBox (&micListA, cabinetModel->getTextParameter (ModuleCabinetStandardModel::cabTypeA),
                       cabinetModel->getTextParameter (ModuleCabinetStandardModel::micTypeA));
    reloadMicComboBox (&micListB, cabinetModel->getTextParameter (ModuleCabinetStandardModel::cabTypeB),
                       cabinetModel->getTextParameter (ModuleCabinetStandardModel::micTypeB));

    for (const int parameter : { P::micPhaseOnA, P::micPhaseOnB, P::micAngleA, P::micAngleB, P::micDelayA, P::micDelayB })
        showParameter (parameter);

    for (int mic = 0; mic < 2; ++mic)
    {
        showParameter (mic == 0 ? P::micAxisA : P::micAxisB);
        showParameter (mic == 0 ? P::micDistanceA : P::micDistanceB);
        applyDisplayMode (mic);
        mics[index (mic)].speakerPainted = mics[index (mic)].speaker;
    }

    for (const int parameter : { P::stereoOn, P::micMixAB, P::micVolumeAB, P::micPanningA, P::micVolumeA, P::micPanningB,
                                 P::micVolumeB })
        showParameter (parameter);
    applyStereo();

    for (const int parameter : { P::onBypass, P::cabOnA, P::micPhaseOnA, P::micAngleA, P::cabOnB, P::micPhaseOnB, P::micAngleB,
                                 P::stereoOn })
        static_cast<Tolvex2StateButtonMI*> (getWidget (parameter))->macroParameterIndex =
            cabinetModel->getMacroParameterIndex (parameter);
}

void ModuleCabinetStandardViewController::setParameterAutomated (int, float)
{
    for (const int parameter : { 0, 2, 3, 4, 7, 5, 6, 8, 9, 10, 11, 12, 15, 13, 14, 16, 17, 1, 18, 19 })
    {
        if (cabinetModel->getMacroParameterIndex (parameter) <= 0)
            continue;
        showParameter (parameter);
        if (parameter == P::micAngleA || parameter == P::micAngleB)
        {
            applyDisplayMode (parameter == P::micAngleA ? 0 : 1);
            repaint();
        }
        else if (parameter == P::stereoOn)
        {
            applyStereo();
            repaint();
        }
    }
}

void ModuleCabinetStandardViewController::setMacroParameterNames (juce::StringArray* names)
{
    for (auto* button : { &onButton, &cabOnA, &phaseA, &angleA, &cabOnB, &phaseB, &angleB, &stereoButton })
        button->macroParameterNames = names;
}

void ModuleCabinetStandardViewController::actionListenerCallback (const juce::String& message)
{
    forwardWidgetReport (message);
}
