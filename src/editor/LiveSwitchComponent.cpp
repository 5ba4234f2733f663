/*
 * Builds the scene switches, macro toggles, expression knobs and MIDI settings of the live panel,
 * and lays them out as a block or as a wide strip. Each grid cell holds a scene switch and a
 * toggle with the same bounds, and setSwitchViewVisible decides which of them shows. resized and
 * paint take their geometry from the same helpers, columnLeft for the vertical form and
 * StripMeasures for the horizontal one, so a change to one must be matched in the other. The MIDI
 * strip appears in the vertical form alone, and there only when the panel is tall enough.
 */
#include "editor/LiveSwitchComponent.h"

#include "ui/resources/DisplayBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

#include <cmath>

namespace
{
// The two groups need different ids: all these buttons are siblings, and JUCE switches off the
// others that share an id, so a common id would let a mode choice clear the chosen scene.
constexpr int modeRadioGroup = 9302;
constexpr int sceneRadioGroup = 8312;
const juce::Colour grooveDark { 22, 22, 22 };
const juce::Colour grooveLight { 56, 55, 56 };
const juce::Colour topBand { 56, 56, 56 };
const juce::Colour bottomBand { 27, 27, 27 };
const juce::Colour scrollTrack { 29, 29, 29 };
const juce::String shortThirdMode ("LV / TGL");
const juce::String longThirdMode ("LIVE / TOGGLE");

// Nearest integer, halves to even.
int roundEven (double x)
{
    // Rests on the default floating-point rounding mode: 42.5 gives 42 and 43.5 gives 44.
    return (int) std::nearbyint (x);
}

juce::Image ledStrip()
{
    return juce::ImageCache::getFromMemory (DisplayBinImg::display_peakled_red_1305_2_png,
                                            DisplayBinImg::display_peakled_red_1305_2_pngSize);
}

void setUpTextSwitch (Tolvex2StateTextButton& button, const juce::String& text, bool withLed)
{
    if (withLed)
    {
        button.setImage (ledStrip(), false);
        button.getLabel()->setJustificationType (juce::Justification::centredLeft);
    }
    button.getLabel()->setFont (TolvexFonts::arial (10.0f));
    button.getLabel()->setText (text, juce::dontSendNotification);
}

void setTextIfDifferent (Tolvex2StateTextButton& button, const juce::String& text)
{
    // The layout calls this on every resize, so a text that already fits is left alone.
    if (button.getLabel()->getText() != text)
        button.getLabel()->setText (text, juce::dontSendNotification);
}
} // namespace

