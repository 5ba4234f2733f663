/*
 * Builds and runs the cabinet panel: it places the widgets of both microphones, passes the user's
 * actions to the model and shows the model's values. Actions arrive in the listener callbacks,
 * which write the model, have it recalculated and then refresh what depends on the new value, such
 * as a pad's handle or the visible sliders. The other way goes through showParameter, which finds
 * the widget of a parameter in the widgets table and sets buttons and sliders without
 * notification, so they do not write the value back. The mics table holds what belongs to each
 * microphone, with 0 for A and 1 for B. Both tables must be filled before loadParameterState runs.
 */
#include "modules/cabinet/ModuleCabinetStandardViewController.h"

#include "modules/cabinet/CabinetImpulse.h"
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
    // The image cache returns the same decoded picture for the same data while it still holds it,
    // so several open panels can share one copy.
    return juce::ImageCache::getFromMemory (data, size);
}

// Pastes Size onto the name, so each resource needs its data and a matching constant: a picture x
// is read together with xSize.
#define QORBIT_PICTURE(ns, name) picture (ns::name, ns::name##Size)

// Travel areas of the handle by display mode.
const juce::Rectangle<int> centredArea { 3, 5, 80, 80 };
const juce::Rectangle<int> diArea { 5, 5, 80, 80 };
// The negative x lets the handle travel past the pad's left edge. It serves A alone: B keeps
// centredArea when angled.
const juce::Rectangle<int> angledAreaA { -16, 5, 80, 80 };
} // namespace

CabinetMicDelayKnob::CabinetMicDelayKnob (const juce::String& name) : TolvexKnob (name)
{
    setRange (0.0, 1.0, 0.00001);
}

juce::String CabinetMicDelayKnob::getTextFromValue (double value)
{
    // The stored 0..1 is shown directly as milliseconds: 0.37 reads "0.37 ms".
    return WidgetText::fixed (value, 2) + " ms";
}

