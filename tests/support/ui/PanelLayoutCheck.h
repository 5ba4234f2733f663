#pragma once

#include "DrawnTexts.h"
#include "ImageCatalogue.h"
#include "support/ui/PictureFonts.h"
#include "ui/resources/EmbeddedImages.h"
#include "ui/widgets/ReportingSwitch.h"
#include "ui/widgets/TolvexFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The layout check every panel passes: nothing a user would find crowded,
// cut off or unreadable, found from the children's bounds and the font
// metrics (never from pixels).
//
// - Every shown child lies inside its parent.
// - No two interactive children (buttons, knobs, sliders, menus, fields)
//   overlap.
// - Every text (a label's, or a caption the panel's background draws) fits
//   its box at its font, unsqueezed, at a readable height; it keeps clear of
//   the interactive children (unless it lies wholly on one: the widget's
//   face) and of the other texts: two texts on one line keep half a text
//   height apart, or they read as one.
// - Texts and interactive children lie inside a framed area of the
//   background (a control plate, a name plate, the cloth) or clear of it,
//   never across its edge. A paragraph (a label's text on several lines, such
//   as the data-file warning) only has to fit its box.
// - Two interactive children may share an edge line (a segmented bar): an
//   overlap of one pixel is not a fault.
// - A hot spot (a switch that draws nothing, over a name the background
//   prints, such as the note names around a key knob) may lie on another
//   widget, whose clicks it takes at that spot; hot spots never overlap one
//   another.
//
// A child that covers its parent whole (a settings pop-over, the live switch
// overlay, the data-file warning) is a layer of its own, checked as if shown:
// its children against each other and the background's frames, which show
// through it.
//
// Apart from the layout, readabilityFaults judges every text as drawn (the
// glyphs a picture's painter or the panel's components draw, recorded by
// imagegen::textsDrawnBy): its font height and its contrast against what
// lies under its ink.
namespace panellayout
{
// What a panel's background draws: its captions (the text centred in its
// box, in the bold face at its height), and the frames whose edges it draws.
using Caption = imagegen::PanelCaption;
using Face = imagegen::PanelFace;

// The smallest text height that reads at 100 %, as the font's height
// (ascent and descent; a cap height near 5 pixels): every text is measured so.
inline constexpr float minimumTextHeight = 7.0f;
// The least contrast ratio of a text against what lies under it.
inline constexpr double minimumContrast = 4.5;
// The least room between two texts one above the other.
inline constexpr float textGap = 2.0f;
// Two widgets that overlap by no more than this share an edge line.
inline constexpr float sharedEdge = 1.0f;
// A frame's border line lies within this distance of its edge.
inline constexpr float frameInset = 3.0f;

namespace detail
{
struct Text
{
    std::string name;
    juce::Rectangle<float> extent; // the line (or the lines) of text as drawn
    float height = 0.0f;
    bool paragraph = false;
};

struct Widget
{
    std::string name;
    juce::Rectangle<float> bounds;
    bool hotSpot = false;
};

struct Layer
{
    std::vector<Text> texts;
    std::vector<Widget> widgets;
};

inline std::string describe (juce::Rectangle<float> r)
{
    std::ostringstream s;
    s << "[" << r.getX() << ", " << r.getY() << ", " << r.getWidth() << " x " << r.getHeight() << "]";
    return s.str();
}

inline std::string nameOf (const juce::Component& c)
{
    const auto name = c.getName().isNotEmpty() ? c.getName() : juce::String (typeid (c).name());
    return "'" + name.toStdString() + "' " + describe (c.getBoundsInParent().toFloat());
}

inline bool isInteractive (const juce::Component& c)
{
    return dynamic_cast<const juce::Button*> (&c) != nullptr || dynamic_cast<const juce::Slider*> (&c) != nullptr
           || dynamic_cast<const juce::ComboBox*> (&c) != nullptr || dynamic_cast<const juce::TextEditor*> (&c) != nullptr
           || dynamic_cast<const juce::ListBox*> (&c) != nullptr;
}

// A switch without a picture: it draws nothing and only takes clicks.
inline bool isHotSpot (juce::Component& c)
{
    auto* button = dynamic_cast<ReportingSwitch*> (&c);
    return button != nullptr && button->getImageHeight() == 0;
}

inline bool coversParent (const juce::Component& c)
{
    auto* parent = c.getParentComponent();
    return parent != nullptr && c.getBounds() == parent->getLocalBounds();
}

// The line a text is drawn on in its area at its font, or a fault. A box
// with room for several lines wraps the text as a label draws it.
inline void addText (Layer& layer, std::vector<std::string>& faults, const std::string& name, const juce::String& text,
                     const juce::Font& font, juce::Rectangle<float> area, juce::Justification justification)
{
    const float width = font.getStringWidthFloat (text), height = font.getHeight();
    const auto what = name + " \"" + text.toStdString() + "\"";
    if (height < minimumTextHeight)
        faults.push_back (what + " is only " + std::to_string (height) + " px high");
    if (width > area.getWidth() + 0.01f && area.getHeight() >= 2.0f * height)
    {
        juce::GlyphArrangement lines;
        lines.addJustifiedText (font, text, 0.0f, 0.0f, area.getWidth(), justification);
        const auto block = lines.getBoundingBox (0, -1, true);
        if (block.getHeight() > area.getHeight() + 0.01f)
            faults.push_back (what + " takes " + std::to_string (block.getHeight()) + " px on several lines in a box of "
                              + std::to_string (area.getHeight()));
        const juce::Rectangle<float> drawn (juce::jmin (block.getWidth(), area.getWidth()),
                                            juce::jmin (block.getHeight(), area.getHeight()));
        layer.texts.push_back ({ what, justification.appliedToRectangle (drawn, area), height, true });
        return;
    }
    if (width > area.getWidth() + 0.01f)
        faults.push_back (what + " is " + std::to_string (width) + " px wide in a box of " + std::to_string (area.getWidth()));
    if (height > area.getHeight() + 0.01f)
        faults.push_back (what + " is " + std::to_string (height) + " px high in a box of " + std::to_string (area.getHeight()));
    const juce::Rectangle<float> line (juce::jmin (width, area.getWidth()), height);
    layer.texts.push_back ({ what, justification.appliedToRectangle (line, area), height, false });
}

// The children of `parent` (at `origin` in the panel) into `layer`; the
// layers that cover it whole into `layers`.
inline void collect (juce::Component& parent, juce::Point<int> origin, Layer& layer, std::vector<Layer>& layers,
                     std::vector<std::string>& faults)
{
    for (auto* child : parent.getChildren())
    {
        if (coversParent (*child))
        {
            Layer own;
            collect (*child, origin + child->getPosition(), own, layers, faults);
            layers.push_back (std::move (own));
            continue;
        }
        // An empty box is a widget that is not placed (shown only by a mode).
        if (! child->isVisible() || child->getBounds().isEmpty())
            continue;
        if (! parent.getLocalBounds().contains (child->getBounds()))
            faults.push_back (nameOf (*child) + " lies outside " + nameOf (parent));

        const auto bounds = child->getBounds().toFloat() + origin.toFloat();
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            if (label->getText().isEmpty())
                continue;
            const auto shown = label->getFont();
            auto font = TolvexFonts::fromDescription (shown.getTypefaceName(), shown.getHeight(), shown.getStyleFlags());
            font.setHorizontalScale (shown.getHorizontalScale());
            const auto area = label->getBorderSize().subtractedFrom (label->getLocalBounds()).toFloat() + bounds.getPosition();
            addText (layer, faults, nameOf (*label), label->getText(), font, area, label->getJustificationType());
        }
        else if (isInteractive (*child))
        {
            layer.widgets.push_back ({ nameOf (*child), bounds, isHotSpot (*child) });
        }
    }
}

inline float distance (juce::Rectangle<float> a, juce::Rectangle<float> b)
{
    const float dx = juce::jmax (0.0f, juce::jmax (a.getX() - b.getRight(), b.getX() - a.getRight()));
    const float dy = juce::jmax (0.0f, juce::jmax (a.getY() - b.getBottom(), b.getY() - a.getBottom()));
    return std::hypot (dx, dy);
}

// Inside the frame's border or clear of the frame.
inline bool respects (juce::Rectangle<float> frame, juce::Rectangle<float> r)
{
    return frame.reduced (frameInset).contains (r) || ! frame.intersects (r);
}

inline void checkLayer (const Layer& layer, const Face& face, std::vector<std::string>& faults)
{
    const auto& widgets = layer.widgets;
    const auto& texts = layer.texts;
    for (size_t i = 0; i < widgets.size(); ++i)
        for (size_t j = i + 1; j < widgets.size(); ++j)
        {
            if (widgets[i].hotSpot != widgets[j].hotSpot)
                continue;
            const auto common = widgets[i].bounds.getIntersection (widgets[j].bounds);
            if (! common.isEmpty() && juce::jmin (common.getWidth(), common.getHeight()) > sharedEdge)
                faults.push_back (widgets[i].name + " overlaps " + widgets[j].name);
        }
    for (const auto& text : texts)
    {
        for (const auto& widget : widgets)
            if (text.extent.intersects (widget.bounds) && ! widget.bounds.contains (text.extent))
                faults.push_back (text.name + " at " + describe (text.extent) + " runs into " + widget.name);
        for (const auto& other : texts)
        {
            if (&other >= &text)
                continue;
            const bool oneLine = text.extent.getY() < other.extent.getBottom() && other.extent.getY() < text.extent.getBottom();
            const float least = oneLine ? 0.5f * juce::jmax (text.height, other.height) : textGap;
            if (distance (text.extent, other.extent) < least)
                faults.push_back (text.name + " at " + describe (text.extent) + " nearly touches " + other.name + " at "
                                  + describe (other.extent));
        }
    }
    for (const auto& frame : face.frames)
    {
        for (const auto& widget : widgets)
            if (! respects (frame, widget.bounds))
                faults.push_back (widget.name + " crosses the edge of the frame " + describe (frame));
        for (const auto& text : texts)
            if (! text.paragraph && ! respects (frame, text.extent))
                faults.push_back (text.name + " at " + describe (text.extent) + " crosses the edge of the frame "
                                  + describe (frame));
    }
}
} // namespace detail

