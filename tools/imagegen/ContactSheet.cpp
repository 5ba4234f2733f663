/*
 * Draws pictures onto one sheet in two passes over the same list. The first places a cell for each
 * picture, breaking rows and noting headings, and so finds the sheet's height; the second copies
 * frames out of the strips and labels them. Both ask shownFrames and zoomFor, so these must answer
 * alike for the same entry or frames would leave their cells. strips must hold the image of
 * pictures[i] at index i, its frames stacked downwards.
 */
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

std::vector<int> shownFrames (const ImageEntry& picture)
{
    // Whole-number division picks the middle: 101 frames give 0, 50 and 100, and 13 give 0, 6 and
    // 12.
    if (picture.frameCount > 12)
        return { 0, picture.frameCount / 2, picture.frameCount - 1 };
    std::vector<int> all;
    for (int i = 0; i < picture.frameCount; ++i)
        all.push_back (i);
    return all;
}

// Small controls are shown enlarged, icons at the size the browser shows them.
int zoomFor (const ImageEntry& picture)
{
    if (picture.nameSpace == "FxIconBinImg")
        return 1;
    const auto largest = juce::jmax (picture.frameWidth, picture.frameHeight);
    // The longer side decides: 12 grows to 48 and 30 to 60, while 31 stays as it is.
    return largest <= 12 ? 4 : (largest <= 30 ? 2 : 1);
}

struct Cell
{
    size_t index;
    int width, height;
};
} // namespace

juce::Image drawContactSheet (const std::vector<ImageEntry>& pictures, const std::vector<juce::Image>& strips, const Fonts& fonts)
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
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        const auto& picture = pictures[i];
        const auto zoom = zoomFor (picture);
        const auto frames = (int) shownFrames (picture).size();
        // The last frame needs no gap after it, so one is taken off: three frames of 32 unzoomed
        // give 3 * 36 - 4 = 104. The minimum of 90 leaves room for the label.
        const auto width = juce::jmax (90, frames * (picture.frameWidth * zoom + frameGap) - frameGap);
        const auto height = picture.frameHeight * zoom + labelHeight;
        // Only the previous picture's namespace is compared, so entries of one namespace must be
        // adjacent or it gets a second heading.
        if (picture.nameSpace != currentNamespace)
        {
            y += rowHeight + (placed.empty() ? 0 : gap);
            headings.emplace_back (picture.nameSpace, y);
            y += 26;
            x = margin;
            rowHeight = 0;
            currentNamespace = picture.nameSpace;
        }
        // The second test lets a cell too wide for any row stay at the row's start, where a break
        // would gain nothing.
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
    // Nearest-neighbour sampling keeps enlarged pixels as sharp blocks.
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
        const auto& picture = pictures[index];
        const auto& strip = strips[index];
        const auto zoom = zoomFor (picture);
        int fx = box.getX();
        for (auto frame : shownFrames (picture))
        {
            g.drawImage (strip, fx, box.getY(), picture.frameWidth * zoom, picture.frameHeight * zoom, 0, frame * picture.frameHeight,
                         picture.frameWidth, picture.frameHeight);
            fx += picture.frameWidth * zoom + frameGap;
        }
        // Of the 24 label rows 2 stay clear under the frames; the name and the size line take 11
        // each.
        const auto label = box.withTop (box.getBottom() - labelHeight + 2);
        g.setColour (palette::cream.withAlpha (0.8f));
        g.setFont (fonts.regular (10.0f));
        g.drawFittedText (picture.name, label.withHeight (11), juce::Justification::topLeft, 1, 0.7f);
        g.setColour (palette::cream.withAlpha (0.45f));
        g.drawFittedText (juce::String (picture.frameWidth) + " x " + juce::String (picture.frameHeight) + ", "
                              + juce::String (picture.frameCount) + (picture.frameCount == 1 ? " frame" : " frames")
                              + (zoom > 1 ? ", shown x" + juce::String (zoom) : juce::String()),
                          label.withTrimmedTop (11), juce::Justification::topLeft, 1, 0.7f);
    }
    return sheet;
}
} // namespace imagegen
