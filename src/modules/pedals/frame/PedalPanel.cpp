/*
 * Builds pedal faces from data: a look lists background, boxes, film strips and parameter indices,
 * and one constructor turns that list into live controls. The look functions pick images and
 * either fill the look themselves or hand them to a shared layout builder, so pedals of a family
 * keep the same coordinates. The constructor takes names and frame parameter indices from the
 * model and binds the controls in the order the look lists them. Showing the settings pop-over
 * starts a timer that polls the input meter; hiding it or destroying the panel stops the timer.
 */
#include "modules/pedals/frame/PedalPanel.h"

#include "modules/pedals/frame/SingleChannelPedal.h"
#include "modules/pedals/frame/ToneStackPedal.h"
#include "modules/pedals/distortion/magnarch/MagnarchParameters.h"
#include "modules/pedals/distortion/magnarch/TolvexMagnarchTypeKnob.h"
#include "modules/pedals/frame/WarmUpPedal.h"
#include "modules/pedals/fuzz/luna_crumb/TolvexLunaCrumbTypeKnob.h"
#include "modules/pedals/overdrive/blues_delvane/BluesDelvaneTypeKnob.h"
#include "modules/pedals/overdrive/blues_yowlen/TolvexBluesYowlenTypeKnob.h"
#include "modules/pedals/preamp/rovane_hb/RovaneHBPreamp.h"
#include "modules/pedals/preamp/rovane_td/RovaneTDPreamp.h"
#include "modules/pedals/preamp/rovane_xt/RovaneXTPreamp.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <algorithm>

namespace
{
using P = PedalParameters::Index;
// Applies to each strip in a look's knob list, read as frames 0 to 100. A position knob brings its
// own frame count in the look instead, so a face knob with another count would need a field of its
// own there.
constexpr int knobFrames = 101;

// The three knobs of a single-channel pedal down the left side.
std::vector<PedalPanel::Knob> knobColumn (const juce::Image& strip)
{
    // The tops are 70 apart and each box is 48 high, so 22 pixels stay free between knobs: the
    // first ends at 76, the second starts at 98.
    return { { P::firstKnob, { 17, 28, 40, 48 }, strip },
             { P::secondKnob, { 17, 98, 40, 48 }, strip },
             { P::thirdKnob, { 17, 168, 40, 48 }, strip } };
}

// The fuzzes' face: the first and third knobs side by side, the second
// between them and below.
PedalPanel::Look fuzzLook (juce::Image background, juce::Image gear)
{
    // One strip serves the three knobs. juce::Image is a reference-counted handle, so the copies
    // in the list share one set of pixels.
    const auto strip
        = PedalPanel::embedded (KnobBinImg::knob_blackscallop_4048_101_png, KnobBinImg::knob_blackscallop_4048_101_pngSize);
    // The second knob's left edge, 30, is midway between 7 and 53. Its box overlaps the outer two
    // sideways, so it has to start below their lower edge at 89. The on switch's box and the
    // pop-over choice are left to the look's defaults.
    return { std::move (background),
             std::move (gear),
             { { P::firstKnob, { 7, 41, 40, 48 }, strip },
               { P::secondKnob, { 30, 102, 40, 48 }, strip },
               { P::thirdKnob, { 53, 41, 40, 48 }, strip } } };
}

// The tone-stack pedals: Low, Mid and High (or Low, High and Presence)
// across the top, Gain and Volume below the outer two, on a 200-wide face
// with the wide pop-over.
PedalPanel::Look toneStackLook (juce::Image background, juce::Image gear, const juce::Image& strip)
{
    namespace G = ToneStackPedalParameters;
    // The columns start at 18, 80 and 142, which leaves 18 pixels at both edges of the face (142 +
    // 40 = 182). The last two values are the on switch's box and the flag for the wide pop-over.
    // The switch ends at 35, so the row at 44 clears it.
    PedalPanel::Look look { std::move (background),
                            std::move (gear),
                            { { G::gain, { 18, 109, 40, 48 }, strip },
                              { G::low, { 18, 44, 40, 48 }, strip },
                              { G::mid, { 80, 44, 40, 48 }, strip },
                              { G::high, { 142, 44, 40, 48 }, strip },
                              { G::volume, { 142, 109, 40, 48 }, strip } },
                            { 167, 7, 28, 28 },
                            true };
    return look;
}

// The Blues Yowlen Overdrive: Gain, Tone and Level across the top of a
// 200-wide face, the circuit-type knob at its foot, the wide pop-over.
PedalPanel::Look bluesYowlenLook()
{
    using namespace KnobBinImg;
    namespace W = WarmUpPedalParameters;
    const auto strip = PedalPanel::embedded (knob_bluesyowlen_3646_101_png, knob_bluesyowlen_3646_101_pngSize);
    // The fields go in by position: background, gear strip, knobs, on switch, wide pop-over. A
    // field added to the look between these would shift the lists in this file, while the optional
    // parts set by name afterwards would not be affected.
    PedalPanel::Look look {
        PedalPanel::embedded (FxBackgroundBinImg::bg_fx_overdrive_blues_yowlen_png,
                              FxBackgroundBinImg::bg_fx_overdrive_blues_yowlen_pngSize),
        PedalPanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize),
        { { W::gain, { 20, 36, 36, 46 }, strip }, { W::tone, { 82, 36, 36, 46 }, strip }, { W::level, { 143, 36, 36, 46 }, strip } },
        { 169, 6, 27, 27 },
        true
    };
    // The 10 is the strip's frame count. The knob's maker is stored here without being called: the
    // constructor calls it with the parameter's name, which only the model can supply.
    look.positionKnob = { W::type, { 48, 178, 104, 26 },
                          PedalPanel::embedded (knob_bluesyowlen_10426_10_png, knob_bluesyowlen_10426_10_pngSize), 10,
                          PedalPanel::knobOf<TolvexBluesYowlenTypeKnob> };
    return look;
}