//==============================================================================
ModuleCabinetStandardViewController::ModuleCabinetStandardViewController (ModuleCabinetStandardModel* model,
                                                                          juce::Component* editor, const juce::String& name)
    : ModuleViewController (model, editor, name),
      cabinetModel (model),
      onButton (model->getParameterName (P::onBypass)),
      cabOnA (model->getParameterName (P::cabOnA)),
      cabOnB (model->getParameterName (P::cabOnB)),
      cabListA (model->getTextParameterName (ModuleCabinetStandardModel::cabTypeA), ModuleCabinetStandardModel::cabTypeA,
                "Cabinet..."),
      micListA (model->getTextParameterName (ModuleCabinetStandardModel::micTypeA), ModuleCabinetStandardModel::micTypeA, "Mic..."),
      cabListB (model->getTextParameterName (ModuleCabinetStandardModel::cabTypeB), ModuleCabinetStandardModel::cabTypeB,
                "Cabinet..."),
      micListB (model->getTextParameterName (ModuleCabinetStandardModel::micTypeB), ModuleCabinetStandardModel::micTypeB, "Mic..."),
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
    // Loaded before anything else because the background's size becomes the panel's size at the
    // end of the constructor.
    background = QORBIT_PICTURE (FxBackgroundBinImg, bg_cab_cabinet_modeler_png);
    monoStrip = QORBIT_PICTURE (DisplayBinImg, display_bg_cab_mono_40055_1_png);
    stereoStrip = QORBIT_PICTURE (DisplayBinImg, display_bg_cab_stereo_40055_1_png);
    dotHandle = QORBIT_PICTURE (PointerBinImg, pointer_dotplus_1919_1_png);
    centreHandle = QORBIT_PICTURE (PointerBinImg, pointer_micon_center_2350_1_png);
    angledHandleLeft = QORBIT_PICTURE (PointerBinImg, pointer_micoff_left_4141_1_png);
    angledHandleRight = QORBIT_PICTURE (PointerBinImg, pointer_micoff_right_4141_1_png);

    // The entries point at this object's own widgets and own nothing but their pictures. The code
    // below reaches a microphone's widgets by index, so A and B must be listed in the same field
    // order.
    mics[0] = { &cabListA, &micListA, &angleA, &padA,
                QORBIT_PICTURE (DisplayBinImg, display_bg_cab_speaker_left_124122_1_png),
                QORBIT_PICTURE (DisplayBinImg, display_bg_cab_di_left_124122_1_png) };
    mics[1] = { &cabListB, &micListB, &angleB, &padB,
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
    cabListA.placeBox (*this, *this, { 37, 15, 138, 17 });
    micListA.placeBox (*this, *this, { 37, 44, 138, 17 });
    cabListB.placeBox (*this, *this, { 225, 15, 138, 17 });
    micListB.placeBox (*this, *this, { 225, 44, 138, 17 });
    // The up arrow steps to the previous entry and the down arrow to the next; each pair sits at
    // the edge of its box, eight pixels apart.
    cabListA.placeArrow (Step::previous, *this, *this, upArrow, { 174, 16, 10, 8 });
    cabListB.placeArrow (Step::previous, *this, *this, upArrow, { 216, 16, 10, 8 });
    micListA.placeArrow (Step::previous, *this, *this, upArrow, { 174, 45, 10, 8 });
    micListB.placeArrow (Step::previous, *this, *this, upArrow, { 216, 45, 10, 8 });
    cabListA.placeArrow (Step::next, *this, *this, downArrow, { 174, 24, 10, 8 });
    cabListB.placeArrow (Step::next, *this, *this, downArrow, { 216, 24, 10, 8 });
    micListA.placeArrow (Step::next, *this, *this, downArrow, { 174, 53, 10, 8 });
    micListB.placeArrow (Step::next, *this, *this, downArrow, { 216, 53, 10, 8 });
    setUpButton (phaseA, phaseStrip, { 17, 73, 28, 28 });
    setUpButton (phaseB, phaseStrip, { 355, 73, 28, 28 });
    setUpButton (angleA, QORBIT_PICTURE (ButtonBinImg, button_micangle_left_2828_2_png), { 7, 40, 28, 28 });
    setUpButton (angleB, QORBIT_PICTURE (ButtonBinImg, button_micangle_right_2828_2_png), { 365, 40, 28, 28 });
    // The two knobs differ in nothing but their x position.
    for (auto [knob, x] : { std::pair { &delayA, 6 }, std::pair { &delayB, 344 } })
    {
        knob->setImage (knobStrip, knobFrames, false);
        // Steps of 0.01 over 0..1 give 101 positions, one for each frame of the strip.
        knob->setRange (0.0, 1.0, 0.01);
        knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        setUpValueControl (*knob, 0.0, { x, 113, 50, 60 }, true);
    }

    const std::pair<XYPadComponent*, int> pads[] { { &padA, 75 }, { &padB, 217 } };
    for (auto [pad, x] : pads)
    {
        pad->setBounds (x, 81, 108, 108);
        // The pad reports twice: its values come to xyPadValueChanged, its text messages to
        // actionListenerCallback.
        pad->addListener (this);
        pad->addActionListener (this);
        addAndMakeVisible (*pad);
    }
    // The horizontal direction is the microphone's axis and the vertical one its distance, as
    // xyPadValueChanged and showParameter also assume.
    padA.setParamNames (model->getParameterName (P::micAxisA), model->getParameterName (P::micDistanceA));
    padB.setParamNames (model->getParameterName (P::micAxisB), model->getParameterName (P::micDistanceB));
    const auto overlayA = QORBIT_PICTURE (DisplayBinImg, display_ovbg_cab_left_124122_1_png);
    const auto overlayB = QORBIT_PICTURE (DisplayBinImg, display_ovbg_cab_right_124122_1_png);
    // The offsets lay each overlay over the speaker picture drawn by paint: for A 75 - 15 = 60 and
    // 81 - 13 = 68, for B 217 - 1 = 216. Moving a pad means changing its offset or the picture's
    // position too.
    padA.setOverlayImage (overlayA, { -15, -13, overlayA.getWidth(), overlayA.getHeight() });
    padB.setOverlayImage (overlayB, { -1, -13, overlayB.getWidth(), overlayB.getHeight() });
    // A's pad runs mirrored along x, while B's keeps the normal direction.
    padA.setInvertedX (true);

    setUpButton (stereoButton, QORBIT_PICTURE (ButtonBinImg, button_monostereo_2216_2_png), { 189, 45, 22, 16 });
    // Added hidden: the stereo switch decides which are shown.
    const std::tuple<HandleImageSlider*, const juce::Image*, juce::Rectangle<int>> sliders[] {
        { &mixAB, &wideDot, { 137, 196, 126, 14 } },  { &levelAB, &wideDot, { 137, 216, 126, 14 } },
        { &panA, &narrowDot, { 43, 196, 125, 14 } },  { &levelA, &narrowDot, { 43, 216, 125, 14 } },
        { &panB, &narrowDot, { 232, 196, 125, 14 } }, { &levelB, &narrowDot, { 232, 216, 125, 14 } },
    };
    // The mono sliders span x 137 to 263 and overlap both A's (43 to 168) and B's (232 to 357) in
    // the same two rows, so just one set may be visible at a time. The reset value of 0.5 is the
    // middle position.
    for (auto [slider, handle, bounds] : sliders)
    {
        slider->setHandleImage (*handle);
        setUpValueControl (*slider, 0.5, bounds, false);
    }

    // Indexed by the model's Parameter enum, so the order must follow it exactly. Each pad appears
    // twice because it carries two parameters: padA at 5 and 6 (axis, distance), padB at 13 and
    // 14.
    widgets = { &onButton, &stereoButton, &cabOnA, &phaseA, &angleA, &padA, &padA, &delayA, &panA, &levelA,
                &cabOnB,   &phaseB,       &angleB, &padB,  &padB,  &delayB, &panB, &levelB, &mixAB, &levelAB };

    // Reads the widgets and mics tables and changes handles, visibility and enabled states, so it
    // comes after all the widgets are set up.
    loadParameterState();
    liveSwitchEditor->getSwitch()->addListener (this);
    setSize (background.getWidth(), background.getHeight());
}

