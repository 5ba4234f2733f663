#include "ImageCatalogue.h"

#include "CabinetPictures.h"
#include "Painters.h"

#include <array>
#include <tuple>

namespace imagegen
{
namespace
{
using juce::Colour;

IconEntry amp (int id, const char* image, const char* name, Colour tolex)
{
    return { id, image, 85, name, IconShape::ampHead, Motif::none, tolex };
}

IconEntry pedal (int id, const char* image, const char* name, Colour colour)
{
    return { id, image, 43, name, IconShape::pedal, Motif::none, colour };
}

IconEntry treadle (int id, const char* image, const char* name, Colour colour)
{
    return { id, image, 43, name, IconShape::treadle, Motif::none, colour };
}

IconEntry mini (int id, const char* image, const char* name, Colour colour)
{
    return { id, image, 21, name, IconShape::miniPedal, Motif::none, colour };
}

IconEntry rack (int id, const char* image, const char* name, Motif motif, Colour colour)
{
    return { id, image, 85, name, IconShape::rackUnit, motif, colour };
}

// A panel's background: its face drawn, and kept beside the picture.
ImageEntry facePicture (const char* name, int width, FramePainter painter, PanelFace face)
{
    return { "FxBackgroundBinImg", name, width, 244, 1, "picture", std::move (painter), std::move (face) };
}

juce::Rectangle<float> panelArea (int width)
{
    return { 0.0f, 0.0f, (float) width, 244.0f };
}

ImageEntry panelPicture (const char* name, int width, const paint::AmpPanelLook& look)
{
    return facePicture (name, width, paint::ampPanel (look), paint::faceOf (look, panelArea (width)));
}

ImageEntry panelPicture (const char* name, int width, const paint::PedalPanelLook& look)
{
    return facePicture (name, width, paint::pedalPanel (look), paint::faceOf (look, panelArea (width)));
}

ImageEntry panelPicture (const char* name, int width, const paint::EffectPanelLook& look)
{
    return facePicture (name, width, paint::effectPanel (look), paint::faceOf (look, panelArea (width)));
}

ImageEntry panelPicture (const char* name, int width, const paint::RackPanelLook& look)
{
    return facePicture (name, width, paint::rackPanel (look), paint::faceOf (look, panelArea (width)));
}

// Amplifier coverings, one per family.
const Colour brisane { 92, 36, 32 }, saffrane { 122, 72, 38 }, tessary { 34, 34, 36 }, tarnhook { 150, 128, 90 },
    pellion { 40, 52, 80 }, holtmere { 36, 70, 52 }, gravorn { 64, 48, 80 }, nnt { 58, 78, 96 }, volmund { 86, 88, 50 },
    draklow { 30, 70, 78 }, lite { 96, 96, 100 };

// The Tessary panels: one layout (the widgets' bounds), three faces.
paint::AmpPanelLook tessaryPanel (const char* title, Colour plate, Colour ink)
{
    const auto under = [] (const char* text, int centreX, int y) {
        return paint::AmpPanelCaption { text, { centreX - 24, y, 48, 9 }, 8.0f };
    };
    return { title, tessary, Colour (44, 40, 36), plate, ink,
             { under ("POWER", 53, 216), under ("CLEAN", 89, 152), under ("DRIVE", 121, 152), under ("GAIN", 91, 225),
               under ("LOW", 133, 225), under ("MID", 175, 225), under ("HIGH", 217, 225), under ("PRESENCE", 259, 225),
               under ("BIAS", 297, 159), under ("SAG", 297, 221), under ("MASTER", 340, 225),
               { "OVERSAMPLING", { 322, 149, 60, 8 }, 7.0f } },
             {}, {}, {}, {} };
}
// The NNT panels: the cloth across the top, one control plate below with
// seven large knobs in a row (65 + 40 i, 158), Bias and Sag on the right
// and three channel buttons under the knobs. PRESENCE and RESONANCE stand a
// pixel apart from their knobs' centres, to keep a gap between them.
paint::AmpPanelLook nntPanel (const char* title, Colour plate, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    const auto over = [] (const char* text, int x) { return Caption { text, { x, 148, 40, 9 }, 7.0f }; };
    return { title, nnt, Colour (36, 38, 42), plate, ink,
             { { "POWER", { 16, 217, 40, 9 }, 7.0f }, over ("GAIN", 65), over ("LOW", 105), over ("MID", 145),
               over ("HIGH", 185), over ("PRESENCE", 224), { "RESONANCE", { 265, 148, 42, 9 }, 7.0f }, over ("MASTER", 305),
               { "BIAS", { 352, 145, 30, 9 }, 7.0f }, { "SAG", { 350, 205, 24, 8 }, 7.0f },
               { "1", { 99, 216, 12, 9 }, 7.0f }, { "2", { 152, 216, 12, 9 }, 7.0f }, { "3", { 205, 216, 12, 9 }, 7.0f },
               { "OS", { 346, 217, 20, 8 }, 7.0f } },
             {}, {}, {}, {} };
}
// The Holtmere panels: the controls on a plate across the top (OS under the
// oversampling button), the name on the cloth below; three faces of one layout.
paint::AmpPanelLook holtmerePanel (const char* title, Colour plate, Colour ink)
{
    const auto under = [] (const char* text, int x, int width, int y) {
        return paint::AmpPanelCaption { text, { x, y, width, 9 }, 7.5f };
    };
    return { title, holtmere, Colour (30, 34, 30), plate, ink,
             { under ("POWER", 33, 40, 98), under ("NORMAL", 73, 50, 87), under ("BOOST", 118, 50, 87),
               under ("LOW", 159, 50, 87), under ("HIGH", 200, 50, 87), under ("TONE CUT", 250, 50, 87),
               under ("MASTER", 292, 50, 87), { "BIAS", { 364, 40, 28, 9 }, 7.0f },
               { "SAG", { 364, 66, 28, 9 }, 7.0f }, { "OS", { 377, 31, 17, 8 }, 7.0f } },
             { 8.0f, 114.0f, 384.0f, 122.0f }, { { 6.0f, 6.0f, 392.0f, 104.0f } }, { 144.0f, 160.0f, 112.0f, 24.0f }, {} };
}
// The Tarnhook panels: the controls on a plate across the top (OS under the
// oversampling button), the cloth below with the name plate on it; three
// faces of one layout.
paint::AmpPanelLook tarnhookPanel (const char* title, Colour plate, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int x, int width, int y) { return Caption { text, { x, y, width, 9 }, 7.5f }; };
    return { title, tarnhook, Colour (36, 32, 28), plate, ink,
             { under ("POWER", 16, 77, 41), under ("BRIGHT", 301, 48, 41), under ("LOW", 102, 48, 93),
               under ("MID", 151, 48, 93), under ("HIGH", 201, 48, 93), under ("VOLUME", 250, 48, 93),
               { "NORMAL", { 171, 33, 34, 8 }, 7.0f }, { "VIBRATO", { 206, 33, 34, 8 }, 7.0f },
               { "BIAS", { 377, 47, 15, 8 }, 7.0f }, { "SAG", { 377, 73, 15, 8 }, 7.0f },
               { "OS", { 334, 31, 17, 8 }, 7.0f } },
             { 8.0f, 112.0f, 384.0f, 124.0f }, { { 6.0f, 6.0f, 390.0f, 102.0f } }, { 144.0f, 160.0f, 112.0f, 24.0f }, {} };
}
// The Saffrane panels: the controls on one plate across the top (knobs at
// 74 + 44 i, 40, 40 x 48), the cloth below with the name plate on it.
paint::AmpPanelLook saffranePanel (const char* title, Colour plate, Colour ink)
{
    const auto under = [] (const char* text, int centreX, int y) {
        return paint::AmpPanelCaption { text, { centreX - 24, y, 48, 9 }, 8.0f };
    };
    return { title, saffrane, Colour (40, 34, 28), plate, ink,
             { { "CLEAN", { 50, 49, 22, 9 }, 7.0f }, { "LEAD", { 50, 70, 22, 9 }, 7.0f }, under ("GAIN", 94, 89),
               under ("LOW", 138, 89), under ("MID", 182, 89), under ("HIGH", 226, 89), under ("PRESENCE", 270, 89),
               under ("MASTER", 314, 89), under ("POWER", 354, 96), { "OS", { 369, 34, 21, 8 }, 7.0f } },
             { 10.0f, 114.0f, 380.0f, 122.0f }, { { 10.0f, 8.0f, 380.0f, 100.0f } },
             { 115.0f, 158.0f, 170.0f, 34.0f }, {} };
}
// The Columbra power amp's narrow panel: the settings button, the power
// switch and the two knobs (47 and 113, 58, 40 x 48) on a plate at the top,
// the cloth with the name plate below.
paint::AmpPanelLook columbraPanel()
{
    return { "COLUMBRA", Colour (120, 100, 50), Colour (34, 30, 24), Colour (200, 188, 152), Colour (30, 26, 20),
             { { "SETTINGS", { 28, 12, 44, 8 }, 7.0f }, { "POWER", { 161, 37, 40, 8 }, 7.0f },
               { "VOLUME", { 37, 109, 60, 9 }, 7.5f }, { "ATTENUATION", { 103, 109, 60, 9 }, 7.5f } },
             { 6.0f, 134.0f, 188.0f, 104.0f }, { { 2.0f, 2.0f, 196.0f, 126.0f } }, { 28.0f, 168.0f, 144.0f, 32.0f }, {} };
}
// The drive pedals' panels: three knobs down the left (17, 28 / 98 / 168,
// 40 x 48), a caption under each.
// The caption under a knob of that column, whose top is at knobY.
paint::AmpPanelCaption underColumnKnob (const char* text, int knobY)
{
    return { text, { 5, knobY + 48, 64, 10 }, 8.0f };
}
paint::PedalPanelLook drivePedalPanel (const char* name, Colour enclosure, Colour ink, const char* firstKnob)
{
    return { name, enclosure, ink,
             { underColumnKnob (firstKnob, 28), underColumnKnob ("TONE", 98), underColumnKnob ("LEVEL", 168) } };
}
// The boosters' panels: two knobs of that column (17, 28 / 98).
paint::PedalPanelLook boosterPedalPanel (const char* name, Colour enclosure, Colour ink, const char* firstKnob)
{
    return { name, enclosure, ink, { underColumnKnob (firstKnob, 28), underColumnKnob ("LEVEL", 98) } };
}
// The first fuzzes' panels: Fuzz and Level side by side at the top (7 and
// 53, 41), Tone between them below (30, 102), 40 x 48, a caption under each;
// the name in two lines across the foot.
ImageEntry fuzzPanelPicture (const char* picture, const char* name, const char* first, const char* second,
                             Colour enclosure, Colour ink, float firstSize = 20.0f)
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int x, int knobY) { return Caption { text, { x, knobY + 49, 40, 9 }, 7.5f }; };
    const paint::PedalPanelLook look { name, enclosure, ink,
                                       { under ("FUZZ", 7, 41), under ("TONE", 30, 102), under ("LEVEL", 53, 41),
                                         { first, { 8, 170, 84, 24 }, firstSize }, { second, { 8, 196, 84, 28 }, 24.0f } } };
    return facePicture (picture, 100, paint::fuzzPedalPanel (look), paint::faceOf (look, panelArea (100)));
}
// The tone-stack pedals' panels, 200 wide: Low, Mid and High (or the top
// captions given) across the top
// (18, 80, 142 at 44), Gain and the volume knob under the outer two (at 109),
// 40 x 48, a caption under each; the name in two lines across the foot.
ImageEntry toneStackPanelPicture (const char* picture, const char* volumeCaption, const char* title,
                                  const char* firstLine, const char* secondLine, Colour enclosure, Colour ink,
                                  std::array<const char*, 3> top = { "LOW", "MID", "HIGH" })
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int x, int knobY) { return Caption { text, { x, knobY + 49, 40, 9 }, 7.5f }; };
    const paint::PedalPanelLook look { title, enclosure, ink,
                                       { under (top[0], 18, 44), under (top[1], 80, 44), under (top[2], 142, 44),
                                         under ("GAIN", 18, 109), under (volumeCaption, 142, 109),
                                         { firstLine, { 10, 172, 180, 26 }, 22.0f },
                                         { secondLine, { 10, 198, 180, 24 }, 18.0f } } };
    return facePicture (picture, 200, paint::fuzzPedalPanel (look), paint::faceOf (look, panelArea (200)));
}
// The Blues Yowlen Overdrive's panel, 200 wide: Gain, Tone and Level across
// the top (20, 82, 143 at 36), 36 x 46, a caption under each; the name in
// two lines across the middle; the circuit-type window at its foot (48, 178)
// under its caption.
ImageEntry bluesYowlenPanelPicture (Colour enclosure, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int x) { return Caption { text, { x, 84, 36, 9 }, 7.5f }; };
    const paint::PedalPanelLook look { "BLUES YOWLEN OVERDRIVE", enclosure, ink,
                                       { under ("GAIN", 20), under ("TONE", 82), under ("LEVEL", 143),
                                         { "BLUES YOWLEN", { 10, 104, 180, 26 }, 22.0f },
                                         { "OVERDRIVE", { 10, 132, 180, 24 }, 18.0f },
                                         { "CIRCUIT", { 48, 166, 104, 9 }, 7.5f } } };
    // Its on switch sits where its layout puts it, 2 px inside the enclosure's
    // highlight line: the edge its widgets keep within is the enclosure's own.
    return facePicture ("bg_fx_overdrive_blues_yowlen_png", 200, paint::fuzzPedalPanel (look),
                        PanelFace { look.captions, { panelArea (200) } });
}
// The Magnarch Distortion's panel, 200 wide: Gain, Low, Mid, High and Level
// across the top (10 to 154 at 36), 36 x 46, a caption under each; the name
// in two lines across the middle; the channel window at its foot (48, 178)
// under its caption.
ImageEntry magnarchPanelPicture (Colour enclosure, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int x) { return Caption { text, { x, 84, 36, 9 }, 7.5f }; };
    const paint::PedalPanelLook look { "MAGNARCH DISTORTION", enclosure, ink,
                                       { under ("GAIN", 10), under ("LOW", 46), under ("MID", 82), under ("HIGH", 118),
                                         under ("LEVEL", 154),
                                         { "MAGNARCH", { 10, 104, 180, 26 }, 22.0f },
                                         { "DISTORTION", { 10, 132, 180, 24 }, 18.0f },
                                         { "CHANNEL", { 48, 166, 104, 9 }, 7.5f } } };
    return facePicture ("bg_fx_distortion_magnarch_png", 200, paint::fuzzPedalPanel (look),
                        PanelFace { look.captions, { panelArea (200) } });
}
// The Rovane HB Preamp's panel, 200 wide: a framed box for the clean
// channel (its Level knob at 8, 36) and a wider one for the drive channel
// (Gain and Level at 70 and 132 on 36, Low and High below at 113), each
// box's name above it, the upper knobs' captions above them and the lower
// ones' below (the knobs' boxes leave no room between the rows); the channel
// buttons at 16, 124 and 16, 144 with CLEAN, DRIVE and CHANNEL beside them;
// the name across the foot.
ImageEntry rovaneHBPanelPicture (Colour enclosure, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    const auto caption = [] (const char* text, int x, int y, int w) { return Caption { text, { x, y, w, 9 }, 7.5f }; };
    const paint::PedalPanelLook look { "ROVANE HB PREAMP", enclosure, ink,
                                       { caption ("CLEAN", 28, 13, 40), caption ("LEVEL", 8, 26, 60),
                                         caption ("DRIVE", 90, 13, 60), caption ("GAIN", 70, 26, 60),
                                         caption ("LEVEL", 132, 26, 34), caption ("LOW", 70, 186, 60),
                                         caption ("HIGH", 132, 186, 60), caption ("CLEAN", 38, 129, 30),
                                         caption ("DRIVE", 38, 149, 30), caption ("CHANNEL", 6, 168, 62),
                                         { "ROVANE HB", { 10, 202, 180, 20 }, 16.0f } } };
    const auto face = paint::fuzzPedalPanel (look);
    const auto painter = [face, ink] (const Frame& f)
    {
        face (f);
        f.g.setColour (ink);
        for (const auto box : { juce::Rectangle<float> (3.5f, 24.0f, 64.5f, 88.0f),
                                juce::Rectangle<float> (69.0f, 24.0f, 127.0f, 173.0f) })
            f.g.drawRoundedRectangle (box, 4.0f, 1.2f);
    };
    return facePicture ("bg_fx_preamp_rovane_hb_png", 200, painter, PanelFace { look.captions, { panelArea (200) } });
}
// The Rovane TD Preamp's panel, 200 wide: Bias, Gain and Level across the
// top (18, 80, 142 at 44), Low and High below the right two (at 120), 40 x
// 48, a caption under each knob; the channel buttons at 16, 124 and 16, 144
// with their numbers and CHANNEL beside them; the name across the foot.
ImageEntry rovaneTDPanelPicture (Colour enclosure, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int x, int knobY) { return Caption { text, { x, knobY + 49, 40, 9 }, 7.5f }; };
    const auto caption = [] (const char* text, int x, int y, int w) { return Caption { text, { x, y, w, 9 }, 7.5f }; };
    const paint::PedalPanelLook look { "ROVANE TD PREAMP", enclosure, ink,
                                       { under ("BIAS", 18, 44), under ("GAIN", 80, 44), under ("LEVEL", 142, 44),
                                         under ("LOW", 80, 120), under ("HIGH", 142, 120), caption ("CH 1", 38, 129, 36),
                                         caption ("CH 2", 38, 149, 36), caption ("CHANNEL", 6, 168, 62),
                                         { "ROVANE TD", { 10, 202, 180, 20 }, 16.0f } } };
    return facePicture ("bg_fx_preamp_rovane_td_png", 200, paint::fuzzPedalPanel (look),
                        PanelFace { look.captions, { panelArea (200) } });
}
// The Luna Crumb Fuzz's panel, 200 wide: Sustain, Tone and Level across the
// top (20, 80, 140 at 34), 40 x 48, a caption under each; the name in two
// lines across the middle; the circuit-type window at its foot (52, 196)
// under its caption.
ImageEntry lunaCrumbPanelPicture (Colour enclosure, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int x) { return Caption { text, { x, 83, 40, 9 }, 7.5f }; };
    const paint::PedalPanelLook look { "LUNA CRUMB FUZZ", enclosure, ink,
                                       { under ("SUSTAIN", 20), under ("TONE", 80), under ("LEVEL", 140),
                                         { "LUNA CRUMB", { 10, 106, 180, 26 }, 22.0f },
                                         { "FUZZ", { 10, 134, 180, 24 }, 18.0f },
                                         { "TYPE", { 52, 184, 98, 9 }, 7.5f } } };
    return facePicture ("bg_fx_fuzz_luna_crumb_png", 200, paint::fuzzPedalPanel (look),
                        PanelFace { look.captions, { panelArea (200) } });
}
// The Rovane XT Preamp's panel, 200 wide: BoostLevel, Gain and Level above
// Edge, Low and High (8, 70, 132 at 36 and 113), 60 x 72; BOOST beside its
// switch (28, 11), the top row's other captions above it, the bottom row's
// below; the name across the foot.
ImageEntry rovaneXTPanelPicture (Colour enclosure, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    const auto caption = [] (const char* text, int x, int y, int w) { return Caption { text, { x, y, w, 9 }, 7.5f }; };
    const paint::PedalPanelLook look { "ROVANE XT PREAMP", enclosure, ink,
                                       { caption ("BOOST", 50, 15, 40), caption ("GAIN", 70, 26, 60),
                                         caption ("LEVEL", 132, 26, 34), caption ("EDGE", 8, 186, 60),
                                         caption ("LOW", 70, 186, 60), caption ("HIGH", 132, 186, 60),
                                         { "ROVANE XT", { 10, 202, 180, 20 }, 16.0f } } };
    return facePicture ("bg_fx_preamp_rovane_xt_png", 200, paint::fuzzPedalPanel (look),
                        PanelFace { look.captions, { panelArea (200) } });
}
// The Blues Delvane Overdrive's panel, 201 wide as its design states: Gain
// and Level at the top corners (28 and 127 at 17), the type knob between them
// (76, 13, 48 x 32), Tone below it (80 at 59), a caption under each; the name
// across the foot.
ImageEntry bluesDelvanePanelPicture (Colour enclosure, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int x, int knobY) { return Caption { text, { x, knobY + 49, 40, 9 }, 7.5f }; };
    const paint::PedalPanelLook look { "BLUES DELVANE OVERDRIVE", enclosure, ink,
                                       { under ("GAIN", 28, 17), under ("LEVEL", 127, 17), under ("TONE", 80, 59),
                                         { "TYPE", { 80, 46, 40, 9 }, 7.5f },
                                         { "BLUES DELVANE", { 10, 172, 181, 26 }, 22.0f },
                                         { "OVERDRIVE", { 10, 198, 181, 24 }, 18.0f } } };
    return facePicture ("bg_fx_overdrive_blues_delvane_png", 201, paint::fuzzPedalPanel (look),
                        paint::faceOf (look, panelArea (201)));
}
// The Volmund panels: controls on a plate across the top, the equalizer on
// a plate inset in the cloth below; three faces of one layout.
paint::AmpPanelLook volmundPanel (const char* title, Colour plate, Colour ink, std::array<const char*, 3> voicings)
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int x, int width, int y) { return Caption { text, { x, y, width, 9 }, 7.5f }; };
    std::vector<Caption> captions {
        under ("POWER", 14, 40, 35), under ("MODE", 56, 40, 35),   under ("GAIN", 96, 40, 97),
        under ("LOW", 138, 40, 97),  under ("MID", 180, 40, 97),   under ("HIGH", 222, 40, 97),
        under ("PRESENCE", 264, 40, 97), under ("MASTER", 306, 40, 97), under ("BIAS", 352, 36, 35),
        under ("SAG", 352, 36, 97),  under ("EQ", 102, 40, 202),
    };
    for (int i = 0; i < 3; ++i)
        captions.push_back ({ voicings[(size_t) i], { 115 + 50 * i, 16, 29, 9 }, 7.0f });
    std::vector<juce::Rectangle<float>> slots;
    const std::array<const char*, 5> bands { "80", "240", "750", "2.2K", "6.6K" };
    const std::array<int, 5> sliderX { 142, 176, 209, 242, 275 };
    for (size_t i = 0; i < 5; ++i)
    {
        const int centre = sliderX[i] + 11;
        captions.push_back (under (bands[i], centre - 15, 30, 212));
        slots.push_back ({ (float) centre - 2.0f, 137.0f, 4.0f, 64.0f });
    }
    return { title, volmund, Colour (40, 38, 30), plate, ink, captions,
             { 8.0f, 114.0f, 384.0f, 124.0f }, { { 8.0f, 6.0f, 384.0f, 104.0f }, { 92.0f, 122.0f, 216.0f, 112.0f } },
             { 250.0f, 9.0f, 112.0f, 24.0f }, slots };
}