// The Blues Delvane Overdrive: Gain and Level at the top corners, the type
// knob between them, Tone below it, on a 201-wide face with the wide
// pop-over. Made in the order Gain, Level, Tone. Level stands at 127 (not
// 132), so that its box ends where the on switch begins.
PedalPanel::Look bluesDelvaneLook (juce::Image background, juce::Image gear)
{
    namespace W = WarmUpPedalParameters;
    using namespace KnobBinImg;
    // Shared by Gain and Level. Tone brings a different strip, which works because each knob entry
    // carries its own image.
    const auto yellow = PedalPanel::embedded (knob_saffraneheptagonyellow_4048_101_png,
                                              knob_saffraneheptagonyellow_4048_101_pngSize);
    PedalPanel::Look look { std::move (background),
                            std::move (gear),
                            { { W::gain, { 28, 17, 40, 48 }, yellow },
                              { W::level, { 127, 17, 40, 48 }, yellow },
                              { W::tone, { 80, 59, 40, 48 },
                                PedalPanel::embedded (knob_yellowknurled_4048_101_png, knob_yellowknurled_4048_101_pngSize) } },
                            { 167, 7, 28, 28 },
                            true };
    // Fills the gap in the upper row: Gain ends at 68, this box runs from 76 to 124 and Level
    // starts at 127. It ends at 45, above Tone at 59.
    look.positionKnob = { W::type, { 76, 13, 48, 32 },
                          PedalPanel::embedded (knob_bluesdelvane_4832_10_png, knob_bluesdelvane_4832_10_pngSize), 10,
                          PedalPanel::knobOf<TolvexBluesDelvaneTypeKnob> };
    return look;
}

