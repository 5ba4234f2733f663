#pragma once

#include "Fonts.h"

#include <functional>
#include <string>
#include <vector>

namespace imagegen
{
// One frame of a picture being drawn: the frame's own rectangle at the
// origin, its index and the strip's frame count.
struct Frame
{
    juce::Graphics& g;
    const Fonts& fonts;
    juce::Rectangle<float> area;
    int index;
    int count;
    // The image being drawn, the frame's top at canvasTop: what a text's ink
    // is chosen against (none: the ink is drawn as given).
    const juce::Image* canvas = nullptr;
    int canvasTop = 0;

    // 0 for the top frame, 1 for the bottom one.
    float position() const noexcept { return count > 1 ? (float) index / (float) (count - 1) : 0.0f; }
};

using FramePainter = std::function<void (const Frame&)>;

// A caption a panel's face draws: the text centred in its box, in the bold
// face at its height.
struct PanelCaption
{
    juce::String text;
    juce::Rectangle<int> box;
    float height = 8.0f;
};

// What a panel's face draws that its widgets stand among: the captions, and
// the frames whose edges it draws (control plates, name plates, cloth,
// wells), which a widget or a text lies inside or clear of.
struct PanelFace
{
    std::vector<PanelCaption> captions;
    std::vector<juce::Rectangle<float>> frames;
};

// One embedded picture: the namespace and resource name the code uses, the
// size of one frame, the number of frames stacked from top to bottom, what
// the frames show in order, and how a frame is drawn. Where a resource name's
// digits disagree with the frame size here, this table holds. A panel's
// background carries its face.
struct ImageEntry
{
    std::string nameSpace;
    std::string name;
    int frameWidth = 0;
    int frameHeight = 0;
    int frameCount = 1;
    std::string frameOrder;
    FramePainter paint;
    PanelFace face {};
};

// What a module's browser icon shows besides its name.
enum class IconShape
{
    ampHead,   // amplifier head: grille with the name, row of knobs; 85 wide
    powerAmp,  // small head with two knobs; 43 wide
    cabinet,   // speaker cabinet; 85 wide
    pedal,     // stomp box; 43 wide
    treadle,   // rocker pedal; 43 wide
    miniPedal, // narrow stomp box, name along its length; 21 wide
    rackUnit   // rack unit with a display showing its motif; 85 wide
};

// The picture in a rack unit's display.
enum class Motif
{
    none, eqBars, vibe, ringMod, rotary, vibrato, sweep, harmony, impulse, longImpulse, neural, container
};

// One module kind's icon: its identifier and display name (the factory's),
// the resource name, the width (every icon is 52 high) and the look.
struct IconEntry
{
    int moduleId = 0;
    std::string image;
    int width = 0;
    std::string displayName;
    IconShape shape = IconShape::pedal;
    Motif motif = Motif::none;
    juce::Colour colour;
};

constexpr int iconHeight = 52;

// Every picture the plug-in embeds, icons included, in embedding order.
const std::vector<ImageEntry>& imageCatalogue();

// The module icons (namespace "FxIconBinImg"), one per module kind.
const std::vector<IconEntry>& iconCatalogue();

// The namespaces the catalogue uses.
std::vector<std::string> catalogueNamespaces();

// Draws every frame of a picture into one strip, frames stacked from the top.
juce::Image renderStrip (const ImageEntry& picture, const Fonts& fonts);

// The strip as PNG bytes (deterministic: no time or text chunks).
juce::MemoryBlock encodePng (const juce::Image& image);
} // namespace imagegen
