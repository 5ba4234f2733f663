/*
 * Offers the places on a floor where a module can be inserted or moved to, by drop or by
 * right-click menu, and reports the choice as a text message without touching the floor.
 * InsertView takes drops and a menu; InsertViewTB has a menu alone. The path is the same in both:
 * an event or a menu result is combined with the stored floor id and column, InsertMessages builds
 * the text, and the action listeners act on it. Both must be given floor id, column and menu
 * before use.
 */
#include "ui/floor/InsertView.h"

#include "plugin/floor/ModuleCatalogue.h"
#include "ui/floor/DragDescription.h"
#include "ui/floor/FxListMenu.h"
#include "ui/widgets/PopupMenuPresenter.h"
#include "ui/widgets/TolvexColours.h"

namespace InsertMessages
{
juce::String insert (int floorId, int column, int moduleId)
{
    return "InsertView insert floorId:" + juce::String (floorId) + " column:" + juce::String (column)
           + " moduleId:" + juce::String (moduleId);
}

// The second module is always the cabinet, so the caller passes just the amplifier's id.
juce::String insertPlus (int floorId, int column, int ampId)
{
    return "InsertView insertPlus floorId:" + juce::String (floorId) + " column:" + juce::String (column)
           + " moduleId:" + juce::String (ampId) + " secondmoduleId:" + juce::String (ModuleIds::cabinet);
}

juce::String move (int floorId, int column, int toFloorId, int toColumn)
{
    return "InsertView move floorId:" + juce::String (floorId) + " column:" + juce::String (column)
           + " tofloorId:" + juce::String (toFloorId) + " tocolumn:" + juce::String (toColumn);
}
} // namespace InsertMessages

void passMouseToParent (juce::Component& child, const juce::MouseEvent& e,
                        void (juce::Component::*handler) (const juce::MouseEvent&))
{
    // A child without a parent drops the event.
    if (auto* parent = child.getParentComponent())
        (parent->*handler) (e.getEventRelativeTo (parent));
}

namespace
{
void paintHighlight (juce::Graphics& g, juce::Component& c)
{
    g.setColour (TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    g.fillRoundedRectangle (c.getLocalBounds().toFloat(), 3.0f);
}

// The panel a drag comes from, or null when it has gone.
DraggedPanel* sourcePanel (const juce::DragAndDropTarget::SourceDetails& details)
{
    return dynamic_cast<DraggedPanel*> (details.sourceComponent.get());
}
} // namespace

InsertView::InsertView (const juce::String& name)
    : juce::Component (name)
{
}

InsertView::~InsertView()
{
    fxListMenu = nullptr;
}

//==============================================================================
bool InsertView::handles (const SourceDetails& details) const
{
    // Looks at the kind of drag alone, not at whether this point would accept it; the enter and
    // exit handlers need no more than that for the highlight.
    const auto& d = details.description;
    return DragDescription::isIcon (d) || DragDescription::isContainerIcon (d) || DragDescription::isPanel (d);
}

bool InsertView::isInterestedInDragSource (const SourceDetails& details)
{
    if (! DragDescription::isFromSameWindow (details, *this))
        return false;
    const auto& d = details.description;
    if (DragDescription::isIcon (d))
        return true;
    // Containers, whether new from the browser or moved as a panel, go on floor 0 alone, so a
    // container is not put inside another floor.
    if (DragDescription::isContainerIcon (d))
        return getFloorId() == 0;
    if (! DragDescription::isPanel (d))
        return false;

    auto* panel = sourcePanel (details);
    if (panel == nullptr)
        return false;
    if (DragDescription::isContainerPanel (d) && getFloorId() != 0)
        return false;
    // On another floor the columns are unrelated, so each insert point there is a real move.
    if (panel->getFloorId() != getFloorId())
        return true;
    // Right beside the panel a move would change nothing.
    const int k = panel->getColumn();
    // A panel in column 2 lies between points 2 and 3, so those two refuse it while 1 and 4 accept
    // it.
    return getColumn() != k && getColumn() != k + 1;
}

void InsertView::itemDragEnter (const SourceDetails& details)
{
    if (handles (details) && ! highlight)
    {
        highlight = true;
        repaint();
    }
}

void InsertView::itemDragExit (const SourceDetails& details)
{
    if (handles (details) && highlight)
    {
        highlight = false;
        repaint();
    }
}

void InsertView::itemDropped (const SourceDetails& details)
{
    // The full test runs again here, so a panel that has gone or a move without effect sends
    // nothing.
    if (isInterestedInDragSource (details))
    {
        const auto& d = details.description;
        const int f = getFloorId();
        const int c = getColumn();
        if (DragDescription::isIcon (d))
        {
            const int id = DragDescription::moduleId (d);
            // Holding Shift alone while dropping an amplifier adds a cabinet after it; with other
            // modules Shift changes nothing.
            sendActionMessage (DragDescription::onlyShiftHeld() && DragDescription::isAmp (id)
                                   ? InsertMessages::insertPlus (f, c, id)
                                   : InsertMessages::insert (f, c, id));
        }
        else if (DragDescription::isContainerIcon (d))
        {
            sendActionMessage (InsertMessages::insert (f, c, DragDescription::moduleId (d)));
        }
        else if (auto* panel = sourcePanel (details))
        {
            // The source position comes first, then this point's floor and column as the
            // destination.
            sendActionMessage (InsertMessages::move (panel->getFloorId(), panel->getColumn(), f, c));
        }
    }
    // Cleared whether or not a message was sent, as JUCE may not call itemDragExit after a drop.
    if (highlight)
    {
        highlight = false;
        repaint();
    }
}

//==============================================================================
void InsertView::mouseDown (const juce::MouseEvent& e)
{
    // Presses other than the right button go to the parent, so the floor can be grabbed through
    // this strip.
    if (! e.mods.isRightButtonDown())
    {
        passMouseToParent (*this, e, &juce::Component::mouseDown);
        return;
    }
    // menuOpen asks the next paint to light the strip; menuCallback puts the light out again.
    menuOpen = true;
    repaint();
    const auto menu = fxListMenu != nullptr ? fxListMenu->getFxListMenu (getFloorId(), FxListMenu::insertBase)
                                            : juce::PopupMenu();
    // forComponent watches this component, so the callback gets null if the floor deletes the
    // insert point while the menu is open.
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options(),
                              juce::ModalCallbackFunction::forComponent (menuCallback, this));
}

