/*
 * Keeps the panels of a floor in column order with the insert points around them, and carries out
 * adding, replacing, moving and removing. An edit names a floor id: the floor with that id does
 * the work itself, while the main floor passes it on to a container's line, then lays out that
 * container and itself again. After a change arrangeModule() renumbers and computes positions, and
 * animateModule() slides the panels to them. There is one insert point more than there are panels,
 * and both lists are changed at the same index to keep it so.
 */
#include "ui/floor/FloorView.h"

#include "ui/floor/FxListMenu.h"
#include "ui/floor/ModuleViewFactory.h"
#include "plugin/floor/ModuleFactory.h"

void LiveSwitchEditorDummy::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
}

//==============================================================================
FloorView::FloorView()
    : FloorView (FloorLayout::Shape { floorHeight, panelTop, insertHalfWidth, insertHalfWidth, minimumReportedWidth, true })
{
}

FloorView::FloorView (const FloorLayout::Shape& shape)
    : layout (shape),
      overlay (std::make_unique<LiveSwitchEditorDummy> ("liveSwitchEditorDummy_"))
{
    addChildComponent (*overlay);
    // An empty floor needs one insert point, and this one brings the list to one more than the
    // panels from the start.
    auto* first = inserts.add (new InsertView (""));
    addAndMakeVisible (first);
}

FloorView::~FloorView()
{
    overlay.reset();
    const auto clearLastFirst = [] (auto& list)
    {
        for (int i = list.size(); --i >= 0;)
            list.remove (i, true);
    };
    strips.clear();
    clearLastFirst (modules);
    clearLastFirst (inserts);
}

void FloorView::setFxListMenu (FxListMenuInterface* menu)
{
    // Another kind of menu gives null here. Panels and insert points made later copy the pointer
    // in createModule(), so the menu should be set before modules are added.
    fxListMenu = dynamic_cast<FxListMenu*> (menu);
    if (auto* first = inserts[0])
        first->setFxListMenu (fxListMenu);
}

//==============================================================================
FloorView* FloorView::floorFor (int id)
{
    if (id == floorId)
        return this;
    auto* line = getFloor (id);
    return line != this ? line : nullptr;
}

void FloorView::relayoutContainerOf (FloorView& line)
{
    // The line's panels may now need a different width, so its container is told to lay itself out
    // although its own size has not changed.
    if (auto* container = line.getParentComponent())
        container->resized();
}

// The order matters: the slide goes to the rectangles that arrangeModule() has just computed.
void FloorView::finishEdit()
{
    arrangeModule();
    animateModule();
}

// Makes a panel and its insert point and puts both at the same index, clamped to the list. Insert
// i thus lies before panel i, and the insert that was last stays last: two panels and three
// inserts become three and four. The panel has no position or number yet, so the caller must
// arrange the floor afterwards.
ModuleViewController* FloorView::createModule (ModuleModel* model, int column, int moduleId,
                                               juce::ActionListener* listener)
{
    auto* panel = createNewModuleViewController (model, editorComponent, moduleId, listener);
    if (listener != nullptr)
        panel->addActionListener (listener);
    panel->setFxListMenu (fxListMenu);
    if (panel->isNeedControllerFilesArray())
        panel->setNeededControllerFilesArray (controllerFiles);
    if (panel->isNeedReloadComponent())
        panel->reloadComponent();

    const int at = juce::jlimit (0, modules.size(), column);
    modules.insert (at, panel);
    addAndMakeVisible (panel);

    auto* insert = new InsertView ("");
    if (listener != nullptr)
        insert->addActionListener (listener);
    insert->setFxListMenu (fxListMenu);
    inserts.insert (at, insert);
    addAndMakeVisible (insert);
    return panel;
}

