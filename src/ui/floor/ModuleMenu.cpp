/*
 * Turns a right click on a panel into one text message: show builds the menu, moduleMenuChosen
 * receives the item number, and messageFor decodes that number into an action, a column and a
 * module id. The submenu bases passed to FxListMenu must stay in step with the ranges messageFor
 * tests.
 */
#include "ui/floor/ModuleMenu.h"

#include "plugin/floor/ModuleCatalogue.h"
#include "ui/floor/FxListMenu.h"
#include "ui/floor/InsertView.h"
#include "ui/floor/ModuleViewController.h"
#include "ui/widgets/PopupMenuPresenter.h"

namespace
{
void moduleMenuChosen (int result, ModuleViewController* panel)
{
    if (panel == nullptr)
        return;
    if (result > 0)
    {
        // Floor and column are read now, not when the menu opened, so a panel that has moved
        // meanwhile reports its current place.
        const auto message = ModuleMenu::messageFor (result, panel->getFloorId(), panel->getColumn());
        if (message.isNotEmpty())
            panel->sendActionMessage (message);
    }
    // Reached for a dismissed menu (result 0) too, so the menuOpened in show is still matched.
    panel->getHighlight().menuClosed();
}
} // namespace

namespace ModuleMenu
{
void show (ModuleViewController& panel, FxListMenu* builder)
{
    panel.getHighlight().menuOpened();

    const int f = panel.getFloorId();
    juce::PopupMenu menu;
    if (builder != nullptr)
    {
        menu.addSubMenu ("Add New Module to Left", builder->getFxListMenu (f, FxListMenu::addLeftBase));
        menu.addSubMenu ("Add New Module to Right", builder->getFxListMenu (f, FxListMenu::addRightBase));
        menu.addSeparator();
        menu.addSubMenu ("Replace With", builder->getFxListMenu (f, FxListMenu::replaceBase));
        menu.addSeparator();
    }
    menu.addItem (1, "Duplicate", true, false);
    menu.addItem (2, "Remove", true, false);
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options(),
                              juce::ModalCallbackFunction::forComponent (moduleMenuChosen, &panel));
}

juce::String messageFor (int result, int f, int c)
{
    const juce::String at = "floorId:" + juce::String (f) + " column:" + juce::String (c);
    const auto replaceBy = [&] (int id) { return at + " moduleId:" + juce::String (id); };

    if (result == 1)
        return "ModuleViewController duplicate " + at;
    if (result == 2)
        return "ModuleViewController remove " + at;
    // Numbers up to here that are neither 1 nor 2 give an empty message, which is not sent. Above
    // it each range but the last is 5000 wide, and the module id is the distance from its lower
    // bound: for a panel at column 3, 10007 inserts module 7 at column 4, while 20007 inserts it
    // at column 3.
    if (result <= 10000)
        return {};
    if (result <= 15000)
        return InsertMessages::insert (f, c + 1, result - 10000);
    if (result <= 20000)
        return InsertMessages::insertPlus (f, c + 1, result - 15000);
    if (result <= 25000)
        return InsertMessages::insert (f, c, result - 20000);
    if (result <= 30000)
        return InsertMessages::insertPlus (f, c, result - 25000);
    if (result <= 35000)
        return "ModuleViewController replace noWarning " + replaceBy (result - 30000);
    return "ModuleViewController replacePlus noWarning " + replaceBy (result - 35000)
           + " secondmoduleId:" + juce::String (ModuleIds::cabinet);
}
} // namespace ModuleMenu