void InsertView::mouseDrag (const juce::MouseEvent& e)
{
    passMouseToParent (*this, e, &juce::Component::mouseDrag);
}

void InsertView::mouseUp (const juce::MouseEvent& e)
{
    passMouseToParent (*this, e, &juce::Component::mouseUp);
}

void InsertView::menuCallback (int result, InsertView* view)
{
    if (view == nullptr)
        return;
    const int f = view->getFloorId();
    const int c = view->getColumn();
    // A dismissed menu returns 0 and sends nothing. Results up to ampCabinetOffset are module ids;
    // a result of ampCabinetOffset + 3 means amplifier 3 with a cabinet.
    if (result > 0 && result <= FxListMenu::ampCabinetOffset)
        view->sendActionMessage (InsertMessages::insert (f, c, result));
    else if (result > FxListMenu::ampCabinetOffset)
        view->sendActionMessage (InsertMessages::insertPlus (f, c, result - FxListMenu::ampCabinetOffset));
    // If no paint has run since the click, menuOpen is still set and highlight was not raised, so
    // the request is withdrawn; otherwise paint has moved it into highlight, which is cleared.
    if (view->menuOpen)
        view->menuOpen = false;
    else
        view->highlight = false;
    view->repaint();
}

void InsertView::paint (juce::Graphics& g)
{
    // The first paint after the right click turns the request into a lasting highlight, which
    // stays through later paints until the menu closes.
    if (menuOpen)
    {
        highlight = true;
        menuOpen = false;
    }
    if (highlight)
        paintHighlight (g, *this);
}

//==============================================================================
InsertViewTB::InsertViewTB (const juce::String& name, bool isTop)
    : juce::Component (name),
      top (isTop)
{
}

InsertViewTB::~InsertViewTB()
{
    fxListMenu = nullptr;
}

void InsertViewTB::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    // Lights the band for one paint; paint itself takes the flag back.
    highlight = true;
    repaint();
    juce::PopupMenu menu;
    if (fxListMenu != nullptr)
    {
        menu.addSubMenu ("Add New Module to Left", fxListMenu->getFxListMenu (getFloorId(), FxListMenu::addLeftBase));
        menu.addSubMenu ("Add New Module to Right", fxListMenu->getFxListMenu (getFloorId(), FxListMenu::addRightBase));
    }
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options(),
                              juce::ModalCallbackFunction::forComponent (menuCallback, this));
}

void InsertViewTB::menuCallback (int result, InsertViewTB* view)
{
    if (view == nullptr)
        return;
    const int f = view->getFloorId();
    const int c = view->getColumn();
    // The band of the result tells side and kind, and the remainder is the module id: 10007
    // inserts module 7 to the right at c + 1, 20007 inserts it to the left at c, and 15003 or
    // 25003 adds amplifier 3 with a cabinet. Inserting at c pushes in front of the panel, since
    // point c lies left of column c.
    if (result > 10000 && result <= 15000)
        view->sendActionMessage (InsertMessages::insert (f, c + 1, result - 10000));
    else if (result > 15000 && result <= 20000)
        view->sendActionMessage (InsertMessages::insertPlus (f, c + 1, result - 15000));
    else if (result > 20000 && result <= 25000)
        view->sendActionMessage (InsertMessages::insert (f, c, result - 20000));
    else if (result > 25000 && result <= 30000)
        view->sendActionMessage (InsertMessages::insertPlus (f, c, result - 25000));
    // The flag is already down by the time of this paint, so it wipes the highlight.
    view->repaint();
}

void InsertViewTB::paint (juce::Graphics& g)
{
    if (! highlight)
        return;
    // Dropped before drawing, so the next repaint, whatever causes it, shows the band empty again.
    highlight = false;
    paintHighlight (g, *this);
}