// The Magnarch Distortion: Gain, Low, Mid, High and Level across the top of
// a 200-wide face, the channel knob at its foot, the wide pop-over.
PedalPanel::Look magnarchLook()
{
    using namespace KnobBinImg;
    namespace M = MagnarchParameters;
    const auto strip = PedalPanel::embedded (knob_magnarch_3646_101_png, knob_magnarch_3646_101_pngSize);
    // The five boxes touch without overlapping: 36 wide at a pitch of 36, from 10 to 190, so wider
    // knobs would need new columns. The row starts at 36 because Level reaches under the on
    // switch, which covers 7 to 35.
    PedalPanel::Look look {
        PedalPanel::embedded (FxBackgroundBinImg::bg_fx_distortion_magnarch_png,
                              FxBackgroundBinImg::bg_fx_distortion_magnarch_pngSize),
        PedalPanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize),
        { { M::gain, { 10, 36, 36, 46 }, strip },
          { M::low, { 46, 36, 36, 46 }, strip },
          { M::mid, { 82, 36, 36, 46 }, strip },
          { M::high, { 118, 36, 36, 46 }, strip },
          { M::level, { 154, 36, 36, 46 }, strip } },
        { 167, 7, 28, 28 },
        true
    };
    // One knob with three frames selects the channel on this face, so the look lists no channel
    // buttons.
    look.positionKnob = { M::channelType, { 48, 178, 104, 26 },
                          PedalPanel::embedded (knob_magnarch_10478_3_png, knob_magnarch_10478_3_pngSize), 3,
                          PedalPanel::knobOf<TolvexMagnarchTypeKnob> };
    return look;
}

// The Rovane HB Preamp: the clean channel's Level in its box at the upper
// left, the drive channel's Gain and Level above Low and High in the wider
// box, the two channel buttons below the clean box, the wide pop-over.
PedalPanel::Look rovaneHBLook()
{
    using namespace KnobBinImg;
    namespace H = RovaneHBParameters;
    const auto strip = PedalPanel::embedded (knob_whitechicken_6072_101_png, knob_whitechicken_6072_101_pngSize);
    // Boxes of 60 by 72 stand in columns 8, 70 and 132 and rows 36 and 113, with 2 pixels between
    // columns and 5 between rows. The lower left cell stays empty for the channel buttons.
    PedalPanel::Look look {
        PedalPanel::embedded (FxBackgroundBinImg::bg_fx_preamp_rovane_hb_png, FxBackgroundBinImg::bg_fx_preamp_rovane_hb_pngSize),
        PedalPanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize),
        { { H::cleanLevel, { 8, 36, 60, 72 }, strip },
          { H::driveGain, { 70, 36, 60, 72 }, strip },
          { H::driveLow, { 70, 113, 60, 72 }, strip },
          { H::driveHigh, { 132, 113, 60, 72 }, strip },
          { H::driveLevel, { 132, 36, 60, 72 }, strip } },
        { 167, 7, 28, 28 },
        true
    };
    // The buttons land at 124 and 144, below the clean Level, whose box ends at 108. No strip is
    // given, so the column uses its default image.
    look.channelButtons = PedalPanel::channelButtonColumn (H::channelType, 2, { 16, 124 }, 20);
    return look;
}

// The Rovane TD Preamp: Bias, Gain and Level across the top, Low and High
// below the right two, the two channel buttons at the left below Bias, the
// wide pop-over.
PedalPanel::Look rovaneTDLook()
{
    using namespace ButtonBinImg;
    namespace T = RovaneTDParameters;
    const auto strip = PedalPanel::embedded (KnobBinImg::knob_rovanetd_4048_101_png, KnobBinImg::knob_rovanetd_4048_101_pngSize);
    // Gain is listed before Bias although Bias stands to its left: the list sets the order in
    // which the knobs are made, the boxes alone set where they appear.
    PedalPanel::Look look {
        PedalPanel::embedded (FxBackgroundBinImg::bg_fx_preamp_rovane_td_png, FxBackgroundBinImg::bg_fx_preamp_rovane_td_pngSize),
        PedalPanel::embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
        { { T::gain, { 80, 44, 40, 48 }, strip },
          { T::bias, { 18, 44, 40, 48 }, strip },
          { T::low, { 80, 120, 40, 48 }, strip },
          { T::high, { 142, 120, 40, 48 }, strip },
          { T::level, { 142, 44, 40, 48 }, strip } },
        { 167, 7, 28, 28 },
        true
    };
    // The buttons start at 124, under Bias, whose box ends at 92. This face passes a strip of its
    // own in place of the column's default.
    look.channelButtons = PedalPanel::channelButtonColumn (
        T::channelType, 2, { 16, 124 }, 20, PedalPanel::embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize));
    return look;
}

