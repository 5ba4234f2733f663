/*
 * Builds the bar's controls once in the constructor, places them in resized and draws the
 * background, separators, logo and tempo box in paint. Layout and painting share middleWidth, so
 * the separators stay between the controls they divide. Controls on the left have fixed positions,
 * the middle group follows the clamped width, and the right group hangs from the real right edge.
 * The bar starts vertical, so setOrientation (false) must come before a resize for anything to be
 * placed. The tuner view is handed in later and shares the about button's area.
 */
#include "editor/GlobalComponent.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/DisplayBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

namespace
{
// Pastes the suffixes _png and _pngSize onto the name, so both symbols must exist in the resource
// namespace. The image cache lets repeated requests share one decoded image.
#define QORBIT_IMAGE(ns, name) juce::ImageCache::getFromMemory (ns::name##_png, ns::name##_pngSize)

const juce::Colour accent (253, 237, 162);

void setUpKnob (TolvexKnob10& knob, juce::Component& bar)
{
    knob.setImage (QORBIT_IMAGE (KnobBinImg, knob_main_4040_101), 101, false);
    knob.setScrollWheelEnabled (false);
    // A double-click returns the knob to 0.5, the middle of a normalised range, and so does a
    // single click with alt held.
    knob.setDoubleClickReturnValue (true, 0.5, juce::ModifierKeys::altModifier);
    // The value popup becomes a child of the bar instead of a desktop window, and it appears both
    // on dragging and on hovering.
    knob.setPopupDisplayEnabled (true, true, &bar, 2000);
}

void setUpMeter (TolvexImage& meter)
{
    auto strip = QORBIT_IMAGE (DisplayBinImg, display_meter_main_4911_11);
    meter.setImage (strip, 11);
}
} // namespace

