#include "ui/floor/ModuleIcons.h"

#include "ui/resources/FxIconBinImg.h"

#include <algorithm>
#include <array>

namespace
{
struct IconData
{
    int id;
    const char* png;
    int pngSize;
    const char* name;
    const char* description;
    std::unique_ptr<IconView> (*create) ();
};

template <typename Icon>
std::unique_ptr<IconView> make()
{
    return std::make_unique<Icon> (juce::String());
}

// In id order.
const std::array iconTable {
    IconData { 100, FxIconBinImg::icon_amp_brisane_i_png, FxIconBinImg::icon_amp_brisane_i_pngSize, "Brisane Amp I",
               "Sharp and bitting, FMV type tonestack model.", make<IconAmpBrisaneIView> },
    IconData { 101, FxIconBinImg::icon_amp_brisane_ii_png, FxIconBinImg::icon_amp_brisane_ii_pngSize, "Brisane Amp II",
               "Full mid tone, baxandall type tonestack model.", make<IconAmpBrisaneIIView> },
    IconData { 102, FxIconBinImg::icon_amp_brisane_iii_png, FxIconBinImg::icon_amp_brisane_iii_pngSize, "Brisane Amp III",
               "Big tonal and heavy character.", make<IconAmpBrisaneIIIView> },
    IconData { 103, FxIconBinImg::icon_amp_saffrane_a_png, FxIconBinImg::icon_amp_saffrane_a_pngSize, "Saffrane Amp A",
               "Tube amp, warm, thick overdrive, dynamic.", make<IconAmpSaffraneAView> },
    IconData { 104, FxIconBinImg::icon_amp_saffrane_b_png, FxIconBinImg::icon_amp_saffrane_b_pngSize, "Saffrane Amp B",
               "Solid state, mellow, crunchy.", make<IconAmpSaffraneBView> },
    IconData { 105, FxIconBinImg::icon_amp_saffrane_c_png, FxIconBinImg::icon_amp_saffrane_c_pngSize, "Saffrane Amp C",
               "Clean, Sparkling, tight.", make<IconAmpSaffraneCView> },
    IconData { 106, FxIconBinImg::icon_amp_tessary_a_png, FxIconBinImg::icon_amp_tessary_a_pngSize, "Tessary Amp A",
               "Big, crunchy, and chimey.", make<IconAmpTessaryAView> },
    IconData { 107, FxIconBinImg::icon_amp_tessary_b_png, FxIconBinImg::icon_amp_tessary_b_pngSize, "Tessary Amp B",
               "Bold, fat, but still clear.", make<IconAmpTessaryBView> },
    IconData { 108, FxIconBinImg::icon_amp_tessary_c_png, FxIconBinImg::icon_amp_tessary_c_pngSize, "Tessary Amp C",
               "Heavy and dirty with long sustain.", make<IconAmpTessaryCView> },
    IconData { 109, FxIconBinImg::icon_amp_tarnhook_a_png, FxIconBinImg::icon_amp_tarnhook_a_pngSize, "Tarnhook Amp A",
               "Crystal clear, spanky, and bright clean tone.", make<IconAmpTarnhookAView> },
    IconData { 110, FxIconBinImg::icon_amp_tarnhook_b_png, FxIconBinImg::icon_amp_tarnhook_b_pngSize, "Tarnhook Amp B",
               "Probably the most used amp for the blues.", make<IconAmpTarnhookBView> },
    IconData { 111, FxIconBinImg::icon_amp_tarnhook_c_png, FxIconBinImg::icon_amp_tarnhook_c_pngSize, "Tarnhook Amp C",
               "Bell-like clean tones. Articulate, punchy, and slightly compressed.", make<IconAmpTarnhookCView> },
    IconData { 112, FxIconBinImg::icon_amp_pellion_a_png, FxIconBinImg::icon_amp_pellion_a_pngSize, "Pellion Amp A",
               "Thick and clean. A powerful choice for playing with effect pedals.", make<IconAmpPellionAView> },
    IconData { 113, FxIconBinImg::icon_amp_pellion_b_png, FxIconBinImg::icon_amp_pellion_b_pngSize, "Pellion Amp B",
               "Meaty and crunchy. Delivers punchy, mid-forward distortion on channel 2.", make<IconAmpPellionBView> },
    IconData { 114, FxIconBinImg::icon_amp_pellion_c_png, FxIconBinImg::icon_amp_pellion_c_pngSize, "Pellion Amp C",
               "Modern high gain type sound. Pushing massive distortion with long sustain.", make<IconAmpPellionCView> },
    IconData { 115, FxIconBinImg::icon_amp_holtmere_a_png, FxIconBinImg::icon_amp_holtmere_a_pngSize, "Holtmere Amp A",
               "Breaks up and overdrives early. Raw and raucous.", make<IconAmpHoltmereAView> },
    IconData { 116, FxIconBinImg::icon_amp_holtmere_b_png, FxIconBinImg::icon_amp_holtmere_b_pngSize, "Holtmere Amp B",
               "Fat and slightly compressed. Sounds thick with overdrive or distortion.", make<IconAmpHoltmereBView> },
    IconData { 117, FxIconBinImg::icon_amp_holtmere_c_png, FxIconBinImg::icon_amp_holtmere_c_pngSize, "Holtmere Amp C",
               "Cleaner sound with huge headroom, instantly recognizable for that loud jangly tone.", make<IconAmpHoltmereCView> },
    IconData { 118, FxIconBinImg::icon_amp_gravorn_a_png, FxIconBinImg::icon_amp_gravorn_a_pngSize, "Gravorn Amp A",
               "Low gain. Clean and pristine sound. Covers a wide frequency spectrum.", make<IconAmpGravornAView> },
    IconData { 119, FxIconBinImg::icon_amp_gravorn_b_png, FxIconBinImg::icon_amp_gravorn_b_pngSize, "Gravorn Amp B",
               "Vintage tone. Raw, expressive, and crunchy. Very musical saturation.", make<IconAmpGravornBView> },
    IconData { 120, FxIconBinImg::icon_amp_gravorn_c_png, FxIconBinImg::icon_amp_gravorn_c_pngSize, "Gravorn Amp C",
               "Aggressive high gain sound. Dark, thick, tight, and responsive.", make<IconAmpGravornCView> },
    IconData { 121, FxIconBinImg::icon_amp_nnt_a_png, FxIconBinImg::icon_amp_nnt_a_pngSize, "NNT Amp A",
               "Beautiful and rich clean channel. Tight Lead Channel with 80s flavor.", make<IconAmpNNTAView> },
    IconData { 122, FxIconBinImg::icon_amp_nnt_b_png, FxIconBinImg::icon_amp_nnt_b_pngSize, "NNT Amp B",
               "Thick and full midrange with tight low end that delivers the famous brown sound.", make<IconAmpNNTBView> },
    IconData { 123, FxIconBinImg::icon_amp_nnt_c_png, FxIconBinImg::icon_amp_nnt_c_pngSize, "NNT Amp C",
               "Deep and aggressive with monstrous gain that will please all metalheads.", make<IconAmpNNTCView> },
    IconData { 124, FxIconBinImg::icon_amp_volmund_a_png, FxIconBinImg::icon_amp_volmund_a_pngSize, "Volmund Amp A",
               "Focuses on clean tones with voicings like Clean, Fat, and Tweed.", make<IconAmpVolmundAView> },
    IconData { 125, FxIconBinImg::icon_amp_volmund_b_png, FxIconBinImg::icon_amp_volmund_b_pngSize, "Volmund Amp B",
               "Delivers aggressive sound with Edge, Crunch, and classic Overdrive tone.", make<IconAmpVolmundBView> },
    IconData { 126, FxIconBinImg::icon_amp_volmund_c_png, FxIconBinImg::icon_amp_volmund_c_pngSize, "Volmund Amp C",
               "Offers heavy high-gain sounds and powerful extreme mode.", make<IconAmpVolmundCView> },
    IconData { 127, FxIconBinImg::icon_amp_draklow_valve_png, FxIconBinImg::icon_amp_draklow_valve_pngSize, "Draklow Bass Amp Valve",
               "Tube flavored. Warm, mellow, slightly compressed.", make<IconAmpDraklowValveView> },
    IconData { 128, FxIconBinImg::icon_amp_draklow_fet_png, FxIconBinImg::icon_amp_draklow_fet_pngSize, "Draklow Bass Amp Fet",
               "Solid-state powered. Thick, punchy, dynamic.", make<IconAmpDraklowFetView> },
    IconData { 129, FxIconBinImg::icon_amp_draklow_drive_png, FxIconBinImg::icon_amp_draklow_drive_pngSize, "Draklow Bass Amp Drive",
               "Overdriven, from mild drive to gritty fuzz.", make<IconAmpDraklowDriveView> },
    IconData { 130, FxIconBinImg::icon_poweramp_columbra_png, FxIconBinImg::icon_poweramp_columbra_pngSize, "Columbra Power Amp",
               "Simple power amp.", make<IconColumbraPowerAmpView> },
    IconData { 131, FxIconBinImg::icon_amp_lite_png, FxIconBinImg::icon_amp_lite_pngSize, "Lite Amp",
               "Tolvex's first generation amp.", make<IconAmpLiteView> },
    IconData { 200, FxIconBinImg::icon_cab_cabinet_modeler_png, FxIconBinImg::icon_cab_cabinet_modeler_pngSize, "Cabinet Modeler",
               "Various cabinet and mic models.", make<IconCabinetStandardView> },
    IconData { 300, FxIconBinImg::icon_fx_overdrive_blues_png, FxIconBinImg::icon_fx_overdrive_blues_pngSize, "Blues Overdrive",
               "Imitates overdriven British amps.", make<IconFxBluesOverdriveView> },
    IconData { 301, FxIconBinImg::icon_fx_overdrive_boutique_png, FxIconBinImg::icon_fx_overdrive_boutique_pngSize, "Boutique Overdrive",
               "A custom made overdrive, sounds fat and dynamic.", make<IconFxBoutiqueOverdriveView> },
    IconData { 302, FxIconBinImg::icon_fx_overdrive_mad_png, FxIconBinImg::icon_fx_overdrive_mad_pngSize, "Mad Overdrive",
               "Hard, thick and retains the dynamic of your playing.", make<IconFxMadOverdriveView> },
    IconData { 303, FxIconBinImg::icon_fx_overdrive_modern_png, FxIconBinImg::icon_fx_overdrive_modern_pngSize, "Modern Overdrive",
               "Overdrive model that can be pushed into dense distortion.", make<IconFxModernOverdriveView> },
    IconData { 304, FxIconBinImg::icon_fx_overdrive_pro_png, FxIconBinImg::icon_fx_overdrive_pro_pngSize, "Pro Overdrive",
               "Warm and tight, the classic mid-boosted overdrive sound.", make<IconFxProOverdriveView> },
    IconData { 305, FxIconBinImg::icon_fx_overdrive_blues_delvane_png, FxIconBinImg::icon_fx_overdrive_blues_delvane_pngSize, "Blues Delvane Overdrive",
               "The iconic overdrive of a transparent blues pedal.", make<IconFxBluesDelvaneOverdriveView> },
    IconData { 306, FxIconBinImg::icon_fx_overdrive_blues_yowlen_png, FxIconBinImg::icon_fx_overdrive_blues_yowlen_pngSize, "Blues Yowlen Overdrive",
               "The historic overdrive of a vintage British blues combo amp.", make<IconFxBluesYowlenOverdriveView> },
    IconData { 400, FxIconBinImg::icon_fx_distortion_classic_png, FxIconBinImg::icon_fx_distortion_classic_pngSize, "Classic Distortion",
               "Singin leads and rockin' hard.", make<IconFxClassicDistortionView> },
    IconData { 401, FxIconBinImg::icon_fx_distortion_heavy_png, FxIconBinImg::icon_fx_distortion_heavy_pngSize, "Heavy Distortion",
               "Penetrates from mild to heavy. ", make<IconFxHeavyDistortionView> },
    IconData { 402, FxIconBinImg::icon_fx_distortion_lead_png, FxIconBinImg::icon_fx_distortion_lead_pngSize, "Lead Distortion",
               "Ringing mids for screaming leads.", make<IconFxLeadDistortionView> },
    IconData { 403, FxIconBinImg::icon_fx_distortion_metal_png, FxIconBinImg::icon_fx_distortion_metal_pngSize, "Metal Distortion",
               "Dark and thick, the solid metal gear.", make<IconFxMetalDistortionView> },
    IconData { 404, FxIconBinImg::icon_fx_distortion_pro_png, FxIconBinImg::icon_fx_distortion_pro_pngSize, "Pro Distortion",
               "Fat and sharp edge for your tone.", make<IconFxProDistortionView> },
    IconData { 405, FxIconBinImg::icon_fx_distortion_magnarch_png, FxIconBinImg::icon_fx_distortion_magnarch_pngSize, "Magnarch Distortion",
               "3-in-1 iconic British distortion with three channels.", make<IconFxMagnarchDistortionView> },
    IconData { 406, FxIconBinImg::icon_fx_distortion_bass_clobrix_png, FxIconBinImg::icon_fx_distortion_bass_clobrix_pngSize, "Bass Clobrix Distortion",
               "Chunky, meaty, and heavy bass-distortion.", make<IconFxBassClobrixDistortionView> },
    IconData { 500, FxIconBinImg::icon_fx_fuzz_big_png, FxIconBinImg::icon_fx_fuzz_big_pngSize, "Big Fuzz",
               "The gritty and wooly sustaining note.", make<IconFxBigFuzzView> },
    IconData { 501, FxIconBinImg::icon_fx_fuzz_trans_png, FxIconBinImg::icon_fx_fuzz_trans_pngSize, "Trans Fuzz",
               "Blistering rhythm and singing leads.", make<IconFxTransFuzzView> },
    IconData { 502, FxIconBinImg::icon_fx_fuzz_vintage_png, FxIconBinImg::icon_fx_fuzz_vintage_pngSize, "Vintage Fuzz",
               "The familiar fuzzy transistor sound.", make<IconFxVintageFuzzView> },
    IconData { 503, FxIconBinImg::icon_fx_fuzz_sustainer_png, FxIconBinImg::icon_fx_fuzz_sustainer_pngSize, "Sustainer Fuzz",
               "Modern recreation of the sound from the 60's.", make<IconFxSustainerFuzzView> },
    IconData { 504, FxIconBinImg::icon_fx_fuzz_blimpo_png, FxIconBinImg::icon_fx_fuzz_blimpo_pngSize, "Blimpo Fuzz",
               "The vintage british rock sound.", make<IconFxBlimpoFuzzView> },
    IconData { 505, FxIconBinImg::icon_fx_fuzz_luna_crumb_png, FxIconBinImg::icon_fx_fuzz_luna_crumb_pngSize, "Luna Crumb Fuzz",
               "The classic fuzz/distortion/sustainer known for its funky, soft, and muffled sound", make<IconFxLunaCrumbFuzzView> },
    IconData { 600, FxIconBinImg::icon_fx_preamp_rovane_hb_png, FxIconBinImg::icon_fx_preamp_rovane_hb_pngSize, "Rovane HB Preamp",
               "Dual channel hot preamp box.", make<IconFxRovaneHBPreampView> },
    IconData { 601, FxIconBinImg::icon_fx_preamp_rovane_td_png, FxIconBinImg::icon_fx_preamp_rovane_td_pngSize, "Rovane TD Preamp",
               "Thick and crunchy tube driven preamp.", make<IconFxRovaneTDPreampView> },
    IconData { 602, FxIconBinImg::icon_fx_preamp_rovane_xt_png, FxIconBinImg::icon_fx_preamp_rovane_xt_pngSize, "Rovane XT Preamp",
               "Mid to high gain preamp with boost.", make<IconFxRovaneXTPreampView> },
    IconData { 603, FxIconBinImg::icon_fx_preamp_bass_gnarvel_png, FxIconBinImg::icon_fx_preamp_bass_gnarvel_pngSize, "Bass Gnarvel Preamp",
               "Tube driven crunchy bass-booster.", make<IconFxBassGnarvelPreampView> },
    IconData { 604, FxIconBinImg::icon_fx_preamp_bass_thudrin_png, FxIconBinImg::icon_fx_preamp_bass_thudrin_pngSize, "Bass Thudrin Preamp",
               "Extended range tonal shaping bass-preamp.", make<IconFxBassThudrinPreampView> },
    IconData { 700, FxIconBinImg::icon_fx_booster_htreble_png, FxIconBinImg::icon_fx_booster_htreble_pngSize, "H-Treble Booster",
               "Overdriven booster that focuses to increase the high frequency.", make<IconFxHoltmereTrebleBoosterView> },
    IconData { 800, FxIconBinImg::icon_fx_compressor_vca_png, FxIconBinImg::icon_fx_compressor_vca_pngSize, "VCA Compressor",
               "Fast, modern, and sounds very clean.", make<IconFxVCACompressorView> },
    IconData { 801, FxIconBinImg::icon_fx_compressor_fet_png, FxIconBinImg::icon_fx_compressor_fet_pngSize, "Fet Compressor",
               "Aggressive behavior and adds distinct color to the resulting sound.", make<IconFxFetCompressorView> },
    IconData { 802, FxIconBinImg::icon_fx_compressor_opto_png, FxIconBinImg::icon_fx_compressor_opto_pngSize, "Opto Compressor",
               "Slowest reaction, but gives more characteristics and tightness.", make<IconFxOptoCompressorView> },
    IconData { 900, FxIconBinImg::icon_fx_gate_silencer_png, FxIconBinImg::icon_fx_gate_silencer_pngSize, "Silencer Noise Gate",
               "Remove unwanted noises from your sound with this noise supressor.", make<IconFxSilencerGateView> },
    IconData { 1000, FxIconBinImg::icon_fx_eq_guitargraphic_png, FxIconBinImg::icon_fx_eq_guitargraphic_pngSize, "Guitar Graphic Equalizer",
               "Frequency range tuned for electric guitar.", make<IconFxGuitarGraphicEqualizerView> },
    IconData { 1001, FxIconBinImg::icon_fx_eq_bassgraphic_png, FxIconBinImg::icon_fx_eq_bassgraphic_pngSize, "Bass Graphic Equalizer",
               "Frequency range tuned for bass instruments.", make<IconFxBassGraphicEqualizerView> },
    IconData { 1002, FxIconBinImg::icon_fx_eq_widegraphic_png, FxIconBinImg::icon_fx_eq_widegraphic_pngSize, "Wide Graphic Equalizer",
               "All-purpose wide band frequency range.", make<IconFxWideGraphicEqualizerView> },
    IconData { 1003, FxIconBinImg::icon_fx_eq_decaplex_png, FxIconBinImg::icon_fx_eq_decaplex_pngSize, "Decaplex Graphic Equalizer",
               "Decaplex 10-Band Graphic Equalizer.", make<IconFxDecaplexGraphicEqualizerView> },
    IconData { 1100, FxIconBinImg::icon_fx_wah_cb_png, FxIconBinImg::icon_fx_wah_cb_pngSize, "CB Wah",
               "The versatile classic wah voicing.", make<IconFxCBWahFilterView> },
    IconData { 1101, FxIconBinImg::icon_fx_wah_ax_png, FxIconBinImg::icon_fx_wah_ax_pngSize, "AX Wah",
               "Boutique wah sound with a smooth sweep.", make<IconFxAXWahFilterView> },
    IconData { 1102, FxIconBinImg::icon_fx_wah_vg_png, FxIconBinImg::icon_fx_wah_vg_pngSize, "VG Wah",
               "Vintage wah sound.", make<IconFxVGWahFilterView> },
    IconData { 1103, FxIconBinImg::icon_fx_filter_mu_png, FxIconBinImg::icon_fx_filter_mu_pngSize, "Mu Filter",
               "Envelope variable filter with three modes: low pass, high pass, and band pass.", make<IconFxMuFilterView> },
    IconData { 1104, FxIconBinImg::icon_fx_filter_hplp_png, FxIconBinImg::icon_fx_filter_hplp_pngSize, "HPLP Filter",
               "Highpass and lowpass Filter settings.", make<IconFxHPLPFilterView> },
    IconData { 1200, FxIconBinImg::icon_fx_chorus_ensemble_png, FxIconBinImg::icon_fx_chorus_ensemble_pngSize, "Ensemble Chorus",
               "A true classic chorusing effect with great tone. soft, deep, and rich.", make<IconFxEnsembleChorusView> },
    IconData { 1201, FxIconBinImg::icon_fx_chorus_dimension_png, FxIconBinImg::icon_fx_chorus_dimension_pngSize, "Dimension Chorus",
               "Add thickness, 3 dimensional depth and width.", make<IconFxDimensionChorusView> },
    IconData { 1202, FxIconBinImg::icon_fx_chorus_chorvane_png, FxIconBinImg::icon_fx_chorus_chorvane_pngSize, "Chorvane Chorus",
               "Big spectrum creates rich soundscapes with multiple modulations combined.", make<IconFxChorvaneChorusView> },
    IconData { 1300, FxIconBinImg::icon_fx_flanger_royal_png, FxIconBinImg::icon_fx_flanger_royal_pngSize, "Royal Flanger",
               "Dense, metallic, and robotic. The vintage flanging effect.", make<IconFxRoyalFlangerView> },
    IconData { 1301, FxIconBinImg::icon_fx_flanger_jet_png, FxIconBinImg::icon_fx_flanger_jet_pngSize, "Jet Flanger",
               "Warm and massive. Creates supersonic jet howl or cool spacey.", make<IconFxJetFlangerView> },
    IconData { 1302, FxIconBinImg::icon_fx_flanger_electro_png, FxIconBinImg::icon_fx_flanger_electro_pngSize, "Electro Flanger",
               "Darker sound with swirly, chorusy, and trippy sound.", make<IconFxElectroFlangerView> },
    IconData { 1400, FxIconBinImg::icon_fx_phaser_phaseone_png, FxIconBinImg::icon_fx_phaser_phaseone_pngSize, "Phase One Phaser",
               "Mild phasing effect, great for clean tone. Less dramatic sweep.", make<IconFxPhaseOnePhaserView> },
    IconData { 1401, FxIconBinImg::icon_fx_phaser_dualphase_png, FxIconBinImg::icon_fx_phaser_dualphase_pngSize, "Dual Phase Phaser",
               "Warm and thick phasing sound that sounds great with distorted guitar tones.", make<IconFxDualPhasePhaserView> },
    IconData { 1402, FxIconBinImg::icon_fx_phaser_multiphase_png, FxIconBinImg::icon_fx_phaser_multiphase_pngSize, "Multi Phase Phaser",
               "More intense effect. Offers more than a standard wobbling effect.", make<IconFxMultiPhasePhaserView> },
    IconData { 1500, FxIconBinImg::icon_fx_tremolo_sine_png, FxIconBinImg::icon_fx_tremolo_sine_pngSize, "Sine Tremolo",
               "Sine wave tremolo oscillation.", make<IconFxSineTremoloView> },
    IconData { 1501, FxIconBinImg::icon_fx_tremolo_square_png, FxIconBinImg::icon_fx_tremolo_square_pngSize, "Square Tremolo",
               "Square wave tremolo oscillation.", make<IconFxSquareTremoloView> },
    IconData { 1502, FxIconBinImg::icon_fx_tremolo_triangle_png, FxIconBinImg::icon_fx_tremolo_triangle_pngSize, "Triangle Tremolo",
               "Triangle or sawtooth wave tremolo oscillation.", make<IconFxTriangleTremoloView> },
    IconData { 1600, FxIconBinImg::icon_fx_opticalvibe_panswirl_png, FxIconBinImg::icon_fx_opticalvibe_panswirl_pngSize, "Panswirl Optical Vibe",
               "Swirling and phasey optical vibe machine.", make<IconFxPanswirlOpticalVibeView> },
    IconData { 1601, FxIconBinImg::icon_fx_ringmodulator_belltwist_png, FxIconBinImg::icon_fx_ringmodulator_belltwist_pngSize, "Belltwist Ring Modulator",
               "Create complex, rhythmic, robotic, or metallic tones.", make<IconFxBelltwistRingModulatorView> },
    IconData { 1602, FxIconBinImg::icon_fx_rotary_whirlane_png, FxIconBinImg::icon_fx_rotary_whirlane_pngSize, "Whirlane Rotary",
               "Swirling and rotating modulation effect.", make<IconFxWhirlaneRotaryView> },
    IconData { 1603, FxIconBinImg::icon_fx_vibrato_wobblesk_png, FxIconBinImg::icon_fx_vibrato_wobblesk_pngSize, "Wobblesk Vibrato",
               "Rippling, wobbling, and expressive vibrato effect.", make<IconFxWobbleskVibratoView> },
    IconData { 1604, FxIconBinImg::icon_fx_modfilter_sweepor_png, FxIconBinImg::icon_fx_modfilter_sweepor_pngSize, "Sweepor Modulated Filter",
               "Modulated LFO Filter with Distortion.", make<IconFxSweeporModulatedFilterView> },
    IconData { 1800, FxIconBinImg::icon_fx_pitch_pitchula_png, FxIconBinImg::icon_fx_pitch_pitchula_pngSize, "Pitchula Pitch Shifter",
               "High precision, pitch shifter/bender effect.", make<IconFxPitchulaPitchShifterView> },
    IconData { 1801, FxIconBinImg::icon_fx_pitch_chordiva_png, FxIconBinImg::icon_fx_pitch_chordiva_pngSize, "Chordiva Harmonizer",
               "Quad engine polyphonic pitch shifter/harmonizer.", make<IconFxChordivaHarmonizerView> },
    IconData { 1802, FxIconBinImg::icon_fx_pitch_tunavox_png, FxIconBinImg::icon_fx_pitch_tunavox_pngSize, "Tunavox Smart Harmony",
               "Monophonic dual voiced intelligent harmony generator", make<IconFxTunavoxSmartHarmonyView> },
    IconData { 1900, FxIconBinImg::icon_fx_delay_digital_png, FxIconBinImg::icon_fx_delay_digital_pngSize, "Digital Delay",
               "Clean and clear, with wide frequency range.", make<IconFxDigitalDelayView> },
    IconData { 1901, FxIconBinImg::icon_fx_delay_analog_png, FxIconBinImg::icon_fx_delay_analog_pngSize, "Analog Delay",
               "Dark and mushy, inspired by the bucket brigade delay pedals.", make<IconFxAnalogDelayView> },
    IconData { 1902, FxIconBinImg::icon_fx_delay_tape_png, FxIconBinImg::icon_fx_delay_tape_pngSize, "Tape Delay",
               "Simulated the warm and lush sound of vintage tape units.", make<IconFxTapeDelayView> },
    IconData { 1903, FxIconBinImg::icon_fx_delay_lofi_png, FxIconBinImg::icon_fx_delay_lofi_pngSize, "Lo-Fi Delay",
               "Grainy and dirty, lower bitrate with reduced frequency range.", make<IconFxLoFiDelayView> },
    IconData { 1904, FxIconBinImg::icon_fx_delay_reverse_png, FxIconBinImg::icon_fx_delay_reverse_pngSize, "Reverse Delay",
               "Repeats the signal backwards for ethereal and ambient effect.", make<IconFxReverseDelayView> },
    IconData { 1905, FxIconBinImg::icon_fx_delay_repetra_png, FxIconBinImg::icon_fx_delay_repetra_pngSize, "Repetra Delay",
               "3-in-1 classic bucket brigade delay units.", make<IconFxRepetraAnalogDelayView> },
    IconData { 2000, FxIconBinImg::icon_fx_reverb_room_png, FxIconBinImg::icon_fx_reverb_room_pngSize, "Room Reverb",
               "Tight and fat roomy sound.", make<IconFxRoomReverbView> },
    IconData { 2001, FxIconBinImg::icon_fx_reverb_hall_png, FxIconBinImg::icon_fx_reverb_hall_pngSize, "Hall Reverb",
               "Big and wide concert space.", make<IconFxHallReverbView> },
    IconData { 2002, FxIconBinImg::icon_fx_reverb_plate_png, FxIconBinImg::icon_fx_reverb_plate_pngSize, "Plate Reverb",
               "Simulated vibrating metal plate.", make<IconFxPlateReverbView> },
    IconData { 2003, FxIconBinImg::icon_fx_reverb_spring_png, FxIconBinImg::icon_fx_reverb_spring_pngSize, "Spring Reverb",
               "Simulating mechanical springs commonly found on guitar amps.", make<IconFxSpringReverbView> },
    IconData { 2004, FxIconBinImg::icon_fx_reverb_shimmer_png, FxIconBinImg::icon_fx_reverb_shimmer_pngSize, "Shimmer Reverb",
               "Haunting and atmospheric, created by pitch shifting the reverb tails.", make<IconFxShimmerReverbView> },
    IconData { 2005, FxIconBinImg::icon_fx_reverb_sspring_png, FxIconBinImg::icon_fx_reverb_sspring_pngSize, "S-Spring Reverb",
               "Spring reverb emulation.", make<IconFxSaffraneSpringReverbView> },
    IconData { 2100, FxIconBinImg::icon_fx_volume_png, FxIconBinImg::icon_fx_volume_pngSize, "Volume",
               "Volume with various setting. Volume pedal type.", make<IconFxVolumeView> },
    IconData { 2101, FxIconBinImg::icon_fx_stereopanner_png, FxIconBinImg::icon_fx_stereopanner_pngSize, "Stereo Panner",
               "Stereo panning utilities with volume.", make<IconFxStereoPannerView> },
    IconData { 2102, FxIconBinImg::icon_fx_killswitch_png, FxIconBinImg::icon_fx_killswitch_pngSize, "Kill Switch",
               "Mute incoming audio signal.", make<IconFxKillSwitchView> },
    IconData { 2103, FxIconBinImg::icon_fx_blankpanel_png, FxIconBinImg::icon_fx_blankpanel_pngSize, "Blank Panel",
               "Module interface spacer, no processing.", make<IconFxBlankPanelView> },
    IconData { 2104, FxIconBinImg::icon_fx_zennet_png, FxIconBinImg::icon_fx_zennet_pngSize, "ZENNET",
               "Play and record audio file.", make<IconFxZennetView> },
    IconData { 2105, FxIconBinImg::icon_fx_irquad_png, FxIconBinImg::icon_fx_irquad_pngSize, "IRQuad",
               "Multi purpose quad IR loader with various routing configuration.", make<IconFxIRQuadView> },
    IconData { 2106, FxIconBinImg::icon_fx_raduvuda_png, FxIconBinImg::icon_fx_raduvuda_pngSize, "RaduVuDA",
               " Extended Length IR Loader.", make<IconFxRaduVuDAView> },
    IconData { 2107, FxIconBinImg::icon_fx_nam_loader_png, FxIconBinImg::icon_fx_nam_loader_pngSize, "NAM Loader",
               "Load Neural Amp Modeler (NAM) profiles here.", make<IconFxNAMLoaderView> },
    IconData { 2201, FxIconBinImg::icon_container_png, FxIconBinImg::icon_container_pngSize, "Container",
               "Create serial, parallel or crossover configurations.", make<IconContainerView> },
};

const IconData* find (int id)
{
    const auto it = std::find_if (iconTable.begin(), iconTable.end(), [id] (const IconData& d) { return d.id == id; });
    return it != iconTable.end() ? &*it : nullptr;
}
} // namespace

ModuleIconView::ModuleIconView (const juce::String& name, int id)
    : IconView (name)
{
    if (const auto* data = find (id))
        setIconData (data->png, data->pngSize, data->name, data->description, data->id);
}

std::unique_ptr<IconView> ModuleIconView::create (int id)
{
    const auto* data = find (id);
    return data != nullptr ? data->create() : nullptr;
}

const std::vector<int>& ModuleIconView::allIds()
{
    static const std::vector<int> ids = []
    {
        std::vector<int> all;
        for (const auto& data : iconTable)
            all.push_back (data.id);
        return all;
    }();
    return ids;
}

IconContainerView::IconContainerView (const juce::String& name)
    : ModuleIconView (name, 2201)
{
    dragTag = DragDescription::containerIconTag;
}