// The Draklow panels: knobs down the left, the tone section on a plate
// across the top, power and volume down the right, the name on the cloth
// below the tone section.
paint::AmpPanelLook draklowPanel (const char* title, Colour plate, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    const auto at = [] (const char* text, int x, int y, int width) { return Caption { text, { x, y, width, 9 }, 7.5f }; };
    return { title, draklow, Colour (30, 34, 36), plate, ink,
             { at ("GAIN", 21, 77, 48), at ("COMP", 21, 148, 48), at ("CONTOUR", 17, 219, 56), at ("ON", 65, 111, 20),
               at ("BOOST", 105, 45, 41), at ("FREQ", 145, 23, 48), at ("FREQ", 209, 23, 48), at ("BOOST", 255, 45, 41),
               at ("LOW", 101, 139, 48), at ("MID LOW", 151, 139, 48), at ("MID HIGH", 201, 139, 48), at ("HIGH", 251, 139, 48),
               at ("POWER", 329, 65, 48), at ("VOLUME", 325, 219, 56), { "OVERSAMPLING", { 322, 32, 66, 8 }, 7.0f } },
             { 92.0f, 154.0f, 216.0f, 82.0f },
             { { 10.0f, 8.0f, 79.0f, 228.0f }, { 92.0f, 8.0f, 216.0f, 143.0f }, { 318.0f, 8.0f, 72.0f, 228.0f } },
             { 110.0f, 176.0f, 180.0f, 38.0f }, {} };
}
// The Pellion panels: the default cloth and control plate; the oversampling
// button's place differs between the faces.
paint::AmpPanelLook pellionPanel (const char* title, Colour plate, Colour ink, int oversamplingX)
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int x, int y) { return Caption { text, { x - 4, y, 48, 9 }, 7.5f }; };
    return { title, pellion, Colour (32, 30, 34), plate, ink,
             { under ("POWER", 60, 219), { "CH 1", { 127, 147, 36, 8 }, 7.0f }, { "CH 2", { 160, 147, 36, 8 }, 7.0f },
               under ("GAIN", 100, 213), under ("LOW", 143, 213), under ("MID", 186, 213), under ("HIGH", 229, 213),
               under ("MASTER", 271, 213), { "BIAS", { 338, 165, 30, 8 }, 7.0f }, { "SAG", { 338, 190, 30, 8 }, 7.0f },
               { "OVERSAMPLING", { juce::jmin (oversamplingX - 17, 336), 225, 51, 7 }, 7.0f } },
             {}, {}, {}, {} };
}
// The Brisane panels: the default cloth and control plate, channel buttons in
// a row with their names beside them, five large knobs.
paint::AmpPanelLook brisanePanel (const char* title, Colour plate, Colour ink)
{
    using Caption = paint::AmpPanelCaption;
    std::vector<Caption> captions { { "POWER", { 334, 220, 48, 9 }, 7.5f }, { "OVERSAMPLING", { 298, 128, 64, 8 }, 7.0f } };
    const std::array<const char*, 3> channels { "CLEAN", "LEAD", "BOOST" };
    for (int k = 0; k < 3; ++k)
        captions.push_back ({ channels[(size_t) k], { 87 + 51 * k, 127, 28, 8 }, 7.0f });
    const std::array<const char*, 5> knobs { "GAIN", "LOW", "MID", "HIGH", "MASTER" };
    for (int k = 0; k < 5; ++k)
        captions.push_back ({ knobs[(size_t) k], { 32 + 60 * k, 226, 48, 9 }, 7.5f });
    return { title, brisane, Colour (40, 30, 28), plate, ink, captions, {}, {}, {}, {} };
}
// The Lite panel: channel buttons in a column with their names to the left,
// six small knobs, the oversampling button at the top left of the plate.
paint::AmpPanelLook litePanel()
{
    using Caption = paint::AmpPanelCaption;
    const Colour ink { 236, 234, 228 };
    std::vector<Caption> captions { { "POWER", { 341, 227, 48, 8 }, 7.0f }, { "OVERSAMPLING", { 34, 152, 60, 8 }, 7.0f } };
    const std::array<const char*, 3> channels { "CLEAN", "CRUNCH", "LEAD" };
    for (int k = 0; k < 3; ++k)
        captions.push_back ({ channels[(size_t) k], { 14, 175 + 20 * k, 42, 8 }, 7.0f });
    const std::array<const char*, 6> knobs { "GAIN", "LOW", "MID", "HIGH", "PRESENCE", "MASTER" };
    for (int k = 0; k < 6; ++k)
        captions.push_back ({ knobs[(size_t) k], { 77 + 44 * k, 222, 48, 9 }, 7.0f });
    return { "LITE", lite, Colour (34, 34, 36), Colour (62, 64, 70), ink, captions, {}, {}, {}, {} };
}

// The Gravorn panels: channel buttons in a row under the knobs, six large
// knobs, Bias and Sag small at the right, the oversampling button below them.
paint::AmpPanelLook gravornPanel (const char* title, Colour plate, Colour ink, std::array<const char*, 3> channels)
{
    using Caption = paint::AmpPanelCaption;
    std::vector<Caption> captions { { "POWER", { 22, 212, 48, 9 }, 7.5f },
                                    { "BIAS", { 379, 156, 15, 8 }, 7.0f },
                                    { "SAG", { 379, 182, 15, 8 }, 7.0f },
                                    { "OVERSAMPLING", { 342, 227, 52, 8 }, 7.0f } };
    for (int k = 0; k < 3; ++k)
        captions.push_back ({ channels[(size_t) k], { 88 + 50 * k, 216, 28, 8 }, 7.0f });
    const std::array<const char*, 6> knobs { "GAIN", "LOW", "MID", "HIGH", "PRESENCE", "MASTER" };
    // MID stands 3 px right of its knob's centre, clear of the third channel button.
    for (int k = 0; k < 6; ++k)
        captions.push_back ({ knobs[(size_t) k], { 77 + 44 * k + (k == 2 ? 3 : 0), 204, 48, 9 }, 7.0f });
    return { title, gravorn, Colour (30, 26, 34), plate, ink, captions, {}, { { 6.0f, 116.0f, 391.0f, 122.0f } }, {}, {} };
}

// A 100-wide effect panel with four knob places, (7, 41), (53, 41), (7, 102)
// and (53, 102): the captions under them, in that order.
paint::EffectPanelLook fourKnobPanel (const char* title, Colour face, std::array<const char*, 4> captions)
{
    const auto under = [] (const char* text, int x, int y) { return paint::AmpPanelCaption { text, { x, y, 40, 9 }, 7.5f }; };
    return { title, face, palette::cream,
             { under (captions[0], 7, 90), under (captions[1], 53, 90), under (captions[2], 7, 151),
               under (captions[3], 53, 151) } };
}

// A 100-wide panel with two knobs side by side at y 40, captions under them.
paint::EffectPanelLook twoKnobPanel (const char* title, Colour face, std::array<const char*, 2> captions)
{
    const auto under = [] (const char* text, int x, int y) { return paint::AmpPanelCaption { text, { x, y, 40, 9 }, 7.5f }; };
    return { title, face, palette::cream, { under (captions[0], 7, 89), under (captions[1], 53, 89) } };
}

// The phasers' faces (200 wide): the name plate above the knobs, each
// caption in the empty foot of its 60 x 72 knob's box (Rate, Depth and
// Feedback at y 94, Mix and Level at 166).
ImageEntry phaserPanel (const char* name, const char* title, Colour face)
{
    const auto in = [] (const char* text, int x, int y) { return paint::AmpPanelCaption { text, { x, y + 60, 60, 9 }, 7.5f }; };
    const paint::EffectPanelLook look { title, face, palette::cream,
                                        { in ("RATE", 8, 94), in ("DEPTH", 70, 94), in ("FEEDBACK", 132, 94),
                                          in ("MIX", 39, 166), in ("LEVEL", 101, 166) } };
    const juce::Rectangle<float> plate { 34.0f, 40.0f, 132.0f, 44.0f };
    return facePicture (name, 200, paint::effectPanel (look, { {}, plate }),
                        { look.captions, { panelArea (200).reduced (2.0f), plate } });
}

// The tremolo panels.
paint::EffectPanelLook tremoloPanel (const char* title, Colour face)
{
    return fourKnobPanel (title, face, { "RATE", "DEPTH", "SHAPE", "LEVEL" });
}

// The six-parameter reverbs' panels.
paint::EffectPanelLook reverbPanel (const char* title, Colour face)
{
    return fourKnobPanel (title, face, { "REVERB", "TONE", "WET", "DRY" });
}

// The seven-band equalizers' faces (200 wide): a slot along each band
// slider's travel (x = 39 + 20 k, 19 wide, y 32 to 130), the band under it,
// the dB scale at the left, the level knob's caption (knob at 147, 182) and
// the name plate left of the knob.
FramePainter sevenBandEqPanel (const char* title, Colour face, std::array<const char*, 7> bands)
{
    using Caption = paint::AmpPanelCaption;
    std::vector<Caption> captions { { "+15", { 10, 37, 26, 9 }, 7.0f },
                                    { "0", { 10, 77, 26, 9 }, 7.0f },
                                    { "-15", { 10, 116, 26, 9 }, 7.0f },
                                    { "LEVEL", { 142, 169, 50, 9 }, 7.5f } };
    std::vector<juce::Rectangle<float>> slots;
    for (int k = 0; k < 7; ++k)
    {
        const float centre = 48.5f + 20.0f * (float) k;
        slots.push_back ({ centre - 2.0f, 41.0f, 4.0f, 80.0f });
        captions.push_back ({ bands[(size_t) k], { 37 + 20 * k, 132, 23, 8 }, 7.0f });
    }
    return paint::effectPanel ({ title, face, palette::cream, captions }, { slots, { 10.0f, 172.0f, 128.0f, 56.0f } });
}

// The Decaplex face (400 wide): a slot along each slider's travel (bands at
// x = 34 + 32 k, the output at 354, 12 wide, y 74 to 171), the bands and the
// output named above them, the dB scale at the left, the name plate below.
FramePainter decaplexEqPanel()
{
    using Caption = paint::AmpPanelCaption;
    std::vector<Caption> captions { { "+12", { 4, 83, 28, 9 }, 7.0f },
                                    { "0", { 4, 118, 28, 9 }, 7.0f },
                                    { "-12", { 4, 154, 28, 9 }, 7.0f } };
    std::vector<juce::Rectangle<float>> slots;
    const std::array<const char*, 11> names { "31", "62", "125", "250", "500", "1K", "2K", "4K", "8K", "16K", "OUT" };
    for (int k = 0; k < 11; ++k)
    {
        const int centre = k < 10 ? 40 + 32 * k : 360;
        slots.push_back ({ (float) centre - 2.0f, 87.0f, 4.0f, 71.0f });
        captions.push_back ({ names[(size_t) k], { centre - 14, 62, 28, 9 }, 7.0f });
    }
    return paint::effectPanel ({ "Decaplex Graphic Equalizer", Colour (44, 60, 78), palette::cream, captions },
                              { slots, { 10.0f, 184.0f, 380.0f, 44.0f } });
}

// The flangers' panels (200 wide): knob boxes of 40 x 50 at x = 18, 80 and
// 142, y = 44 and 109, a caption under each, the top row first.
paint::EffectPanelLook flangerPanel (const char* title, Colour face, std::array<const char*, 6> captions)
{
    std::vector<paint::AmpPanelCaption> under;
    for (int k = 0; k < 6; ++k)
        under.push_back ({ captions[(size_t) k], { 13 + 62 * (k % 3), k < 3 ? 95 : 160, 50, 9 }, 7.5f });
    return { title, face, palette::cream, under };
}

