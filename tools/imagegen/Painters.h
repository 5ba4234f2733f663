#pragma once

#include "DrawnTexts.h"
#include "ImageCatalogue.h"

#include <optional>

namespace imagegen
{
inline constexpr float pi = juce::MathConstants<float>::pi;

// The interface's colours: warm near-blacks and the pale gold of its texts.
namespace palette
{
inline const juce::Colour accent { 253, 237, 162 };
inline const juce::Colour well { 18, 16, 17 };
inline const juce::Colour panel { 35, 35, 35 };
inline const juce::Colour bar { 27, 28, 29 };
inline const juce::Colour ridge { 46, 46, 46 };
inline const juce::Colour groove { 20, 20, 20 };
inline const juce::Colour face { 52, 51, 52 };
inline const juce::Colour outline { 10, 10, 10 };
inline const juce::Colour cream { 242, 236, 220 };
inline const juce::Colour ledRed { 236, 52, 38 };
inline const juce::Colour ledGreen { 96, 206, 104 };
inline const juce::Colour ledAmber { 240, 178, 52 };
} // namespace palette

// State of a button in one frame of its strip.
struct ButtonState
{
    bool on = false;
    bool hover = false;
    bool pressed = false;
};

// Frame orders of the button strips.
namespace frames
{
// Two-state switch: off above on.
const std::vector<ButtonState>& toggle2();
// Momentary button: up above down.
const std::vector<ButtonState>& kick2();
// Three frames: at rest, pressed, lit (on, or under the mouse for a button
// that does not toggle).
const std::vector<ButtonState>& states3();
// Five frames: off, off under the mouse, pressed, on, on under the mouse.
const std::vector<ButtonState>& states5();
// Six frames: three off (at rest, under the mouse, pressed) and three on, or
// the on half first for a button that swaps the halves.
const std::vector<ButtonState>& states6 (bool onFirst);
} // namespace frames

// Draws the symbol or text of a button in the given ink (the state's), in
// an area of the frame.
using Glyph = std::function<void (const Frame&, juce::Rectangle<float>, juce::Colour ink)>;

enum class ButtonFace
{
    plate,  // raised rounded key
    round,  // round key
    bare,   // the glyph alone
    slide   // slide switch whose knob moves right when on; no glyph
};

namespace paint
{
struct KnobStyle
{
    juce::Colour bodyLight, bodyDark, rim, pointer, arcLit, arcUnlit;
    // 0: a round cap; otherwise a cap of so many sides, turning with the pointer.
    int capSides = 0;
};

// A rotary knob; the pointer turns and the lit arc grows from 7 to 5 o'clock.
FramePainter knob (KnobStyle style);

// A fader cap.
FramePainter sliderHandle (juce::Colour light, juce::Colour dark);

FramePainter button (ButtonFace face, const std::vector<ButtonState>& order, Glyph glyph);

// A row of segments, frame n lighting the first n (green, then amber, then red).
FramePainter segmentMeter (int segments);

// An indicator light: off above on.
FramePainter led (juce::Colour colour);

// A bat-lever toggle under its indicator light: off (lever down, light dark)
// above on (lever up, light lit).
// A lever switch with its lamp: dark when off, unless it has a colour of its own then.
FramePainter toggleSwitch (juce::Colour light, std::optional<juce::Colour> lightWhenOff = std::nullopt);

FramePainter aboutPicture();
FramePainter logo();
FramePainter tempoField();

enum class Cap { left, middle, right };
FramePainter presetField (Cap cap);

// The tuner's scale: its captions (-50, 0, +50 cents), and the scale itself
// with a tick every 10 cents, unlit above lit (the in-tune light).
FramePainter tunerScaleText();
FramePainter tunerScale();
// The tuner's needle.
FramePainter tunerNeedle();

FramePainter edgeStrip (bool left);

enum class ContainerSide { side, serialIn, serialOut, parallelIn, mix, frequency };
FramePainter containerSide (ContainerSide side);

enum class AlertIcon { smile, frown, exclamation };
FramePainter alertIcon (AlertIcon icon);

FramePainter moduleIcon (const IconEntry& icon);

// The face of an amplifier panel: covering, speaker cloth with a name plate,
// and the control plate with the captions of its controls.
using AmpPanelCaption = PanelCaption;

struct AmpPanelLook
{
    juce::String title;
    juce::Colour tolex, cloth, plate, ink;
    std::vector<AmpPanelCaption> captions;
    // Empty: the cloth across the top with the name plate on it and one
    // control plate below. Otherwise the cloth, the control plates and the
    // name plate where these say, and the grooves of slider tracks.
    juce::Rectangle<float> grille;
    std::vector<juce::Rectangle<float>> plates;
    juce::Rectangle<float> badge;
    std::vector<juce::Rectangle<float>> slots;
};

FramePainter ampPanel (AmpPanelLook look);
PanelFace faceOf (const AmpPanelLook& look, juce::Rectangle<float> area);

// The face of a pedal panel: the enclosure in its colour, a caption under
// each knob place and the module's name along the right edge.
struct PedalPanelLook
{
    juce::String name;
    juce::Colour enclosure, ink;
    std::vector<AmpPanelCaption> captions;
};

FramePainter pedalPanel (PedalPanelLook look);
// The fuzzes' face: the knobs leave no room along the right edge, so the
// name is among the captions (the look's name is not drawn).
FramePainter fuzzPedalPanel (PedalPanelLook look);
PanelFace faceOf (const PedalPanelLook& look, juce::Rectangle<float> area);

// A recessed part of a rack panel's face: a row band, a dark field (lists),
// a pale screen (response pictures) or a slider's groove.
struct PanelWell
{
    enum class Kind { band, field, screen, groove };
    juce::Rectangle<int> box;
    Kind kind = Kind::field;
};

// The face of an effect rack panel: brushed metal, its wells and captions,
// and the title with a subtitle below it in titleBox.
struct RackPanelLook
{
    juce::String title, subtitle;
    juce::Rectangle<int> titleBox;
    juce::Colour face, ink;
    std::vector<AmpPanelCaption> captions;
    std::vector<PanelWell> wells;
};

FramePainter rackPanel (RackPanelLook look);
PanelFace faceOf (const RackPanelLook& look, juce::Rectangle<float> area);

// The face of a 100-wide effect panel: a stomp box's top, the captions under
// its knob places and the module's name on a plate below them.
struct EffectPanelLook
{
    juce::String title;
    juce::Colour face, ink;
    std::vector<AmpPanelCaption> captions;
};

FramePainter effectPanel (EffectPanelLook look);
PanelFace faceOf (const EffectPanelLook& look, juce::Rectangle<float> area);

// What a wider effect panel places beyond its captions: its sliders' tracks
// (drawn as slots) and its name plate (empty: across the bottom).
struct EffectPanelLayout
{
    std::vector<juce::Rectangle<float>> slots;
    juce::Rectangle<float> plate;
    // How far the body's edge lies inside the picture's.
    float bodyInset = 2.0f;
};

FramePainter effectPanel (EffectPanelLook look, EffectPanelLayout layout);

// The four-slot loader's five routings, one frame each: boxes A to D, a
// bracket for a sum, side by side for a convolution.
FramePainter irQuadRouting();

// A display glass: dark above lit.
FramePainter screen (juce::Colour lit);

// The ten easing curves, one per frame, rising for a fade-in, falling for a fade-out.
FramePainter easingCurve (bool fadeIn);

// A round slider cap.
FramePainter roundHandle (juce::Colour light, juce::Colour dark);

// Frame k drawn by painter k (the last one for the frames after it).
FramePainter perFrame (std::vector<FramePainter> painters);
} // namespace paint

namespace glyph
{
Glyph text (juce::String text, float height);
Glyph power();
Glyph tuningFork();
Glyph cog();
Glyph cross();
// A loudspeaker sounding, or struck through.
Glyph loudspeaker (bool muted);
Glyph arrow (bool up);
Glyph dot (juce::Colour colour);
Glyph routing (int type); // 0 serial, 1 parallel, 2 crossover
Glyph folder();
Glyph phase(); // a slashed circle
Glyph sideArrow (bool left);
// The glyph in another colour, keeping the state's strength.
Glyph inColour (Glyph glyph, juce::Colour colour);
} // namespace glyph

// The ink for a text about to be drawn in `line` (in the frame's own
// coordinates, unturned): `ink` where it reads on what the frame shows
// there, otherwise moved in its hue until it does.
juce::Colour inkFor (const Frame& f, juce::Colour ink, juce::Rectangle<float> line);
// The line a one-line text takes, centred in its box, at its font.
juce::Rectangle<float> centredLine (const juce::Font& font, const juce::String& text, juce::Rectangle<float> box);

// Shared drawing helpers.
void drawKnobCap (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour light, juce::Colour dark);
void drawFittedName (juce::Graphics& g, const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                     juce::Colour ink, int maxLines);
} // namespace imagegen