LiveSwitchComponent::LiveSwitchComponent (const juce::String& name) : juce::Component (name)
{
    const std::pair<Tolvex2StateTextButton*, const char*> radios[] = { { &liveSwitchRadio, "LIVE" },
                                                                       { &toggleSwitchRadio, "TOGGLE" },
                                                                       { &liveToggleSwitchRadio, "LV / TGL" } };
    for (auto [radio, text] : radios)
    {
        setUpTextSwitch (*radio, text, true);
        radio->setRadioGroupId (modeRadioGroup);
        addAndMakeVisible (radio);
    }

    for (int k = 0; k < numCells; ++k)
    {
        // The letter follows the cell number, so cell 0 is "aLiveSwitch_" and cell 3 is
        // "dLiveSwitch_". The toggles below are lettered the same way.
        liveSwitches[(size_t) k] = std::make_unique<Tolvex2StateLiveButton> (juce::String::charToString ((juce::juce_wchar) ('a' + k)) + "LiveSwitch_");
        liveSwitches[(size_t) k]->setRadioGroupId (sceneRadioGroup);
        // Scenes and toggles both start hidden, and setSwitchViewVisible must run before the grid
        // shows anything.
        addChildComponent (*liveSwitches[(size_t) k]);
    }

    setUpTextSwitch (editLiveSwitch, "LIVE EDIT", false);
    addAndMakeVisible (editLiveSwitch);
    setUpTextSwitch (swapRowSwitch, "SWAP ROW", false);
    addAndMakeVisible (swapRowSwitch);

    for (int k = 0; k < numCells; ++k)
    {
        toggleSwitches[(size_t) k] = std::make_unique<Tolvex2StateMacroParamButton> (juce::String::charToString ((juce::juce_wchar) ('a' + k)) + "ToggleSwitch_");
        addChildComponent (*toggleSwitches[(size_t) k]);
    }

    for (auto* knob : { &aExpKnob, &bExpKnob })
    {
        knob->setImage (juce::ImageCache::getFromMemory (KnobBinImg::knob_main_4040_101_png,
                                                         KnobBinImg::knob_main_4040_101_pngSize),
                        101, false);
        knob->setScrollWheelEnabled (false);
        addAndMakeVisible (knob);
    }
    for (auto* label : { &aExpLabel, &bExpLabel })
    {
        label->setFont (TolvexFonts::arial (12.0f));
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::textColourId, TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
        label->setEditable (false, true, false);
        addAndMakeVisible (label);
    }

    setUpTextSwitch (lockMidiSettingButton, "LOCK MIDI ADDRESS", true);
    const juce::String lockTip ("MIDI addresses remain unchanged when changing presets");
    lockMidiSettingButton.setTooltip (lockTip);
    // The tooltip is set on the label as well, because JUCE asks the component under the mouse and
    // the label covers part of the button.
    lockMidiSettingButton.getLabel()->setTooltip (lockTip);
    addAndMakeVisible (lockMidiSettingButton);

    midiSettingPathLabel.setColour (juce::Label::textColourId, TolvexColours::accent.withAlpha (0.8f));
    midiSettingPathLabel.setJustificationType (juce::Justification::centred);
    midiSettingPathLabel.setFont (TolvexFonts::arial (12.0f));
    addAndMakeVisible (midiSettingPathLabel);

    midiFileSaveButton.setTooltip ("Save MIDI setting...");
    addAndMakeVisible (midiFileSaveButton);
    midiFileLoadButton.setTooltip ("Load MIDI setting...");
    addAndMakeVisible (midiFileLoadButton);
    midiFileDeleteButton.setTooltip ("Clear MIDI setting");
    addAndMakeVisible (midiFileDeleteButton);

    midiEditor = std::make_unique<MidiEditorComponent> (juce::String());
    addAndMakeVisible (*midiEditor);
    // Moves the editor from the panel into the viewport. The false leaves ownership with
    // midiEditor; otherwise both would delete it.
    midiEditorViewport.setViewedComponent (midiEditor.get(), false);
    midiEditorViewport.setScrollBarThickness (6);
    // Shows a vertical scroll bar and no horizontal one, so the editor's width has to fit, which
    // layOutVertical sees to.
    midiEditorViewport.setScrollBarsShown (true, false, true, false);
    addChildComponent (midiEditorViewport);

    // Must stay last: setSize calls resized at once, and the layout uses the cells and the MIDI
    // editor created above.
    setSize (870, 542);
}

LiveSwitchComponent::~LiveSwitchComponent() = default;

// The numbers match the modes of setSwitchViewVisible: 0 scenes, 1 toggles, 2 both. Any other
// number gives null, as an out-of-range index does in the getters below.
Tolvex2StateTextButton* LiveSwitchComponent::getSwitchRadio (int i)
{
    switch (i)
    {
        case 0: return &liveSwitchRadio;
        case 1: return &toggleSwitchRadio;
        case 2: return &liveToggleSwitchRadio;
        default: return nullptr;
    }
}

Tolvex2StateLiveButton* LiveSwitchComponent::getLiveSwitch (int i)
{
    return i >= 0 && i < numCells ? liveSwitches[(size_t) i].get() : nullptr;
}

Tolvex2StateMacroParamButton* LiveSwitchComponent::getToggleSwitch (int i)
{
    return i >= 0 && i < numCells ? toggleSwitches[(size_t) i].get() : nullptr;
}

TolvexMacroParameterKnob* LiveSwitchComponent::getExpKnob (int i)
{
    return i == 0 ? &aExpKnob : i == 1 ? &bExpKnob : nullptr;
}

juce::Label* LiveSwitchComponent::getExpLabel (int i)
{
    return i == 0 ? &aExpLabel : i == 1 ? &bExpLabel : nullptr;
}