// The preset pointer is only passed on to the preset menu. Child order matters here, because JUCE
// draws later children above earlier ones.
GlobalComponent::GlobalComponent (const juce::String& name, QVORPreset* preset, const juce::File& mainPresetFolder)
    : juce::Component (name)
{
    logoImage = QORBIT_IMAGE (DisplayBinImg, display_logo_qvor_18026_1);
    tempoImage = QORBIT_IMAGE (DisplayBinImg, display_bg_tempo_3216_1);

    onButton = std::make_unique<Tolvex5StateButton> (juce::String());
    onButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_on_globalblackgold_2626_5));
    fileButton = std::make_unique<Tolvex3StateButton> ("fileButton_");
    fileButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_file_main_5226_3));
    // The button fires on the press, so a menu opened from it appears at once. With toggling off,
    // a click leaves its state alone.
    fileButton->setTriggeredOnMouseDown (true);
    fileButton->setClickingTogglesState (false);

    presetMenu = std::make_unique<QVORPresetMenu> ("presetMenu_", preset);
    presetMenu->setDirectoryPath (mainPresetFolder.getFullPathName());
    presetMenu->setFileExtension ("*.tqorbp");
    presetMenu->setFont (TolvexFonts::arial (14.0f));
    // The order is top, left, bottom, right. The wide right border keeps the preset name from
    // running under the arrow buttons.
    presetMenu->setBorderSize ({ 1, 5, 1, 17 });
    presetMenu->setColour (juce::Label::textColourId, accent);

    previousPresetButton = std::make_unique<Tolvex2StateKickButtonFreeImageSize> (juce::String());
    previousPresetButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_up_arrow_gold_0604_2), false);
    nextPresetButton = std::make_unique<Tolvex2StateKickButtonFreeImageSize> (juce::String());
    nextPresetButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_down_arrow_gold_0604_2), false);

    undoButton = std::make_unique<Tolvex3StateButton> ("undoButton_");
    undoButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_undo_main_4226_3));
    redoButton = std::make_unique<Tolvex3StateButton> ("redoButton_");
    redoButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_redo_main_4226_3));
    tapTempoButton = std::make_unique<Tolvex3StateButton> (juce::String());
    tapTempoButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_taptempo_main_4426_3));
    // These are momentary commands, so a click must not leave them switched on.
    for (auto* b : { undoButton.get(), redoButton.get(), tapTempoButton.get() })
        b->setClickingTogglesState (false);
    syncButton = std::make_unique<Tolvex5StateButton> (juce::String());
    syncButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_sync_main_3226_5));

    inputChannelButton = std::make_unique<Tolvex2StateTextButton> (juce::String());
    inputChannelButton->setClickingTogglesState (false);
    inputChannelButton->setTriggeredOnMouseDown (true);
    inputChannelButton->getLabel()->setFont (TolvexFonts::arial (10.0f));
    inputChannelButton->getLabel()->setJustificationType (juce::Justification::centred);

    inputMeterL = std::make_unique<TolvexImage> ("inputMeterL_");
    inputMeterR = std::make_unique<TolvexImage> ("inputMeterR_");
    outputMeterL = std::make_unique<TolvexImage> ("outputMeterL_");
    outputMeterR = std::make_unique<TolvexImage> ("outputMeterR_");
    for (auto* m : { inputMeterL.get(), inputMeterR.get(), outputMeterL.get(), outputMeterR.get() })
        setUpMeter (*m);

    inputKnob = std::make_unique<TolvexKnob10> (juce::String());
    outputKnob = std::make_unique<TolvexKnob10> (juce::String());
    setUpKnob (*inputKnob, *this);
    setUpKnob (*outputKnob, *this);

    bpmLabel = std::make_unique<juce::Label>();
    bpmLabel->setFont (TolvexFonts::arial (12.0f));
    bpmLabel->setJustificationType (juce::Justification::centred);
    bpmLabel->setColour (juce::Label::textColourId, accent);
    bpmLabel->setColour (juce::Label::textWhenEditingColourId, accent);
    // Editing starts on a double-click, not a single one, and losing the focus keeps what was
    // typed.
    bpmLabel->setEditable (false, true, false);
    hostBpmLabel = std::make_unique<juce::Label> (juce::String(), "--");
    hostBpmLabel->setFont (TolvexFonts::arial (12.0f));
    hostBpmLabel->setJustificationType (juce::Justification::centred);
    hostBpmLabel->setColour (juce::Label::textColourId, accent.withAlpha (0.45f));
    hostBpmLabel->setEditable (false);
    outputLabel = std::make_unique<juce::Label> ("outputLabel_", "OUTPUT");
    outputLabel->setFont (TolvexFonts::arial (10.0f));
    outputLabel->setJustificationType (juce::Justification::centred);
    outputLabel->setColour (juce::Label::textColourId, accent);
    outputLabel->setEditable (false);

    limiterLed = std::make_unique<TolvexImage> ("limiterLed_");
    auto led = QORBIT_IMAGE (DisplayBinImg, display_peakled_red_1305_2);
    limiterLed->setImage (led, 2);
    limiterButton = std::make_unique<Tolvex5StateButton> (juce::String());
    limiterButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_limiter_main_1810_5));

    aboutButton = std::make_unique<Tolvex2StateKickButton> ("aboutButton_");
    aboutButton->setWantsKeyboardFocus (false);
    tunerButton = std::make_unique<Tolvex5StateButton> (juce::String());
    tunerButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_tuner_main_2626_5));

    // The arrows come after the preset menu in this list because they lie over its right end;
    // added earlier, they would be covered by it.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             onButton.get(), fileButton.get(), presetMenu.get(), previousPresetButton.get(), nextPresetButton.get(),
             undoButton.get(), redoButton.get(), inputChannelButton.get(), inputMeterL.get(), inputMeterR.get(),
             outputMeterL.get(), outputMeterR.get(), inputKnob.get(), outputKnob.get(), limiterLed.get(),
             limiterButton.get(), outputLabel.get() })
        addAndMakeVisible (c);
    // Both tempo labels start hidden. They share the same bounds, so showing both would draw one
    // text over the other.
    addChildComponent (bpmLabel.get());
    addChildComponent (hostBpmLabel.get());
    for (juce::Component* c : std::initializer_list<juce::Component*> { tapTempoButton.get(), syncButton.get(),
                                                                          aboutButton.get(), tunerButton.get() })
        addAndMakeVisible (c);
}

GlobalComponent::~GlobalComponent() = default;

// The bar takes ownership; null removes the current view. The old view leaves the child list
// before the move destroys it. The new one is added hidden, and resized skips hidden views, so it
// needs another layout pass, or bounds from elsewhere, once it is shown.
void GlobalComponent::setTunerView (std::unique_ptr<juce::Component> view)
{
    if (tunerView != nullptr)
        removeChildComponent (tunerView.get());
    tunerView = std::move (view);
    if (tunerView != nullptr)
        addChildComponent (tunerView.get());
}