// The Rovane XT Preamp: BoostLevel, Gain and Level above Edge, Low and High,
// the boost switch at the top left by the gear, the wide pop-over.
PedalPanel::Look rovaneXTLook()
{
    using namespace ButtonBinImg;
    namespace X = RovaneXTParameters;
    const auto strip = PedalPanel::embedded (KnobBinImg::knob_whitechicken_6072_101_png, KnobBinImg::knob_whitechicken_6072_101_pngSize);
    PedalPanel::Look look {
        PedalPanel::embedded (FxBackgroundBinImg::bg_fx_preamp_rovane_xt_png, FxBackgroundBinImg::bg_fx_preamp_rovane_xt_pngSize),
        PedalPanel::embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize),
        { { X::boostLevel, { 8, 36, 60, 72 }, strip },
          { X::gain, { 70, 36, 60, 72 }, strip },
          { X::level, { 132, 36, 60, 72 }, strip },
          { X::edge, { 8, 113, 60, 72 }, strip },
          { X::low, { 70, 113, 60, 72 }, strip },
          { X::high, { 132, 113, 60, 72 }, strip } },
        { 167, 7, 28, 28 },
        true
    };
    // The boost is a parameter of its own, so it goes among the switches; a channel button would
    // be treated as one position of a radio group. Its box fits between the gear, which ends at
    // 25, and the upper knob row at 36: it starts at x 28 and ends at y 31.
    look.switches = { { X::boostOffOn, { 28, 11, 20, 20 },
                        PedalPanel::embedded (button_round_whitered_2020_2_png, button_round_whitered_2020_2_pngSize) } };
    return look;
}

// The Luna Crumb Fuzz: Sustain, Tone and Level across the top of a 200-wide
// face, the circuit-type knob at its foot, the wide pop-over.
PedalPanel::Look lunaCrumbLook()
{
    using namespace KnobBinImg;
    namespace W = WarmUpPedalParameters;
    const auto strip = PedalPanel::embedded (knob_blackharmonic_4048_101_png, knob_blackharmonic_4048_101_pngSize);
    // Sustain sits at the shared gain index, because this pedal uses the same parameter places as
    // the other WarmUpPedalParameters faces. The knob's name comes from the model, so the index
    // needs no renaming here.
    PedalPanel::Look look {
        PedalPanel::embedded (FxBackgroundBinImg::bg_fx_fuzz_luna_crumb_png, FxBackgroundBinImg::bg_fx_fuzz_luna_crumb_pngSize),
        PedalPanel::embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize),
        { { W::gain, { 20, 34, 40, 48 }, strip }, { W::tone, { 80, 34, 40, 48 }, strip }, { W::level, { 140, 34, 40, 48 }, strip } },
        { 167, 7, 28, 28 },
        true
    };
    look.positionKnob = { W::type, { 52, 196, 98, 26 },
                          PedalPanel::embedded (knob_lunacrumb_6412_10_png, knob_lunacrumb_6412_10_pngSize), 10,
                          PedalPanel::knobOf<TolvexLunaCrumbTypeKnob> };
    return look;
}
} // namespace

// Reads no panel or model state, so the look depends on the embedded images alone. The using
// directives stay inside the function to keep the resource names out of the rest of the file; the
// other look functions do the same.
PedalPanel::Look PedalPanel::bigFuzzLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    return fuzzLook (embedded (bg_fx_fuzz_big_png, bg_fx_fuzz_big_pngSize),
                     embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize));
}

PedalPanel::Look PedalPanel::transFuzzLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    return fuzzLook (embedded (bg_fx_fuzz_trans_png, bg_fx_fuzz_trans_pngSize),
                     embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize));
}

// Of the five faces that fuzzLook lays out, only this one takes the button_prefs gear strip. The
// knob strip is fixed in fuzzLook, so changing it there changes all five.
PedalPanel::Look PedalPanel::blimpoFuzzLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    return fuzzLook (embedded (bg_fx_fuzz_blimpo_png, bg_fx_fuzz_blimpo_pngSize),
                     embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize));
}

PedalPanel::Look PedalPanel::vintageFuzzLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    return fuzzLook (embedded (bg_fx_fuzz_vintage_png, bg_fx_fuzz_vintage_pngSize),
                     embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize));
}

PedalPanel::Look PedalPanel::sustainerFuzzLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    return fuzzLook (embedded (bg_fx_fuzz_sustainer_png, bg_fx_fuzz_sustainer_pngSize),
                     embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize));
}