// In mode 2 cells 0 to 3 show scenes and the rest show toggles. A mode outside 0 to 2 hides the
// whole grid.
void LiveSwitchComponent::setSwitchViewVisible (int mode)
{
    // Per cell group (first four, last four): scenes shown, toggles shown.
    const bool scenesLow = mode == 0 || mode == 2;
    const bool scenesHigh = mode == 0;
    const bool togglesLow = mode == 1;
    const bool togglesHigh = mode == 1 || mode == 2;
    for (int k = 0; k < numCells; ++k)
    {
        liveSwitches[(size_t) k]->setVisible (k < 4 ? scenesLow : scenesHigh);
        toggleSwitches[(size_t) k]->setVisible (k < 4 ? togglesLow : togglesHigh);
    }
    // Live edit needs scenes on view. Testing the low group is enough, since the high group shows
    // scenes only in mode 0, when the low one does too.
    editLiveSwitch.setEnabled (scenesLow);
    repaint();
}

void LiveSwitchComponent::setOrientation (bool isVertical)
{
    // Just stores the form; the children move at the next resized.
    vertical = isVertical;
}

// The live edit switch is left out of the list, so the user can still end the mode. Scene switches
// lose only their setting function and are not disabled. Passing false enables everything listed,
// whatever its state was before, so a caller with its own restrictions must apply them again
// afterwards.
void LiveSwitchComponent::disableComponentWhileEditLive (bool editing)
{
    const bool enable = ! editing;
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (juce::Component* c : { (juce::Component*) &liveSwitchRadio, (juce::Component*) &toggleSwitchRadio,
                                (juce::Component*) &liveToggleSwitchRadio, (juce::Component*) &aExpKnob,
                                (juce::Component*) &bExpKnob, (juce::Component*) &aExpLabel,
                                (juce::Component*) &bExpLabel, (juce::Component*) &lockMidiSettingButton,
                                (juce::Component*) &midiSettingPathLabel, (juce::Component*) &midiFileSaveButton,
                                (juce::Component*) &midiFileLoadButton, (juce::Component*) &midiFileDeleteButton })
        c->setEnabled (enable);
    for (int k = 0; k < numCells; ++k)
    {
        toggleSwitches[(size_t) k]->setEnabled (enable);
        liveSwitches[(size_t) k]->setSettingEnable (enable);
    }
}

void LiveSwitchComponent::placeCell (int k, juce::Rectangle<int> bounds)
{
    // Both controls of a cell get the same place, so a change of mode needs no new layout.
    toggleSwitches[(size_t) k]->setBounds (bounds);
    liveSwitches[(size_t) k]->setBounds (bounds);
}

void LiveSwitchComponent::setMidiStripVisible (bool visible)
{
    // The MIDI editor is not listed because it sits inside the viewport and disappears with it.
    for (juce::Component* c : { (juce::Component*) &lockMidiSettingButton, (juce::Component*) &midiSettingPathLabel,
                                (juce::Component*) &midiFileSaveButton, (juce::Component*) &midiFileLoadButton,
                                (juce::Component*) &midiFileDeleteButton, (juce::Component*) &midiEditorViewport })
        c->setVisible (visible);
}

int LiveSwitchComponent::columnLeft() const
{
    // Centres a block 252 pixels wide: four cells of 60 with gaps of 2 make 246, plus a margin of
    // 3 on each side. A width of 870 gives 309.
    return roundEven ((getWidth() - 252) * 0.5);
}

// Works out the horizontal sizes afresh from the panel's current width and height: u and hc are a
// cell's width and height, d the width of the text switches, hs half a cell height, x0 the grid's
// left edge.
LiveSwitchComponent::StripMeasures::StripMeasures (const LiveSwitchComponent& panel)
{
    const int w = panel.getWidth();
    u = juce::jmin (panel.proportionOfWidth (0.11857708f), 250);
    // The switches take 0.8 of a cell's width, held to 60..100: a cell of 60 gives 48, raised to
    // 60; 76 gives 61; 142 gives 114, cut to 100.
    d = juce::jmin (roundEven (0.8 * u), 100);
    if (d < 61)
        d = 60;
    // At a height of 76 these come to a cell height of 24 and tops of 13 and 26, which makes hs
    // 12.
    hc = panel.proportionOfHeight (0.31578946f);
    t1 = panel.proportionOfHeight (0.17105263f);
    t2 = panel.proportionOfHeight (0.34210527f);
    // Four cells and three gaps of 2 span 4u + 6, so subtracting 2u + 3 from the middle centres
    // the grid. Below 507 the left edge is a share of the width instead: at 506 it is 145, and
    // with d = 60 the radio column starts at 14.
    x0 = w < 507 ? panel.proportionOfWidth (0.28656125f) : roundEven (0.5 * w) - 2 * u - 3;
    hs = roundEven (0.5 * hc);
}