ModuleCabinetStandardViewController::~ModuleCabinetStandardViewController()
{
    // Undoes the registration made in the constructor; otherwise a later click on the switch could
    // call a panel that is already gone.
    liveSwitchEditor->getSwitch()->removeListener (this);
}

void ModuleCabinetStandardViewController::setUpButton (Tolvex2StateButtonMI& button, const juce::Image& strip,
                                                       juce::Rectangle<int> bounds)
{
    button.setImage (strip, false);
    // The button flips its state before it calls its listeners, so buttonClicked reads the new
    // state, not the old one.
    button.setClickingTogglesState (true);
    button.setBounds (bounds);
    button.addListener (this);
    button.addActionListener (this);
    addAndMakeVisible (button);
}

void ModuleCabinetStandardViewController::setUpValueControl (ReportingSlider& control, double resetValue,
                                                             juce::Rectangle<int> bounds, bool visible)
{
    // Alt-click or double click to the reset value; the bubble while dragging and hovering.
    control.setDoubleClickReturnValue (true, resetValue, juce::ModifierKeys::altModifier);
    // With the wheel off, scrolling over the panel cannot move a value and set off a rebuild.
    control.setScrollWheelEnabled (false);
    // The bubble is a child of the editor, not of this panel, so the panel's edges do not cut it
    // off; on hover it goes away after 2000 ms.
    control.setPopupDisplayEnabled (true, true, pluginEditor, 2000);
    control.setBounds (bounds);
    control.addListener (this);
    control.addActionListener (this);
    // addChildComponent leaves the control hidden until applyStereo decides whether it is shown.
    if (visible)
        addAndMakeVisible (control);
    else
        addChildComponent (control);
}

//==============================================================================
juce::Component* ModuleCabinetStandardViewController::getWidget (int parameter)
{
    // An index outside the table gives null, and showParameter then changes no widget, since all
    // its casts fail on null.
    return parameter >= 0 && parameter < P::numParameters ? widgets[(size_t) parameter] : nullptr;
}

//==============================================================================
void ModuleCabinetStandardViewController::showMicrophones (int mic)
{
    const auto& m = mics[index (mic)];
    const auto library = cabinetModel->getResponseBuilder().getLibraryFolder();
    // The microphones offered depend on the cabinet name held by the model, so a new cabinet has
    // to be stored there before this is called.
    m.recordings->show (CabinetChoiceList::microphonesIn (library, cabinetModel->getTextParameter (m.cabinets->getTextParameter())),
                        *cabinetModel);
}

void ModuleCabinetStandardViewController::changeCabinetType (int mic, int how)
{
    auto& m = mics[index (mic)];
    juce::String old, chosen;
    // When take answers false there is nothing to follow up: no redraw, no rebuild and no report.
    if (! m.cabinets->take (how, *cabinetModel, old, chosen))
        return;

    // This and applyDisplayMode read the cabinet name back from the model, so they have to follow
    // take.
    showMicrophones (mic);
    applyDisplayMode (mic);
    // A full repaint is needed just when the picture behind the pad changes. Going from one
    // ordinary cabinet to another keeps speaker true and skips it; going to the DI box turns it
    // false and repaints.
    if (m.speaker != m.speakerPainted)
    {
        m.speakerPainted = m.speaker;
        repaint();
    }
    // The names were stored without a recalculation of their own here, so this one call rebuilds
    // the response from all of them.
    cabinetModel->calc();
    // Built as a text message and sent down the same road as the widgets' own reports, so the list
    // changes are forwarded like theirs.
    actionListenerCallback ("ComboBoxLCCustom paramName:" + m.cabinets->getBox().getName() + " oldText:" + old + " curText:" + chosen);
}

