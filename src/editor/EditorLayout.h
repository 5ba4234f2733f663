#pragma once

#include <juce_graphics/juce_graphics.h>

// The window's geometry in base units (before the view scale): the base
// height of each placement pair, where each large child goes, and the sizes
// that follow from a view scale. Pure functions, so the window and its tests
// share one table.
namespace EditorLayout
{
constexpr int baseWidth = 1080;
constexpr int barHeight = 40;
constexpr int floorHeight = 552;
constexpr int stripHeight = 76;
constexpr int columnWidth = 278;
constexpr int maxWindowSize = 10000;

// Nearest integer, an exact half going to the even neighbour.
int roundHalfEven (double x);

// 592, plus 78 for each horizontal band in use (browser and panel on the same
// edge share one). L outside 0..3 counts as bottom, M outside 1..4 as hidden.
int baseHeight (int moduleListViewType, int macroParameterViewType);

struct Placement
{
    bool browserVisible = false;
    bool browserVertical = false;
    bool panelVisible = false;
    bool panelVertical = false;
    juce::Rectangle<int> bar, browser, panel, floor, trash;
};

// The children for placements L, M at layout width w, the bar's top at y0.
Placement place (int moduleListViewType, int macroParameterViewType, int w, int y0);

// Layout width and vertical offset of a window of the given size at scale s.
int layoutWidth (int windowWidth, double scale);
int verticalOffset (int windowHeight, int baseH, double scale);
} // namespace EditorLayout