void LiveSwitchComponent::layOutVertical()
{
    const int a = columnLeft();
    // Cell 5 is in column 1, so it starts at a + 65. gridRow chooses the row, and the rows at 13
    // and 39 leave a two-pixel gap that paint fills with a groove.
    for (int k = 0; k < numCells; ++k)
        placeCell (k, { a + 3 + 62 * (k % 4), gridRow (k) == 0 ? 13 : 39, 60, 24 });

    liveSwitchRadio.setBounds (a + 3, 89, 60, 12);
    toggleSwitchRadio.setBounds (a + 3, 101, 60, 12);
    liveToggleSwitchRadio.setBounds (a + 3, 113, 60, 12);
    setTextIfDifferent (liveToggleSwitchRadio, shortThirdMode);

    editLiveSwitch.setBounds (a + 65, 95, 60, 12);
    swapRowSwitch.setBounds (a + 65, 107, 60, 12);

    aExpKnob.setBounds (a + 137, 87, 40, 40);
    bExpKnob.setBounds (a + 199, 87, 40, 40);
    aExpLabel.setBounds (a + 137, 127, 40, 14);
    bExpLabel.setBounds (a + 199, 127, 40, 14);

    lockMidiSettingButton.setBounds (a + 3, 154, 120, 12);

    const int w = getWidth(), h = getHeight();
    // A panel too short for the MIDI strip hides it and returns. The hidden parts keep their old
    // bounds, which are set again when the strip comes back.
    const bool strip = h >= midiStripMinHeight;
    setMidiStripVisible (strip);
    if (! strip)
        return;
    midiSettingPathLabel.setBounds (4, 171, w - 65, 24);
    midiFileSaveButton.setBounds (w - 58, 177, 13, 13);
    midiFileLoadButton.setBounds (w - 39, 177, 13, 13);
    midiFileDeleteButton.setBounds (w - 20, 178, 12, 12);
    midiEditorViewport.setBounds (4, 202, w - 8, h - 210);
    // The width is the viewport's w - 8 less the 6-pixel scroll bar, so nothing is cut off
    // sideways. The height follows the content, which is what makes it scroll.
    midiEditor->setBounds (0, 0, w - 14, midiEditor->contentHeight());
}

void LiveSwitchComponent::layOutHorizontal()
{
    const StripMeasures m (*this);
    for (int k = 0; k < numCells; ++k)
        placeCell (k, { m.x0 + (k % 4) * (m.u + 2), gridRow (k) == 0 ? m.t1 : m.t1 + m.hc + 2, m.u, m.hc });

    // Centres three radios on the same line as the two switches beside them. At a height of 76
    // they run from 20 to 56 and the switches from 26 to 50, both around 38.
    const int radioTop = m.t2 - roundEven (0.25 * m.hc);
    // Leaves room for two columns of width d left of the grid: the radios first, then a gap of 3,
    // then the edit and swap switches, which end 8 pixels before the cells.
    const int radioLeft = m.x0 - 2 * m.d - 11;
    liveSwitchRadio.setBounds (radioLeft, radioTop, m.d, m.hs);
    toggleSwitchRadio.setBounds (radioLeft, radioTop + m.hs, m.d, m.hs);
    liveToggleSwitchRadio.setBounds (radioLeft, radioTop + 2 * m.hs, m.d, m.hs);
    // The long text is used from a width of 80 upwards.
    setTextIfDifferent (liveToggleSwitchRadio, m.d > 79 ? longThirdMode : shortThirdMode);

    editLiveSwitch.setBounds (m.x0 - m.d - 8, m.t2, m.d, m.hs);
    swapRowSwitch.setBounds (m.x0 - m.d - 8, m.t2 + m.hs, m.d, m.hs);

    // The gap before each knob grows with the cells: 7 pixels for a cell of 60, 14 for one of 120.
    const int s = roundEven (m.u * 7.0 / 60.0);
    const int k = proportionOfHeight (0.5263158f);
    // The fraction covers a knob and its label together, so the pair is centred. At a height of 76
    // that is 40 + 14 = 54, which puts the top at 11.
    const int knobTop = (int) ((getHeight() - proportionOfHeight (0.7105263f)) * 0.5);
    const int labelHeight = proportionOfHeight (0.18421052f);
    aExpKnob.setBounds (m.x0 + 4 * m.u + 16 + s, knobTop, k, k);
    bExpKnob.setBounds (aExpKnob.getRight() + s, knobTop, k, k);
    aExpLabel.setBounds (aExpKnob.getX(), aExpKnob.getBottom(), k, labelHeight);
    bExpLabel.setBounds (bExpKnob.getX(), bExpKnob.getBottom(), k, labelHeight);

    setMidiStripVisible (false);
}