// The compressors' panels: Compressor and Release side by side, Level below
// between them.
paint::EffectPanelLook compressorPanel (const char* title, Colour face, Colour ink = palette::cream)
{
    const auto under = [] (const char* text, int x, int y) { return paint::AmpPanelCaption { text, { x, y, 40, 9 }, 7.5f }; };
    return { title, face, ink, { under ("COMP", 7, 89), under ("RELEASE", 53, 89), under ("LEVEL", 30, 151) } };
}

// The noise gate's face: Threshold, Attack and Decay in a column at the left
// (knobs at x 17, y 28, 98 and 168), a caption under each, and the name
// reading upward along a plate at the right, beside the knobs. The body
// reaches 1 pixel closer to the edge than the other effects', clear of the
// power button at x 68 to 96.
ImageEntry gatePanelPicture (const char* name, const char* title, Colour face)
{
    const auto under = [] (const char* text, int y) { return paint::AmpPanelCaption { text, { 7, y, 60, 9 }, 7.5f }; };
    const paint::EffectPanelLook look { "", face, palette::cream,
                                        { under ("THRESHOLD", 78), under ("ATTACK", 148), under ("DECAY", 218) } };
    const juce::Rectangle<float> plate { 66.0f, 44.0f, 26.0f, 184.0f };
    const float inset = 1.0f;
    auto panel = paint::effectPanel (look, { {}, plate, inset });
    const juce::String text (title);
    FramePainter painter = [panel, plate, text, ink = look.ink] (const Frame& f) {
        panel (f);
        const auto readable = inkFor (f, ink, plate.reduced (5.0f, 6.0f));
        juce::Graphics::ScopedSaveState save (f.g);
        f.g.addTransform (juce::AffineTransform::rotation (-0.5f * juce::MathConstants<float>::pi, plate.getCentreX(),
                                                           plate.getCentreY()));
        const auto upright = juce::Rectangle<float> (plate.getHeight(), plate.getWidth()).withCentre (plate.getCentre());
        drawFittedName (f.g, f.fonts.bold (13.0f), text, upright.reduced (6.0f, 5.0f), readable, 1);
    };
    return facePicture (name, 100, std::move (painter), { look.captions, { panelArea (100).reduced (inset), plate } });
}

// The wahs' faces (200 wide): PEDAL POS, RANGE, Q and LEVEL over the top
// row of knobs (at y 44), AMOUNT, ATTACK and RELEASE over the second (at
// y 109), the ENVELOPE bracket under the second row, the name plate below.
ImageEntry wahPanel (const char* name, const char* title, Colour face, int envelopeLeft = 36,
                     std::vector<paint::AmpPanelCaption> more = {})
{
    using Caption = paint::AmpPanelCaption;
    const auto over = [] (const char* text, int knobX, int y) { return Caption { text, { knobX - 2, y, 44, 9 }, 7.0f }; };
    const int e = envelopeLeft - 36;
    const auto fe = (float) e;
    std::vector<Caption> captions { over ("PEDAL POS", 13, 35), over ("RANGE", 57, 35), over ("Q", 101, 35),
                                    over ("LEVEL", 145, 35), over ("AMOUNT", 36 + e, 100), over ("ATTACK", 80 + e, 100),
                                    over ("RELEASE", 124 + e, 100), { "ENVELOPE", { 70 + e, 160, 60, 9 }, 7.0f } };
    captions.insert (captions.end(), more.begin(), more.end());
    const paint::EffectPanelLook look { title, face, palette::cream, captions };
    // The bracket: a rule each side of its name, the ends turned up.
    const std::vector<juce::Rectangle<float>> bracket { { 42.0f + fe, 164.0f, 27.0f, 1.5f }, { 131.0f + fe, 164.0f, 27.0f, 1.5f },
                                                        { 42.0f + fe, 159.0f, 1.5f, 6.5f }, { 156.5f + fe, 159.0f, 1.5f, 6.5f } };
    return facePicture (name, 200, paint::effectPanel (look, { bracket, {} }), paint::faceOf (look, panelArea (200)));
}

// The Mu Filter: the wahs' face with the envelope row at 57 and the filter
// types named beside their round buttons (at 18, 98 / 118 / 138).
ImageEntry muFilterPanel()
{
    std::vector<paint::AmpPanelCaption> types;
    const char* names[] { "LP", "BP", "HP" };
    for (int k = 0; k < 3; ++k)
        types.push_back ({ names[k], { 40, 103 + 20 * k, 14, 9 }, 7.0f });
    return wahPanel ("bg_fx_filter_mu_png", "Mu Filter", Colour (150, 120, 70), 57, types);
}

// A 100-wide effect face whose widgets leave no room for the usual name
// plate: its plate where given, the slots of its faders' travel.
ImageEntry narrowEffectPanel (const char* name, const paint::EffectPanelLook& look,
                              std::vector<juce::Rectangle<float>> slots, juce::Rectangle<float> plate)
{
    return facePicture (name, 100, paint::effectPanel (look, { std::move (slots), plate }),
                        { look.captions, { panelArea (100).reduced (2.0f), plate } });
}

// The HPLP filter's face: HP FREQ and LP FREQ under the knobs (6 and 52,
// 40), a column of slope buttons under each (17 and 62, 116 + 20 k), the
// slopes named between the columns, the name plate below them.
ImageEntry hplpFilterPanel()
{
    using Caption = paint::AmpPanelCaption;
    std::vector<Caption> captions { { "HP FREQ", { 4, 89, 44, 9 }, 7.0f }, { "LP FREQ", { 50, 89, 44, 9 }, 7.0f },
                                    { "HP", { 15, 104, 24, 9 }, 7.0f },     { "LP", { 60, 104, 24, 9 }, 7.0f },
                                    { "dB/OCT", { 36, 104, 28, 8 }, 7.0f } };
    const std::array<const char*, 4> slopes { "6", "12", "18", "24" };
    for (int k = 0; k < 4; ++k)
        captions.push_back ({ slopes[(size_t) k], { 38, 121 + 20 * k, 24, 9 }, 7.0f });
    return narrowEffectPanel ("bg_fx_filter_hplp_png", { "HPLP Filter", Colour (60, 110, 110), palette::cream, captions }, {},
                              { 10.0f, 204.0f, 80.0f, 32.0f });
}

// The stereo panner's face: SOURCE over the two source toggles (15 and 35,
// 29), the level fader's slot (24, 50, 21 x 177) with LEVEL under it, WIDTH
// under the small knob (58, 67), PAN under the pan knob (48, 112), the
// phase switch (53, 170) and the name plate below it.
ImageEntry stereoPannerPanel()
{
    return narrowEffectPanel ("bg_fx_stereopanner_png",
                              { "Stereo Panner", Colour (80, 90, 100), palette::cream,
                                { { "SOURCE", { 15, 18, 40, 9 }, 7.0f },
                                  { "LEVEL", { 14, 229, 41, 9 }, 7.0f },
                                  { "WIDTH", { 50, 93, 36, 8 }, 7.0f },
                                  { "PAN", { 48, 161, 40, 8 }, 7.0f } } },
                              { { 32.5f, 59.0f, 4.0f, 159.0f } }, { 50.0f, 204.0f, 44.0f, 34.0f });
}

// The volume's face: TAPER under the taper menu (8, 8), the fader's slot (6,
// 48, 35 x 181) with LEVEL under it, MAX over the three maximum buttons (45,
// 59 / 78 / 97) and their multiples beside them, the name plate below.
ImageEntry volumePanel()
{
    return narrowEffectPanel ("bg_fx_volume_png",
                              { "Volume", Colour (70, 70, 74), palette::cream,
                                { { "TAPER", { 3, 27, 28, 8 }, 7.0f },
                                  { "LEVEL", { 3, 231, 41, 8 }, 7.0f },
                                  { "MAX", { 45, 48, 40, 9 }, 7.0f },
                                  { "x1", { 67, 64, 22, 9 }, 7.0f },
                                  { "x2", { 67, 83, 22, 9 }, 7.0f },
                                  { "x4", { 67, 102, 22, 9 }, 7.0f } } },
                              { { 21.5f, 59.0f, 4.0f, 159.0f } }, { 46.0f, 190.0f, 46.0f, 40.0f });
}

// The audio player and recorder's face: REC under the record button (18,
// 123), LEVEL under the level knob (130, 159), the name plate between them,
// and two pale display windows under the grey texts the panel prints: the
// file name (18, 19, 164 x 17) and the position and length (21 and 99, 71,
// 79 x 18). The recording notice between them stays on the blue face.
ImageEntry zennetPanel()
{
    const paint::EffectPanelLook look { "ZENNET", Colour (40, 70, 90), palette::cream,
                                        { { "REC", { 18, 168, 42, 9 }, 7.0f }, { "LEVEL", { 130, 222, 54, 9 }, 7.0f } } };
    const juce::Rectangle<float> plate { 66.0f, 172.0f, 60.0f, 60.0f };
    auto panel = paint::effectPanel (look, { {}, plate });
    FramePainter painter = [panel] (const Frame& f)
    {
        panel (f);
        const Colour glass { 226, 232, 222 };
        for (const juce::Rectangle<float> window : { juce::Rectangle<float> (15.0f, 17.0f, 170.0f, 21.0f),
                                                     juce::Rectangle<float> (15.0f, 69.0f, 170.0f, 22.0f) })
        {
            f.g.setColour (palette::well);
            f.g.fillRoundedRectangle (window.expanded (1.5f), 3.0f);
            f.g.setColour (glass);
            f.g.fillRoundedRectangle (window, 2.0f);
        }
    };
    return facePicture ("bg_fx_zennet_png", 200, std::move (painter),
                        { look.captions, { panelArea (200).reduced (2.0f), plate } });
}

// The faces of the 400-wide slider row panels: a slot along each slider's
// travel (column k at x 59 + 43 k, 24 wide, y 18 to 159: the handle's centre
// from 34 to 143), its caption at captionTop (under it, or above it where
// the panel's buttons lie under it), the panel's other captions and the name
// plate below.
ImageEntry sliderRowPanelPicture (const char* name, const char* title, Colour face, std::vector<const char*> columns,
                                  int captionTop = 164, juce::Rectangle<float> plate = { 10.0f, 182.0f, 380.0f, 46.0f },
                                  std::vector<paint::AmpPanelCaption> captions = {})
{
    std::vector<juce::Rectangle<float>> slots;
    for (size_t k = 0; k < columns.size(); ++k)
    {
        const int centre = 71 + 43 * (int) k;
        slots.push_back ({ (float) centre - 2.0f, 34.0f, 4.0f, 109.0f });
        captions.push_back ({ columns[k], { centre - 21, captionTop, 42, 9 }, 7.0f });
    }
    const paint::EffectPanelLook look { title, face, palette::cream, captions };
    return facePicture (name, 400, paint::effectPanel (look, { slots, plate }),
                        { look.captions, { panelArea (400).reduced (2.0f), plate } });
}

// The Sweepor's face: the slider row's slots with their captions above them
// (its two stepped knobs lie below the row), captions under the six knobs and
// by the two distortion switches, and the name plate at the lower right,
// clear of the settings pop-over's controls.
ImageEntry sweeporPanelPicture()
{
    std::vector<paint::AmpPanelCaption> captions;
    std::vector<juce::Rectangle<float>> slots;
    const char* const columns[] { "RATE", "DEPTH", "START", "END", "Q" };
    for (int k = 0; k < 5; ++k)
    {
        const int centre = 71 + 43 * k;
        slots.push_back ({ (float) centre - 2.0f, 34.0f, 4.0f, 109.0f });
        captions.push_back ({ columns[k], { centre - 21, 6, 42, 9 }, 7.0f });
    }
    for (auto [text, x, y] : { std::tuple { "MIX", 267, 66 }, std::tuple { "LEVEL", 310, 66 }, std::tuple { "GAIN", 267, 143 },
                               std::tuple { "TONE", 310, 143 } })
        captions.push_back ({ text, { x, y, 40, 8 }, 7.0f });
    // The stepped knobs' names under them, as the plain knobs have; the
    // distortion switch's name at its right, the pre/post switch's ends at its sides.
    for (const paint::AmpPanelCaption& caption : { paint::AmpPanelCaption { "LFO MODE", { 69, 210, 50, 8 }, 7.0f },
                                                   paint::AmpPanelCaption { "FILTER TYPE", { 170, 210, 60, 8 }, 7.0f },
                                                   paint::AmpPanelCaption { "DIST", { 356, 94, 24, 8 }, 7.0f },
                                                   paint::AmpPanelCaption { "PRE", { 276, 158, 22, 8 }, 7.0f },
                                                   paint::AmpPanelCaption { "POST", { 320, 158, 26, 8 }, 7.0f } })
        captions.push_back (caption);
    const paint::EffectPanelLook look { "Sweepor Modulated Filter", Colour (36, 84, 120), palette::cream, captions };
    const juce::Rectangle<float> plate { 270.0f, 216.0f, 120.0f, 22.0f };
    return facePicture ("bg_fx_modfilter_sweepor_png", 400, paint::effectPanel (look, { slots, plate }),
                        { look.captions, { panelArea (400).reduced (2.0f), plate } });
}

