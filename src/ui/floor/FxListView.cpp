/*
 * Shows the catalogue's modules as pages of icons picked with category buttons. A page number is
 * at once the index of a category, its button and its list view, so the three must stay in the
 * same order. createListView() builds the pages from the catalogue, setOrientation() passes the
 * direction on to them, and resized() places them. New pages have no bounds until a resized()
 * follows, and each then lays out its own icons and sizes the strip that its viewport scrolls.
 */
#include "ui/floor/FxListView.h"

#include "plugin/floor/ModuleCatalogue.h"
#include "ui/floor/ModuleIcons.h"

#include <cmath>

namespace
{
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int nearest (double x)
{
    return (int) std::nearbyint (x);
}

using Group = BrowserGroup;

// A group's kinds in the catalogue's order.
std::vector<int> groupIds (Group group)
{
    std::vector<int> ids;
    for (const auto& kind : ModuleCatalogue::rows())
        if (kind.browser == group)
            ids.push_back (kind.id);
    return ids;
}

struct Category
{
    const char* text;
    std::vector<Group> groups;
};

// The index is not checked here, so callers must stay within 0 to numPages - 1. The table is built
// on the first call and then shared.
const Category& category (int page)
{
    using enum BrowserGroup;
    static const Category categories[FxListView::numPages] = {
        { "ALL", { amp, cabinet, drive, booster, dynamics, gate, equalizer, filter, modulation, delay, reverb, other } },
        { "AMP & CAB", { amp, cabinet } },
        { "DRIVE\n& BOOSTER", { drive, booster } },
        { "DYNAMIC\n& GATE", { dynamics, gate } },
        { "EQ & FILTER", { equalizer, filter } },
        { "MODULATION\n& PITCH", { modulation } },
        { "DELAY\n& REVERB", { delay, reverb } },
        { "OTHER", { other } },
    };
    return categories[page];
}
} // namespace

//==============================================================================
ModuleListView::ModuleListView()
    : viewport (std::make_unique<juce::Viewport>()),
      strip (std::make_unique<juce::Component>())
{
    addAndMakeVisible (*strip);
    addAndMakeVisible (*viewport);
    // The false keeps ownership of the strip with this view; the viewport only takes it over as a
    // child.
    viewport->setViewedComponent (strip.get(), false);
    viewport->setScrollBarThickness (scrollBarThickness);
    viewport->setScrollBarsShown (false, true, false, true);
}

ModuleListView::~ModuleListView()
{
    // The viewport lets go of the strip before the strip is deleted. Deleting the strip detaches
    // the icons without deleting them, as the array owns them and frees them last.
    viewport->setViewedComponent (nullptr, false);
    strip.reset();
    viewport.reset();
    for (int i = icons.size(); --i >= 0;)
        icons.remove (i, true);
}

void ModuleListView::addIcon (IconView* icon)
{
    icons.add (icon);
    strip->addAndMakeVisible (icon);
}

// The returned length includes a gap at both ends: three rows sit at y 5, 62 and 119 and give 176.
// With no icons it is just the first gap. Both branches overwrite the value given to
// setSpaceBetweenIcons(), and the row width comes from this view's width, so the bounds must be
// set first.
int ModuleListView::arrangeIcon()
{
    if (vertical)
    {
        spaceBetweenIcons = 5;
        int y = spaceBetweenIcons;
        for (auto* icon : icons)
        {
            icon->setVertical (true);
            icon->setBounds (5, y, getWidth() - 10 - scrollBarThickness, 52);
            y += spaceBetweenIcons + 52;
        }
        return y;
    }
    spaceBetweenIcons = 3;
    int x = spaceBetweenIcons;
    for (auto* icon : icons)
    {
        icon->setVertical (false);
        icon->setBounds (x, 3, icon->getIconWidth() + 65, icon->getIconHeight());
        // getWidth() is the tile width set just above: for an icon 50 wide the tile is 115, so the
        // next one starts at 3 + 115 + 3 = 121.
        x += icon->getWidth() + spaceBetweenIcons;
    }
    return x;
}

void ModuleListView::resized()
{
    // The viewport takes its scroll range from the strip's size, so the strip must be as long as
    // the laid-out icons.
    viewport->setBounds (getLocalBounds());
    if (vertical)
        strip->setBounds (getX(), getY(), getWidth(), arrangeIcon());
    else
        strip->setBounds (getX(), getY(), arrangeIcon(), getHeight());
}

void ModuleListView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (18, 16, 17));
    g.setColour (juce::Colour (29, 29, 29));
    if (vertical)
    {
        const int w = juce::jmin (scrollBarThickness, getWidth());
        g.fillRect (getWidth() - w, 0, w, getHeight());
    }
    else
    {
        const int h = juce::jmin (scrollBarThickness, getHeight());
        g.fillRect (0, getHeight() - h, getWidth(), h);
    }
}

// Covers two pixels at both ends of the scroll direction, over the icons, so that scrolled icons
// stop short of the edge. The scroll bar's band is left free.
void ModuleListView::paintOverChildren (juce::Graphics& g)
{
    g.setColour (juce::Colour (18, 16, 17));
    const int w = getWidth();
    const int h = getHeight();
    if (vertical)
    {
        g.fillRect (0, 0, w - scrollBarThickness, 2);
        g.fillRect (0, h - 2, w - scrollBarThickness, 2);
    }
    else
    {
        g.fillRect (0, 0, 2, h - scrollBarThickness);
        g.fillRect (w - 2, 0, 2, h - scrollBarThickness);
    }
}

