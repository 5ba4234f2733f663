/*
 * Turns two placement choices and a window size into rectangles in unscaled base units. place
 * holds one table entry for each pair of browser placement L and panel placement M, and baseHeight
 * gives the height that the same pair fills, so a changed band or gap in one has to be matched in
 * the other. layoutWidth and verticalOffset bring a real window size through the view scale into
 * the units of place's W and y0. No state is kept between calls.
 */
#include "editor/EditorLayout.h"

#include <cmath>

namespace EditorLayout
{
int roundHalfEven (double x)
{
    // 2.5 gives 2 and 3.5 gives 4. The result follows the thread's floating-point rounding mode,
    // so it holds only while that mode is the default.
    return (int) std::nearbyint (x); // the default rounding mode: to even
}

int baseHeight (int L, int M)
{
    const bool browserTop = L == 1;
    const bool browserBottom = L == 4 || L < 0 || L > 4;
    const bool panelTop = M == 1;
    const bool panelBottom = M == 4;
    // Each edge counts once however many children sit on it: L = 1 with M = 1 gives 670, L = 1
    // with M = 4 gives 748, and L = 2 with M = 2 stays at 592 because columns add no height.
    int bands = 0;
    bands += (browserTop || panelTop) ? 1 : 0;
    bands += (browserBottom || panelBottom) ? 1 : 0;
    return 592 + 78 * bands;
}

Placement place (int L, int M, int W, int y0)
{
    using R = juce::Rectangle<int>;
    // The offsets below are measured from the bar's lower edge and include a gap of 2: a strip
    // takes 2 + 76 = 78, a column 278 + 2 = 280. The floor keeps its height of 552 in every case;
    // only its width and position change.
    const int B = y0 + barHeight;
    if (L < 0 || L > 4)
        L = 4;
    if (M < 1 || M > 4)
        M = 0;

    Placement p;
    p.bar = { 0, y0, W, barHeight };
    p.browserVisible = L != 0;
    p.browserVertical = L == 2 || L == 3;
    p.panelVisible = M != 0;
    p.panelVertical = M == 2 || M == 3;

    // Noted by name because the rectangles are filled in the same switch; it is turned into a
    // rectangle once they are known. Cases that do not set it leave the trash on the bar.
    enum class Trash { bar, browser, panel, panelRow };
    Trash trash = Trash::bar;
    R browser, panel, floor;

    switch (L)
    {
        case 0:
            switch (M)
            {
                case 1: panel = { 0, B + 2, W, 76 }; floor = { 0, B + 78, W, 552 }; trash = Trash::panelRow; break;
                case 4: panel = { 0, B + 554, W, 76 }; floor = { 0, B, W, 552 }; break;
                case 2: panel = { 0, B + 2, 278, 550 }; floor = { 280, B, W - 280, 552 }; break;
                case 3: panel = { W - 278, B + 2, 278, 550 }; floor = { 0, B, W - 280, 552 }; break;
                default: floor = { 0, B, W, 552 }; break;
            }
            break;
        case 1:
            trash = Trash::browser;
            switch (M)
            {
                case 1:
                    // One band holds both: the panel keeps 506 at the right and the browser takes
                    // the rest less the gap, 572 wide at W = 1080.
                    browser = { 0, B + 2, W - 508, 76 }; panel = { W - 506, B + 2, 506, 76 };
                    floor = { 0, B + 78, W, 552 }; trash = Trash::panelRow; break;
                case 4: browser = { 0, B + 2, W, 76 }; panel = { 0, B + 632, W, 76 }; floor = { 0, B + 78, W, 552 }; break;
                case 2: browser = { 0, B + 2, W, 76 }; panel = { 0, B + 80, 278, 550 }; floor = { 280, B + 78, W - 280, 552 }; break;
                case 3: browser = { 0, B + 2, W, 76 }; panel = { W - 278, B + 80, 278, 550 }; floor = { 0, B + 78, W - 280, 552 }; break;
                default: browser = { 0, B + 2, W, 76 }; floor = { 0, B + 78, W, 552 }; break;
            }
            break;
        case 2:
            switch (M)
            {
                case 1: browser = { 0, B + 2, 278, 628 }; panel = { 280, B + 2, W - 280, 76 }; floor = { 280, B + 78, W - 280, 552 }; trash = Trash::panel; break;
                case 4: browser = { 0, B + 2, 278, 628 }; panel = { 280, B + 554, W - 280, 76 }; floor = { 280, B, W - 280, 552 }; break;
                // Both share the left column: 394 + 2 + 154 fills the same 550 that a lone column
                // child gets.
                case 2: browser = { 0, B + 2, 278, 394 }; panel = { 0, B + 398, 278, 154 }; floor = { 280, B, W - 280, 552 }; break;
                // A column on each side takes 280 twice, leaving the floor 520 at W = 1080.
                case 3: browser = { 0, B + 2, 278, 550 }; panel = { W - 278, B + 2, 278, 550 }; floor = { 280, B, W - 560, 552 }; break;
                default: browser = { 0, B + 2, 278, 550 }; floor = { 280, B, W - 280, 552 }; break;
            }
            break;
        case 3:
            switch (M)
            {
                case 1: browser = { W - 278, B + 2, 278, 628 }; panel = { 0, B + 2, W - 280, 76 }; floor = { 0, B + 78, W - 280, 552 }; trash = Trash::panel; break;
                case 4: browser = { W - 278, B + 2, 278, 628 }; panel = { 0, B + 554, W - 280, 76 }; floor = { 0, B, W - 280, 552 }; break;
                case 2: browser = { W - 278, B + 2, 278, 550 }; panel = { 0, B + 2, 278, 550 }; floor = { 280, B, W - 560, 552 }; break;
                case 3: browser = { W - 278, B + 2, 278, 394 }; panel = { W - 278, B + 398, 278, 154 }; floor = { 0, B, W - 280, 552 }; break;
                default: browser = { W - 278, B + 2, 278, 550 }; floor = { 0, B, W - 280, 552 }; break;
            }
            break;
        default:
            switch (M)
            {
                case 1: browser = { 0, B + 632, W, 76 }; panel = { 0, B + 2, W, 76 }; floor = { 0, B + 78, W, 552 }; trash = Trash::panel; break;
                case 4: browser = { 0, B + 554, W - 508, 76 }; panel = { W - 506, B + 554, 506, 76 }; floor = { 0, B, W, 552 }; break;
                case 2: browser = { 0, B + 554, W, 76 }; panel = { 0, B + 2, 278, 550 }; floor = { 280, B, W - 280, 552 }; trash = Trash::browser; break;
                case 3: browser = { 0, B + 554, W, 76 }; panel = { W - 278, B + 2, 278, 550 }; floor = { 0, B, W - 280, 552 }; trash = Trash::browser; break;
                default: browser = { 0, B + 554, W, 76 }; floor = { 0, B, W, 552 }; break;
            }
            break;
    }

    p.browser = browser;
    p.panel = panel;
    p.floor = floor;
    switch (trash)
    {
        case Trash::bar: p.trash = p.bar; break;
        case Trash::browser: p.trash = browser; break;
        case Trash::panel: p.trash = panel; break;
        // Both share the top row: the trash covers the whole band.
        case Trash::panelRow: p.trash = { 0, B + 2, W, 76 }; break;
    }
    return p;
}

int layoutWidth (int windowWidth, double scale)
{
    // A window 1620 wide at scale 1.5 gives 1080; anything narrower is held at baseWidth, so the
    // layout can be wider than the window. scale must be above zero.
    return juce::jmax (baseWidth, roundHalfEven (windowWidth / scale));
}

int verticalOffset (int windowHeight, int baseH, double scale)
{
    // Half of the spare height goes above the layout. With height 1000, base 592 and scale 1.5,
    // the base takes 888, and half of the remaining 112 is 56 pixels, or 37 base units.
    const int scaledBase = roundHalfEven (baseH * scale);
    if (windowHeight <= scaledBase)
        return 0;
    // The product in single precision, as the layout has always taken it.
    return roundHalfEven ((float) (windowHeight - scaledBase) * 0.5f / (float) scale);
}
} // namespace EditorLayout
