/*
 * Builds a settings pop-over in three layers: a base with knobs, a meter, oversampling switches
 * and a close switch, a wide form that only rearranges them, and a power amp form that hides some
 * and adds boost switches. The base constructor creates the shared controls and lays them out;
 * each derived constructor then calls applyLayout again, so the most derived layout is the one
 * that stays. Callers reach the controls by index through getKnob and getSwitch, and the power amp
 * form numbers its switches differently from the base.
 */
#include "ui/floor/DistortionModuleSettingComponent.h"

#include "ui/floor/PanelWidgets.h"
#include "ui/widgets/TolvexFonts.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/DisplayBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
constexpr int widgetSize = 20;

juce::Image settingButtonStrip()
{
    // The cache hands out one shared image, so the strip is not decoded again for each switch.
    return juce::ImageCache::getFromMemory (ButtonBinImg::button_fxsetting_1818_2_png,
                                            ButtonBinImg::button_fxsetting_1818_2_pngSize);
}

// The owner shows the label but does not own it: the returned pointer must be kept, or the label
// disappears with it.
std::unique_ptr<juce::Label> makeLabel (juce::Component& owner, const char* name, const char* text,
                                        juce::Justification justification = juce::Justification::centredLeft)
{
    auto label = std::make_unique<juce::Label> (name);
    label->setText (text, juce::dontSendNotification);
    label->setColour (juce::Label::textColourId, juce::Colours::white);
    label->setJustificationType (justification);
    owner.addAndMakeVisible (*label);
    return label;
}

// A radio group works among siblings, so all switches of a group need the same owner. Oversampling
// and boost switches share a parent, which is why their group ids must differ.
std::unique_ptr<Tolvex2StateButton> makeRadio (juce::Component& owner, int group)
{
    auto button = std::make_unique<Tolvex2StateButton> ("");
    button->setImage (settingButtonStrip(), false);
    button->setRadioGroupId (group, juce::sendNotification);
    owner.addAndMakeVisible (*button);
    return button;
}
} // namespace

DistortionModuleSettingComponent::DistortionModuleSettingComponent (juce::Component* bubbleParent, const juce::String& name)
    : PanelPopOver (name)
{
    const auto knobStrip = juce::ImageCache::getFromMemory (KnobBinImg::knob_fxsetting_4040_101_png,
                                                            KnobBinImg::knob_fxsetting_4040_101_pngSize);
    inputKnob = std::make_unique<TolvexKnob10> ("");
    dryWetKnob = std::make_unique<TolvexKnobDryWet> ("");
    inputKnob->setImage (knobStrip, 101, false);
    dryWetKnob->setImage (knobStrip, 101, false);
    PanelWidgets::setUpValueControl (*inputKnob, bubbleParent, 0.5);
    PanelWidgets::setUpValueControl (*dryWetKnob, bubbleParent, 1.0);
    addAndMakeVisible (*inputKnob);
    addAndMakeVisible (*dryWetKnob);

    inputMeter = std::make_unique<TolvexImage> ("inputMeter_");
    auto meterStrip = juce::ImageCache::getFromMemory (DisplayBinImg::display_input_meter_7610_11_png,
                                                       DisplayBinImg::display_input_meter_7610_11_pngSize);
    inputMeter->setImage (meterStrip, 11);
    inputMeter->setValue (0.0f);
    addAndMakeVisible (*inputMeter);

    for (auto& button : oversamplingButtons)
        button = makeRadio (*this, oversamplingGroup);

    closeSwitch = std::make_unique<Tolvex3StateButton> ("closeSwitch_");
    closeSwitch->setImage (juce::ImageCache::getFromMemory (ButtonBinImg::button_prefs_1751_3_png,
                                                            ButtonBinImg::button_prefs_1751_3_pngSize));
    closeSwitch->setImageOrientation (true);
    // A click is reported but does not flip the switch's toggle state.
    closeSwitch->setClickingTogglesState (false);
    addAndMakeVisible (*closeSwitch);

    // The indexes are fixed: applyLayout takes 0 to 2 as the headings and 3 to 6 as the
    // oversampling labels in switch order, and the power amp form reuses 0 and 2.
    labels[0] = makeLabel (*this, "inputLabel_", "Input");
    labels[1] = makeLabel (*this, "ovLabel_", "Oversampling", juce::Justification::centred);
    labels[2] = makeLabel (*this, "drywetLabel_", "Dry/Wet");
    labels[3] = makeLabel (*this, "ov1xLabel_", "1x");
    labels[4] = makeLabel (*this, "ov2xLabel_", "2x");
    labels[5] = makeLabel (*this, "ov4xLabel_", "4x");
    labels[6] = makeLabel (*this, "ov8xLabel_", "8x");

    // These two are not part of Layout, so they keep this place in the derived forms.
    inputMeter->setBounds (12, 37, 76, 10);
    closeSwitch->setBounds (8, 8, 17, 17);
    // The switches run down the columns, 1x above 2x, then 4x above 8x. Each label starts where
    // its 20 pixel switch ends: the 1x switch at x 5 ends at 25, where its label begins.
    applyLayout ({ { 70, 55 },
                   { 70, 168 },
                   { { { 5, 110 }, { 5, 135 }, { 50, 110 }, { 50, 135 } } },
                   { 7, 51, 60, 25 },
                   { 0, 80, 100, 25 },
                   { 7, 165, 60, 25 },
                   { { { 25, 107, 25, 25 }, { 25, 132, 25, 25 }, { 70, 107, 25, 25 }, { 70, 132, 25, 25 } } } });
}

