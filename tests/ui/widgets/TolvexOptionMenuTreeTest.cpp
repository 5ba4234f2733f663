/*
 * Writes small folder trees to disk, has the option menu list them, and checks the order, the ids,
 * the selection and the calls to listeners. The fixture points the menu at a temporary folder with
 * the pattern "*.x"; a test then adds its files and triggers a listing directly, by a mouse press
 * or by selecting a path. Two ways of counting meet here: ids and the selected index start at 1,
 * with 0 for no selection, while getFilePath and getFileName start at 0.
 */
#include "support/TemporaryFolder.h"
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexOptionMenuTree.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace widgettest;

namespace
{
// Counts notifications, so a test can tell one report from two and show that a selection made from
// code sends none.
struct TextChanges : juce::Label::Listener
{
    int calls = 0;
    void labelTextChanged (juce::Label*) override { ++calls; }
};

struct TreeFixture : ::testing::Test
{
    TemporaryFolder temp;
    TolvexOptionMenuTree tree { "presetMenu_" };
    TextChanges changes;

    void SetUp() override
    {
        tree.setDirectoryPath (temp.path());
        tree.setFileExtension ("*.x");
        tree.addListener (&changes);
    }

    // Gives the listed files relative to the temporary folder, in id order. getNumOfFiles() is one
    // more than the number of files, hence the i + 1: three files give 4, and indexes 0 to 2 are
    // read. The + 1 in substring drops the separator.
    juce::StringArray listedPaths()
    {
        juce::StringArray paths;
        for (int i = 0; i + 1 < tree.getNumOfFiles(); ++i)
            paths.add (tree.getFilePath (i).substring (temp.path().length() + 1));
        return paths;
    }
};
} // namespace

TEST_F (TreeFixture, NaturalOrderIgnoringCase)
{
    temp.file ("a10.x");
    temp.file ("B1.x");
    temp.file ("a2.x");
    // Does not match the pattern, so it must neither be listed nor use up an id.
    temp.file ("other.y");
    tree.createMenuTree();
    // Digits compare as numbers, so 2 comes before 10. "B1" is last because case is ignored; plain
    // character order would put it first.
    EXPECT_EQ (listedPaths(), juce::StringArray ("a2.x", "a10.x", "B1.x"));
    EXPECT_EQ (tree.getNumOfFiles(), 4);
    EXPECT_EQ (tree.getFileName (0), "a2");
    tree.pickItem (1);
    EXPECT_EQ (tree.getText(), "a2");
    EXPECT_EQ (tree.getSelectedFilePath(), "a2.x");
    EXPECT_EQ (tree.getSelectedFileIndex(), 1);
}

TEST_F (TreeFixture, SubFoldersFirstAndIdsDepthFirst)
{
    temp.file ("r.x");
    temp.file ("Sub/s.x");
    temp.file ("Sub/Deeper/d.x");
    temp.file ("Another/a.x");
    tree.createMenuTree();
    // Ids follow this order, so r.x has id 4 although it lies nearest the root.
    EXPECT_EQ (listedPaths(), juce::StringArray ("Another/a.x", "Sub/Deeper/d.x", "Sub/s.x", "r.x"));

    // The root's menu is the last; its submenus come before its files.
    const auto& menus = tree.getMenus();
    // One menu per folder: Another, Deeper, Sub and the root.
    ASSERT_EQ (menus.size(), 4);
    juce::StringArray rootItems;
    for (juce::PopupMenu::MenuItemIterator it (*menus.getLast()); it.next();)
        rootItems.add (it.getItem().text + (it.getItem().subMenu != nullptr ? "/" : ""));
    EXPECT_EQ (rootItems, juce::StringArray ("Another/", "Sub/", "r.x"));
}

TEST_F (TreeFixture, PressShowsTheRootMenuAndAPickTellsTheListeners)
{
    temp.file ("a.x");
    temp.file ("Sub/a.x");
    TestWindow window;
    Mouse mouse (window);
    MenuCapture menus;
    window.show (tree, { 0, 0, 120, 20 });
    // No createMenuTree() comes before this: the press itself lists the folder.
    mouse.click (tree);
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &tree);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_TRUE (items[0].hasSubMenu);
    EXPECT_EQ (items[1].id, 2);
    EXPECT_EQ (menus.items ("Sub")[0].id, 1);

    menus.choose (2); // a.x
    EXPECT_EQ (changes.calls, 1);
    EXPECT_EQ (tree.getText(), "a");

    // The same file again: no listener is told.
    mouse.click (tree);
    EXPECT_TRUE (menus.items()[1].ticked);
    menus.choose (2);
    EXPECT_EQ (changes.calls, 1);

    // Another file of the same name: its path differs, so once.
    mouse.click (tree);
    menus.choose (1);
    // Both files show the text "a", so comparing texts alone would miss this change.
    EXPECT_EQ (changes.calls, 2);
    EXPECT_EQ (tree.getSelectedFilePath(), "Sub/a.x");

    mouse.click (tree);
    // Result 0 means the menu was dismissed without a pick.
    menus.choose (0);
    EXPECT_EQ (changes.calls, 2);
}

