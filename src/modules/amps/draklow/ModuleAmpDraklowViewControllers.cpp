/*
 * Builds the one control layout the three bass amp faces share and finds its controls by parameter
 * index. The constructor first ties each control to its parameter's name, then gives it a picture
 * and a place. A Look carries the pictures that vary, made by one of the three functions at the
 * end. The two lookup functions hand out pointers to the panel's own members, so those pointers
 * are valid only while the panel exists.
 */
#include "modules/amps/draklow/ModuleAmpDraklowViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SwitchBinImg.h"

#include <tuple>

namespace
{
using P = DraklowParameters::Index;
// Goes with the one strip that all ten knobs use; a strip with another number of frames needs this
// changed too.
constexpr int knobFrames = 101;
} // namespace

// The model is read in the initialiser list, before the body runs, so it must not be null.
DraklowPanel::DraklowPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look)
    : AmpPanel (model, editor, name, look.background),
      powerSwitch (model->getParameterName (P::onBypass)),
      gainKnob (model->getParameterName (P::gain)),
      compressorKnob (model->getParameterName (P::compressor)),
      contourKnob (model->getParameterName (P::contour)),
      outputVolumeKnob (model->getParameterName (P::outputVolume)),
      lowKnob (model->getParameterName (P::low)),
      midLowKnob (model->getParameterName (P::midLow)),
      midHighKnob (model->getParameterName (P::midHigh)),
      highKnob (model->getParameterName (P::high)),
      midLowFreqKnob (model->getParameterName (P::midLowFreq)),
      midHighFreqKnob (model->getParameterName (P::midHighFreq)),
      compressorSwitch (model->getParameterName (P::compressorOn)),
      lowBoostSwitch (model->getParameterName (P::lowBoostOn)),
      highBoostSwitch (model->getParameterName (P::highBoostOn)),
      oversamplingButton (model->getParameterName (P::oversampling))
{
    setUpSwitch (powerSwitch, P::onBypass,
                 embedded (SwitchBinImg::switch_common_led_4062_2_png, SwitchBinImg::switch_common_led_4062_2_pngSize),
                 { 333, 75, 40, 62 });

    // Fetched once, ahead of the loop, and shared by the ten knobs.
    const auto knobStrip = embedded (KnobBinImg::knob_silverdraklow_4048_101_png, KnobBinImg::knob_silverdraklow_4048_101_pngSize);
    using KnobPlace = std::tuple<TolvexKnobMI*, int, juce::Rectangle<int>>;
    // The knobs are of three classes, so the table holds base pointers. Bounds are x, y, width,
    // height: the low knob covers x 105 to 145 and the next starts at 155, a gap of 10. The
    // frequency knobs end at y 81, 10 above that row.
    for (auto [knob, parameter, bounds] :
         { KnobPlace { &gainKnob, P::gain, { 25, 29, 40, 48 } }, KnobPlace { &compressorKnob, P::compressor, { 25, 100, 40, 48 } },
           KnobPlace { &contourKnob, P::contour, { 25, 171, 40, 48 } },
           KnobPlace { &outputVolumeKnob, P::outputVolume, { 333, 171, 40, 48 } },
           KnobPlace { &lowKnob, P::low, { 105, 91, 40, 48 } }, KnobPlace { &midLowKnob, P::midLow, { 155, 91, 40, 48 } },
           KnobPlace { &midHighKnob, P::midHigh, { 205, 91, 40, 48 } }, KnobPlace { &highKnob, P::high, { 255, 91, 40, 48 } },
           KnobPlace { &midLowFreqKnob, P::midLowFreq, { 149, 33, 40, 48 } },
           KnobPlace { &midHighFreqKnob, P::midHighFreq, { 213, 33, 40, 48 } } })
    {
        knob->setImage (knobStrip, knobFrames, false);
        setUpKnob (*knob, parameter, bounds);
    }

    // 4 pixels right of the layout's place, which overlapped the Compressor knob.
    setUpSwitch (compressorSwitch, P::compressorOn, look.compressorStrip, { 65, 90, 20, 20 });
    const auto boostStrip = embedded (ButtonBinImg::button_square_blackled_1930_2_png, ButtonBinImg::button_square_blackled_1930_2_pngSize);
    // Centred over its knob: 116 plus half of 19 is 125.5, against 125 for the low knob, and it
    // ends at y 85, 6 above it.
    setUpSwitch (lowBoostSwitch, P::lowBoostOn, boostStrip, { 116, 55, 19, 30 });
    setUpSwitch (highBoostSwitch, P::highBoostOn, boostStrip, { 266, 55, 19, 30 });

    oversamplingButton.setImage (look.oversamplingStrip);
    setUpOversamplingButton (oversamplingButton, P::oversampling, { 370, 13, 17, 17 });

    // Comes last, when every control has its picture and bounds.
    finishSetUp();
}

// The oversampling button has three states and another type, so its index gives null here;
// getOversamplingButton() returns it.
Tolvex2StateButtonMI* DraklowPanel::getSwitch (int parameter)
{
    switch (parameter)
    {
        case P::onBypass: return &powerSwitch;
        case P::compressorOn: return &compressorSwitch;
        case P::lowBoostOn: return &lowBoostSwitch;
        case P::highBoostOn: return &highBoostSwitch;
        default: return nullptr;
    }
}

// No index is answered by both lookups: compressor gives a knob here, compressorOn a switch above.
// A knob added to the panel needs its own case, or its index gives null.
TolvexKnobMI* DraklowPanel::getKnob (int parameter)
{
    switch (parameter)
    {
        case P::gain: return &gainKnob;
        case P::compressor: return &compressorKnob;
        case P::contour: return &contourKnob;
        case P::outputVolume: return &outputVolumeKnob;
        case P::low: return &lowKnob;
        case P::midLow: return &midLowKnob;
        case P::midHigh: return &midHighKnob;
        case P::high: return &highKnob;
        case P::midLowFreq: return &midLowFreqKnob;
        case P::midHighFreq: return &midHighFreqKnob;
        default: return nullptr;
    }
}

//==============================================================================

// The Fet has the dark buttons; Valve and Drive the light ones.
DraklowPanel::Look DraklowPanel::valveLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    // The order must follow Look's fields; all three are images, so a swapped pair would still
    // compile.
    return { embedded (bg_amp_draklow_valve_png, bg_amp_draklow_valve_pngSize),
             embedded (button_round_blackyellow_2020_2_png, button_round_blackyellow_2020_2_pngSize),
             embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize) };
}

DraklowPanel::Look DraklowPanel::fetLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    return { embedded (bg_amp_draklow_fet_png, bg_amp_draklow_fet_pngSize),
             embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize),
             embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize) };
}

DraklowPanel::Look DraklowPanel::driveLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    // Only the background differs from valveLook().
    return { embedded (bg_amp_draklow_drive_png, bg_amp_draklow_drive_pngSize),
             embedded (button_round_blackyellow_2020_2_png, button_round_blackyellow_2020_2_pngSize),
             embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize) };
}
