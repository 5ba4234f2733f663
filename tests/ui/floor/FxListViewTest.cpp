/*
 * Checks the browser that offers modules as icons on category pages. The expected contents come
 * from the module catalogue through a table of groups for each page, and are compared with the
 * icons the pages really hold. Pages exist only after createListView, and a category button then
 * decides which one is visible. Other tests fix the vertical and horizontal layouts and the way
 * tooltips behave while the wheel scrolls icons under a resting pointer.
 */
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/FxListView.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/widgets/TolvexTooltipWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace widgettest;
using namespace floorviewtest;

namespace
{
// The groups of the catalogue each page shows, in display order.
const std::vector<std::vector<BrowserGroup>> pageGroups = []
{
    using enum BrowserGroup;
    // The first page lists all twelve groups, and the seven pages after it split the same groups
    // among themselves. The position in this table is also the index of the page and of its
    // category button.
    return std::vector<std::vector<BrowserGroup>> {
        { amp, cabinet, drive, booster, dynamics, gate, equalizer, filter, modulation, delay, reverb, other },
        { amp, cabinet },
        { drive, booster },
        { dynamics, gate },
        { equalizer, filter },
        { modulation },
        { delay, reverb },
        { other },
    };
}();

// A page's kinds: its groups in order, a group's kinds in the catalogue's order.
std::vector<int> kindsOfPage (size_t page)
{
    std::vector<int> ids;
    // The group loop is the outer one, so the page's order of groups wins over the order of rows
    // in the catalogue.
    for (auto group : pageGroups[page])
        for (const auto& kind : ModuleCatalogue::rows())
            if (kind.browser == group)
                ids.push_back (kind.id);
    return ids;
}

std::vector<int> iconIds (ModuleListView& page)
{
    std::vector<int> ids;
    for (int i = 0; i < page.getIconNum(); ++i)
        ids.push_back (must (page.getIcon (i)).getModuleId());
    return ids;
}

struct BrowserFixture : ::testing::Test
{
    TestWindow window { 1300, 700 };
    Mouse mouse { window };
    MessageLog log;
    // Declared after the log it reports to, so the browser is destroyed while its listener still
    // exists.
    FxListView browser { nullptr, &log };

    void SetUp() override { window.show (browser, { 0, 0, 278, 550 }); }

    std::vector<int> visiblePages()
    {
        std::vector<int> shown;
        for (int i = 0; i < browser.getModuleListViewNum(); ++i)
            if (must (browser.getModuleListView (i)).isVisible())
                shown.push_back (i);
        return shown;
    }
};
} // namespace

TEST_F (BrowserFixture, PagesHoldTheirCategoriesIcons)
{
    // Before createListView there are no pages, and asking for one gives null rather than failing.
    EXPECT_EQ (browser.getModuleListViewNum(), 0);
    EXPECT_EQ (browser.getModuleListView (0), nullptr);
    browser.createListView();
    ASSERT_EQ (browser.getModuleListViewNum(), (int) pageGroups.size());
    for (size_t i = 0; i < pageGroups.size(); ++i)
        EXPECT_EQ (iconIds (must (browser.getModuleListView ((int) i))), kindsOfPage (i)) << i;
    EXPECT_EQ (browser.getModuleListView ((int) pageGroups.size()), nullptr);

    // Every kind with a class is on the first page.
    const auto all = kindsOfPage (0);
    for (const auto& kind : ModuleCatalogue::rows())
        EXPECT_EQ (std::count (all.begin(), all.end(), kind.id), kind.makeModel != nullptr ? 1 : 0) << kind.id;
}