// The catalogue's pictures as the plug-in draws them, each decoded once by
// the image cache (and kept while this lives): a drawn image is known as the
// picture, frame and part of a frame whose pixels it shares, a frame of a
// strip being a part of the strip's image.
class PictureFinder
{
public:
    PictureFinder()
    {
        for (const auto& embedded : qorbit::images::embeddedImages())
            for (const auto& entry : imagegen::imageCatalogue())
                if (entry.nameSpace == embedded.nameSpace && entry.name == embedded.name)
                {
                    auto image = juce::ImageCache::getFromMemory (embedded.data, embedded.size);
                    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
                    pictures.push_back ({ &entry, image, pixels.data, (size_t) pixels.lineStride * (size_t) image.getHeight(),
                                          pixels.lineStride, pixels.pixelStride });
                }
    }

    // A drawn image's picture: the frame whose part it shows, and where the
    // frame's own coordinates land on the canvas.
    struct Found
    {
        const imagegen::ImageEntry* picture;
        int frame;
        juce::Rectangle<int> part;
        juce::AffineTransform fromFrame;
    };

    std::optional<Found> find (const imagegen::DrawnImage& drawn) const
    {
        const juce::Image::BitmapData pixels (drawn.image, juce::Image::BitmapData::readOnly);
        for (const auto& decoded : pictures)
        {
            if (pixels.data < decoded.pixels || pixels.data >= decoded.pixels + decoded.bytes
                || pixels.pixelStride != decoded.pixelStride)
                continue;
            const auto offset = (int) (pixels.data - decoded.pixels);
            const int x = (offset % decoded.lineStride) / decoded.pixelStride, y = offset / decoded.lineStride;
            const auto& picture = *decoded.entry;
            const int frame = y / picture.frameHeight, top = y % picture.frameHeight;
            const juce::Rectangle<int> part { x, top, drawn.image.getWidth(), drawn.image.getHeight() };
            if (! juce::Rectangle<int> (picture.frameWidth, picture.frameHeight).contains (part))
                return std::nullopt;
            return Found { &picture, frame, part,
                           juce::AffineTransform::translation ((float) -x, (float) -top).followedBy (drawn.toCanvas) };
        }
        return std::nullopt;
    }