void GlobalComponent::paint (juce::Graphics& g)
{
    const int W = getWidth();
    const int H = getHeight();
    g.fillAll (juce::Colour (35, 35, 35));
    g.setColour (juce::Colour (56, 56, 56));
    g.fillRect (0, 0, W, 3);
    g.setColour (juce::Colour (27, 27, 27));
    g.fillRect (0, H - 3, W, 3);
    // The background and the two edge bands are drawn for both orientations; everything below
    // belongs to the horizontal layout.
    if (vertical)
        return;

    const int c = middleWidth (W);
    // Left edges of the separators. At W = 1600, c is held to 1280, so the middle ones fall at
    // 924, 972 and 1100 while the last two follow the window to 1437 and 1567. A control moved in
    // resized needs its separator moved here too.
    const int xs[] = { 31, 278, 384, c - 356, c - 308, c - 180, W - 163, W - 33 };
    g.setColour (juce::Colour (22, 22, 22));
    for (int x : xs)
        g.fillRect (x, 6, 1, H - 12);
    // A lighter line one pixel to the right turns each dark line into a groove.
    g.setColour (juce::Colour (56, 55, 56));
    for (int x : xs)
        g.fillRect (x + 1, 6, 1, H - 12);

    // The logo lies in the area that the tuner view uses, so it is left out while the tuner is on.
    // Opacity goes back to full for the tempo image that follows.
    if (! tunerButton->getToggleState())
    {
        g.setOpacity (0.5f);
        g.drawImageAt (logoImage, 65, 7);
        g.setOpacity (1.0f);
    }
    g.drawImageAt (tempoImage, c - 253, 9);
    g.setColour (accent.withAlpha (0.45f));
    g.setFont (TolvexFonts::arial (9.0f));
    g.drawText ("BPM", c - 253, 9 + tempoImage.getHeight(), tempoImage.getWidth(), 10, juce::Justification::centred, true);
}

// While vertical, every child keeps its earlier bounds. setOrientation does not lay out by itself,
// so a resize must follow a change.
void GlobalComponent::resized()
{
    if (vertical)
        return;
    const int W = getWidth();
    const int c = middleWidth (W);

    tunerButton->setBounds (3, 7, 26, 26);
    aboutButton->setBounds (33, 0, 245, 40);
    inputKnob->setBounds (287, 3, 34, 34);
    inputChannelButton->setBounds (324, 9, 55, 10);
    inputMeterL->setBounds (327, 22, 49, 4);
    inputMeterR->setBounds (327, 28, 49, 4);
    fileButton->setBounds (392, 8, 52, 26);
    // The preset menu takes up the spare width: it ends at c - 402, two pixels before the undo
    // button. It is 227 wide at c = 1080 and 427 at c = 1280.
    presetMenu->setBounds (451, 8, c - 853, 26);
    const auto menu = presetMenu->getBounds();
    // The two arrows split the menu's 26-pixel height into halves of 13 at its right end, taken
    // from its bounds so that they follow its width.
    previousPresetButton->setBounds (menu.getRight() - 20, menu.getY(), 20, 13);
    previousPresetButton->setImageAdd (0, 2);
    nextPresetButton->setBounds (menu.getRight() - 20, menu.getBottom() - 13, 20, 13);
    nextPresetButton->setImageAdd (0, -2);
    undoButton->setBounds (c - 400, 8, 42, 26);
    redoButton->setBounds (c - 352, 8, 42, 26);
    tapTempoButton->setBounds (c - 302, 8, 44, 26);
    syncButton->setBounds (c - 216, 8, 32, 26);
    bpmLabel->setBounds (c - 255, 9, 35, 16);
    hostBpmLabel->setBounds (c - 255, 9, 35, 16);
    // From here the positions count back from the real width W, not from c, so this group stays at
    // the right edge of a wide window.
    limiterButton->setBounds (W - 154, 10, 18, 10);
    limiterLed->setBounds (W - 152, 22, 13, 5);
    outputKnob->setBounds (W - 130, 3, 34, 34);
    outputLabel->setBounds (W - 93, 9, 55, 10);
    outputMeterL->setBounds (W - 90, 22, 49, 4);
    outputMeterR->setBounds (W - 90, 28, 49, 4);
    onButton->setBounds (W - 29, 8, 26, 26);
    // These are the about button's bounds. The view was added after that button, so it lies above
    // it while shown.
    if (tunerView != nullptr && tunerView->isVisible())
        tunerView->setBounds (33, 0, 245, 40);
}