//==============================================================================
FxListView::FxListView (juce::Component* editor, juce::ActionListener* actionListener)
    : editorComponent (editor),
      listener (actionListener)
{
    for (int i = 0; i < numPages; ++i)
    {
        auto* button = categoryButtons.add (new Tolvex2StateTextButton (""));
        button->getLabel()->setText (category (i).text, juce::dontSendNotification);
        button->setRadioGroupId (radioGroup);
        button->addListener (this);
        addAndMakeVisible (button);
    }
    // Set without notification, as no pages exist yet; this matches the initial currentPage of 0.
    categoryButtons[0]->setToggleState (true, juce::dontSendNotification);
    categoryButtons[1]->setToggleState (false, juce::dontSendNotification);
}

FxListView::~FxListView()
{
    for (int i = pages.size(); --i >= 0;)
        pages.remove (i, true);
    for (int i = categoryButtons.size(); --i >= 0;)
        categoryButtons.remove (i, true);
}

std::vector<int> FxListView::pageModuleIds (int page)
{
    std::vector<int> ids;
    if (page < 0 || page >= numPages)
        return ids;
    // Groups come in the order the table lists them, and kinds within a group in catalogue order.
    // A page out of range gives an empty list.
    for (const auto group : category (page).groups)
        for (const int id : groupIds (group))
            ids.push_back (id);
    return ids;
}

void FxListView::createListView()
{
    // Rebuilding deletes the old views, so pointers obtained from getModuleListView() or getIcon()
    // are no longer valid afterwards.
    for (int i = pages.size(); --i >= 0;)
        pages.remove (i, true);

    for (int page = 0; page < numPages; ++page)
    {
        auto* view = new ModuleListView();
        for (const int id : pageModuleIds (page))
        {
            // A kind for which no icon is created is skipped, so an icon's index can differ from
            // its position in pageModuleIds().
            if (auto icon = ModuleIconView::create (id))
            {
                if (listener != nullptr)
                    icon->addActionListener (listener);
                icon->setPluginEditorComponent (editorComponent);
                view->addIcon (icon.release());
            }
        }
        pages.add (view);
        addChildComponent (view);
    }
    // New pages start out horizontal, so the stored orientation is applied to them again.
    setOrientation (vertical);
    for (int i = 0; i < pages.size(); ++i)
        pages.getUnchecked (i)->setVisible (i == currentPage);
}

void FxListView::setOrientation (bool shouldBeVertical)
{
    vertical = shouldBeVertical;
    for (auto* page : pages)
    {
        page->setVertical (vertical);
        auto& viewport = page->getViewport();
        viewport.setScrollBarThickness (ModuleListView::scrollBarThickness);
        // The first two flags show a bar, the last two allow scrolling without one; both pairs are
        // set for the page's own direction only.
        if (vertical)
            viewport.setScrollBarsShown (true, false, true, false);
        else
            viewport.setScrollBarsShown (false, true, false, true);
    }
}

void FxListView::buttonClicked (juce::Button* button)
{
    // Before createListView() there are no pages, so a click changes neither the view nor
    // currentPage.
    for (int i = 0; i < juce::jmin (pages.size(), categoryButtons.size()); ++i)
    {
        if (categoryButtons[i] == button)
        {
            currentPage = i;
            for (int p = 0; p < pages.size(); ++p)
                pages.getUnchecked (p)->setVisible (p == i);
            return;
        }
    }
}

// Left edge of the button block, which takes 252 with its margins. A column centres it, so a width
// of 300 gives 24. A strip shifts it by 0 to 13: up to a width of 690 it is 0, at 700 it is 5.
int FxListView::columnOffset() const
{
    if (vertical)
        return nearest ((getWidth() - 252) * 0.5);
    return juce::jlimit (0, 13, nearest ((getWidth() - 690) * 0.5));
}

void FxListView::resized()
{
    const int e = columnOffset();
    for (int i = 0; i < categoryButtons.size(); ++i)
    {
        auto* button = categoryButtons.getUnchecked (i);
        button->setVisible (true);
        // Two rows of four. The step of 62 is less than the width of 64, so neighbours overlap by
        // two pixels. Button 5 lands in column 1 of the second row, at x = e + 63.
        button->setBounds (e + 1 + (i % 4) * 62, i < 4 ? 13 : 39, 64, 24);
    }
    const int w = getWidth();
    const int h = getHeight();
    juce::Rectangle<int> bounds;
    if (vertical)
    {
        bounds = { 4, 76, w - 8, h - 84 };
    }
    else
    {
        // The margin grows with the height. At 700 by 228, p is 18 and e is 5, so the page starts
        // at x 262 and is 420 wide and 192 high.
        const int p = nearest (h * 0.078947365);
        const int x = 2 * e + 252;
        bounds = { x, p, w - p - x, h - 2 * p };
    }
    for (auto* page : pages)
        page->setBounds (bounds);
}

void FxListView::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll (juce::Colour (35, 35, 35));
    g.setColour (juce::Colour (56, 56, 56));
    g.fillRect (0, 0, w, 3);
    g.setColour (juce::Colour (27, 27, 27));
    g.fillRect (0, h - 3, w, 3);

    const int e = columnOffset();
    // The dark lines are drawn first, then light ones a pixel to the right or below, which makes
    // the dividers between the buttons look engraved.
    for (const bool light : { false, true })
    {
        g.setColour (light ? juce::Colour (56, 55, 56) : juce::Colour (22, 22, 22));
        const int shift = light ? 1 : 0;
        for (const int x : { e + 63, e + 125, e + 187 })
            for (const int y : { 15, 41 })
                g.fillRect (x + shift, y, 1, 20);
        for (const int x : { e + 5, e + 67, e + 129, e + 191 })
            g.fillRect (x, 37 + shift, 56, 1);
    }
}
