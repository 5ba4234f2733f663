#include "plugin/floor/ModuleFactory.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/FxListView.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/widgets/TolvexTooltipWindow.h"

#include <gtest/gtest.h>

using namespace widgettest;
using namespace floorviewtest;

namespace
{
// Every icon of the "ALL" page in display order with its picture's width.
const std::vector<std::pair<int, int>> allIcons {
    { 100, 85 }, { 101, 85 }, { 102, 85 }, { 103, 85 }, { 104, 85 }, { 105, 85 }, { 106, 85 }, { 107, 85 },
    { 108, 85 }, { 109, 85 }, { 110, 85 }, { 111, 85 }, { 112, 85 }, { 113, 85 }, { 114, 85 }, { 115, 85 },
    { 116, 85 }, { 117, 85 }, { 118, 85 }, { 119, 85 }, { 120, 85 }, { 121, 85 }, { 122, 85 }, { 123, 85 },
    { 124, 85 }, { 125, 85 }, { 126, 85 }, { 127, 85 }, { 128, 85 }, { 129, 85 }, { 130, 43 }, { 131, 85 },
    { 200, 85 },
    { 300, 21 }, { 301, 21 }, { 302, 21 }, { 303, 21 }, { 304, 21 }, { 305, 43 }, { 306, 43 },
    { 400, 21 }, { 401, 21 }, { 402, 21 }, { 403, 21 }, { 404, 21 }, { 405, 43 }, { 406, 43 },
    { 500, 21 }, { 503, 21 }, { 501, 21 }, { 502, 21 }, { 504, 21 }, { 505, 43 },
    { 600, 43 }, { 601, 43 }, { 602, 43 }, { 603, 43 }, { 604, 43 },
    { 700, 21 },
    { 800, 21 }, { 801, 21 }, { 802, 21 },
    { 900, 21 },
    { 1000, 43 }, { 1001, 43 }, { 1002, 43 }, { 1003, 85 },
    { 1100, 43 }, { 1101, 43 }, { 1102, 43 }, { 1103, 43 }, { 1104, 21 },
    { 1200, 21 }, { 1201, 21 }, { 1202, 21 }, { 1300, 43 }, { 1301, 43 }, { 1302, 43 },
    { 1400, 43 }, { 1401, 43 }, { 1402, 43 }, { 1500, 21 }, { 1501, 21 }, { 1502, 21 },
    { 1600, 85 }, { 1601, 85 }, { 1602, 85 }, { 1603, 85 }, { 1604, 85 },
    { 1800, 43 }, { 1801, 85 }, { 1802, 43 },
    { 1900, 43 }, { 1901, 43 }, { 1902, 43 }, { 1903, 43 }, { 1904, 43 }, { 1905, 43 },
    { 2000, 21 }, { 2001, 21 }, { 2002, 21 }, { 2003, 21 }, { 2004, 21 }, { 2005, 21 },
    { 2100, 21 }, { 2101, 21 }, { 2102, 21 }, { 2103, 21 }, { 2104, 43 }, { 2105, 85 }, { 2106, 85 }, { 2107, 85 },
    { 2201, 85 },
};

struct BrowserFixture : ::testing::Test
{
    TestWindow window { 1300, 700 };
    Mouse mouse { window };
    MessageLog log;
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
    EXPECT_EQ (browser.getModuleListViewNum(), 0);
    EXPECT_EQ (browser.getModuleListView (0), nullptr);
    browser.createListView();
    const int counts[] = { 113, 33, 26, 4, 9, 20, 12, 9 };
    ASSERT_EQ (browser.getModuleListViewNum(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (must (browser.getModuleListView (i)).getIconNum(), counts[i]) << i;
    EXPECT_EQ (browser.getModuleListView (8), nullptr);
}

TEST_F (BrowserFixture, EveryIconCarriesItsModulesNameIdAndPictureWidth)
{
    browser.createListView();
    auto& page = must (browser.getModuleListView (0));
    ASSERT_EQ (page.getIconNum(), (int) allIcons.size());
    for (int i = 0; i < page.getIconNum(); ++i)
    {
        auto& icon = must (page.getIcon (i));
        const auto [id, width] = allIcons[(size_t) i];
        EXPECT_EQ (icon.getModuleId(), id) << i;
        EXPECT_EQ (icon.getModuleName(), getModuleNameFromId (id)) << id;
        EXPECT_EQ (icon.getIconWidth(), width) << id;
        EXPECT_EQ (icon.getIconHeight(), 52) << id;
        EXPECT_TRUE (icon.getModuleDescription().isNotEmpty()) << id;
        EXPECT_EQ (icon.getTooltip(), icon.getModuleName()) << id;
        EXPECT_EQ (icon.getDragTag(), id == 2201 ? "IconContainerView" : "IconFxView") << id;
    }
    // Every icon reports to the browser's listener.
    must (page.getIcon (5)).sendActionMessage ("IconView mouseUp");
    EXPECT_EQ (log.take(), juce::StringArray ("IconView mouseUp"));
}

TEST_F (BrowserFixture, CategoryButtonsSwitchThePageShown)
{
    EXPECT_TRUE (must (browser.getCategoryButton (0)).getToggleState());
    browser.createListView();
    EXPECT_EQ (visiblePages(), std::vector<int> { 0 });
    mouse.click (*browser.getCategoryButton (7));
    EXPECT_EQ (visiblePages(), std::vector<int> { 7 });
    EXPECT_TRUE (must (browser.getCategoryButton (7)).getToggleState());
    EXPECT_FALSE (must (browser.getCategoryButton (0)).getToggleState());
    browser.createListView();
    EXPECT_EQ (visiblePages(), std::vector<int> { 7 });
}

TEST_F (BrowserFixture, VerticalColumnLayout)
{
    browser.createListView();
    browser.setOrientation (true);
    browser.setBounds (0, 0, 278, 550);
    browser.resized();
    const int xs[] = { 14, 76, 138, 200 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (must (browser.getCategoryButton (i)).getBounds(), juce::Rectangle<int> (xs[i % 4], i < 4 ? 13 : 39, 64, 24)) << i;
    auto& page = must (browser.getModuleListView (1));
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (4, 76, 270, 466));
    EXPECT_EQ (must (page.getIcon (0)).getBounds(), juce::Rectangle<int> (5, 5, 254, 52));
    EXPECT_EQ (page.getStrip().getHeight(), 5 + 57 * 33);
    EXPECT_TRUE (must (page.getIcon (0)).isVertical());
}

TEST_F (BrowserFixture, HorizontalStripLayout)
{
    browser.createListView();
    browser.setOrientation (false);
    browser.setBounds (0, 0, 1200, 76);
    EXPECT_EQ (must (browser.getModuleListView (0)).getBounds(), juce::Rectangle<int> (278, 6, 916, 64));
    auto& other = must (browser.getModuleListView (7));
    EXPECT_EQ (must (other.getIcon (0)).getBounds(), juce::Rectangle<int> (3, 3, 86, 52));
    EXPECT_EQ (must (other.getIcon (1)).getX(), 3 + 86 + 3);
    EXPECT_FALSE (must (other.getIcon (0)).isVertical());

    browser.setBounds (0, 0, 690, 76);
    EXPECT_EQ (must (browser.getModuleListView (0)).getX(), 252);
    EXPECT_EQ (must (browser.getCategoryButton (0)).getX(), 1);
}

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
    EXPECT_EQ (ModuleIconView::allIds(), expected);
    EXPECT_EQ (ModuleIconView::create (9999), nullptr);
}