// toneStackLook takes the knob strip as an argument, unlike fuzzLook, since the pedals that share
// these coordinates do not all use the same knobs.
PedalPanel::Look PedalPanel::bassGnarvelPreampLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return toneStackLook (embedded (bg_fx_preamp_bass_gnarvel_png, bg_fx_preamp_bass_gnarvel_pngSize),
                          embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
                          embedded (knob_blackclone_4048_101_png, knob_blackclone_4048_101_pngSize));
}

PedalPanel::Look PedalPanel::bassClobrixDistortionLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return toneStackLook (embedded (bg_fx_distortion_bass_clobrix_png, bg_fx_distortion_bass_clobrix_pngSize),
                          embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
                          embedded (knob_blackscallop_4048_101_png, knob_blackscallop_4048_101_pngSize));
}

// Differs from the Bass Gnarvel face only in its background, so a changed coordinate in
// toneStackLook has to suit both pictures, and the Bass Clobrix one too.
PedalPanel::Look PedalPanel::bassThudrinPreampLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return toneStackLook (embedded (bg_fx_preamp_bass_thudrin_png, bg_fx_preamp_bass_thudrin_pngSize),
                          embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
                          embedded (knob_blackclone_4048_101_png, knob_blackclone_4048_101_pngSize));
}

// Passes only the background and the gear: the two knob strips and the type knob belong to the
// layout builder, which serves this one pedal.
PedalPanel::Look PedalPanel::bluesDelvaneOverdriveLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    return bluesDelvaneLook (embedded (bg_fx_overdrive_blues_delvane_png, bg_fx_overdrive_blues_delvane_pngSize),
                             embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize));
}

PedalPanel::Look PedalPanel::classicDistortionLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    // Three fields are enough for a face with the left-hand knob column; the on switch's box and
    // the pop-over choice come from the look's defaults, and the lists of buttons and switches
    // stay empty.
    return { embedded (bg_fx_distortion_classic_png, bg_fx_distortion_classic_pngSize),
             embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize),
             knobColumn (embedded (knob_whiteclone_4048_101_png, knob_whiteclone_4048_101_pngSize)) };
}

PedalPanel::Look PedalPanel::modernOverdriveLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    // The overdrives with the left-hand column use this knob strip, the distortions with that
    // column the knob_whiteclone one.
    return { embedded (bg_fx_overdrive_modern_png, bg_fx_overdrive_modern_pngSize),
             embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
             knobColumn (embedded (knob_blackclone_4048_101_png, knob_blackclone_4048_101_pngSize)) };
}

PedalPanel::Look PedalPanel::bluesOverdriveLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_fx_overdrive_blues_png, bg_fx_overdrive_blues_pngSize),
             embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
             knobColumn (embedded (knob_blackclone_4048_101_png, knob_blackclone_4048_101_pngSize)) };
}

// The name has to differ from the file-local builder's. Inside a member function the class scope
// is searched first, so a member also called bluesYowlenLook would hide the builder and the call
// would not reach it.
PedalPanel::Look PedalPanel::bluesYowlenOverdriveLook()
{
    return bluesYowlenLook();
}

// Gives other files access to a builder that sits in the unnamed namespace and cannot be called
// from outside this one.
PedalPanel::Look PedalPanel::magnarchDistortionLook()
{
    return magnarchLook();
}

PedalPanel::Look PedalPanel::rovaneHBPreampLook()
{
    return rovaneHBLook();
}

PedalPanel::Look PedalPanel::lunaCrumbFuzzLook()
{
    return lunaCrumbLook();
}

PedalPanel::Look PedalPanel::rovaneTDPreampLook()
{
    return rovaneTDLook();
}

PedalPanel::Look PedalPanel::rovaneXTPreampLook()
{
    return rovaneXTLook();
}

PedalPanel::Look PedalPanel::metalDistortionLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_fx_distortion_metal_png, bg_fx_distortion_metal_pngSize),
             embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize),
             knobColumn (embedded (knob_whiteclone_4048_101_png, knob_whiteclone_4048_101_pngSize)) };
}

