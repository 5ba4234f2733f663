#include "ContactSheet.h"

#include "Painters.h"

namespace imagegen
{
namespace
{
constexpr int sheetWidth = 1500;
constexpr int margin = 16;
constexpr int gap = 14;
constexpr int labelHeight = 24;
constexpr int frameGap = 4;

std::vector<int> shownFrames (const ImageSpec& spec)
{
    if (spec.frameCount > 12)
        return { 0, spec.frameCount / 2, spec.frameCount - 1 };
    std::vector<int> all;
    for (int i = 0; i < spec.frameCount; ++i)
        all.push_back (i);
    return all;
}

// Small controls are shown enlarged, icons at the size the browser shows them.
int zoomFor (const ImageSpec& spec)
{
    if (spec.nameSpace == "FxIconBinImg")
        return 1;
    const auto largest = juce::jmax (spec.frameWidth, spec.frameHeight);
    return largest <= 12 ? 4 : (largest <= 30 ? 2 : 1);
}

struct Cell
{
    size_t index;
    int width, height;
};
} // namespace

juce::Image drawContactSheet (const std::vector<ImageSpec>& specs, const std::vector<juce::Image>& strips, const Fonts& fonts)
{
    // Lay the cells out first, namespace by namespace, to know the height.
    struct Placed
    {
        size_t index;
        juce::Rectangle<int> box;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headings;
    int y = margin;
    std::string currentNamespace;
    int x = margin;
    int rowHeight = 0;
    for (size_t i = 0; i < specs.size(); ++i)
    {
        const auto& spec = specs[i];
        const auto zoom = zoomFor (spec);
        const auto frames = (int) shownFrames (spec).size();
        const auto width = juce::jmax (90, frames * (spec.frameWidth * zoom + frameGap) - frameGap);
        const auto height = spec.frameHeight * zoom + labelHeight;
        if (spec.nameSpace != currentNamespace)
        {
            y += rowHeight + (placed.empty() ? 0 : gap);
            headings.emplace_back (spec.nameSpace, y);
            y += 26;
            x = margin;
            rowHeight = 0;
            currentNamespace = spec.nameSpace;
        }
        if (x + width > sheetWidth - margin && x > margin)
        {
            x = margin;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back ({ i, { x, y, width, height } });
        x += width + gap;
        rowHeight = juce::jmax (rowHeight, height);
    }
    const auto sheetHeight = y + rowHeight + margin;

    juce::Image sheet (juce::Image::RGB, sheetWidth, sheetHeight, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (palette::panel);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    for (const auto& [name, top] : headings)
    {
        g.setColour (palette::accent);
        g.setFont (fonts.bold (18.0f));
        g.drawText (name, margin, top, sheetWidth - 2 * margin, 22, juce::Justification::centredLeft, false);
        g.setColour (palette::accent.withAlpha (0.3f));
        g.fillRect (margin, top + 23, sheetWidth - 2 * margin, 1);
    }
    for (const auto& [index, box] : placed)
    {
        const auto& spec = specs[index];
        const auto& strip = strips[index];
        const auto zoom = zoomFor (spec);
        int fx = box.getX();
        for (auto frame : shownFrames (spec))
        {
            g.drawImage (strip, fx, box.getY(), spec.frameWidth * zoom, spec.frameHeight * zoom, 0, frame * spec.frameHeight,
                         spec.frameWidth, spec.frameHeight);
            fx += spec.frameWidth * zoom + frameGap;
        }
        const auto label = box.withTop (box.getBottom() - labelHeight + 2);
        g.setColour (palette::cream.withAlpha (0.8f));
        g.setFont (fonts.regular (10.0f));
        g.drawFittedText (spec.name, label.withHeight (11), juce::Justification::topLeft, 1, 0.7f);
        g.setColour (palette::cream.withAlpha (0.45f));
        g.drawFittedText (juce::String (spec.frameWidth) + " x " + juce::String (spec.frameHeight) + ", "
                              + juce::String (spec.frameCount) + (spec.frameCount == 1 ? " frame" : " frames")
                              + (zoom > 1 ? ", shown x" + juce::String (zoom) : juce::String()),
                          label.withTrimmedTop (11), juce::Justification::topLeft, 1, 0.7f);
    }
    return sheet;
}
} // namespace imagegen