//==============================================================================
ModuleViewController* FloorView::addModule (ModuleModel* model, int id, juce::String& name,
                                            juce::ActionListener* listener)
{
    auto* floor = floorFor (id);
    if (floor == nullptr)
        return nullptr;
    ModuleViewController* panel;
    if (floor != this)
    {
        // The line finds its own id in floorFor() and takes the other branch, so the call goes one
        // level down and no further.
        panel = floor->addModule (model, id, name, listener);
        relayoutContainerOf (*floor);
    }
    else
    {
        panel = createModule (model, modules.size(), getModuleIdFromName (name), listener);
    }
    finishEdit();
    return panel;
}

ModuleViewController* FloorView::addModule (ModuleModel* model, int id, int moduleId, juce::ActionListener* listener)
{
    return insertModule (model, id, modules.size(), moduleId, listener);
}

ModuleViewController* FloorView::insertModule (ModuleModel* model, int id, int column, int moduleId,
                                               juce::ActionListener* listener)
{
    auto* floor = floorFor (id);
    if (floor == nullptr)
        return nullptr;
    if (floor != this)
    {
        auto* panel = floor->insertModule (model, id, column, moduleId, listener);
        relayoutContainerOf (*floor);
        finishEdit();
        return panel;
    }
    auto* panel = createModule (model, column, moduleId, listener);
    // Arranging comes first because the start position is taken from the panel's target rectangle.
    // The index is looked up again since createModule() may have clamped the column.
    arrangeModule();
    panel->setTopLeftPosition (layout.getStartPosition (*panel, modules.indexOf (panel)));
    animateModule();
    return panel;
}

ModuleViewController* FloorView::replaceModule (ModuleModel* model, int id, int column, int moduleId,
                                                juce::ActionListener* listener)
{
    auto* floor = floorFor (id);
    if (floor == nullptr)
        return nullptr;
    if (floor != this)
    {
        auto* panel = floor->replaceModule (model, id, column, moduleId, listener);
        relayoutContainerOf (*floor);
        finishEdit();
        return panel;
    }
    // Replacing needs an existing panel, so the column after the last one is refused here, though
    // inserting accepts it.
    if (! juce::isPositiveAndBelow (column, modules.size()))
        return nullptr;
    // The old panel and its insert are deleted before createModule() adds a new pair at the same
    // index, so three panels and four inserts are three and four again afterwards.
    modules.remove (column, true);
    inserts.remove (column, true);
    auto* panel = createModule (model, column, moduleId, listener);
    arrangeModule();
    panel->setTopLeftPosition (layout.getStartPosition (*panel, column));
    animateModule();
    return panel;
}