PedalPanel::Look PedalPanel::proDistortionLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_fx_distortion_pro_png, bg_fx_distortion_pro_pngSize),
             embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
             knobColumn (embedded (knob_whiteclone_4048_101_png, knob_whiteclone_4048_101_pngSize)) };
}

PedalPanel::Look PedalPanel::heavyDistortionLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_fx_distortion_heavy_png, bg_fx_distortion_heavy_pngSize),
             embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
             knobColumn (embedded (knob_whiteclone_4048_101_png, knob_whiteclone_4048_101_pngSize)) };
}

// Matches the Pro and Heavy Distortion faces except for the background, so the three pictures have
// to leave room for the same knob column.
PedalPanel::Look PedalPanel::leadDistortionLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_fx_distortion_lead_png, bg_fx_distortion_lead_pngSize),
             embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
             knobColumn (embedded (knob_whiteclone_4048_101_png, knob_whiteclone_4048_101_pngSize)) };
}

PedalPanel::Look PedalPanel::madOverdriveLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_fx_overdrive_mad_png, bg_fx_overdrive_mad_pngSize),
             embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize),
             knobColumn (embedded (knob_blackclone_4048_101_png, knob_blackclone_4048_101_pngSize)) };
}

PedalPanel::Look PedalPanel::boutiqueOverdriveLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_fx_overdrive_boutique_png, bg_fx_overdrive_boutique_pngSize),
             embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize),
             knobColumn (embedded (knob_blackclone_4048_101_png, knob_blackclone_4048_101_pngSize)) };
}

// Shares its gear and knob strips with the Modern and Blues Overdrive; the Mad and Boutique
// Overdrive have the same knobs but the other gear strip.
PedalPanel::Look PedalPanel::proOverdriveLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_fx_overdrive_pro_png, bg_fx_overdrive_pro_pngSize),
             embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
             knobColumn (embedded (knob_blackclone_4048_101_png, knob_blackclone_4048_101_pngSize)) };
}

// Button k stands for channel k, stacked downwards from the first: with first at (16, 124) and a
// pitch of 20, button 1 lands at (16, 144). The order matters, because the constructor works out a
// button's position from its place in the list. A pitch below 20 would make the boxes overlap, and
// a count of zero gives an empty column.
std::vector<PedalPanel::ChannelButton> PedalPanel::channelButtonColumn (int parameter, int channels,
                                                                   juce::Point<int> first, int pitch, juce::Image strip)
{
    // A default-constructed juce::Image is not valid, which is how a caller says it wants the
    // standard button. The strip is a by-value parameter, so replacing it leaves the caller's
    // image alone.
    if (! strip.isValid())
        strip = embedded (ButtonBinImg::button_round_whitered_2020_2_png, ButtonBinImg::button_round_whitered_2020_2_pngSize);
    std::vector<ChannelButton> buttons;
    for (int k = 0; k < channels; ++k)
        buttons.push_back ({ parameter, { first.x, first.y + k * pitch, 20, 20 }, strip });
    return buttons;
}