    // The texts the drawn images carry where they were drawn (on the canvas),
    // over what lay under them: those of the frames shown, and those of every other frame
    // of each (a switch's other state, a button's pressed look, a selector's
    // other choices), which show in the same place in turn, one list each.
    struct Texts
    {
        std::vector<imagegen::DrawnText> shown;
        std::vector<std::vector<imagegen::DrawnText>> otherFrames;
    };

    Texts textsOf (const std::vector<imagegen::DrawnImage>& drawn) const
    {
        Texts texts;
        for (const auto& image : drawn)
            if (const auto found = find (image); found && image.ground.isValid())
                for (const int frame : framesWithTexts (*found->picture))
                {
                    // Drawn on a canvas of the image's box alone, then put back in place.
                    const auto box = image.ground.getBounds() + image.groundAt;
                    auto under = image;
                    under.groundAt = {};
                    auto own = imagegen::textsOf (*found->picture, frame, pictureFonts(), { box.getWidth(), box.getHeight() },
                                                  found->part,
                                                  found->fromFrame.translated ((float) -box.getX(), (float) -box.getY()), under);
                    for (auto& text : own)
                        text.extent += box.getPosition().toFloat();
                    if (frame == found->frame)
                        texts.shown.insert (texts.shown.end(), own.begin(), own.end());
                    else
                        texts.otherFrames.push_back (std::move (own));
                }
        return texts;
    }