void ModuleCabinetStandardViewController::changeMicType (int mic, int how)
{
    auto& list = *mics[index (mic)].recordings;
    juce::String old, chosen;
    if (! list.take (how, *cabinetModel, old, chosen))
        return;

    // The display mode depends on the cabinet alone, so a new microphone needs the rebuild but no
    // change of handle or picture.
    cabinetModel->calc();
    actionListenerCallback ("ComboBoxLCCustom paramName:" + list.getBox().getName() + " oldText:" + old + " curText:" + chosen);
}

void ModuleCabinetStandardViewController::applyDisplayMode (int mic)
{
    auto& m = mics[index (mic)];
    const auto cabinet = cabinetModel->getTextParameter (m.cabinets->getTextParameter());
    if (cabinet == CabinetFiles::diBoxCabinet)
    {
        m.speaker = false;
        m.pad->setVisible (true);
        m.pad->setHandleImage (dotHandle);
        m.pad->setTravelArea (diArea);
        // Disables the button but leaves the stored angle alone, so the earlier choice shows again
        // when an ordinary cabinet is picked.
        m.angle->setEnabled (false);
    }
    else if (cabinet == CabinetFiles::mixReadyCabinet)
    {
        // A Mix Ready cabinet has a single response and no position to blend, so the pad is hidden
        // while the speaker picture stays.
        m.speaker = true;
        m.pad->setVisible (false);
        m.angle->setEnabled (false);
    }
    else
    {
        m.speaker = true;
        m.pad->setVisible (true);
        // Also restores the handle picture and travel area that the DI box branch may have
        // replaced.
        applyAngleHandle (mic);
        m.angle->setEnabled (true);
    }
}

void ModuleCabinetStandardViewController::applyAngleHandle (int mic)
{
    auto& pad = getPad (mic);
    // Read from the model and not from the button, so a click has to be stored before this is
    // called.
    const bool angled = cabinetModel->getParameter (mic == 0 ? P::micAngleA : P::micAngleB) > 0.5f;
    if (angled)
        pad.setHandleImage (mic == 0 ? angledHandleLeft : angledHandleRight);
    else
        pad.setHandleImage (centreHandle);
    pad.setTravelArea (angled && mic == 0 ? angledAreaA : centredArea);
}

void ModuleCabinetStandardViewController::applyStereo()
{
    // Kept in a field because paint picks the strip from it; callers that change it on a visible
    // panel repaint afterwards.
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
    // Draws from the flags that applyDisplayMode and applyStereo left behind and does not ask the
    // model, so those must run before a repaint can show a change.
    g.drawImageAt (mics[0].speaker ? mics[0].speakerPicture : mics[0].diPicture, 60, 68);
    g.drawImageAt (mics[1].speaker ? mics[1].speakerPicture : mics[1].diPicture, 216, 68);
    g.drawImageAt (stereo ? stereoStrip : monoStrip, 0, 192);
}

void ModuleCabinetStandardViewController::setAndCalc (int parameter, float value)
{
    // Stored first, because calcParameter rebuilds from the values the model holds at that moment.
    cabinetModel->setParameter (parameter, value);
    cabinetModel->calcParameter (parameter);
}