TEST_F (BrowserFixture, EveryIconCarriesItsModulesNameIdAndPictureWidth)
{
    browser.createListView();
    auto& page = must (browser.getModuleListView (0));
    const auto ids = kindsOfPage (0);
    ASSERT_EQ (page.getIconNum(), (int) ids.size());
    for (int i = 0; i < page.getIconNum(); ++i)
    {
        auto& icon = must (page.getIcon (i));
        const int id = ids[(size_t) i];
        // The expected width is read from the picture itself, so the icon's width is compared with
        // the image data and not with a second table.
        const auto& picture = must (ModuleCatalogue::find (id)).icon;
        const int width = juce::ImageCache::getFromMemory (picture.data, picture.size).getWidth();
        EXPECT_EQ (icon.getModuleId(), id) << i;
        EXPECT_EQ (icon.getModuleName(), getModuleNameFromId (id)) << id;
        EXPECT_TRUE (width == 21 || width == 43 || width == 85) << id << ": " << width;
        EXPECT_EQ (icon.getIconWidth(), width) << id;
        EXPECT_EQ (icon.getIconHeight(), 52) << id;
        EXPECT_TRUE (icon.getModuleDescription().isNotEmpty()) << id;
        EXPECT_EQ (icon.getTooltip(), icon.getModuleName()) << id;
        // 2201 is the container. Its different tag lets a drop target tell it from the other
        // modules before looking at the id.
        EXPECT_EQ (icon.getDragTag(), id == 2201 ? "IconContainerView" : "IconFxView") << id;
    }
    // Every icon reports to the browser's listener.
    must (page.getIcon (5)).sendActionMessage ("IconView mouseUp");
    EXPECT_EQ (log.take(), juce::StringArray ("IconView mouseUp"));
}

TEST_F (BrowserFixture, CategoryButtonsSwitchThePageShown)
{
    // The first button is already on before any page exists, so the first createListView shows
    // page 0.
    EXPECT_TRUE (must (browser.getCategoryButton (0)).getToggleState());
    browser.createListView();
    EXPECT_EQ (visiblePages(), std::vector<int> { 0 });
    mouse.click (*browser.getCategoryButton (7));
    EXPECT_EQ (visiblePages(), std::vector<int> { 7 });
    EXPECT_TRUE (must (browser.getCategoryButton (7)).getToggleState());
    EXPECT_FALSE (must (browser.getCategoryButton (0)).getToggleState());
    // Creating the pages again must keep the chosen category instead of falling back to the first
    // page.
    browser.createListView();
    EXPECT_EQ (visiblePages(), std::vector<int> { 7 });
}

TEST_F (BrowserFixture, VerticalColumnLayout)
{
    browser.createListView();
    browser.setOrientation (true);
    browser.setBounds (0, 0, 278, 550);
    // The bounds are the ones given in SetUp, and JUCE calls resized only when the size changes,
    // so it is called by hand here.
    browser.resized();
    // Eight buttons in two rows of four. The step of 62 is less than the width of 64, so
    // neighbours overlap by 2 pixels.
    const int xs[] = { 14, 76, 138, 200 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (must (browser.getCategoryButton (i)).getBounds(), juce::Rectangle<int> (xs[i % 4], i < 4 ? 13 : 39, 64, 24)) << i;
    auto& page = must (browser.getModuleListView (1));
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (4, 76, 270, 466));
    EXPECT_EQ (must (page.getIcon (0)).getBounds(), juce::Rectangle<int> (5, 5, 254, 52));
    // Each row takes 52 pixels for the icon and 5 for the gap below it. With the 5 at the top, 33
    // icons make 5 + 57 * 33 = 1886, far more than the page's 466, so the strip has to scroll.
    EXPECT_EQ (page.getStrip().getHeight(), 5 + 57 * 33);
    EXPECT_TRUE (must (page.getIcon (0)).isVertical());
}

TEST_F (BrowserFixture, HorizontalStripLayout)
{
    browser.createListView();
    browser.setOrientation (false);
    // The page starts at 278 and ends at 1194, which leaves the same 6 pixels at the right as
    // above and below.
    browser.setBounds (0, 0, 1200, 76);
    EXPECT_EQ (must (browser.getModuleListView (0)).getBounds(), juce::Rectangle<int> (278, 6, 916, 64));
    auto& other = must (browser.getModuleListView (7));
    EXPECT_EQ (must (other.getIcon (0)).getBounds(), juce::Rectangle<int> (3, 3, 86, 52));
    EXPECT_EQ (must (other.getIcon (1)).getX(), 3 + 86 + 3);
    EXPECT_FALSE (must (other.getIcon (0)).isVertical());

    // In a narrower bar the page begins 26 pixels further left, at 252, and the first button moves
    // to 1.
    browser.setBounds (0, 0, 690, 76);
    EXPECT_EQ (must (browser.getModuleListView (0)).getX(), 252);
    EXPECT_EQ (must (browser.getCategoryButton (0)).getX(), 1);
}