// Takes over a panel and an insert that another floor still lists, and slides the panel in from
// the side it came from. The other floor must then drop them with removeModule() and deletePanel
// false, or two floors would own them.
void FloorView::insertModule (int id, int column, ModuleViewController* panel, InsertView* insert)
{
    if (panel == nullptr || insert == nullptr)
        return;
    auto* floor = floorFor (id);
    if (floor == nullptr)
        return;
    if (floor != this)
    {
        floor->insertModule (id, column, panel, insert);
        relayoutContainerOf (*floor);
        finishEdit();
        return;
    }

    // The old id, position and column are read before arrangeModule() renumbers the panel and
    // addAndMakeVisible() gives it a new parent.
    const int from = panel->getFloorId();
    const int x0 = panel->getX();
    const int k0 = panel->getColumn();
    int containerX = 0;
    // A panel coming from a line has an x relative to that line, so the container's x is needed to
    // place it on the main floor.
    if (floorId == 0)
        if (auto* line = panel->getParentComponent())
            if (auto* container = line->getParentComponent())
                containerX = container->getX();

    const int at = juce::jlimit (0, modules.size(), column);
    modules.insert (at, panel);
    inserts.insert (at, insert);
    addAndMakeVisible (panel);
    addAndMakeVisible (insert);
    arrangeModule();

    const int to = floorId;
    const int w = panel->getWidth();
    const int h = panel->getHeight();
    const int width = getWidth();
    const int r = layout.getPanelRectangle (at).getWidth();
    int containerColumn = 0;
    if (auto* container = dynamic_cast<ModuleViewController*> (getParentComponent()))
        containerColumn = container->getColumn();

    const bool fromOdd = from % 2 != 0;
    const bool toOdd = to % 2 != 0;
    int x = x0, y = 0;
    // From the main floor into a line: the panel enters from the left if it stood before the
    // container, otherwise from the right. It starts half its height lower for a top (odd) line
    // and half higher for a bottom one, so a height of 240 gives 120 or -120.
    if (from == 0 && to != 0)
    {
        x = k0 < containerColumn ? -w : width + w;
        y = toOdd ? h / 2 : -(h / 2);
    }
    else if (from != 0 && to == 0)
    {
        x = x0 + containerX + 9;
        y = fromOdd ? 32 : h + 32;
    }
    else if (fromOdd == toOdd)
    {
        // Top line to top line or bottom to bottom, in different containers: moving from 1 to 3
        // enters from the left, from 3 to 1 from the right, without vertical motion.
        x = from < to ? -r : width + r;
        y = 0;
    }
    else if (fromOdd)
    {
        // Top to bottom, entering from above. From 1 to 2 stays in one container and keeps its x;
        // from 1 to 4 the difference is 3 and it enters from the left; from 3 to 2 it is -1 and it
        // enters from the right.
        const int d = to - from;
        x = d == 1 ? x0 : d >= 2 ? -w : width;
        y = -h;
    }
    else
    {
        // Bottom to top mirrors this from below: 2 to 1 keeps its x, 4 to 1 enters from the right
        // and 2 to 3 from the left.
        const int d = from - to;
        x = d == 1 ? x0 : d >= 2 ? width : -w;
        y = h;
    }
    panel->setBounds (x, y, w, h);
    panel->toFront (false);
    animateModule();
}

void FloorView::removeModule (int id, int column, bool deletePanel)
{
    auto* floor = floorFor (id);
    if (floor == nullptr)
        return;
    if (floor != this)
    {
        floor->removeModule (id, column, deletePanel);
        relayoutContainerOf (*floor);
        finishEdit();
        return;
    }
    if (! juce::isPositiveAndBelow (column, modules.size()))
        return;
    // The insert before the panel leaves with it, so the last insert remains even when the floor
    // becomes empty. With deletePanel false the caller has to have another owner for both.
    auto* panel = modules.removeAndReturn (column);
    auto* insert = inserts.removeAndReturn (column);
    if (deletePanel)
    {
        delete panel;
        delete insert;
    }
    else
    {
        // Detached: no longer this floor's, even if nobody has taken it yet.
        if (panel->getParentComponent() == this)
            removeChildComponent (panel);
        if (insert->getParentComponent() == this)
            removeChildComponent (insert);
    }
    finishEdit();
}

void FloorView::moveModule (int fromId, int a, int toId, int b)
{
    auto* source = floorFor (fromId);
    auto* target = floorFor (toId);
    if (source == nullptr || target == nullptr)
        return;

    if (fromId == toId && source == this)
    {
        // b is an insert point counted while the panel is still in place, so a later target drops
        // by one once it is taken out: moving panel 0 to point 2 puts it at index 1. Points 1 and
        // 2 both leave panel 1 where it is.
        const int target_ = a < b ? b - 1 : b;
        if (juce::isPositiveAndBelow (a, modules.size()) && target_ != a)
        {
            const int to = juce::jlimit (0, modules.size() - 1, target_);
            modules.move (a, to);
            inserts.move (a, to);
        }
        // The panel comes to the front even if it kept its place. On an empty floor the index is 0
        // and the lookup gives null.
        if (auto* panel = modules[juce::jlimit (0, juce::jmax (0, modules.size() - 1), target_)])
            panel->toFront (false);
    }
    else if (fromId == toId)
    {
        source->moveModule (fromId, a, toId, b);
        relayoutContainerOf (*source);
    }
    else
    {
        auto* panel = source->getModule (a);
        auto* insert = source->getInsertComponent (a);
        if (panel == nullptr || insert == nullptr)
            return;
        // The target takes the pair before the source drops it, so both have an owner throughout.
        // They are then children of the target, which is why removeModule() checks the parent
        // before detaching.
        target->insertModule (toId, b, panel, insert);
        source->removeModule (fromId, a, false);
        if (target != this)
            relayoutContainerOf (*target);
        if (source != this)
            relayoutContainerOf (*source);
    }
    finishEdit();
}

