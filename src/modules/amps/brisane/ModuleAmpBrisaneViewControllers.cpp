/*
 * Builds the panel of the Brisane amps and the Lite from a Look, a bundle of pictures and
 * rectangles. The constructor sets up the controls in parameter order and calls finishSetUp last.
 * The number of rectangles in look.knobs decides how many knobs exist and which parameter the
 * oversampling button gets, so it has to agree with the amp's parameter table. The static look
 * functions only fill in pictures and places.
 */
#include "modules/amps/brisane/ModuleAmpBrisaneViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SwitchBinImg.h"

#include <algorithm>

namespace
{
// Passed to setImage for each knob strip, the otherKnobStrips included, so a strip with another
// frame count cannot be used without changing this.
constexpr int knobFrames = 101;
} // namespace

// The oversampling button's name is looked up through look.knobs.size(), because the knobs vector
// is still empty in the initialiser list and getOversamplingParameter() would give 2. Five knobs
// give 2 + 5 = 7.
BrisanePanel::BrisanePanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look)
    : AmpPanel (model, editor, name, look.background),
      powerSwitch (model->getParameterName (powerParameter)),
      channelButtons { Tolvex2StateButton (model->getParameterName (channelParameter)),
                       Tolvex2StateButton (model->getParameterName (channelParameter)),
                       Tolvex2StateButton (model->getParameterName (channelParameter)) },
      oversamplingButton (model->getParameterName (firstKnobParameter + (int) look.knobs.size()))
{
    setUpSwitch (powerSwitch, powerParameter,
                 embedded (SwitchBinImg::switch_common_led_4062_2_png, SwitchBinImg::switch_common_led_4062_2_pngSize), look.power);
    // The buttons share one parameter; the position k out of channels is what tells them apart.
    for (int k = 0; k < channels; ++k)
        setUpChannelButton (channelButtons[(size_t) k], channelParameter, k, channels, look.channelStrip,
                            look.channelButtons[(size_t) k]);

    // Slot k has to hold parameter 2 + k, since getKnob and getOversamplingParameter calculate
    // with that. The unique_ptr keeps each knob at its address while the vector grows.
    for (size_t k = 0; k < look.knobs.size(); ++k)
    {
        const int parameter = firstKnobParameter + (int) k;
        auto& knob = *knobs.emplace_back (std::make_unique<TolvexKnob10MI> (model->getParameterName (parameter)));
        // An entry here replaces the common strip for one parameter, and the first match wins. The
        // four looks below leave the list empty, so their knobs all use knobStrip.
        const auto other = std::find_if (look.otherKnobStrips.begin(), look.otherKnobStrips.end(),
                                         [parameter] (const auto& strip) { return strip.first == parameter; });
        knob.setImage (other == look.otherKnobStrips.end() ? look.knobStrip : other->second, knobFrames, false);
        setUpKnob (knob, parameter, look.knobs[k]);
    }

    oversamplingButton.setImage (look.oversamplingStrip);
    // The vector is full by now, so getOversamplingParameter() agrees with the index used for the
    // button's name.
    setUpOversamplingButton (oversamplingButton, getOversamplingParameter(), look.oversampling);

    finishSetUp();
}

// With five knobs, parameters 2 to 6 map to slots 0 to 4; parameter 1 gives -1 and 7 gives 5, and
// both return null. The panel keeps ownership of the knob.
TolvexKnob10MI* BrisanePanel::getKnob (int parameter)
{
    const int k = parameter - firstKnobParameter;
    return k >= 0 && k < (int) knobs.size() ? knobs[(size_t) k].get() : nullptr;
}

//==============================================================================
namespace
{
// The Brisane layout: channel buttons in a row, five large knobs.
BrisanePanel::Look brisaneLook (juce::Image background, juce::Image channelStrip, juce::Image knobStrip, juce::Image prefsStrip)
{
    // The values follow the member order of Look. The first four are all images, so a swapped pair
    // would still compile. The knob places are 60 wide and 60 apart, so they touch without
    // overlapping.
    return { background, channelStrip, knobStrip, prefsStrip, { 338, 157, 40, 62 },
             { { { 65, 121, 20, 20 }, { 116, 121, 20, 20 }, { 167, 121, 20, 20 } } },
             { { 26, 154, 60, 72 }, { 86, 154, 60, 72 }, { 146, 154, 60, 72 }, { 206, 154, 60, 72 }, { 266, 154, 60, 72 } },
             { 364, 123, 17, 17 } };
}
} // namespace

BrisanePanel::Look BrisanePanel::brisaneILook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return brisaneLook (embedded (bg_amp_brisane_i_png, bg_amp_brisane_i_pngSize),
                        embedded (button_round_whitered_2020_2_png, button_round_whitered_2020_2_pngSize),
                        embedded (knob_whitechicken_6072_101_png, knob_whitechicken_6072_101_pngSize),
                        embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize));
}

BrisanePanel::Look BrisanePanel::brisaneIILook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return brisaneLook (embedded (bg_amp_brisane_ii_png, bg_amp_brisane_ii_pngSize),
                        embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize),
                        embedded (knob_blackchicken_6072_101_png, knob_blackchicken_6072_101_pngSize),
                        embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize));
}

// Takes its button strips from the first look and its knob strip from the second; only the
// background is its own.
BrisanePanel::Look BrisanePanel::brisaneIIILook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return brisaneLook (embedded (bg_amp_brisane_iii_png, bg_amp_brisane_iii_pngSize),
                        embedded (button_round_whitered_2020_2_png, button_round_whitered_2020_2_pngSize),
                        embedded (knob_blackchicken_6072_101_png, knob_blackchicken_6072_101_pngSize),
                        embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize));
}

// The Lite: channel buttons in a column, six small knobs, the oversampling button at the top left.
BrisanePanel::Look BrisanePanel::liteLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    // Written out in full because brisaneLook fixes the places for five knobs. The six knobs here
    // move oversampling to parameter 8.
    return { embedded (bg_amp_lite_png, bg_amp_lite_pngSize),
             embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize),
             embedded (knob_blackharmonic_4048_101_png, knob_blackharmonic_4048_101_pngSize),
             embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
             { 345, 165, 40, 62 },
             { { { 57, 169, 20, 20 }, { 57, 189, 20, 20 }, { 57, 209, 20, 20 } } },
             { { 81, 173, 40, 48 }, { 125, 173, 40, 48 }, { 169, 173, 40, 48 }, { 213, 173, 40, 48 },
               { 257, 173, 40, 48 }, { 301, 173, 40, 48 } },
             { 14, 148, 17, 17 } };
}