// The Tunavox's face (200 wide): the twelve note names ringing the key knob
// (9, 44, 40 x 48), each printed where the panel's invisible 8 x 8 note button
// lies (C to B clockwise from the lower left), the scale window (68, 58,
// 64 x 12) between its arrows, the two interval windows (60 and 107, 84,
// 26 x 11) with their arrows at the right, the captions, and the name plate
// below the settings pop-over's switches (165 to 185). The body reaches the
// picture's edge, where the D and D# names lie. The note names lie under
// their buttons and partly on the knob's box: they are not captions for the
// layout check, which their buttons stand for.
ImageEntry tunavoxPanelPicture()
{
    using Caption = paint::AmpPanelCaption;
    const auto under = [] (const char* text, int knobX) { return Caption { text, { knobX, 155, 40, 9 }, 7.5f }; };
    const paint::EffectPanelLook look { "Tunavox Smart Harmony", Colour (110, 70, 140), palette::cream,
                                        { { "KEY", { 9, 27, 40, 8 }, 7.0f }, { "SCALE", { 68, 45, 64, 8 }, 7.0f },
                                          { "H 1", { 60, 75, 26, 8 }, 7.0f }, { "H 2", { 107, 75, 26, 8 }, 7.0f },
                                          { "LOW PASS", { 149, 93, 44, 9 }, 7.0f }, under ("DRY", 9), under ("H 1", 56),
                                          under ("H 2", 104), under ("LEVEL", 151) } };
    const juce::Rectangle<float> plate { 8.0f, 190.0f, 184.0f, 44.0f };
    const float inset = 0.0f;
    auto panel = paint::effectPanel (look, { {}, plate, inset });
    FramePainter painter = [panel, ink = look.ink] (const Frame& f)
    {
        panel (f);
        auto& g = f.g;
        static constexpr const char* notes[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
        static constexpr int places[][2] { { 14, 77 }, { 6, 70 },  { 3, 60 },  { 4, 50 },  { 11, 42 }, { 20, 37 },
                                           { 30, 37 }, { 40, 42 }, { 45, 50 }, { 47, 60 }, { 43, 70 }, { 35, 77 } };
        g.setFont (f.fonts.bold (7.0f));
        for (size_t k = 0; k < 12; ++k)
        {
            const juce::Rectangle<float> box ((float) places[k][0] - 2.0f, (float) places[k][1], 12.0f, 8.0f);
            g.setColour (inkFor (f, ink, centredLine (g.getCurrentFont(), notes[k], box)));
            g.drawText (notes[k], box, juce::Justification::centred, false);
        }
        // The windows the scale and interval strips show through.
        for (const juce::Rectangle<float> window : { juce::Rectangle<float> (68.0f, 58.0f, 64.0f, 12.0f),
                                                     juce::Rectangle<float> (60.0f, 84.0f, 26.0f, 11.0f),
                                                     juce::Rectangle<float> (107.0f, 84.0f, 26.0f, 11.0f) })
        {
            g.setColour (palette::well);
            g.fillRoundedRectangle (window.expanded (1.5f), 2.0f);
            g.setColour (juce::Colours::white.withAlpha (0.2f));
            g.drawRoundedRectangle (window.expanded (1.5f), 2.0f, 0.6f);
        }
    };
    return facePicture ("bg_fx_pitchshift_tunavox_png", 200, std::move (painter),
                        { look.captions, { panelArea (200).reduced (inset), plate } });
}

// The Pitchula's face (200 wide): captions under the wet and dry knobs (106
// and 149, 32, 40 x 48), over the interval windows (3 and 157, 162, 40 x 28)
// and above the pedal knob (55, 91, 90 x 108), the windows' fields, and the
// name plate along the bottom, clear of the pop-over's controls.
ImageEntry pitchulaPanelPicture()
{
    const paint::EffectPanelLook look { "Pitchula Pitch Shifter", Colour (140, 50, 110), palette::cream,
                                        { { "WET", { 106, 81, 40, 9 }, 7.0f }, { "DRY", { 149, 81, 40, 9 }, 7.0f },
                                          { "PEDAL", { 57, 81, 44, 9 }, 7.0f }, { "START", { 3, 152, 40, 9 }, 7.0f },
                                          { "END", { 157, 152, 40, 9 }, 7.0f } } };
    const juce::Rectangle<float> plate { 8.0f, 204.0f, 184.0f, 32.0f };
    // The body reaches the picture's edge, where the interval windows lie.
    const float inset = 0.0f;
    auto panel = paint::effectPanel (look, { {}, plate, inset });
    FramePainter painter = [panel] (const Frame& f)
    {
        panel (f);
        for (const juce::Rectangle<float> window : { juce::Rectangle<float> (3.0f, 162.0f, 40.0f, 28.0f),
                                                     juce::Rectangle<float> (157.0f, 162.0f, 40.0f, 28.0f) })
        {
            f.g.setColour (palette::well);
            f.g.fillRoundedRectangle (window.expanded (1.0f), 2.0f);
        }
    };
    return facePicture ("bg_fx_pitchshift_pitchula_png", 200, std::move (painter),
                        { look.captions, { panelArea (200).reduced (inset), plate } });
}

// The Chordiva's face: the six level sliders' slots with their captions
// above them, the semitone knobs' windows below the voice sliders with their
// step buttons under them, the small switches' captions at their right, the
// six knobs' captions under them and the name plate at the lower right.
ImageEntry chordivaPanelPicture()
{
    using Caption = paint::AmpPanelCaption;
    std::vector<Caption> captions;
    std::vector<juce::Rectangle<float>> slots;
    const std::pair<const char*, int> sliders[] { { "DRY", 21 }, { "P1", 59 }, { "P2", 98 },
                                                  { "P3", 136 }, { "P4", 174 }, { "LEVEL", 336 } };
    for (const auto& [text, x] : sliders)
    {
        slots.push_back ({ (float) x + 9.0f, 56.0f, 4.0f, 126.0f });
        captions.push_back ({ text, { x - 6, 36, 34, 9 }, 7.0f });
    }
    for (auto [text, y] : { std::pair { "DRY", 55 }, std::pair { "DRY", 113 }, std::pair { "DRY", 162 },
                            std::pair { "1+2", 175 }, std::pair { "3+4", 188 } })
        captions.push_back ({ text, { 222, y + 1, 22, 10 }, 7.0f });
    for (auto [text, x, y] : { std::tuple { "SENS", 246, 42 }, std::tuple { "ATTACK", 277, 42 },
                               std::tuple { "FREQ", 246, 102 }, std::tuple { "Q", 277, 102 },
                               std::tuple { "DETUNE", 246, 162 }, std::tuple { "LEVEL", 277, 162 } })
        captions.push_back ({ text, { x - 2, y + 31, 34, 9 }, 7.0f });
    for (auto [text, y] : { std::pair { "ENVELOPE", 22 }, std::pair { "LOW PASS", 82 }, std::pair { "DETUNE", 142 } })
        captions.push_back ({ text, { 240, y, 72, 9 }, 7.0f });
    const paint::EffectPanelLook look { "Chordiva Harmonizer", Colour (150, 60, 120), palette::cream, captions };
    const juce::Rectangle<float> plate { 232.0f, 206.0f, 96.0f, 30.0f };
    auto panel = paint::effectPanel (look, { slots, plate });
    FramePainter painter = [panel] (const Frame& f)
    {
        panel (f);
        // The windows the semitone strips show through.
        for (const int x : { 54, 94, 131, 169 })
        {
            const juce::Rectangle<float> window ((float) x, 191.0f, 32.0f, 24.0f);
            f.g.setColour (palette::well);
            f.g.fillRoundedRectangle (window.expanded (1.0f), 2.0f);
        }
    };
    return facePicture ("bg_fx_pitchshift_chordiva_png", 400, std::move (painter),
                        { look.captions, { panelArea (400).reduced (2.0f), plate } });
}

// A selector's window strip: frame k shows text k in the accent colour on the
// window's dark field.
FramePainter textWindow (std::vector<const char*> texts, float height)
{
    std::vector<FramePainter> frames;
    for (const char* text : texts)
        frames.push_back ([label = juce::String (text), height] (const Frame& f)
        {
            f.g.setColour (palette::well);
            f.g.fillRect (f.area);
            f.g.setColour (palette::accent);
            f.g.setFont (f.fonts.regular (height));
            f.g.drawFittedText (label, f.area.toNearestInt().reduced (1, 0), juce::Justification::centred, 1, 0.6f);
        });
    return paint::perFrame (std::move (frames));
}

// A knob painted small in the middle of its frame, leaving room for the names around it.
FramePainter smallKnob (FramePainter knob, float size)
{
    return [knob, size] (const Frame& f)
    {
        knob ({ f.g, f.fonts, juce::Rectangle<float> (size, size).withCentre (f.area.getCentre()), f.index, f.count });
    };
}

// The impulse-response loaders' faces, laid out around their widgets.
const Colour loaderFace { 56, 60, 64 }, loaderInk { 222, 216, 198 };

paint::RackPanelLook irQuadPanel()
{
    using Well = paint::PanelWell;
    paint::RackPanelLook look { "IRQUAD", "QUAD IR LOADER", { 36, 4, 108, 34 }, loaderFace, loaderInk, {}, {} };
    look.captions = { { "PAN", { 38, 56, 34, 9 }, 7.0f },       { "SOURCE", { 78, 56, 106, 9 }, 7.0f },
                      { "DELAY", { 206, 56, 44, 9 }, 7.0f },    { "RESPONSE  L / R", { 248, 56, 139, 9 }, 7.0f },
                      { "OUTPUT", { 340, 45, 46, 9 }, 7.0f },   { "PREFS", { 262, 44, 35, 8 }, 7.0f } };
    for (const int top : { 67, 111, 155, 199 })
    {
        look.wells.push_back ({ { 4, top - 1, 392, 42 }, Well::Kind::band });
        look.wells.push_back ({ { 77, top + 2, 109, 17 }, Well::Kind::field });
        look.wells.push_back ({ { 76, top + 18, 112, 19 }, Well::Kind::groove });
        look.wells.push_back ({ { 246, top + 4, 143, 27 }, Well::Kind::screen });
    }
    return look;
}

paint::RackPanelLook raduVuDAPanel()
{
    using Well = paint::PanelWell;
    paint::RackPanelLook look { "RADUVUDA", "EXTENDED LENGTH IR LOADER", { 300, 198, 96, 40 }, loaderFace, loaderInk, {}, {} };
    look.wells = { { { 4, 174, 294, 66 }, Well::Kind::band }, { { 299, 45, 98, 146 }, Well::Kind::band },
                   { { 5, 4, 221, 19 }, Well::Kind::screen } };
    look.captions = { { "i", { 308, 4, 11, 18 }, 12.0f },      { "ENGINE", { 302, 50, 56, 14 }, 7.5f },
                      { "SHIFT", { 309, 97, 28, 8 }, 7.0f },   { "LENGTH", { 352, 97, 40, 8 }, 7.0f },
                      { "FADE IN", { 300, 183, 46, 8 }, 7.0f }, { "FADE OUT", { 348, 183, 48, 8 }, 7.0f } };
    const std::pair<const char*, int> knobs[] { { "DRY", 9 }, { "WET", 71 }, { "PRE-DELAY", 132 }, { "HPF", 194 }, { "LPF", 255 } };
    for (const auto& [text, x] : knobs)
        look.captions.push_back ({ text, { x - 8, 221, 56, 9 }, 7.0f });
    return look;
}

// The delays' faces: the captions under the first row of knobs and above the second (the name plate lies below it).
paint::EffectPanelLook delayPanel (const char* title, Colour face)
{
    const auto under = [] (const char* text, int x, int y) { return paint::AmpPanelCaption { text, { x - 5, y, 50, 9 }, 7.5f }; };
    return { title, face, palette::cream,
             { under ("DELAY", 9, 94), under ("FEEDBACK", 56, 94), under ("WET", 103, 94), under ("DRY", 150, 94),
               under ("RATE", 103, 114), under ("DEPTH", 150, 114) } };
}

// The Repetra Delay's face, one pixel lower than the other delays' as its
// design states: the engine buttons' numbers and the three knobs' names.
ImageEntry repetraPanel (const char* name)
{
    const auto under = [] (const char* text, int x, int y, int width = 50) {
        return paint::AmpPanelCaption { text, { x - 5, y, width, 9 }, 7.5f };
    };
    const paint::EffectPanelLook look { "Repetra Delay", Colour (60, 110, 120), palette::cream,
                                        { under ("DELAY", 28, 66), under ("FEEDBACK", 132, 84), under ("LEVEL", 80, 108),
                                          under ("1", 74, 48, 20), under ("2", 95, 48, 20), under ("3", 116, 48, 20) } };
    return { "FxBackgroundBinImg", name, 200, 243, 1, "picture", paint::effectPanel (look),
             paint::faceOf (look, { 0.0f, 0.0f, 200.0f, 243.0f }) };
}

// The model row's arrows: the triangle in the middle half of the key, so the
// two keys side by side read as two arrows.
Glyph smallSideArrow (bool left)
{
    const auto arrow = glyph::sideArrow (left);
    return [arrow] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    { arrow (f, area.reduced (area.getWidth() * 0.25f), ink); };
}

paint::RackPanelLook namLoaderPanel()
{
    using Well = paint::PanelWell;
    paint::RackPanelLook look { "NAM LOADER", "NEURAL MODEL LOADER", { 14, 4, 170, 34 }, loaderFace, loaderInk, {}, {} };
    // The equaliser's group, the model row, and the pale screen the list's dark text reads on.
    look.wells = { { { 134, 44, 132, 92 }, Well::Kind::band },
                   { { 56, 146, 294, 26 }, Well::Kind::band },
                   { { 94, 149, 218, 20 }, Well::Kind::screen } };
    look.captions = { { "EQ", { 160, 50, 28, 20 }, 9.0f },      { "INPUT", { 76, 123, 50, 9 }, 7.5f },
                      { "BASS", { 135, 123, 50, 9 }, 7.5f },    { "MIDDLE", { 175, 123, 50, 9 }, 7.5f },
                      { "TREBLE", { 215, 123, 50, 9 }, 7.5f },  { "OUTPUT", { 270, 123, 50, 9 }, 7.5f },
                      { "MODEL", { 56, 175, 50, 9 }, 7.5f } };
    return look;
}
} // namespace

const std::vector<IconEntry>& iconCatalogue()
{
    static const std::vector<IconEntry> icons {
        amp (100, "icon_amp_brisane_i_png", "Brisane Amp I", brisane),
        amp (101, "icon_amp_brisane_ii_png", "Brisane Amp II", brisane),
        amp (102, "icon_amp_brisane_iii_png", "Brisane Amp III", brisane),
        amp (103, "icon_amp_saffrane_a_png", "Saffrane Amp A", saffrane),
        amp (104, "icon_amp_saffrane_b_png", "Saffrane Amp B", saffrane),
        amp (105, "icon_amp_saffrane_c_png", "Saffrane Amp C", saffrane),
        amp (106, "icon_amp_tessary_a_png", "Tessary Amp A", tessary),
        amp (107, "icon_amp_tessary_b_png", "Tessary Amp B", tessary),
        amp (108, "icon_amp_tessary_c_png", "Tessary Amp C", tessary),
        amp (109, "icon_amp_tarnhook_a_png", "Tarnhook Amp A", tarnhook),
        amp (110, "icon_amp_tarnhook_b_png", "Tarnhook Amp B", tarnhook),
        amp (111, "icon_amp_tarnhook_c_png", "Tarnhook Amp C", tarnhook),
        amp (112, "icon_amp_pellion_a_png", "Pellion Amp A", pellion),
        amp (113, "icon_amp_pellion_b_png", "Pellion Amp B", pellion),
        amp (114, "icon_amp_pellion_c_png", "Pellion Amp C", pellion),
        amp (115, "icon_amp_holtmere_a_png", "Holtmere Amp A", holtmere),
        amp (116, "icon_amp_holtmere_b_png", "Holtmere Amp B", holtmere),
        amp (117, "icon_amp_holtmere_c_png", "Holtmere Amp C", holtmere),
        amp (118, "icon_amp_gravorn_a_png", "Gravorn Amp A", gravorn),
        amp (119, "icon_amp_gravorn_b_png", "Gravorn Amp B", gravorn),
        amp (120, "icon_amp_gravorn_c_png", "Gravorn Amp C", gravorn),
        amp (121, "icon_amp_nnt_a_png", "NNT Amp A", nnt),
        amp (122, "icon_amp_nnt_b_png", "NNT Amp B", nnt),
        amp (123, "icon_amp_nnt_c_png", "NNT Amp C", nnt),
        amp (124, "icon_amp_volmund_a_png", "Volmund Amp A", volmund),
        amp (125, "icon_amp_volmund_b_png", "Volmund Amp B", volmund),
        amp (126, "icon_amp_volmund_c_png", "Volmund Amp C", volmund),
        amp (127, "icon_amp_draklow_valve_png", "Draklow Bass Amp Valve", draklow),
        amp (128, "icon_amp_draklow_fet_png", "Draklow Bass Amp Fet", draklow),
        amp (129, "icon_amp_draklow_drive_png", "Draklow Bass Amp Drive", draklow),
        { 130, "icon_poweramp_columbra_png", 43, "Columbra Power Amp", IconShape::powerAmp, Motif::none, Colour (120, 100, 50) },
        amp (131, "icon_amp_lite_png", "Lite Amp", lite),
        { 200, "icon_cab_cabinet_modeler_png", 85, "Cabinet Modeler", IconShape::cabinet, Motif::none, Colour (34, 32, 32) },

        mini (300, "icon_fx_overdrive_blues_png", "Blues Overdrive", Colour (46, 92, 140)),
        mini (301, "icon_fx_overdrive_boutique_png", "Boutique Overdrive", Colour (176, 146, 70)),
        mini (302, "icon_fx_overdrive_mad_png", "Mad Overdrive", Colour (150, 50, 52)),
        mini (303, "icon_fx_overdrive_modern_png", "Modern Overdrive", Colour (60, 124, 88)),
        mini (304, "icon_fx_overdrive_pro_png", "Pro Overdrive", Colour (58, 60, 64)),
        pedal (305, "icon_fx_overdrive_blues_delvane_png", "Blues Delvane Overdrive", Colour (70, 110, 150)),
        pedal (306, "icon_fx_overdrive_blues_yowlen_png", "Blues Yowlen Overdrive", Colour (120, 90, 150)),
        mini (400, "icon_fx_distortion_classic_png", "Classic Distortion", Colour (196, 120, 40)),
        mini (401, "icon_fx_distortion_heavy_png", "Heavy Distortion", Colour (40, 40, 42)),
        mini (402, "icon_fx_distortion_lead_png", "Lead Distortion", Colour (170, 60, 40)),
        mini (403, "icon_fx_distortion_metal_png", "Metal Distortion", Colour (90, 96, 104)),
        mini (404, "icon_fx_distortion_pro_png", "Pro Distortion", Colour (180, 160, 60)),
        pedal (405, "icon_fx_distortion_magnarch_png", "Magnarch Distortion", Colour (100, 40, 50)),
        pedal (406, "icon_fx_distortion_bass_clobrix_png", "Bass Clobrix Distortion", Colour (50, 90, 110)),
        mini (500, "icon_fx_fuzz_big_png", "Big Fuzz", Colour (140, 140, 136)),
        mini (501, "icon_fx_fuzz_trans_png", "Trans Fuzz", Colour (90, 60, 120)),
        mini (502, "icon_fx_fuzz_vintage_png", "Vintage Fuzz", Colour (160, 110, 60)),
        mini (503, "icon_fx_fuzz_sustainer_png", "Sustainer Fuzz", Colour (110, 50, 70)),
        mini (504, "icon_fx_fuzz_blimpo_png", "Blimpo Fuzz", Colour (60, 120, 120)),
        pedal (505, "icon_fx_fuzz_luna_crumb_png", "Luna Crumb Fuzz", Colour (70, 70, 110)),
        pedal (600, "icon_fx_preamp_rovane_hb_png", "Rovane HB Preamp", Colour (110, 40, 40)),
        pedal (601, "icon_fx_preamp_rovane_td_png", "Rovane TD Preamp", Colour (40, 44, 48)),
        pedal (602, "icon_fx_preamp_rovane_xt_png", "Rovane XT Preamp", Colour (150, 150, 150)),
        pedal (603, "icon_fx_preamp_bass_gnarvel_png", "Bass Gnarvel Preamp", Colour (60, 90, 60)),
        pedal (604, "icon_fx_preamp_bass_thudrin_png", "Bass Thudrin Preamp", Colour (130, 100, 60)),
        mini (700, "icon_fx_booster_htreble_png", "H-Treble Booster", Colour (170, 150, 90)),

        mini (800, "icon_fx_compressor_vca_png", "VCA Compressor", Colour (50, 90, 140)),
        mini (801, "icon_fx_compressor_fet_png", "Fet Compressor", Colour (30, 30, 32)),
        mini (802, "icon_fx_compressor_opto_png", "Opto Compressor", Colour (150, 140, 120)),
        mini (900, "icon_fx_gate_silencer_png", "Silencer Noise Gate", Colour (60, 70, 80)),

        pedal (1000, "icon_fx_eq_guitargraphic_png", "Guitar Graphic Equalizer", Colour (92, 96, 104)),
        pedal (1001, "icon_fx_eq_bassgraphic_png", "Bass Graphic Equalizer", Colour (70, 76, 90)),
        pedal (1002, "icon_fx_eq_widegraphic_png", "Wide Graphic Equalizer", Colour (110, 110, 110)),
        rack (1003, "icon_fx_eq_decaplex_png", "Decaplex Graphic Equalizer", Motif::eqBars, Colour (100, 170, 230)),
        treadle (1100, "icon_fx_wah_cb_png", "CB Wah", Colour (40, 40, 42)),
        treadle (1101, "icon_fx_wah_ax_png", "AX Wah", Colour (120, 40, 40)),
        treadle (1102, "icon_fx_wah_vg_png", "VG Wah", Colour (100, 104, 108)),
        pedal (1103, "icon_fx_filter_mu_png", "Mu Filter", Colour (150, 120, 70)),
        mini (1104, "icon_fx_filter_hplp_png", "HPLP Filter", Colour (60, 110, 110)),

        mini (1200, "icon_fx_chorus_ensemble_png", "Ensemble Chorus", Colour (60, 120, 150)),
        mini (1201, "icon_fx_chorus_dimension_png", "Dimension Chorus", Colour (70, 100, 160)),
        mini (1202, "icon_fx_chorus_chorvane_png", "Chorvane Chorus", Colour (90, 140, 130)),
        pedal (1300, "icon_fx_flanger_royal_png", "Royal Flanger", Colour (90, 60, 130)),
        pedal (1301, "icon_fx_flanger_jet_png", "Jet Flanger", Colour (120, 124, 130)),
        pedal (1302, "icon_fx_flanger_electro_png", "Electro Flanger", Colour (150, 70, 100)),
        pedal (1400, "icon_fx_phaser_phaseone_png", "Phase One Phaser", Colour (200, 110, 40)),
        pedal (1401, "icon_fx_phaser_dualphase_png", "Dual Phase Phaser", Colour (170, 60, 50)),
        pedal (1402, "icon_fx_phaser_multiphase_png", "Multi Phase Phaser", Colour (130, 90, 50)),
        mini (1500, "icon_fx_tremolo_sine_png", "Sine Tremolo", Colour (50, 120, 100)),
        mini (1501, "icon_fx_tremolo_square_png", "Square Tremolo", Colour (60, 100, 80)),
        mini (1502, "icon_fx_tremolo_triangle_png", "Triangle Tremolo", Colour (70, 130, 90)),
        rack (1600, "icon_fx_opticalvibe_panswirl_png", "Panswirl Optical Vibe", Motif::vibe, Colour (180, 120, 220)),
        rack (1601, "icon_fx_ringmodulator_belltwist_png", "Belltwist Ring Modulator", Motif::ringMod, Colour (230, 120, 80)),
        rack (1602, "icon_fx_rotary_whirlane_png", "Whirlane Rotary", Motif::rotary, Colour (220, 180, 90)),
        rack (1603, "icon_fx_vibrato_wobblesk_png", "Wobblesk Vibrato", Motif::vibrato, Colour (120, 200, 180)),
        rack (1604, "icon_fx_modfilter_sweepor_png", "Sweepor Modulated Filter", Motif::sweep, Colour (120, 180, 240)),
        treadle (1800, "icon_fx_pitch_pitchula_png", "Pitchula Pitch Shifter", Colour (140, 50, 110)),
        rack (1801, "icon_fx_pitch_chordiva_png", "Chordiva Harmonizer", Motif::harmony, Colour (230, 120, 200)),
        pedal (1802, "icon_fx_pitch_tunavox_png", "Tunavox Smart Harmony", Colour (110, 70, 140)),

        pedal (1900, "icon_fx_delay_digital_png", "Digital Delay", Colour (60, 100, 150)),
        pedal (1901, "icon_fx_delay_analog_png", "Analog Delay", Colour (140, 70, 50)),
        pedal (1902, "icon_fx_delay_tape_png", "Tape Delay", Colour (110, 90, 60)),
        pedal (1903, "icon_fx_delay_lofi_png", "Lo-Fi Delay", Colour (90, 110, 70)),
        pedal (1904, "icon_fx_delay_reverse_png", "Reverse Delay", Colour (100, 70, 120)),
        pedal (1905, "icon_fx_delay_repetra_png", "Repetra Delay", Colour (60, 110, 120)),
        mini (2000, "icon_fx_reverb_room_png", "Room Reverb", Colour (60, 80, 130)),
        mini (2001, "icon_fx_reverb_hall_png", "Hall Reverb", Colour (70, 60, 120)),
        mini (2002, "icon_fx_reverb_plate_png", "Plate Reverb", Colour (110, 110, 120)),
        mini (2003, "icon_fx_reverb_spring_png", "Spring Reverb", Colour (60, 110, 100)),
        mini (2004, "icon_fx_reverb_shimmer_png", "Shimmer Reverb", Colour (120, 110, 160)),
        mini (2005, "icon_fx_reverb_sspring_png", "S-Spring Reverb", Colour (130, 80, 60)),

        mini (2100, "icon_fx_volume_png", "Volume", Colour (70, 70, 74)),
        mini (2101, "icon_fx_stereopanner_png", "Stereo Panner", Colour (80, 90, 100)),
        mini (2102, "icon_fx_killswitch_png", "Kill Switch", Colour (150, 40, 40)),
        mini (2103, "icon_fx_blankpanel_png", "Blank Panel", Colour (60, 60, 62)),
        pedal (2104, "icon_fx_zennet_png", "ZENNET", Colour (40, 70, 90)),
        rack (2105, "icon_fx_irquad_png", "IRQuad", Motif::impulse, Colour (110, 200, 160)),
        rack (2106, "icon_fx_raduvuda_png", "RaduVuDA", Motif::longImpulse, Colour (230, 170, 90)),
        rack (2107, "icon_fx_nam_loader_png", "NAM Loader", Motif::neural, Colour (140, 210, 120)),
        rack (2201, "icon_container_png", "Container", Motif::container, Colour (200, 180, 110)),
    };
    return icons;
}