void FloorView::clearModule (int id)
{
    auto* floor = floorFor (id);
    if (floor == nullptr)
        return;
    if (floor != this)
    {
        floor->clearModule (id);
        relayoutContainerOf (*floor);
        finishEdit();
        return;
    }
    // Lines of deleted containers leave the floor list now.
    floors.clearQuick();
    floors.add (this);
    for (int i = modules.size(); --i >= 0;)
        modules.remove (i, true);
    // Stopping at 1 keeps one insert point, the one an empty floor needs.
    for (int i = inserts.size(); --i >= 1;)
        inserts.remove (i, true);
    finishEdit();
}

ModuleViewController* FloorView::getModule (int id, int column)
{
    auto* floor = floorFor (id);
    return floor != nullptr ? floor->getModule (column) : nullptr;
}

ModuleViewController* FloorView::getModule (int column)
{
    // An index out of range gives null, which moveModule() relies on for its check.
    return modules[column];
}

//==============================================================================
void FloorView::setFloorId (int id)
{
    floorId = id;
    for (auto* panel : modules)
        panel->setFloorId (id);
    for (auto* insert : inserts)
        insert->setFloorId (id);
}

FloorView* FloorView::getFloor (int index)
{
    return floors[index];
}

// Gives panels their columns and rebuilds the floor list, with this floor at index 0. Containers
// take two line ids each in column order: the first has 1 and 2, the second 3 and 4, whatever
// ordinary panels stand between. Adding, moving or removing a container therefore shifts the ids
// of the lines after it.
void FloorView::numberPanels()
{
    floors.clearQuick();
    floors.add (this);
    int nextLineId = 1;
    for (int i = 0; i < modules.size(); ++i)
    {
        auto* panel = modules.getUnchecked (i);
        panel->setFloorId (floorId);
        panel->setColumn (i);
        panel->setMacroParameterNames (macroParameterNames);
        if (! panel->isContainer())
            continue;
        for (int line = 0; line < 2; ++line)
        {
            if (auto* view = dynamic_cast<FloorView*> (panel->getFloor (line)))
            {
                floors.add (view);
                view->setFloorId (nextLineId);
            }
            ++nextLineId;
        }
    }
}

void FloorView::placeInserts()
{
    const int width = getWidth();
    // The loop includes modules.size() because there is an insert point after the last panel too.
    for (int i = 0; i <= modules.size(); ++i)
    {
        if (auto* insert = inserts[i])
        {
            insert->setFloorId (floorId);
            insert->setColumn (i);
            insert->setBounds (layout.getInsertRectangle (i, width));
        }
    }
}

void FloorView::arrangeModule()
{
    // setBounds() below calls resized(), which would arrange again from within this call; the flag
    // makes it return at once.
    const juce::ScopedValueSetter<bool> guard (arranging, true);
    layout.measure (modules);
    const int a = layout.getPanelsWidth();
    const int p = getParentComponent() != nullptr ? getParentComponent()->getWidth() : getWidth();
    int c = 0;
    // Panels narrower than the parent are centred on a floor as wide as the parent: 600 in 870
    // start at 435 - 300 = 135. Wider ones start at 0 and the floor takes their full width, so the
    // viewport can scroll.
    if (a < p)
    {
        setBounds (getX(), getY(), p, getHeight());
        c = p / 2 - a / 2;
    }
    else
    {
        setBounds (getX(), getY(), a, getHeight());
    }
    numberPanels();
    layout.arrange (modules, c);

    // Strips are made anew because columns and rectangles may have changed. They and the insert
    // points stand at their final places at once, while the panels still have to slide there.
    // Containers get no strip.
    strips.clear();
    placeInserts();
    for (int i = 0; i < modules.size(); ++i)
        if (! modules.getUnchecked (i)->isContainer())
            strips.add (*this, floorId, i, layout.getPanelRectangle (i), actionListener, fxListMenu);
}