void LiveSwitchComponent::resized()
{
    if (vertical)
        layOutVertical();
    else
        layOutHorizontal();
}

// Draws a dark line with a light one to its right, or below it when horizontal. The groove is two
// pixels thick, exactly the gap between cells.
void LiveSwitchComponent::paintGroove (juce::Graphics& g, int x, int y, int length, bool isVertical) const
{
    g.setColour (grooveDark);
    g.fillRect (x, y, isVertical ? 1 : length, isVertical ? length : 1);
    g.setColour (grooveLight);
    g.fillRect (isVertical ? x + 1 : x, isVertical ? y : y + 1, isVertical ? 1 : length, isVertical ? length : 1);
}

void LiveSwitchComponent::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (TolvexColours::panel);
    g.setColour (topBand);
    g.fillRect (0, 0, w, 3);
    g.setColour (bottomBand);
    g.fillRect (0, h - 3, w, 3);

    if (vertical)
    {
        const int a = columnLeft();
        // Cell 0 ends at a + 63 and cell 1 starts at a + 65, so each groove fills a gap. A length
        // of 20 stops two pixels short of the cell at both ends.
        for (int x : { a + 63, a + 125, a + 187 })
            for (int y : { 15, 41 })
                paintGroove (g, x, y, 20, true);
        for (int x : { a + 5, a + 67, a + 129, a + 191 })
            paintGroove (g, x, 37, 56, false);
        // The same height test as in layOutVertical, so the field behind the path label and the
        // scroll track are drawn only when the strip is there.
        if (h >= midiStripMinHeight)
        {
            g.setColour (TolvexColours::field);
            g.fillRect (4, 171, w - 8, 24);
            g.setColour (scrollTrack);
            // The track lies under the viewport's scroll bar: the viewport ends at w - 4 and the
            // bar is 6 wide.
            g.fillRect (w - 10, 202, 6, h - 210);
        }
        return;
    }

    const StripMeasures m (*this);
    const int grooveHeight = m.hc - 4;
    // These three separate the radios from the edit switches, the edit switches from the grid, and
    // the grid from the knobs.
    for (int x : { m.x0 - m.d - 10, m.x0 - 8, m.x0 + 4 * m.u + 12 })
        paintGroove (g, x, m.t2 + 2, grooveHeight, true);
    // The gaps after the first three columns. Each gap is 2 wide, so the offset grows by u + 2 per
    // column, as in layOutHorizontal.
    for (int x : { m.x0 + m.u, m.x0 + 2 * m.u + 2, m.x0 + 3 * m.u + 4 })
        for (int y : { m.t1 + 2, m.t1 + m.hc + 4 })
            paintGroove (g, x, y, grooveHeight, true);
    for (int c = 0; c < 4; ++c)
        paintGroove (g, m.x0 + 2 + c * (m.u + 2), m.t1 + m.hc, m.u - 4, false);
}

// JUCE calls this after the children are drawn, which is why these strips can cover the scrolled
// rows; drawn in paint, they would lie beneath them.
void LiveSwitchComponent::paintOverChildren (juce::Graphics& g)
{
    if (! midiEditorViewport.isVisible())
        return;
    // Hide the scrolled content's top and bottom edges, not the scroll bar.
    const auto v = midiEditorViewport.getBounds();
    g.setColour (TolvexColours::field);
    // The 6 is the scroll bar thickness set in the constructor, and the two must change together.
    g.fillRect (v.getX(), v.getY(), v.getWidth() - 6, 2);
    g.fillRect (v.getX(), v.getBottom() - 2, v.getWidth() - 6, 2);
}