const std::vector<ImageEntry>& imageCatalogue()
{
    static const std::vector<ImageEntry> images = []
    {
        using namespace paint;
        const KnobStyle mainKnob { Colour (86, 85, 86), Colour (20, 20, 21), Colour (12, 12, 12), Colour (250, 244, 226),
                                   palette::accent, Colour (12, 11, 12) };
        // Drawn at half size on the dark pop-overs: a lighter cap.
        const KnobStyle settingKnob { Colour (150, 148, 144), Colour (48, 47, 48), Colour (20, 20, 20), Colour (255, 250, 236),
                                      palette::accent, Colour (12, 11, 12) };
        // Metal caps stay below the pointer's brightness, so the pale pointer reads on them.
        const KnobStyle goldKnob { Colour (206, 166, 86), Colour (120, 88, 30), Colour (70, 52, 16), palette::cream,
                                   palette::accent, Colour (12, 11, 12) };
        const KnobStyle silverKnob { Colour (168, 170, 174), Colour (92, 94, 98), Colour (56, 56, 60), palette::cream,
                                     palette::accent, Colour (12, 11, 12) };
        // Silver cap with a dark rim, for the loaders' dark faces.
        const KnobStyle silverDarkKnob { Colour (190, 192, 196), Colour (104, 106, 110), Colour (28, 28, 30), palette::cream,
                                         palette::accent, Colour (12, 11, 12) };
        // An eight-sided silver cap with a dark rim.
        const KnobStyle silverSiegeKnob { Colour (176, 178, 184), Colour (96, 98, 104), Colour (22, 22, 24), palette::cream,
                                          palette::accent, Colour (12, 11, 12), 8 };
        const KnobStyle blackKnob { Colour (78, 78, 80), Colour (14, 14, 15), Colour (6, 6, 6), palette::cream, palette::accent,
                                    Colour (12, 11, 12) };
        const KnobStyle scallopKnob { Colour (64, 62, 60), Colour (10, 10, 10), Colour (30, 28, 26), palette::cream,
                                      palette::accent, Colour (12, 11, 12) };
        // A key is no amount: the scalloped knob without a lit arc.
        const KnobStyle scallopKeyKnob { Colour (64, 62, 60), Colour (10, 10, 10), Colour (30, 28, 26), palette::cream,
                                         Colour (12, 11, 12), Colour (12, 11, 12) };
        // Pale, yet below the pointer's brightness.
        const KnobStyle whiteKnob { Colour (178, 178, 176), Colour (118, 118, 116), Colour (64, 64, 66), Colour (255, 255, 250),
                                    palette::accent, Colour (12, 11, 12) };
        // The white knob with a knurled (many-sided) cap: the reverbs' knob.
        const KnobStyle whiteKnurledKnob { Colour (172, 172, 170), Colour (112, 112, 110), Colour (60, 60, 62),
                                           Colour (255, 255, 250), palette::accent, Colour (12, 11, 12), 24 };
        // A white cap with a scalloped (twelve-sided) edge: the compressors' knob.
        const KnobStyle whiteScallopKnob { Colour (180, 178, 172), Colour (116, 114, 110), Colour (52, 52, 54),
                                           Colour (255, 255, 250), palette::accent, Colour (12, 11, 12), 12 };
        // The white knob's cap with seven sides: the effect panels' knob.
        const KnobStyle whiteHeptagonKnob { Colour (178, 178, 176), Colour (118, 118, 116), Colour (64, 64, 66),
                                            Colour (255, 255, 250), palette::accent, Colour (12, 11, 12), 7 };
        // A warm white cap with a dark skirt, below the pointer's brightness: the choruses' knob.
        const KnobStyle whiteDaviesKnob { Colour (174, 170, 160), Colour (112, 108, 100), Colour (34, 32, 30),
                                          Colour (255, 255, 250), palette::accent, Colour (12, 11, 12) };
        // A black cap with a knurled edge: the wahs' and filters' knob.
        const KnobStyle blackKnurledKnob { Colour (70, 70, 72), Colour (12, 12, 13), Colour (34, 34, 36), palette::cream,
                                           palette::accent, Colour (12, 11, 12), 24 };
        // A white cap in a dark rim: the stereo panner's pan knob.
        const KnobStyle whiteHarmonicKnob { Colour (184, 184, 182), Colour (122, 122, 120), Colour (46, 46, 50),
                                            Colour (255, 255, 250), palette::accent, Colour (12, 11, 12) };
        // A black cap with a pale skirt: the flangers' knob.
        const KnobStyle blackDaviesKnob { Colour (72, 72, 74), Colour (10, 10, 11), Colour (150, 148, 142), palette::cream,
                                          palette::accent, Colour (12, 11, 12) };
        // A red cap with a dark skirt: the treble booster's knob.
        const KnobStyle redDaviesKnob { Colour (178, 44, 38), Colour (96, 18, 16), Colour (30, 26, 24), palette::cream,
                                        palette::accent, Colour (12, 11, 12) };
        // A black cap with a dark skirt: the seven-band equalizers' level knob.
        const KnobStyle walrusKnob { Colour (70, 70, 72), Colour (12, 12, 13), Colour (34, 34, 36), palette::cream,
                                     palette::accent, Colour (12, 11, 12) };
        const KnobStyle greyKnob { Colour (132, 134, 138), Colour (58, 60, 64), Colour (30, 30, 32), palette::cream,
                                   palette::accent, Colour (12, 11, 12) };
        const KnobStyle heptagonKnob { Colour (70, 70, 72), Colour (12, 12, 13), Colour (4, 4, 4), palette::cream,
                                       palette::accent, Colour (12, 11, 12) };
        // Black cap in a bright skirt.
        const KnobStyle pellionKnob { Colour (70, 70, 74), Colour (8, 8, 9), Colour (196, 198, 204), palette::cream,
                                      palette::accent, Colour (12, 11, 12) };
        // Black cap with a bright rim; the Lite's and the Columbra's knob.
        const KnobStyle harmonicKnob { Colour (84, 84, 88), Colour (16, 16, 18), Colour (150, 150, 156), palette::cream,
                                       palette::accent, Colour (12, 11, 12) };
        // Pointer knobs: a three-cornered cap that turns with the pointer.
        const KnobStyle whiteChickenKnob { Colour (190, 188, 182), Colour (126, 124, 120), Colour (60, 60, 62),
                                           Colour (255, 255, 250), palette::accent, Colour (12, 11, 12), 3 };
        const KnobStyle blackChickenKnob { Colour (76, 76, 78), Colour (12, 12, 13), Colour (4, 4, 4), palette::cream,
                                           palette::accent, Colour (12, 11, 12), 3 };
        // The Holtmere knobs: a black cap on a silver skirt, or a pale one
        // (below the pointer's brightness) on a grey skirt.
        const KnobStyle blackHoltmereKnob { Colour (58, 58, 60), Colour (8, 8, 9), Colour (150, 150, 154), palette::cream,
                                            palette::accent, Colour (12, 11, 12) };
        const KnobStyle whiteHoltmereKnob { Colour (176, 174, 168), Colour (116, 114, 110), Colour (96, 96, 100),
                                            Colour (255, 255, 250), palette::accent, Colour (12, 11, 12) };
        // An ivory cap, knurled, below the pointer's brightness: the Tarnhook knob.
        const KnobStyle roughIvoryKnob { Colour (196, 186, 160), Colour (136, 126, 104), Colour (70, 64, 54),
                                         Colour (255, 255, 250), palette::accent, Colour (12, 11, 12), 24 };
        // The Saffrane amps' seven-sided brown cap.
        const KnobStyle saffraneHeptagonKnob { Colour (112, 82, 56), Colour (46, 32, 20), Colour (20, 14, 8),
                                               palette::cream, palette::accent, Colour (12, 11, 12), 7 };
        // Yellow caps, below the pointer's brightness: the Blues Delvane's knobs.
        const KnobStyle yellowHeptagonKnob { Colour (214, 178, 48), Colour (132, 100, 16), Colour (40, 32, 10),
                                             palette::cream, palette::accent, Colour (12, 11, 12), 7 };
        const KnobStyle yellowKnurledKnob { Colour (206, 172, 44), Colour (126, 96, 14), Colour (46, 36, 12),
                                            palette::cream, palette::accent, Colour (12, 11, 12), 24 };
        const std::string minToMax = "minimum to maximum";
        const std::string offOn = "off, on";
        const std::string upDown = "up, pressed";
        const std::string three = "at rest, pressed, lit (on, or under the mouse when not toggling)";
        const std::string five = "off, off under the mouse, pressed, on, on under the mouse";
        const auto mutedKey = button (ButtonFace::round, frames::states6 (true), glyph::loudspeaker (true));

        std::vector<ImageEntry> all {
            { "KnobBinImg", "knob_main_4040_101_png", 40, 40, 101, minToMax, knob (mainKnob) },
            { "KnobBinImg", "knob_fxsetting_4040_101_png", 40, 40, 101, minToMax, knob (settingKnob) },

            { "KnobBinImg", "knob_gold_4048_101_png", 40, 48, 101, minToMax, knob (goldKnob) },
            { "KnobBinImg", "knob_silver_4048_101_png", 40, 48, 101, minToMax, knob (silverKnob) },
            { "KnobBinImg", "knob_regularblack_2025_101_png", 20, 25, 101, minToMax, knob (blackKnob) },
            { "KnobBinImg", "knob_blackscallop_4048_101_png", 40, 48, 101, minToMax, knob (scallopKnob) },
            { "KnobBinImg", "knob_regularwhite_2025_101_png", 20, 25, 101, minToMax, knob (whiteKnob) },
            { "KnobBinImg", "knob_blackholtmere_4048_101_png", 40, 48, 101, minToMax, knob (blackHoltmereKnob) },
            { "KnobBinImg", "knob_whiteholtmere_4048_101_png", 40, 48, 101, minToMax, knob (whiteHoltmereKnob) },
            { "KnobBinImg", "knob_silverdraklow_4048_101_png", 40, 48, 101, minToMax, knob (silverDarkKnob) },
            { "KnobBinImg", "knob_whiteheptagon_4048_101_png", 40, 48, 101, minToMax, knob (whiteHeptagonKnob) },
            { "KnobBinImg", "knob_whiteheptagon_4048_19_png", 40, 48, 19, "the nineteen note values, longest first",
              knob (whiteHeptagonKnob) },
            { "KnobBinImg", "knob_whitedavies_4048_101_png", 40, 48, 101, minToMax, knob (whiteDaviesKnob) },
            { "KnobBinImg", "knob_whitedavies_4048_19_png", 40, 48, 19, "the nineteen note values, longest first",
              knob (whiteDaviesKnob) },
            { "KnobBinImg", "knob_blackclone_4048_101_png", 40, 48, 101, minToMax, knob (blackKnob) },
            { "KnobBinImg", "knob_whiteclone_4048_101_png", 40, 48, 101, minToMax, knob (whiteKnob) },

            { "SliderBinImg", "slider_rect_steelgrey_3422_1_png", 34, 22, 1, "handle", sliderHandle (Colour (150, 154, 160), Colour (62, 64, 68)) },
            { "SliderBinImg", "slider_rect_white_2218_1_png", 22, 18, 1, "handle", sliderHandle (Colour (246, 244, 238), Colour (150, 148, 142)) },

            { "SwitchBinImg", "switch_common_led_4062_2_png", 40, 62, 2, offOn, toggleSwitch (palette::ledRed) },
            // Green while the signal passes, red while it is muted.
            { "SwitchBinImg", "switch_led_greenred_4058_2_png", 40, 58, 2, offOn, toggleSwitch (palette::ledRed, palette::ledGreen) },

            { "ButtonBinImg", "button_cross_gold_2424_2_png", 24, 24, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::cross()) },
            { "ButtonBinImg", "button_container_bypass_1818_5_png", 18, 18, 5, five, button (ButtonFace::round, frames::states5(), glyph::power()) },
            { "ButtonBinImg", "button_container_serial_1818_3_png", 18, 18, 3, three, button (ButtonFace::plate, frames::states3(), glyph::routing (0)) },
            { "ButtonBinImg", "button_container_parallel_1818_3_png", 18, 18, 3, three, button (ButtonFace::plate, frames::states3(), glyph::routing (1)) },
            { "ButtonBinImg", "button_container_crossover_1818_3_png", 18, 18, 3, three, button (ButtonFace::plate, frames::states3(), glyph::routing (2)) },
            { "ButtonBinImg", "button_up_arrow_gold_0604_2_png", 6, 4, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::arrow (true)) },
            { "ButtonBinImg", "button_down_arrow_gold_0604_2_png", 6, 4, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::arrow (false)) },
            { "ButtonBinImg", "button_fxsetting_1818_2_png", 18, 18, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::dot (palette::accent)) },
            { "ButtonBinImg", "button_live_5020_2_png", 50, 20, 2, offOn, button (ButtonFace::slide, frames::toggle2(), nullptr) },
            // Frame 2 is the normal look when the owner swaps the order (the pop-overs' close switch).
            { "ButtonBinImg", "button_prefs_1751_3_png", 17, 17, 3, three, button (ButtonFace::round, frames::states3(), glyph::cog()) },
            { "ButtonBinImg", "button_round_blackred_2020_2_png", 20, 20, 2, upDown, button (ButtonFace::round, frames::kick2(), glyph::dot (palette::ledRed)) },
            { "ButtonBinImg", "button_round_whitered_2020_2_png", 20, 20, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::dot (palette::ledRed)) },
            { "ButtonBinImg", "button_darkprefs_1751_3_png", 17, 17, 3, three, button (ButtonFace::round, frames::states3(), glyph::cog()) },
            { "ButtonBinImg", "button_on_amp_led_2836_2_png", 28, 36, 2, offOn, led (palette::ledRed) },
            { "ButtonBinImg", "button_on_globalblackgold_2626_5_png", 26, 26, 5, five, button (ButtonFace::round, frames::states5(), glyph::power()) },
            { "ButtonBinImg", "button_file_main_5226_3_png", 52, 26, 3, three, button (ButtonFace::plate, frames::states3(), glyph::text ("FILE", 11.0f)) },
            { "ButtonBinImg", "button_undo_main_4226_3_png", 42, 26, 3, three, button (ButtonFace::plate, frames::states3(), glyph::text ("UNDO", 11.0f)) },
            { "ButtonBinImg", "button_redo_main_4226_3_png", 42, 26, 3, three, button (ButtonFace::plate, frames::states3(), glyph::text ("REDO", 11.0f)) },
            { "ButtonBinImg", "button_taptempo_main_4426_3_png", 44, 26, 3, three, button (ButtonFace::plate, frames::states3(), glyph::text ("TAP", 11.0f)) },
            { "ButtonBinImg", "button_sync_main_3226_5_png", 32, 26, 5, five, button (ButtonFace::plate, frames::states5(), glyph::text ("SYNC", 10.0f)) },
            { "ButtonBinImg", "button_limiter_main_1810_5_png", 18, 10, 5, five, button (ButtonFace::slide, frames::states5(), nullptr) },
            { "ButtonBinImg", "button_tuner_main_2626_5_png", 26, 26, 5, five, button (ButtonFace::round, frames::states5(), glyph::tuningFork()) },
            // The tuner display's mute switch shows its upper half while muted.
            { "ButtonBinImg", "button_speaker_main_2626_6_png", 26, 26, 6,
              "muted (at rest, under the mouse, pressed), then sounding (the same three)",
              perFrame ({ mutedKey, mutedKey, mutedKey, button (ButtonFace::round, frames::states6 (true), glyph::loudspeaker (false)) }) },

            { "DisplayBinImg", "display_about_710430_1_png", 710, 430, 1, "picture", aboutPicture() },
            { "DisplayBinImg", "display_bg_preset_left_0426_1_png", 4, 26, 1, "left cap", presetField (Cap::left) },
            { "DisplayBinImg", "display_bg_preset_mid_0326_1_png", 3, 26, 1, "stretched middle", presetField (Cap::middle) },
            { "DisplayBinImg", "display_bg_preset_right_0326_1_png", 3, 26, 1, "right cap", presetField (Cap::right) },
            { "DisplayBinImg", "display_bg_tunertext_9515_1_png", 96, 15, 1, "picture", tunerScaleText() },
            { "DisplayBinImg", "display_bg_tuner_10412_2_png", 104, 12, 2, "unlit, in tune", tunerScale() },
            { "PointerBinImg", "pointer_tunerneedle_0408_1_png", 4, 8, 1, "needle", tunerNeedle() },
            { "DisplayBinImg", "display_move_left_gold_48542_1_png", 48, 542, 1, "picture", edgeStrip (true) },
            { "DisplayBinImg", "display_move_right_gold_48542_1_png", 48, 542, 1, "picture", edgeStrip (false) },
            { "DisplayBinImg", "display_peakled_red_1305_2_png", 13, 5, 2, offOn, led (palette::ledRed) },
            { "DisplayBinImg", "display_bg_container_side_50488_1_png", 50, 488, 1, "picture", containerSide (ContainerSide::side) },
            { "DisplayBinImg", "display_bg_container_serial_in_50488_1_png", 50, 488, 1, "picture", containerSide (ContainerSide::serialIn) },
            { "DisplayBinImg", "display_bg_container_serial_out_50488_1_png", 50, 488, 1, "picture", containerSide (ContainerSide::serialOut) },
            { "DisplayBinImg", "display_bg_container_mix_50488_1_png", 50, 488, 1, "picture", containerSide (ContainerSide::mix) },
            { "DisplayBinImg", "display_bg_container_parallel_in_50488_1_png", 50, 488, 1, "picture", containerSide (ContainerSide::parallelIn) },
            { "DisplayBinImg", "display_bg_container_freq_50488_1_png", 50, 488, 1, "picture", containerSide (ContainerSide::frequency) },
            { "DisplayBinImg", "display_input_meter_7610_11_png", 76, 10, 11, "no segment lit to all ten lit", segmentMeter (10) },
            { "DisplayBinImg", "display_logo_qvor_18026_1_png", 180, 26, 1, "picture", logo() },
            { "DisplayBinImg", "display_bg_tempo_3216_1_png", 32, 16, 1, "picture", tempoField() },
            { "DisplayBinImg", "display_meter_main_4911_11_png", 49, 4, 11, "no segment lit to all ten lit", segmentMeter (10) },

            panelPicture ("bg_amp_saffrane_a_png", 400,
              saffranePanel ("SAFFRANE  A", Colour (214, 186, 132), Colour (40, 26, 14))),
            panelPicture ("bg_amp_saffrane_b_png", 400,
              saffranePanel ("SAFFRANE  B", Colour (190, 190, 194), Colour (28, 28, 32))),
            panelPicture ("bg_amp_saffrane_c_png", 400,
              saffranePanel ("SAFFRANE  C", Colour (226, 220, 204), Colour (34, 30, 24))),
            { "KnobBinImg", "knob_saffraneheptagon_4048_101_png", 40, 48, 101, minToMax, knob (saffraneHeptagonKnob) },
            panelPicture ("bg_amp_tessary_a_png", 400,
              tessaryPanel ("TESSARY  A", Colour (176, 150, 96), Colour (30, 26, 20))),
            panelPicture ("bg_amp_tessary_b_png", 400,
              tessaryPanel ("TESSARY  B", Colour (188, 160, 100), Colour (24, 20, 16))),
            panelPicture ("bg_amp_tessary_c_png", 400,
              tessaryPanel ("TESSARY  C", Colour (168, 170, 176), Colour (20, 20, 24))),
            panelPicture ("bg_amp_holtmere_a_png", 400,
              holtmerePanel ("HOLTMERE  A", Colour (190, 186, 172), Colour (28, 30, 26))),
            panelPicture ("bg_amp_holtmere_b_png", 400,
              holtmerePanel ("HOLTMERE  B", Colour (44, 46, 44), Colour (226, 224, 214))),
            panelPicture ("bg_amp_holtmere_c_png", 400,
              holtmerePanel ("HOLTMERE  C", Colour (160, 164, 158), Colour (22, 24, 22))),
            panelPicture ("bg_amp_tarnhook_a_png", 400,
              tarnhookPanel ("TARNHOOK  A", Colour (214, 204, 178), Colour (34, 30, 24))),
            panelPicture ("bg_amp_tarnhook_b_png", 400,
              tarnhookPanel ("TARNHOOK  B", Colour (58, 54, 50), Colour (232, 226, 210))),
            panelPicture ("bg_amp_tarnhook_c_png", 400,
              tarnhookPanel ("TARNHOOK  C", Colour (196, 198, 200), Colour (26, 26, 30))),
            // The Tarnhook controls: a jewel lamp, a plain lever, pale knurled knobs.
            { "SwitchBinImg", "switch_on_retrolamp_7750_2_png", 77, 50, 2, offOn, led (palette::ledRed) },
            { "SwitchBinImg", "switch_common_4050_2_png", 40, 50, 2, offOn, toggleSwitch (palette::ledRed) },
            { "KnobBinImg", "knob_rough_ivory_4048_101_png", 40, 48, 101, minToMax, knob (roughIvoryKnob) },
            panelPicture ("bg_amp_nnt_a_png", 400,
              nntPanel ("NNT  A", Colour (196, 198, 202), Colour (26, 28, 32))),
            panelPicture ("bg_amp_nnt_b_png", 400,
              nntPanel ("NNT  B", Colour (150, 112, 72), Colour (236, 228, 212))),
            panelPicture ("bg_amp_nnt_c_png", 400,
              nntPanel ("NNT  C", Colour (52, 54, 58), Colour (214, 44, 36))),
            panelPicture ("bg_amp_volmund_a_png", 400,
              volmundPanel ("VOLMUND  A", Colour (206, 196, 160), Colour (34, 30, 22), { "CLEAN", "FAT", "TWEED" })),
            panelPicture ("bg_amp_volmund_b_png", 400,
              volmundPanel ("VOLMUND  B", Colour (176, 168, 136), Colour (26, 22, 16), { "EDGE", "CRUNCH", "OD" })),
            panelPicture ("bg_amp_volmund_c_png", 400,
              volmundPanel ("VOLMUND  C", Colour (84, 84, 90), Colour (232, 228, 214), { "I", "II", "III" })),

            panelPicture ("bg_amp_draklow_valve_png", 400,
              draklowPanel ("DRAKLOW  VALVE", Colour (188, 190, 186), Colour (24, 26, 28))),
            panelPicture ("bg_amp_draklow_fet_png", 400,
              draklowPanel ("DRAKLOW  FET", Colour (70, 72, 76), Colour (232, 230, 222))),
            panelPicture ("bg_amp_draklow_drive_png", 400,
              draklowPanel ("DRAKLOW  DRIVE", Colour (196, 170, 110), Colour (28, 22, 14))),
            panelPicture ("bg_amp_pellion_a_png", 400,
              pellionPanel ("PELLION  A", Colour (182, 184, 190), Colour (20, 22, 30), 346)),
            panelPicture ("bg_amp_pellion_b_png", 400,
              pellionPanel ("PELLION  B", Colour (60, 62, 70), Colour (236, 234, 226), 346)),
            panelPicture ("bg_amp_pellion_c_png", 400,
              pellionPanel ("PELLION  C", Colour (150, 40, 36), Colour (244, 238, 224), 359)),
            { "KnobBinImg", "knob_blackpellion_4048_101_png", 40, 48, 101, minToMax, knob (pellionKnob) },
            { "KnobBinImg", "knob_blackharmonic_4048_101_png", 40, 48, 101, minToMax, knob (harmonicKnob) },
            { "ButtonBinImg", "button_round_blackyellow_2020_2_png", 20, 20, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::dot (palette::ledAmber)) },
            { "ButtonBinImg", "button_square_blackled_1930_2_png", 19, 30, 2, offOn, button (ButtonFace::plate, frames::toggle2(), glyph::dot (palette::ledRed)) },

            panelPicture ("bg_amp_brisane_i_png", 400,
              brisanePanel ("BRISANE  I", Colour (214, 206, 188), Colour (40, 24, 20))),
            panelPicture ("bg_amp_brisane_ii_png", 400,
              brisanePanel ("BRISANE  II", Colour (54, 52, 54), Colour (236, 226, 206))),
            panelPicture ("bg_amp_brisane_iii_png", 400,
              brisanePanel ("BRISANE  III", Colour (178, 176, 170), Colour (24, 20, 18))),
            panelPicture ("bg_amp_lite_png", 400, litePanel()),
            panelPicture ("bg_poweramp_columbra_png", 200, columbraPanel()),
            panelPicture ("bg_amp_gravorn_a_png", 400,
              gravornPanel ("GRAVORN  A", Colour (196, 194, 200), Colour (28, 24, 34), { "CLN 1", "CLN 2", "PUSH" })),
            panelPicture ("bg_amp_gravorn_b_png", 400,
              gravornPanel ("GRAVORN  B", Colour (62, 58, 70), Colour (236, 232, 224), { "RAW", "VIN", "MOD" })),
            panelPicture ("bg_amp_gravorn_c_png", 400,
              gravornPanel ("GRAVORN  C", Colour (24, 22, 26), Colour (214, 60, 52), { "RAW", "VIN", "MOD" })),
            { "KnobBinImg", "knob_silversiege_4048_101_png", 40, 48, 101, minToMax, knob (silverSiegeKnob) },
            { "KnobBinImg", "knob_whitechicken_6072_101_png", 60, 72, 101, minToMax, knob (whiteChickenKnob) },
            { "KnobBinImg", "knob_whitechicken_6072_19_png", 60, 72, 19, "the nineteen note values, longest first",
              knob (whiteChickenKnob) },
            { "KnobBinImg", "knob_blackchicken_6072_101_png", 60, 72, 101, minToMax, knob (blackChickenKnob) },

            // The impulse-response loaders.
            panelPicture ("bg_fx_irquad_png", 400, irQuadPanel()),
            { "DisplayBinImg", "display_bg_irquad_routing_6759_5_png", 67, 59, 5, "routings 0 to 4", irQuadRouting() },
            { "ButtonBinImg", "button_on_square_blackred_2425_2_png", 24, 25, 2, offOn, button (ButtonFace::plate, frames::toggle2(), glyph::dot (palette::ledRed)) },
            { "ButtonBinImg", "button_monostereo_2216_2_png", 22, 16, 2, "mono, stereo",
              perFrame ({ button (ButtonFace::plate, frames::toggle2(), glyph::text ("MONO", 7.0f)),
                          button (ButtonFace::plate, frames::toggle2(), glyph::text ("ST", 8.0f)) }) },
            { "ButtonBinImg", "button_up_round_black_2222_2_png", 22, 22, 2, upDown, button (ButtonFace::round, frames::kick2(), glyph::arrow (true)) },
            { "ButtonBinImg", "button_down_round_black_2222_2_png", 22, 22, 2, upDown, button (ButtonFace::round, frames::kick2(), glyph::arrow (false)) },
            { "ButtonBinImg", "button_up_arrow_white_0604_2_png", 6, 4, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::inColour (glyph::arrow (true), juce::Colours::white)) },
            { "ButtonBinImg", "button_down_arrow_white_0604_2_png", 6, 4, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::inColour (glyph::arrow (false), juce::Colours::white)) },
            { "ButtonBinImg", "button_irquad_a_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::text ("A", 12.0f)) },
            { "ButtonBinImg", "button_irquad_b_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::text ("B", 12.0f)) },
            { "ButtonBinImg", "button_irquad_c_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::text ("C", 12.0f)) },
            { "ButtonBinImg", "button_irquad_d_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::text ("D", 12.0f)) },
            { "ButtonBinImg", "button_round_folder_1618_2_png", 16, 18, 2, upDown, button (ButtonFace::round, frames::kick2(), glyph::folder()) },
            { "ButtonBinImg", "button_phase_round_black_1618_2_png", 16, 18, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::phase()) },
            { "KnobBinImg", "knob_round_grey_3434_101_png", 34, 34, 101, minToMax, knob (greyKnob) },
            { "SliderBinImg", "slider_round_white_1919_1_png", 19, 19, 1, "handle", roundHandle (Colour (250, 250, 246), Colour (150, 150, 148)) },
            panelPicture ("bg_fx_raduvuda_png", 400, raduVuDAPanel()),
            { "DisplayBinImg", "display_raduvuda_irbg_286142_2_png", 290, 146, 2, offOn, screen (Colour (30, 74, 88)) },
            { "DisplayBinImg", "display_raduvuda_easingtypebg_286142_2_png", 40, 40, 2, offOn, screen (Colour (30, 74, 88)) },
            { "KnobBinImg", "knob_raduvuda_1818_4_png", 18, 18, 4, minToMax, knob (blackKnob) },
            { "ButtonBinImg", "button_on_blackred_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::dot (palette::ledRed)) },
            { "KnobBinImg", "knob_raduvuda_4042_101_png", 40, 42, 101, minToMax, knob (mainKnob) },
            { "ButtonBinImg", "button_raduvuda_decrease_4822_2_png", 48, 22, 2, upDown, button (ButtonFace::plate, frames::kick2(), glyph::text ("ZOOM -", 9.0f)) },
            { "ButtonBinImg", "button_raduvuda_r_4822_2_png", 48, 22, 2, upDown, button (ButtonFace::plate, frames::kick2(), glyph::text ("RESET", 9.0f)) },
            { "ButtonBinImg", "button_raduvuda_increase_4822_2_png", 48, 22, 2, upDown, button (ButtonFace::plate, frames::kick2(), glyph::text ("ZOOM +", 9.0f)) },
            { "ButtonBinImg", "button_raduvuda_previous_4822_2_png", 48, 22, 2, upDown, button (ButtonFace::plate, frames::kick2(), glyph::text ("<<", 10.0f)) },
            { "ButtonBinImg", "button_raduvuda_next_4822_2_png", 48, 22, 2, upDown, button (ButtonFace::plate, frames::kick2(), glyph::text (">>", 10.0f)) },
            { "ButtonBinImg", "button_raduvuda_rt60_4822_2_png", 48, 22, 2, offOn, button (ButtonFace::plate, frames::toggle2(), glyph::text ("dB", 10.0f)) },
            { "ButtonBinImg", "button_raduvuda_browserup_64_2_png", 6, 4, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::inColour (glyph::arrow (true), juce::Colours::black)) },
            { "ButtonBinImg", "button_raduvuda_browserdown_64_2_png", 6, 4, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::inColour (glyph::arrow (false), juce::Colours::black)) },
            { "ButtonBinImg", "button_raduvuda_irload_6618_2_png", 66, 17, 2, upDown, button (ButtonFace::plate, frames::kick2(), glyph::text ("LOAD IR", 9.0f)) },
            { "ButtonBinImg", "button_raduvuda_matchsr_6618_2_png", 66, 18, 2, offOn, button (ButtonFace::plate, frames::toggle2(), glyph::text ("MATCH SR", 9.0f)) },
            { "KnobBinImg", "knob_raduvuda_2628_101_png", 26, 28, 101, minToMax, knob (blackKnob) },
            { "ButtonBinImg", "button_raduvuda_shiftleft_86_2_png", 8, 8, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::sideArrow (true)) },
            { "ButtonBinImg", "button_raduvuda_shiftright_86_2_png", 8, 8, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::sideArrow (false)) },
            { "KnobBinImg", "knob_raduvuda_easingtypein_4040_10_png", 40, 40, 10, "the ten fade-in curves", easingCurve (true) },
            { "KnobBinImg", "knob_raduvuda_easingtypeout_4040_10_png", 40, 40, 10, "the ten fade-out curves", easingCurve (false) },
            // The delays.
            panelPicture ("bg_fx_delay_analog_png", 200,
              delayPanel ("Analog Delay", Colour (120, 72, 50))),
            { "KnobBinImg", "knob_blackheptagon_4048_101_png", 40, 48, 101, minToMax, knob (heptagonKnob) },
            { "KnobBinImg", "knob_blackheptagon_4048_17_png", 40, 48, 17, "the 17 delay note values", knob (heptagonKnob) },
            { "KnobBinImg", "knob_blackheptagon_4048_19_png", 40, 48, 19, "the 19 rate note values", knob (heptagonKnob) },
            { "DisplayBinImg", "display_roundled_1518_2_png", 15, 18, 2, offOn, led (palette::ledRed) },
            panelPicture ("bg_fx_delay_digital_png", 200,
              delayPanel ("Digital Delay", Colour (46, 84, 130))),
            panelPicture ("bg_fx_delay_lofi_png", 200,
              delayPanel ("Lo-Fi Delay", Colour (78, 96, 60))),
            panelPicture ("bg_fx_delay_tape_png", 200,
              delayPanel ("Tape Delay", Colour (120, 82, 48))),
            panelPicture ("bg_fx_delay_reverse_png", 200,
              delayPanel ("Reverse Delay", Colour (92, 58, 112))),
            repetraPanel ("bg_fx_delay_repetra_png"),
            { "KnobBinImg", "knob_saffraneheptagon_4048_17_png", 40, 48, 17, "the 17 delay note values", knob (saffraneHeptagonKnob) },
            // The neural model loader.
            panelPicture ("bg_fx_nam_loader_png", 400, namLoaderPanel()),
            { "ButtonBinImg", "button_nam_folder_1632_2_png", 16, 16, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::folder()) },
            { "ButtonBinImg", "button_nam_x_1632_2_png", 16, 16, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::cross()) },
            { "ButtonBinImg", "button_nam_left_1632_2_png", 16, 16, 2, upDown, button (ButtonFace::bare, frames::kick2(), smallSideArrow (true)) },
            { "ButtonBinImg", "button_nam_right_1632_2_png", 16, 16, 2, upDown, button (ButtonFace::bare, frames::kick2(), smallSideArrow (false)) },

            // The cabinet panel and the blank panel of a missing module.
            { "FxBackgroundBinImg", "bg_cab_cabinet_modeler_png", 400, 244, 1, "picture", cabinetPanel() },
            { "FxBackgroundBinImg", "bg_fx_blankpanel_png", 100, 244, 1, "picture", blankPanel() },
            panelPicture ("bg_fx_killswitch_png", 100, EffectPanelLook { "Kill Switch", Colour (70, 72, 78), palette::cream, {} }),
            // The tremolos: one layout, three faces.
            panelPicture ("bg_fx_tremolo_sine_png", 100,
              tremoloPanel ("Sine Tremolo", Colour (50, 120, 100))),
            panelPicture ("bg_fx_tremolo_square_png", 100,
              tremoloPanel ("Square Tremolo", Colour (60, 100, 80))),
            panelPicture ("bg_fx_tremolo_triangle_png", 100,
              tremoloPanel ("Triangle Tremolo", Colour (70, 130, 90))),
            // The reverbs.
            panelPicture ("bg_fx_reverb_hall_png", 100,
              reverbPanel ("Hall Reverb", Colour (70, 60, 120))),
            { "KnobBinImg", "knob_whiteknurled_4048_101_png", 40, 48, 101, minToMax, knob (whiteKnurledKnob) },
            panelPicture ("bg_fx_reverb_room_png", 100,
              reverbPanel ("Room Reverb", Colour (60, 80, 130))),
            panelPicture ("bg_fx_reverb_plate_png", 100,
              reverbPanel ("Plate Reverb", Colour (110, 110, 120))),
            panelPicture ("bg_fx_reverb_spring_png", 100,
              reverbPanel ("Spring Reverb", Colour (40, 90, 110))),
            panelPicture ("bg_fx_reverb_sspring_png", 100,
              twoKnobPanel ("S-Spring Reverb", Colour (130, 80, 60), { "WET", "DRY" })),
            panelPicture ("bg_fx_reverb_shimmer_png", 100,
              reverbPanel ("Shimmer Reverb", Colour (120, 110, 160))),
            panelPicture ("bg_fx_chorus_ensemble_png", 100,
              fourKnobPanel ("Ensemble Chorus", Colour (60, 120, 150), { "RATE", "DEPTH", "MIX", "LEVEL" })),
            panelPicture ("bg_fx_chorus_dimension_png", 100,
              fourKnobPanel ("Dimension Chorus", Colour (70, 100, 160), { "RATE", "DEPTH", "MIX", "LEVEL" })),
            panelPicture ("bg_fx_chorus_chorvane_png", 100,
              fourKnobPanel ("Chorvane Chorus", Colour (90, 140, 130), { "RATE", "DEPTH", "MIX", "LEVEL" })),
            // The phasers: one layout, three faces.
            phaserPanel ("bg_fx_phaser_phaseone_png", "Phase One Phaser", Colour (200, 110, 40)),
            phaserPanel ("bg_fx_phaser_dualphase_png", "Dual Phase Phaser", Colour (170, 60, 50)),
            phaserPanel ("bg_fx_phaser_multiphase_png", "Multi Phase Phaser", Colour (130, 90, 50)),
            // The graphic equalizers: three faces of one layout, and the Decaplex.
            { "FxBackgroundBinImg", "bg_fx_eq_guitargraphic_png", 200, 244, 1, "picture",
              sevenBandEqPanel ("Guitar Graphic Equalizer", Colour (92, 96, 104), { "100", "200", "400", "800", "1.6K", "3.2K", "6.4K" }) },
            { "FxBackgroundBinImg", "bg_fx_eq_bassgraphic_png", 200, 244, 1, "picture",
              sevenBandEqPanel ("Bass Graphic Equalizer", Colour (70, 76, 90), { "62", "125", "250", "500", "1K", "2K", "4K" }) },
            { "FxBackgroundBinImg", "bg_fx_eq_widegraphic_png", 200, 244, 1, "picture",
              sevenBandEqPanel ("Wide Graphic Equalizer", Colour (110, 110, 110), { "50", "120", "400", "500", "800", "4.5K", "10K" }) },
            { "FxBackgroundBinImg", "bg_fx_eq_decaplex_png", 400, 244, 1, "picture", decaplexEqPanel() },
            { "KnobBinImg", "knob_blackwalrus_4048_101_png", 40, 48, 101, minToMax, knob (walrusKnob) },
            { "SliderBinImg", "slider_rect_decaplex_on_1226_1_png", 12, 26, 1, "handle", sliderHandle (Colour (236, 238, 242), Colour (140, 146, 156)) },
            { "SliderBinImg", "slider_rect_decaplex_off_1226_1_png", 12, 26, 1, "handle", sliderHandle (Colour (92, 94, 98), Colour (40, 42, 46)) },
            // The flangers.
            panelPicture ("bg_fx_flanger_jet_png", 200,
              flangerPanel ("Jet Flanger", Colour (120, 124, 130), { "RATE", "DEPTH", "DELAY", "FEEDBACK", "MIX", "LEVEL" })),
            { "KnobBinImg", "knob_blackdavies_4048_101_png", 40, 48, 101, minToMax, knob (blackDaviesKnob) },
            { "KnobBinImg", "knob_blackdavies_4048_19_png", 40, 48, 19, "the nineteen note values, longest first",
              knob (blackDaviesKnob) },
            panelPicture ("bg_fx_flanger_royal_png", 200,
              flangerPanel ("Royal Flanger", Colour (90, 60, 130), { "RATE", "DEPTH", "DELAY", "FEEDBACK", "MIX", "LEVEL" })),
            panelPicture ("bg_fx_flanger_electro_png", 200,
              flangerPanel ("Electro Flanger", Colour (150, 70, 100), { "RATE", "DEPTH", "DELAY", "FEEDBACK", "MIX", "LEVEL" })),
            // The compressors.
            panelPicture ("bg_fx_compressor_fet_png", 100, compressorPanel ("Fet Compressor", Colour (30, 30, 32))),
            // The light faces take dark ink (and the dark option button).
            panelPicture ("bg_fx_compressor_opto_png", 100,
                          compressorPanel ("Opto Compressor", Colour (150, 140, 120), Colour (34, 30, 26))),
            panelPicture ("bg_fx_compressor_vca_png", 100,
                          compressorPanel ("VCA Compressor", Colour (150, 172, 196), Colour (22, 30, 42))),
            { "KnobBinImg", "knob_whitescallop_4048_101_png", 40, 48, 101, minToMax, knob (whiteScallopKnob) },
            // The noise gate.
            gatePanelPicture ("bg_fx_gate_silencer_png", "Silencer Noise Gate", Colour (60, 70, 80)),
            // The wahs: one layout, three faces.
            wahPanel ("bg_fx_wah_cb_png", "CB Wah", Colour (40, 40, 42)),
            wahPanel ("bg_fx_wah_ax_png", "AX Wah", Colour (120, 40, 40)),
            wahPanel ("bg_fx_wah_vg_png", "VG Wah", Colour (100, 104, 108)),
            { "KnobBinImg", "knob_blackknurled_4048_101_png", 40, 48, 101, minToMax, knob (blackKnurledKnob) },
            // The HPLP filter, the stereo panner and the volume.
            hplpFilterPanel(),
            stereoPannerPanel(),
            volumePanel(),
            { "ButtonBinImg", "button_square_left_2020_2_png", 20, 20, 2, offOn, button (ButtonFace::plate, frames::toggle2(), glyph::text ("L", 10.0f)) },
            { "ButtonBinImg", "button_square_right_2020_2_png", 20, 20, 2, offOn, button (ButtonFace::plate, frames::toggle2(), glyph::text ("R", 10.0f)) },
            { "SliderBinImg", "slider_rect_white_2118_1_png", 21, 18, 1, "handle", sliderHandle (Colour (246, 244, 238), Colour (150, 148, 142)) },
            { "SliderBinImg", "slider_rect_white_3522_1_png", 35, 22, 1, "handle", sliderHandle (Colour (246, 244, 238), Colour (150, 148, 142)) },
            { "KnobBinImg", "knob_whiteharmonic_4048_101_png", 40, 48, 101, minToMax, knob (whiteHarmonicKnob) },
            // The optical vibe, on the slider row.
            sliderRowPanelPicture ("bg_fx_opticalvibe_panswirl_png", "Panswirl Optical Vibe", Colour (92, 64, 120),
                                   { "RATE", "DEPTH", "WAVEFORM", "VOICE", "FEEDBACK", "MIX", "LEVEL" }),
            { "SliderBinImg", "slider_rect_silver_2432_1_png", 24, 32, 1, "handle", sliderHandle (Colour (218, 220, 224), Colour (104, 106, 112)) },
            // The Tunavox.
            tunavoxPanelPicture(),
            { "KnobBinImg", "knob_blackscallop_4048_12_png", 40, 48, 12, "the twelve keys, C to B, clockwise",
              smallKnob (knob (scallopKeyKnob), 22.0f) },
            { "KnobBinImg", "knob_tunavox_6412_18_png", 64, 12, 18, "the eighteen scales in their order",
              textWindow ({ "Ionian (Major)", "Dorian", "Phrygian", "Lydian", "Mixolydian", "Aeolian (Minor)", "Locrian",
                            "Pentatonic Major", "Pentatonic Minor", "Blues", "Harmonic Minor", "Super Locrian",
                            "Lydian Flat 7th", "Phrygian Major", "Asc. Melodic Minor", "Wholetone Scale", "Dim Wholetone",
                            "Dim Halftone" }, 8.5f) },
            { "KnobBinImg", "knob_tunavox_2611_17_png", 26, 11, 17, "the intervals, an octave down to an octave up",
              textWindow ({ "-1 Oct", "-8th", "-7th", "-6th", "-5th", "-4th", "-3rd", "-2nd", "Unison", "+2nd", "+3rd",
                            "+4th", "+5th", "+6th", "+7th", "+8th", "+1 Oct" }, 8.0f) },
            { "ButtonBinImg", "button_left_arrow_white_0406_2_png", 4, 6, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::inColour (glyph::sideArrow (true), juce::Colours::white)) },
            { "ButtonBinImg", "button_right_arrow_white_0406_2_png", 4, 6, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::inColour (glyph::sideArrow (false), juce::Colours::white)) },
            // The Chordiva.
            chordivaPanelPicture(),
            { "KnobBinImg", "knob_chordiva_pitch_3224_49_png", 32, 24, 49, "the intervals, -24 to +24 semitones",
              textWindow ({ "-24", "-23", "-22", "-21", "-20", "-19", "-18", "-17", "-16", "-15", "-14", "-13", "-12",
                            "-11", "-10", "-9",  "-8",  "-7",  "-6",  "-5",  "-4",  "-3",  "-2",  "-1",  "0",
                            "+1",  "+2",  "+3",  "+4",  "+5",  "+6",  "+7",  "+8",  "+9",  "+10", "+11", "+12",
                            "+13", "+14", "+15", "+16", "+17", "+18", "+19", "+20", "+21", "+22", "+23", "+24" }, 10.0f) },
            { "KnobBinImg", "knob_chordiva_3030_101_png", 30, 30, 101, minToMax, smallKnob (knob (blackKnob), 28.0f) },
            { "ButtonBinImg", "button_square_chordiva_pitchup_1416_2_png", 14, 16, 2, upDown, button (ButtonFace::plate, frames::kick2(), glyph::inColour (glyph::arrow (true), juce::Colours::white)) },
            { "ButtonBinImg", "button_square_chordiva_pitchdown_1416_2_png", 14, 16, 2, upDown, button (ButtonFace::plate, frames::kick2(), glyph::inColour (glyph::arrow (false), juce::Colours::white)) },
            { "ButtonBinImg", "button_square_chordiva_1212_2_png", 12, 12, 2, offOn, button (ButtonFace::plate, frames::toggle2(), glyph::dot (palette::ledRed)) },
            // The rotary, on the slider row.
            sliderRowPanelPicture ("bg_fx_rotary_whirlane_png", "Whirlane Rotary", Colour (150, 110, 50),
                                   { "RATE", "DEPTH", "DISTANCE", "INTENSITY", "CROSSOVER", "MIX", "LEVEL" }),
            // The modulated filter, on the slider row.
            sweeporPanelPicture(),
            { "KnobBinImg", "knob_sweeporlfo_3234_5_png", 32, 34, 5, "the five LFO shapes in their order", knob (greyKnob) },
            { "KnobBinImg", "knob_sweeportype_3234_4_png", 32, 34, 4, "the four filter types in their order", knob (greyKnob) },
            { "KnobBinImg", "knob_sweepor_3234_101_png", 32, 34, 101, minToMax, smallKnob (knob (greyKnob), 31.0f) },
            { "SwitchBinImg", "switch_sweepor_1709_2_png", 17, 9, 2, offOn, toggleSwitch (palette::ledRed) },
            { "SliderBinImg", "slider_rect_black_2432_1_png", 24, 32, 1, "handle", sliderHandle (Colour (44, 44, 46), Colour (12, 12, 12)) },
            // The audio player and recorder.
            zennetPanel(),
            { "SliderBinImg", "slider_rect_cursor_white_2616_2_png", 26, 16, 2, "empty track, then the marker", sliderHandle (Colour (246, 244, 238), Colour (150, 148, 142)) },
            { "ButtonBinImg", "button_zennet_folder_2727_2_png", 27, 27, 2, upDown, button (ButtonFace::round, frames::kick2(), glyph::folder()) },
            { "ButtonBinImg", "button_zennet_play_2627_2_png", 26, 27, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::sideArrow (false)) },
            { "ButtonBinImg", "button_zennet_loop_2627_2_png", 26, 27, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::routing (1)) },
            { "ButtonBinImg", "button_zennet_stop_2627_2_png", 26, 27, 2, upDown, button (ButtonFace::round, frames::kick2(), glyph::text ("STOP", 7.0f)) },
            { "ButtonBinImg", "button_zennet_rec_4243_2_png", 42, 43, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::dot (Colour (220, 40, 40))) },
            { "KnobBinImg", "knob_zennet_volume_5460_101_png", 54, 60, 101, minToMax, knob (whiteHarmonicKnob) },
            // The pitch shifter.
            pitchulaPanelPicture(),
            { "KnobBinImg", "knob_pitchulapedalpos_90108_101ver2_png", 90, 108, 101, minToMax, smallKnob (knob (blackKnurledKnob), 84.0f) },
            { "KnobBinImg", "knob_pitchuladrywet_4048_101_png", 40, 48, 101, minToMax, knob (greyKnob) },
            { "KnobBinImg", "knob_pitchulapitch_4028_50_png", 40, 28, 50, "the intervals: -36, then -24 to +24",
              textWindow ({ "-36", "-24", "-23", "-22", "-21", "-20", "-19", "-18", "-17", "-16", "-15", "-14", "-13", "-12", "-11", "-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8", "+9", "+10", "+11", "+12", "+13", "+14", "+15", "+16", "+17", "+18", "+19", "+20", "+21", "+22", "+23", "+24" }, 12.0f) },
            { "ButtonBinImg", "button_pitchula_pitch_up_1212_2_png", 12, 12, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::inColour (glyph::arrow (true), juce::Colours::white)) },
            { "ButtonBinImg", "button_pitchula_pitch_down_1212_2_png", 12, 12, 2, upDown, button (ButtonFace::bare, frames::kick2(), glyph::inColour (glyph::arrow (false), juce::Colours::white)) },
            // The Mu Filter.
            muFilterPanel(),

            // The drive pedals.
            panelPicture ("bg_fx_overdrive_pro_png", 100,
              drivePedalPanel ("PRO OVERDRIVE", Colour (64, 128, 78), Colour (236, 232, 214), "OVERDRIVE")),
            panelPicture ("bg_fx_distortion_classic_png", 100,
              drivePedalPanel ("CLASSIC DISTORTION", Colour (226, 122, 40), Colour (24, 20, 18), "DISTORTION")),
            toneStackPanelPicture ("bg_fx_distortion_bass_clobrix_png", "LEVEL", "BASS CLOBRIX DISTORTION", "BASS CLOBRIX",
                                   "DISTORTION", Colour (50, 90, 110), Colour (236, 232, 222)),
            panelPicture ("bg_fx_overdrive_modern_png", 100,
              drivePedalPanel ("MODERN OVERDRIVE", Colour (60, 124, 88), Colour (236, 232, 214), "OVERDRIVE")),
            panelPicture ("bg_fx_overdrive_blues_png", 100,
              drivePedalPanel ("BLUES OVERDRIVE", Colour (46, 92, 140), Colour (236, 232, 214), "OVERDRIVE")),
            bluesYowlenPanelPicture (Colour (120, 90, 150), Colour (236, 232, 214)),
            { "KnobBinImg", "knob_bluesyowlen_3646_101_png", 36, 46, 101, minToMax, knob (blackKnob) },
            { "KnobBinImg", "knob_bluesyowlen_10426_10_png", 104, 26, 10, "the ten circuit types",
              textWindow ({ "ORIGINAL", "SMOOTH", "OPEN", "BRIGHT", "MILD", "DIRECT", "FULL", "HOT", "TAPERED", "DEEP" },
                          11.0f) },
            panelPicture ("bg_fx_distortion_metal_png", 100,
              drivePedalPanel ("METAL DISTORTION", Colour (90, 96, 104), Colour (236, 232, 214), "DISTORTION")),
            panelPicture ("bg_fx_distortion_pro_png", 100,
              drivePedalPanel ("PRO DISTORTION", Colour (180, 160, 60), Colour (24, 20, 18), "DISTORTION")),
            panelPicture ("bg_fx_distortion_heavy_png", 100,
              drivePedalPanel ("HEAVY DISTORTION", Colour (150, 150, 154), Colour (24, 24, 26), "DISTORTION")),
            panelPicture ("bg_fx_distortion_lead_png", 100,
              drivePedalPanel ("LEAD DISTORTION", Colour (170, 60, 40), Colour (240, 228, 206), "DISTORTION")),
            panelPicture ("bg_fx_overdrive_mad_png", 100,
              drivePedalPanel ("MAD OVERDRIVE", Colour (150, 50, 52), Colour (236, 232, 214), "OVERDRIVE")),
            panelPicture ("bg_fx_overdrive_boutique_png", 100,
              drivePedalPanel ("BOUTIQUE OVERDRIVE", Colour (176, 146, 70), Colour (30, 26, 20), "OVERDRIVE")),
            // The fuzzes.
            fuzzPanelPicture ("bg_fx_fuzz_big_png", "BIG FUZZ", "BIG", "FUZZ", Colour (178, 178, 172), Colour (150, 26, 30)),
            fuzzPanelPicture ("bg_fx_fuzz_trans_png", "TRANS FUZZ", "TRANS", "FUZZ", Colour (118, 88, 150), Colour (240, 234, 220)),
            fuzzPanelPicture ("bg_fx_fuzz_blimpo_png", "BLIMPO FUZZ", "BLIMPO", "FUZZ", Colour (84, 156, 152), Colour (24, 30, 32)),
            fuzzPanelPicture ("bg_fx_fuzz_vintage_png", "VINTAGE FUZZ", "VINTAGE", "FUZZ", Colour (196, 150, 70), Colour (40, 28, 20)),
            // Its name's first line a size smaller, to fit the face.
            fuzzPanelPicture ("bg_fx_fuzz_sustainer_png", "SUSTAINER FUZZ", "SUSTAINER", "FUZZ", Colour (128, 36, 44), Colour (236, 222, 180),
                              16.0f),
            // The preamp pedals.
            toneStackPanelPicture ("bg_fx_preamp_bass_gnarvel_png", "VOLUME", "BASS GNARVEL PREAMP", "BASS GNARVEL", "PREAMP",
                                   Colour (60, 90, 60), Colour (232, 226, 200)),
            toneStackPanelPicture ("bg_fx_preamp_bass_thudrin_png", "VOLUME", "BASS THUDRIN PREAMP", "BASS THUDRIN", "PREAMP",
                                   Colour (130, 100, 60), Colour (236, 230, 212), { "LOW", "HIGH", "PRESENCE" }),
            // The Blues Delvane Overdrive: its face, the type window and its two knob caps.
            bluesDelvanePanelPicture (Colour (52, 96, 168), Colour (240, 236, 220)),
            // Its type as a window naming the circuit, as its siblings' selectors read.
            { "KnobBinImg", "knob_bluesdelvane_4832_10_png", 48, 32, 10, "the ten circuit types",
              textWindow ({ "CLASSIC", "BASS", "SMOOTH", "WARM", "DARK", "GENTLE", "LED", "GERMANIUM", "BRIGHT", "HOT" }, 8.0f) },
            { "KnobBinImg", "knob_saffraneheptagonyellow_4048_101_png", 40, 48, 101, minToMax, knob (yellowHeptagonKnob) },
            { "KnobBinImg", "knob_yellowknurled_4048_101_png", 40, 48, 101, minToMax, knob (yellowKnurledKnob) },
            // The Magnarch Distortion: its face, its knobs and the channel window.
            magnarchPanelPicture (Colour (40, 40, 44), Colour (214, 176, 86)),
            { "KnobBinImg", "knob_magnarch_3646_101_png", 36, 46, 101, minToMax, knob (blackKnob) },
            { "KnobBinImg", "knob_magnarch_10478_3_png", 104, 26, 3, "the three channels",
              textWindow ({ "DRVE", "GVNR", "SHRD" }, 11.0f) },
            // The Rovane HB Preamp: its face (the knobs and channel buttons are landed strips).
            rovaneHBPanelPicture (Colour (120, 30, 34), Colour (236, 226, 204)),
            // The Rovane TD Preamp: its face and its knob (the channel buttons are a landed strip).
            rovaneTDPanelPicture (Colour (40, 44, 48), Colour (226, 218, 196)),
            { "KnobBinImg", "knob_rovanetd_4048_101_png", 40, 48, 101, minToMax, knob (harmonicKnob) },
            // The Luna Crumb Fuzz: its face and the circuit-type window.
            lunaCrumbPanelPicture (Colour (34, 36, 40), Colour (226, 222, 210)),
            { "KnobBinImg", "knob_lunacrumb_6412_10_png", 99, 26, 10, "the ten circuit variants",
              textWindow ({ "CLASSIC", "LEAN", "SMOOTH", "DEEP", "THICK", "MILD", "HEAVY", "CUTTING", "WARM", "SHARP" }, 11.0f) },
            // The Rovane XT Preamp: its face (its knobs and boost switch are landed strips).
            rovaneXTPanelPicture (Colour (150, 150, 150), Colour (30, 30, 32)),
            // The boosters.
            panelPicture ("bg_fx_booster_htreble_png", 100,
              boosterPedalPanel ("H-TREBLE BOOSTER", Colour (170, 150, 90), Colour (30, 24, 16), "HP FREQ")),
            { "KnobBinImg", "knob_reddavies_4048_101_png", 40, 48, 101, minToMax, knob (redDaviesKnob) },
            { "DisplayBinImg", "display_bg_cab_speaker_left_124122_1_png", 124, 122, 1, "picture", cabinetSpeaker (true) },
            { "DisplayBinImg", "display_bg_cab_speaker_right_124122_1_png", 124, 122, 1, "picture", cabinetSpeaker (false) },
            { "DisplayBinImg", "display_bg_cab_di_left_124122_1_png", 124, 122, 1, "picture", cabinetDirectBox (true) },
            { "DisplayBinImg", "display_bg_cab_di_right_124122_1_png", 124, 122, 1, "picture", cabinetDirectBox (false) },
            { "DisplayBinImg", "display_ovbg_cab_left_124122_1_png", 124, 122, 1, "overlay", cabinetPadOverlay (true) },
            { "DisplayBinImg", "display_ovbg_cab_right_124122_1_png", 124, 122, 1, "overlay", cabinetPadOverlay (false) },
            { "DisplayBinImg", "display_bg_cab_mono_40055_1_png", 400, 55, 1, "picture", cabinetMixStrip (false) },
            { "DisplayBinImg", "display_bg_cab_stereo_40055_1_png", 400, 55, 1, "picture", cabinetMixStrip (true) },
            { "PointerBinImg", "pointer_dotplus_1919_1_png", 19, 19, 1, "handle", padHandle (PadHandle::dot) },
            { "PointerBinImg", "pointer_micon_center_2350_1_png", 23, 50, 1, "handle", padHandle (PadHandle::microphone) },
            { "PointerBinImg", "pointer_micoff_left_4141_1_png", 41, 41, 1, "handle", padHandle (PadHandle::angledLeft) },
            { "PointerBinImg", "pointer_micoff_right_4141_1_png", 41, 41, 1, "handle", padHandle (PadHandle::angledRight) },
            { "ButtonBinImg", "button_round_speaker_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::speaker()) },
            { "ButtonBinImg", "button_phase_black_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::phase()) },
            { "ButtonBinImg", "button_micangle_left_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::micAngle (true)) },
            { "ButtonBinImg", "button_micangle_right_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::micAngle (false)) },
            { "KnobBinImg", "knob_regularsilver_5060_101_png", 50, 60, 101, minToMax, knob (silverKnob) },
            { "SliderBinImg", "slider_round_dot_1414_1_png", 14, 14, 1, "handle", roundHandle (Colour (214, 212, 206), Colour (88, 86, 82)) },
            { "SliderBinImg", "slider_round_dot_1514_1_png", 15, 14, 1, "handle", roundHandle (Colour (214, 212, 206), Colour (88, 86, 82)) },
            // The ring modulator: the slider row's captions above the sliders
            // (its mode buttons lie below them), each mode button's name under it.
            sliderRowPanelPicture ("bg_fx_ringmodulator_belltwist_png", "Belltwist Ring Modulator", Colour (120, 78, 44),
                                   { "RATE", "DEPTH", "FREQ", "WAVE", "SHAPE", "MIX", "LEVEL" }, 6,
                                   { 10.0f, 210.0f, 380.0f, 28.0f },
                                   { { "SINE", { 104, 197, 40, 9 }, 7.0f }, { "STEP", { 142, 197, 40, 9 }, 7.0f },
                                     { "SQUARE", { 180, 197, 40, 9 }, 7.0f }, { "RANDOM", { 218, 197, 40, 9 }, 7.0f },
                                     { "ENVELOPE", { 256, 197, 40, 9 }, 7.0f } }),
            { "SliderBinImg", "slider_rect_bronze_2432_1_png", 24, 32, 1, "handle", sliderHandle (Colour (206, 148, 92), Colour (104, 66, 34)) },
            { "ButtonBinImg", "button_sine_round_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::text ("SIN", 7.0f)) },
            { "ButtonBinImg", "button_sinestep_round_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::text ("STP", 7.0f)) },
            { "ButtonBinImg", "button_square_round_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::text ("SQR", 7.0f)) },
            { "ButtonBinImg", "button_random_round_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::text ("RND", 7.0f)) },
            { "ButtonBinImg", "button_envelope_round_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::text ("ENV", 7.0f)) },
            // The vibrato's invert switches.
            { "ButtonBinImg", "button_invert_round_2828_2_png", 28, 28, 2, offOn, button (ButtonFace::round, frames::toggle2(), glyph::text ("INV", 7.0f)) },
            // The vibrato: the slider row's captions below its invert switches; the
            // rate, depth and level handles in three colours.
            sliderRowPanelPicture ("bg_fx_vibrato_wobblesk_png", "Wobblesk Vibrato", Colour (40, 92, 86),
                                   { "SENS", "RISE", "RATE", "SENS", "RISE", "DEPTH", "LEVEL" }, 197,
                                   { 10.0f, 210.0f, 380.0f, 28.0f }),
            { "SliderBinImg", "slider_rect_redgold_2432_1_png", 24, 32, 1, "handle", sliderHandle (Colour (196, 84, 60), Colour (176, 140, 60)) },
            { "SliderBinImg", "slider_rect_darksilver_2432_1_png", 24, 32, 1, "handle", sliderHandle (Colour (150, 152, 156), Colour (60, 62, 66)) },
            { "SliderBinImg", "slider_rect_goldred_2432_1_png", 24, 32, 1, "handle", sliderHandle (Colour (210, 170, 80), Colour (150, 56, 40)) },

            { "dialogbrowser", "smileicon_png", 50, 50, 1, "picture", alertIcon (AlertIcon::smile) },
            { "dialogbrowser", "frownicon_png", 50, 50, 1, "picture", alertIcon (AlertIcon::frown) },
            { "dialogbrowser", "exclamationicon_png", 50, 50, 1, "picture", alertIcon (AlertIcon::exclamation) },
        };
        for (const auto& icon : iconCatalogue())
            all.push_back ({ "FxIconBinImg", icon.image, icon.width, iconHeight, 1, "picture", moduleIcon (icon) });
        return all;
    }();
    return images;
}

std::vector<std::string> catalogueNamespaces()
{
    std::vector<std::string> names;
    for (const auto& image : imageCatalogue())
        if (std::find (names.begin(), names.end(), image.nameSpace) == names.end())
            names.push_back (image.nameSpace);
    return names;
}

juce::Image renderStrip (const ImageEntry& picture, const Fonts& fonts)
{
    juce::Image strip (juce::Image::ARGB, picture.frameWidth, picture.frameHeight * picture.frameCount, true, juce::SoftwareImageType());
    for (int i = 0; i < picture.frameCount; ++i)
    {
        juce::Graphics g (strip);
        g.reduceClipRegion (0, i * picture.frameHeight, picture.frameWidth, picture.frameHeight);
        g.setOrigin (0, i * picture.frameHeight);
        picture.paint ({ g, fonts, { 0.0f, 0.0f, (float) picture.frameWidth, (float) picture.frameHeight }, i, picture.frameCount,
                         &strip, i * picture.frameHeight });
    }
    return strip;
}

juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}
} // namespace imagegen