TEST_F (TreeFixture, NextAndPreviousWrapAround)
{
    temp.file ("1.x");
    temp.file ("2.x");
    temp.file ("3.x");
    tree.createMenuTree();
    tree.previousResult(); // nothing selected: the last
    EXPECT_EQ (tree.getSelectedFileIndex(), 3);
    tree.nextResult();
    EXPECT_EQ (tree.getSelectedFileIndex(), 1);
    tree.previousResult();
    EXPECT_EQ (tree.getSelectedFileIndex(), 3);
    tree.nextResult();
    tree.nextResult();
    EXPECT_EQ (tree.getSelectedFileIndex(), 2);
    EXPECT_EQ (tree.getText(), "2");
    EXPECT_EQ (tree.getSelectedFilePath(), "2.x");
    // Stepping and selecting from code are silent, unlike a pick from the menu.
    EXPECT_EQ (changes.calls, 0);
}

TEST_F (TreeFixture, SelectionByIdNeedsAListing)
{
    // Nothing is listed yet, so id 1 is refused and the index stays 0.
    tree.setSelectedFileIndex (1);
    EXPECT_EQ (tree.getSelectedFileIndex(), 0);
    temp.file ("a.x");
    tree.createMenuTree();
    // With one file, 1 is the sole valid id; 2 is ignored rather than clamped to 1.
    tree.setSelectedFileIndex (2);
    tree.setSelectedFileIndex (-1);
    EXPECT_EQ (tree.getSelectedFileIndex(), 0);
    tree.setSelectedFileIndex (1);
    EXPECT_EQ (tree.getSelectedFileIndex(), 1);
}

TEST_F (TreeFixture, SelectionByPathWithEitherSeparator)
{
    temp.file ("Live/Set 1/clean.x");
    // Differs from the file above by case alone, so this test needs a case-sensitive file system.
    temp.file ("Live/Set 1/Clean.x");
    // No listing was made before, so this call has to build one to find the file.
    tree.setSelectedFilePath ("Live\\Set 1\\clean.x");
    EXPECT_EQ (tree.getSelectedFilePath(), "Live/Set 1/clean.x");
    EXPECT_EQ (tree.getText(), "clean");
    EXPECT_EQ (tree.getFilePath (tree.getSelectedFileIndex() - 1), temp.path() + "/Live/Set 1/clean.x");
    // Paths compare case-sensitively: only the exact one is ticked.
    int ticked = 0;
    // The innermost folder's menu is finished first, so menu 0 holds both files.
    for (juce::PopupMenu::MenuItemIterator it (*tree.getMenus()[0]); it.next();)
        ticked += it.getItem().isTicked ? 1 : 0;
    EXPECT_EQ (ticked, 1);
    EXPECT_EQ (changes.calls, 0);

    // A path that is not listed shows its own name and keeps the index.
    const int index = tree.getSelectedFileIndex();
    tree.setSelectedFilePath ("Gone/old preset.x");
    EXPECT_EQ (tree.getText(), "old preset");
    EXPECT_EQ (tree.getSelectedFileIndex(), index);
}

TEST_F (TreeFixture, NotRecursiveListsTheRootAlone)
{
    temp.file ("r.x");
    temp.file ("Sub/s.x");
    tree.setAsRecursive (false);
    tree.createMenuTree();
    EXPECT_EQ (listedPaths(), juce::StringArray ("r.x"));
    EXPECT_EQ (tree.getMenus().size(), 1);
}

TEST_F (TreeFixture, EmptyOrMissingRootGivesOneEmptyMenu)
{
    tree.setDirectoryPath (temp.path() + "/missing");
    EXPECT_FALSE (tree.createMenuTree());
    // The root's menu exists even without files, so getMenus().getLast() still has something to
    // return. The count of 1 is zero files plus one, and index 0 is then out of range and gives an
    // empty path.
    EXPECT_EQ (tree.getMenus().size(), 1);
    EXPECT_EQ (tree.getNumOfFiles(), 1);
    EXPECT_EQ (tree.getFilePath (0), "");
}

TEST_F (TreeFixture, LinkLoopsEndInBoundedTime)
{
    temp.file ("a/f.x");
    temp.file ("b/g.x");
    ASSERT_TRUE (temp.get().createSymbolicLink (temp.get().getChildFile ("a/up"), true)); // a/up -> root
    ASSERT_TRUE (temp.get().getChildFile ("a").createSymbolicLink (temp.get().getChildFile ("a/self"), true));
    // Points sideways to b, so g.x is reachable by two paths and is expected twice.
    ASSERT_TRUE (temp.get().getChildFile ("b").createSymbolicLink (temp.get().getChildFile ("a/toB"), true));
    const auto start = std::chrono::steady_clock::now();
    tree.createMenuTree();
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (5));
    // A link to a folder off the path is followed; links back up the path are not.
    EXPECT_EQ (listedPaths(), juce::StringArray ("a/toB/g.x", "a/f.x", "b/g.x"));
}

TEST_F (TreeFixture, DepthIsBounded)
{
    juce::String deep;
    // Four levels more than the limit, so bottom.x lies beyond it. The listing must drop that file
    // and still keep top.x higher up the same branch.
    for (int i = 0; i < TolvexOptionMenuTree::maxDepth + 4; ++i)
        deep += "d/";
    temp.file (deep + "bottom.x");
    temp.file ("d/top.x");
    tree.createMenuTree();
    EXPECT_EQ (listedPaths(), juce::StringArray ("d/top.x"));
}