void ModuleCabinetStandardViewController::buttonClicked (juce::Button* button)
{
    const auto state = [button] { return button->getToggleState() ? 1.0f : 0.0f; };

    if (button == &onButton || button == &cabOnA || button == &cabOnB || button == &phaseA || button == &phaseB)
    {
        // These buttons were constructed with their parameters' names, and the name leads back to
        // the index. Renaming such a component would break the link.
        setAndCalc (findParameter (button->getName()), state());
    }
    else if (button == &angleA || button == &angleB)
    {
        const int mic = button == &angleA ? 0 : 1;
        // The new angle must be in the model before applyAngleHandle reads it back to choose the
        // handle.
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
        // The click may have changed the on parameter, so the button is brought into line; without
        // dontSendNotification this would come back here as a click of onButton.
        onButton.setToggleState (cabinetModel->getParameter (P::onBypass) > 0.5f, juce::dontSendNotification);
    }
    else
    {
        // What is left are the arrows: two microphones with a previous and a next arrow for each
        // of their two lists, eight in all.
        for (int mic = 0; mic < 2; ++mic)
        {
            for (const auto step : { Step::previous, Step::next })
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
    // Finds the parameter by comparing widget pointers, so a new slider must be added both to this
    // list and to the widgets table.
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
    // Both coordinates are stored before a single calc. Using setAndCalc for each would rebuild
    // twice for every step of a drag, the first time with a mixed position.
    cabinetModel->setParameter (isA ? P::micAxisA : P::micAxisB, pad->getValueX());
    cabinetModel->setParameter (isA ? P::micDistanceA : P::micDistanceB, pad->getValueY());
    cabinetModel->calc();
}

void ModuleCabinetStandardViewController::comboBoxCustomChanged (ComboBoxCustom* box)
{
    for (int mic = 0; mic < 2; ++mic)
    {
        // A pick from the box and a click on an arrow end in the same function; the step value
        // alone tells them apart.
        if (box == &getCabinetList (mic))
            changeCabinetType (mic, Step::picked);
        else if (box == &getMicrophoneList (mic))
            changeMicType (mic, Step::picked);
    }
}

//==============================================================================
void ModuleCabinetStandardViewController::showParameter (int parameter)
{
    const float value = cabinetModel->getParameter (parameter);
    auto* widget = getWidget (parameter);
    // The widget's type decides how the value is shown. A pad takes one coordinate per call, so
    // showing its position needs a call for the axis and another for the distance.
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
        // Without notification, as a click message would run buttonClicked and store and
        // recalculate a value that came from the model.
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

    // The folder is listed once and the result shown in both cabinet lists.
    const auto cabinets = CabinetChoiceList::cabinetsIn (cabinetModel->getResponseBuilder().getLibraryFolder());
    for (int mic = 0; mic < 2; ++mic)
        mics[index (mic)].cabinets->show (cabinets, *cabinetModel);
    // Comes after the cabinet lists are filled, because each microphone list is looked up under
    // its cabinet.
    for (int mic = 0; mic < 2; ++mic)
        showMicrophones (mic);

    for (const int parameter : { P::micPhaseOnA, P::micPhaseOnB, P::micAngleA, P::micAngleB, P::micDelayA, P::micDelayB })
        showParameter (parameter);

    for (int mic = 0; mic < 2; ++mic)
    {
        showParameter (mic == 0 ? P::micAxisA : P::micAxisB);
        showParameter (mic == 0 ? P::micDistanceA : P::micDistanceB);
        // Picks the handle from the cabinet and the stored angle.
        applyDisplayMode (mic);
        // Records the picture the next paint will draw, so that changeCabinetType compares against
        // what is really on screen.
        mics[index (mic)].speakerPainted = mics[index (mic)].speaker;
    }

    for (const int parameter : { P::stereoOn, P::micMixAB, P::micVolumeAB, P::micPanningA, P::micVolumeA, P::micPanningB,
                                 P::micVolumeB })
        showParameter (parameter);
    applyStereo();

    // The cast is unchecked: each index listed here must be one whose entry in widgets is a
    // Tolvex2StateButtonMI. A slider's or pad's index would be undefined behaviour.
    for (const int parameter : { P::onBypass, P::cabOnA, P::micPhaseOnA, P::micAngleA, P::cabOnB, P::micPhaseOnB, P::micAngleB,
                                 P::stereoOn })
        static_cast<Tolvex2StateButtonMI*> (getWidget (parameter))->macroParameterIndex =
            cabinetModel->getMacroParameterIndex (parameter);
}

void ModuleCabinetStandardViewController::setParameterAutomated (int, float)
{
    // Both arguments are ignored. Every parameter tied to a macro is shown again from the model,
    // so one macro that moves several parameters updates all their widgets in one call.
    for (const int parameter : { 0, 2, 3, 4, 7, 5, 6, 8, 9, 10, 11, 12, 15, 13, 14, 16, 17, 1, 18, 19 })
    {
        // Parameters with a macro index of 0 or below are passed over and their widgets left
        // alone.
        if (cabinetModel->getMacroParameterIndex (parameter) <= 0)
            continue;
        showParameter (parameter);
        if (parameter == P::micAngleA || parameter == P::micAngleB)
        {
            // Goes through applyDisplayMode and not straight to applyAngleHandle, so that a DI box
            // keeps its dot handle and a Mix Ready cabinet its hidden pad while the angle is
            // automated.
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
    // The buttons all receive the same pointer, not a copy of the names, so the array has to stay
    // alive as long as they may read it.
    for (auto* button : { &onButton, &cabOnA, &phaseA, &angleA, &cabOnB, &phaseB, &angleB, &stereoButton })
        button->macroParameterNames = names;
}

void ModuleCabinetStandardViewController::actionListenerCallback (const juce::String& message)
{
    // Messages from the widgets and those put together for the list changes both leave the panel
    // here.
    forwardWidgetReport (message);
}