void FloorView::animateModule()
{
    layout.slide (modules, slideMs);
}

void FloorView::makeAllInsertToFront()
{
    for (auto* insert : inserts)
        insert->toFront (false);
}

void FloorView::makeAllInsertToBack()
{
    for (auto* insert : inserts)
        insert->toBack();
}

void FloorView::showLiveSwitchEditor()
{
    overlay->setBounds (getLocalBounds());
    overlay->setVisible (true);
    overlay->toFront (false);
    // Raising the panels after the overlay leaves them undimmed above it, while the insert points
    // go beneath it.
    for (auto* panel : modules)
        panel->toFront (true);
    makeAllInsertToBack();
}

void FloorView::hideLiveSwitchEditor()
{
    overlay->setVisible (false);
    makeAllInsertToFront();
    repaint();
}

//==============================================================================
void FloorView::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll (juce::Colour (18, 16, 17));
    g.setColour (juce::Colour (23, 23, 23));
    g.fillRect (0, 2, w, 24);
    g.fillRect (0, h - 26, w, 24);
    // The separators have the background colour, so they show as gaps in the two lighter bands.
    g.setColour (juce::Colour (18, 16, 17));
    for (const auto& r : layout.getSeparators())
        g.fillRect (r);
}

void FloorView::resized()
{
    if (arranging)
        return;
    arrangeModule();
    animateModule();
    makeAllInsertToBack();
}

//==============================================================================
ContainerFloorView::ContainerFloorView (const juce::String& name)
    : FloorView (FloorLayout::Shape { lineHeight, 0, insertHalfWidth, 2 * insertHalfWidth, minimumReportedWidth, false })
{
    setName (name);
}

void ContainerFloorView::arrangeModule()
{
    // A line puts its panels from x = 0, makes no strips and leaves its own size alone, so it
    // needs no guard against resized().
    layout.measure (modules);
    numberPanels();
    layout.arrange (modules, 0);
    placeInserts();
}

void ContainerFloorView::mouseDown (const juce::MouseEvent& e)
{
    // Press, drag and release are passed on the same way, so the parent gets the whole gesture and
    // not a part of it.
    passMouseToParent (*this, e, &juce::Component::mouseDown);
}

void ContainerFloorView::mouseDrag (const juce::MouseEvent& e)
{
    passMouseToParent (*this, e, &juce::Component::mouseDrag);
}

void ContainerFloorView::mouseUp (const juce::MouseEvent& e)
{
    passMouseToParent (*this, e, &juce::Component::mouseUp);
}

void ContainerFloorView::paint (juce::Graphics& g)
{
    const int a = layout.getReportedWidth();
    g.setColour (juce::Colour (23, 23, 23));
    if (modules.isEmpty())
        g.fillRoundedRectangle (1.0f, 1.0f, (float) getWidth() - 2.0f, 242.0f, 5.0f);
    else if (a < getWidth())
        g.fillRoundedRectangle ((float) a + 1.0f, 1.0f, (float) (getWidth() - a - 2), 242.0f, 5.0f);

    // While the overlay is shown, a line at the left edge of its parent gets a white bar at each
    // side.
    if (overlay->isVisible() && getX() == 0)
    {
        g.setColour (juce::Colours::white);
        g.fillRect (0, 0, 2, getHeight());
        g.fillRect (getWidth() - 3, 0, 2, getHeight());
    }
}