    // The picture drawn whole at the origin, at the canvas's size: a panel's background.
    const imagegen::ImageEntry* backgroundAmong (const std::vector<imagegen::DrawnImage>& drawn, juce::Point<int> canvasSize) const
    {
        for (const auto& image : drawn)
            if (const auto found = find (image))
                if (found->picture->frameCount == 1 && found->part == juce::Rectangle<int> (canvasSize.x, canvasSize.y)
                    && found->fromFrame.isIdentity())
                    return found->picture;
        return nullptr;
    }

private:
    struct Decoded
    {
        const imagegen::ImageEntry* entry;
        juce::Image image;
        const juce::uint8* pixels;
        size_t bytes;
        int lineStride, pixelStride;
    };

    const std::vector<int>& framesWithTexts (const imagegen::ImageEntry& picture) const
    {
        auto found = framesByPicture.find (&picture);
        if (found == framesByPicture.end())
            found = framesByPicture.emplace (&picture, imagegen::framesWithTexts (picture, pictureFonts())).first;
        return found->second;
    }

    std::vector<Decoded> pictures;
    mutable std::map<const imagegen::ImageEntry*, std::vector<int>> framesByPicture;
};

// Every text as drawn (by a picture's painter, or by the panel's components at
// run time) that a player cannot read: too small, too faint against what lies
// under it, or on one line with another closer than half a text height. A
// text `kept` holds to a colour its place states is only judged for its size
// and room.
inline std::vector<std::string> readabilityFaults (const std::vector<imagegen::DrawnText>& texts, const std::string& where,
                                                   const std::function<bool (const imagegen::DrawnText&)>& kept = {})
{
    std::vector<std::string> faults;
    const auto nameOf = [&] (const imagegen::DrawnText& t)
    { return where + " text \"" + t.text.toStdString() + "\" at " + detail::describe (t.extent); };
    for (const auto& text : texts)
    {
        if (text.height < minimumTextHeight - 0.01f)
            faults.push_back (nameOf (text) + " is only " + std::to_string (text.height) + " px high");
        const auto ratio = imagegen::contrastRatio (text.ink, text.paper);
        if (ratio < minimumContrast && ! (kept && kept (text)))
            faults.push_back (nameOf (text) + " has a contrast of " + std::to_string (ratio) + " to 1 ("
                              + text.ink.toDisplayString (false).toStdString() + " on "
                              + text.paper.toDisplayString (false).toStdString() + ")");
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
        {
            const auto &a = texts[i].extent, &b = texts[j].extent;
            const bool oneLine = juce::jmin (a.getBottom(), b.getBottom()) - juce::jmax (a.getY(), b.getY()) > 1.0f;
            if (oneLine && detail::distance (a, b) < 0.5f * juce::jmax (texts[i].height, texts[j].height))
                faults.push_back (nameOf (texts[i]) + " runs into " + nameOf (texts[j]));
        }
    return faults;
}

// Every fault of the panel's layout, one line each; none for a clean layout.
inline std::vector<std::string> faultsOf (juce::Component& panel, const Face& face = {})
{
    std::vector<std::string> faults;
    std::vector<detail::Layer> layers;
    detail::Layer base;
    for (const auto& caption : face.captions)
    {
        detail::addText (base, faults, "caption", caption.text, TolvexFonts::arial (caption.height, juce::Font::bold),
                         caption.box.toFloat(), juce::Justification::centred);
        if (! panel.getLocalBounds().toFloat().contains (base.texts.back().extent))
            faults.push_back (base.texts.back().name + " lies outside the panel");
    }
    detail::collect (panel, {}, base, layers, faults);
    layers.push_back (std::move (base));
    for (const auto& layer : layers)
    {
        std::vector<std::string> found;
        detail::checkLayer (layer, face, found);
        for (auto& fault : found)
            faults.push_back (std::move (fault));
    }
    return faults;
}
} // namespace panellayout