DistortionModuleSettingComponent::~DistortionModuleSettingComponent() = default;

// Can be called repeatedly, but only once the knobs, switches and labels exist. Knobs and switches
// take just a position, as their size is fixed; labels take a full rectangle.
void DistortionModuleSettingComponent::applyLayout (const Layout& layout)
{
    inputKnob->setBounds (layout.inputKnob.x, layout.inputKnob.y, widgetSize, widgetSize);
    dryWetKnob->setBounds (layout.dryWetKnob.x, layout.dryWetKnob.y, widgetSize, widgetSize);
    for (size_t i = 0; i < oversamplingButtons.size(); ++i)
        oversamplingButtons[i]->setBounds (layout.oversampling[i].x, layout.oversampling[i].y, widgetSize, widgetSize);
    labels[0]->setBounds (layout.inputLabel);
    labels[1]->setBounds (layout.ovLabel);
    labels[2]->setBounds (layout.dryWetLabel);
    for (size_t i = 0; i < 4; ++i)
        labels[3 + i]->setBounds (layout.ovLabels[i]);
}

// The component keeps ownership; an index other than 0 or 1 gives null, which callers must expect.
juce::Slider* DistortionModuleSettingComponent::getKnob (int index)
{
    if (index == 0)
        return inputKnob.get();
    if (index == 1)
        return dryWetKnob.get();
    return nullptr;
}

juce::Button* DistortionModuleSettingComponent::getSwitch (int index)
{
    // 0 to 3 are the oversampling switches from 1x to 8x, 4 is the close switch.
    if (index >= 0 && index < 4)
        return oversamplingButtons[(size_t) index].get();
    if (index == 4)
        return closeSwitch.get();
    return nullptr;
}

//==============================================================================
DistortionModuleSettingComponentWide::DistortionModuleSettingComponentWide (juce::Component* bubbleParent,
                                                                            const juce::String& name)
    : DistortionModuleSettingComponent (bubbleParent, name)
{
    // Dry/Wet moves beside Input, and the oversampling switches form one row at steps of 45: 10,
    // 55, 100, 145.
    applyLayout ({ { 65, 55 },
                   { 165, 55 },
                   { { { 10, 110 }, { 55, 110 }, { 100, 110 }, { 145, 110 } } },
                   { 10, 51, 60, 25 },
                   { 50, 80, 100, 25 },
                   { 100, 51, 60, 25 },
                   { { { 30, 107, 25, 25 }, { 75, 107, 25, 25 }, { 120, 107, 25, 25 }, { 165, 107, 25, 25 } } } });
}

//==============================================================================
PowerAmpModuleSettingComponent::PowerAmpModuleSettingComponent (juce::Component* bubbleParent, const juce::String& name)
    : DistortionModuleSettingComponentWide (bubbleParent, name)
{
    // Hidden, not destroyed, because applyLayout still positions the knobs and the Dry/Wet
    // heading.
    inputKnob->setVisible (false);
    dryWetKnob->setVisible (false);
    inputMeter->setVisible (false);
    labels[2]->setVisible (false);

    // The top step is a gain of 8; the last label keeps its old component name.
    static constexpr const char* names[] = { "boostOFFLabel_", "boost6Label_", "boost12Label_", "boost24Label_" };
    static constexpr const char* texts[] = { "+0dB", "+6dB", "+12dB", "+18dB" };
    for (size_t i = 0; i < boostButtons.size(); ++i)
    {
        boostButtons[i] = makeRadio (*this, boostGroup);
        boostButtons[i]->setBounds (20 + 45 * (int) i, 60, widgetSize, widgetSize);
        // Centred under its switch, a size smaller than the headings, so that
        // "+12dB" and "+18dB" stand apart.
        boostLabels[i] = makeLabel (*this, names[i], texts[i], juce::Justification::centred);
        boostLabels[i]->setFont (TolvexFonts::arial (14.0f));
        // The 50 pixel label shares its switch's centre: for i = 2 the switch spans 110 to 130 and
        // the label 95 to 145, both centred on 120.
        boostLabels[i]->setBounds (5 + 45 * (int) i, 80, 50, 25);
    }
    labels[0]->setText ("Input Boost", juce::dontSendNotification);

    // Layout needs a value for every place, so the hidden controls are given back the bounds they
    // have. The oversampling row drops from y 110 to 140 to make room for the boost row, whose
    // labels end at 105.
    applyLayout ({ inputKnob->getPosition(),
                   dryWetKnob->getPosition(),
                   { { { 10, 140 }, { 55, 140 }, { 100, 140 }, { 145, 140 } } },
                   { 57, 31, 100, 25 },
                   // The heading clear of the plate's border behind it.
                   { 50, 103, 100, 25 },
                   labels[2]->getBounds(),
                   { { { 30, 137, 25, 25 }, { 75, 137, 25, 25 }, { 120, 137, 25, 25 }, { 165, 137, 25, 25 } } } });
}

PowerAmpModuleSettingComponent::~PowerAmpModuleSettingComponent() = default;

juce::Button* PowerAmpModuleSettingComponent::getSwitch (int index)
{
    // The boost switches take 0 to 3 and push the base's numbering up by four: 6 becomes the
    // base's 2, the 4x switch, and 8 becomes its 4, the close switch.
    if (index >= 0 && index < 4)
        return boostButtons[(size_t) index].get();
    if (index >= 4 && index < 9)
        return DistortionModuleSettingComponent::getSwitch (index - 4);
    return nullptr;
}