// Drives a real tip window by running the message loop, so the checks allow for timing. A tip
// appears for the first icon, the wheel hides it, and it may return only after the quiet time, now
// with the text of the icon that was scrolled under the pointer.
TEST_F (BrowserFixture, TheWheelHidesTheTipUntilThePointerRestsOnTheIconNowUnderIt)
{
    browser.createListView();
    browser.setOrientation (true);
    browser.setBounds (0, 0, 278, 550);
    browser.resized();
    auto& page = must (browser.getModuleListView (0));
    // Over the first icon, and over another one after a turn of the wheel.
    const juce::Point<float> pointer { 100.0f, 30.0f };
    const auto iconAtPointer = [&] {
        // getComponentAt returns the deepest child, which may be a part inside an icon, so the
        // search climbs until it meets the icon. Null means the pointer is over no icon.
        auto* c = page.getComponentAt (pointer.roundToInt());
        while (c != nullptr && dynamic_cast<IconView*> (c) == nullptr)
            c = c->getParentComponent();
        return dynamic_cast<IconView*> (c);
    };
    // The tip the window would show now, for what the pointer is over.
    const auto tipUnderPointer = [] (juce::TooltipWindow& tips) {
        auto* c = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
        return c != nullptr ? tips.getTipFor (*c) : juce::String();
    };
    // Runs the message loop (the tip window's timer) for up to ms, until the
    // condition holds; the time it took, or -1.
    const auto runUntil = [] (int ms, auto&& condition) {
        const auto start = juce::Time::getMillisecondCounter();
        // The unsigned difference stays right even when the millisecond counter wraps round during
        // the wait.
        while (juce::Time::getMillisecondCounter() - start < (juce::uint32) ms)
        {
            pumpMessages();
            if (condition())
                return (int) (juce::Time::getMillisecondCounter() - start);
            juce::Thread::sleep (5);
        }
        return -1;
    };

    mouse.move (page, pointer);
    // The tip window of a process that has the focus (a test has none).
    struct FocusedTips : TolvexTooltipWindow
    {
        using TolvexTooltipWindow::TolvexTooltipWindow;
        juce::String tipOf (juce::Component& c) override
        {
            auto* client = dynamic_cast<juce::TooltipClient*> (&c);
            return client != nullptr ? client->getTooltip() : juce::String();
        }
    } tips (&window, 20);
    auto* first = iconAtPointer();
    ASSERT_NE (first, nullptr);
    ASSERT_GE (runUntil (3000, [&] { return tips.isVisible(); }), 0);
    EXPECT_EQ (tipUnderPointer (tips), first->getModuleName());

    // One turn moves the column by several icons under the still pointer.
    const auto turned = juce::Time::getMillisecondCounter();
    mouse.wheel (page, pointer, -1.0f);
    auto* now = iconAtPointer();
    ASSERT_NE (now, nullptr);
    // Without this check the test could pass on a column that had not scrolled.
    ASSERT_NE (now, first);
    EXPECT_FALSE (tips.isVisible());
    // No tip while the wheel was turned a moment ago ...
    runUntil (400, [&] { return tips.isVisible(); });
    if (tips.isVisible())
    {
        EXPECT_GE (juce::Time::getMillisecondCounter() - turned, TolvexTooltipWindow::quietAfterWheelMs);
    }
    // ... then the tip of the module now under the pointer.
    ASSERT_GE (runUntil (3000, [&] { return tips.isVisible(); }), 0);
    EXPECT_GE (juce::Time::getMillisecondCounter() - turned, TolvexTooltipWindow::quietAfterWheelMs);
    EXPECT_EQ (tipUnderPointer (tips), now->getModuleName());
    mouse.leave();
}

TEST (ModuleIcons, EveryIdOfTheModuleTableHasOneIcon)
{
    std::vector<int> expected;
    for (const int id : getAllModuleIds())
        if (id != ModuleIds::notAvailable)
            expected.push_back (id);
    // Comparing whole vectors also catches a wrong order or an id listed twice. An id outside the
    // table gives no icon.
    EXPECT_EQ (ModuleIconView::allIds(), expected);
    EXPECT_EQ (ModuleIconView::create (9999), nullptr);
}