// The model must be a live pedal: its parameter names and layout are read as early as the
// initializer list. It must also outlive the panel's use of the meter, since the panel keeps the
// plain pointer and reads the level through it.
PedalPanel::PedalPanel (PedalFrame* model, juce::Component* editor, const juce::String& name, const Look& look)
    : ModulePanel (model, editor, name, look.background),
      pedal (model),
      onSwitch (model->getParameterName (PedalLayout::onBypass)),
      settingsButton (model->getParameterName (model->layout().oversampling))
{
    const auto& layout = model->layout();
    // The switch's image is the same for all looks; only its box varies.
    setUpSwitch (onSwitch, PedalLayout::onBypass,
                 embedded (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize),
                 look.onSwitch);

    // A null maker marks a look without a position knob, and the rest of the entry is then not
    // read.
    if (const auto& place = look.positionKnob; place.make != nullptr)
    {
        positionKnob = place.make (model->getParameterName (place.parameter));
        setUpPositionKnob (*positionKnob, place.parameter, place.strip, place.frames, place.bounds);
    }

    // Taken by reference because the position below is found from the element's address inside the
    // look's own list. A copy would have an address outside that list and break the count.
    for (const auto& button : look.channelButtons)
    {
        // Buttons on the same parameter form one radio group, so a look can hold several groups,
        // even mixed in one list, and each button counts only its own.
        const auto sameParameter = [&button] (const ChannelButton& b) { return b.parameter == button.parameter; };
        const int positions = (int) std::count_if (look.channelButtons.begin(), look.channelButtons.end(), sameParameter);
        // The number of matching buttons before this one is its position, counted from 0. For the
        // Rovane HB's two buttons, the first finds none before it and gets 0, the second finds one
        // and gets 1, and positions is 2 for both.
        const int position = (int) std::count_if (look.channelButtons.data(), &button, sameParameter);
        // emplace_back returns the stored pointer, and the button itself lives on the heap, so
        // this reference stays good when later buttons make the container grow.
        auto& made = *channelButtons.emplace_back (
            std::make_unique<Tolvex2StateButton> (model->getParameterName (button.parameter)));
        setUpRadioButton (made, button.parameter, position, positions, button.strip, button.bounds);
    }

    // Each switch stands for a whole parameter, so unlike the channel buttons it needs no position
    // or group size.
    for (const auto& place : look.switches)
    {
        auto& made = *switches.emplace_back (
            std::make_unique<Tolvex2StateButtonMI> (model->getParameterName (place.parameter)));
        setUpSwitch (made, place.parameter, place.strip, place.bounds);
    }

    for (const auto& place : look.knobs)
    {
        auto& knob = *knobs.emplace_back (std::make_unique<TolvexKnob10MI> (model->getParameterName (place.parameter)));
        knob.setImage (place.strip, knobFrames, false);
        setUpKnob (knob, place.parameter, place.bounds);
    }

    // The two kinds of pop-over end up in one pointer type, so the wiring below and the timer need
    // not know which was chosen. It has to be made before the calls that dereference it.
    settings = look.widePopOver ? std::make_unique<DistortionModuleSettingComponentWide> (editor, "settingComponent_")
                                : std::make_unique<DistortionModuleSettingComponent> (editor, "settingComponent_");
    // The gear has the same box on all pedals, so a background must leave the square from (8, 8)
    // to (25, 25) free for it. Switch 4 is dereferenced here, which requires both kinds of
    // pop-over to have one.
    setUpSettings (settingsButton, look.gearStrip, { 8, 8, 17, 17 }, *settings, *settings->getSwitch (4));
    // Pop-over knob 0 takes the input volume, fixed at parameter 1, and knob 1 the dry/wet mix,
    // whose index varies: a channel pedal with five knobs has 10 parameters and keeps it at 8. A
    // slot that is empty or holds another slider type fails the cast and stays unbound.
    for (auto [index, parameter] : { std::pair { 0, (int) PedalLayout::inputVolume }, std::pair { 1, layout.dryWet } })
        if (auto* knob = dynamic_cast<ReportingSlider*> (settings->getKnob (index)))
        {
            // The pop-over made this knob without knowing the pedal, so the name is set here; the
            // controls on the face get theirs when they are made.
            knob->setName (model->getParameterName (parameter));
            bindSettingsKnob (*knob, parameter);
        }
    bindSettingsSteps (*settings, 0, layout.oversampling);

    // Comes last, when the controls of the face and the pop-over have been made and bound.
    finishSetUp();
}

// The timer's callback uses the pop-over and the pedal, so it is stopped before the panel's
// members are destroyed. Stopping a JUCE timer that is not running does nothing, so no check is
// needed for a closed pop-over.
PedalPanel::~PedalPanel()
{
    stopTimer();
}

// The meter is part of the pop-over, so it is polled only while that is shown. Repeated calls with
// true leave a single timer, because startTimer on a running timer just restarts its interval,
// given in milliseconds.
void PedalPanel::settingsShown (bool shown)
{
    if (shown)
        startTimer (meterIntervalMs);
    else
        stopTimer();
}

// The panel fetches the level, 0 to 1, on each tick. JUCE runs timer callbacks on the message
// thread, which is where a component such as the meter may be changed.
void PedalPanel::timerCallback()
{
    settings->getInputMeter()->setValue (pedal->getInputMeterLevel());
}
