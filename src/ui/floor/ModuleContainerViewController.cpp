#include "ui/floor/ModuleContainerViewController.h"

#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "ui/floor/FxListMenu.h"
#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

ModuleContainerViewController::ModuleContainerViewController (ModuleContainerModel* model, juce::Component* editor,
                                                              const juce::String& name)
    : ModuleViewController (model, editor, name),
      containerModel (model)
{
    for (int line = 0; line < 2; ++line)
    {
        auto* view = lineViews.add (new ContainerFloorView (""));
        addAndMakeVisible (view);
        view->setPluginEditorComponent (editor);
    }
    dragTag = DragDescription::containerPanelTag;
    moduleId = ModuleIds::container;
    setSize (defaultWidth, panelHeight);
    resized();
}

ModuleContainerViewController::~ModuleContainerViewController()
{
    for (int i = lineViews.size(); --i >= 0;)
        lineViews.remove (i, true);
}

ContainerFloorView* ModuleContainerViewController::getFloor (int line)
{
    return lineViews[line];
}

void ModuleContainerViewController::setNeededControllerFilesArray (juce::Array<juce::File*>* files)
{
    for (auto* line : lineViews)
        line->setControllerFilesArray (files);
}

void ModuleContainerViewController::setFxListMenu (FxListMenu* menu)
{
    ModuleViewController::setFxListMenu (menu);
    for (auto* line : lineViews)
        line->setFxListMenu (menu);
}

void ModuleContainerViewController::setMacroParameterNames (juce::StringArray* names)
{
    for (auto* line : lineViews)
    {
        line->setMacroParameterNames (names);
        for (auto* panel : line->getModuleOwnedArray())
            panel->setMacroParameterNames (names);
    }
}

void ModuleContainerViewController::showLiveSwitchEditor (int index, bool state)
{
    ModuleViewController::showLiveSwitchEditor (index, state);
    // The lines' modules stay above the container's cover with covers of their own.
    for (auto* line : lineViews)
        line->toFront (true);
}

bool ModuleContainerViewController::isInterestedInDragSource (const SourceDetails& details)
{
    if (! DragDescription::isFromSameWindow (details, *this))
        return false;
    if (DragDescription::isIcon (details.description))
        return true;
    if (! DragDescription::isContainerIcon (details.description))
        return false;
    // A container replaces this one only when dropped on its frame, not over a line.
    bool overLine = false;
    for (auto* line : lineViews)
        overLine = overLine || line->getBounds().contains (details.localPosition);
    if (getFloorId() == 0 && ! overLine)
        return true;
    if (dropHighlight)
    {
        dropHighlight = false;
        repaint();
    }
    return false;
}

void ModuleContainerViewController::actionListenerCallback (const juce::String& message)
{
    forwardWidgetReport (message);
}

void ModuleContainerViewController::paint (juce::Graphics& g)
{
    const int w = getWidth();
    for (const int top : { 2, 516 })
    {
        g.setColour (juce::Colour (46, 46, 46));
        g.fillRect (1, top, w - 2, 2);
        g.setColour (juce::Colour (27, 28, 29));
        g.fillRect (1, top + 2, w - 2, 20);
        g.setColour (juce::Colour (20, 20, 20));
        g.fillRect (1, top + 22, w - 2, 2);
    }
    g.setColour (TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    g.setFont (TolvexFonts::arial (12.0f));
    g.drawText (getName(), 27, 2, w - 54, 24, juce::Justification::centredLeft, true);
}

void ModuleContainerViewController::resized()
{
    int widest = ContainerFloorView::minimumReportedWidth;
    for (auto* line : lineViews)
    {
        line->calcAllModuleWidth();
        widest = juce::jmax (widest, line->getAllModuleWidth());
    }
    if (getWidth() != widest)
    {
        // Takes the new width; resized comes back here once with it.
        setSize (widest, getHeight());
        return;
    }
    lineViews[0]->setBounds (0, firstLineTop, widest, ContainerFloorView::lineHeight);
    lineViews[1]->setBounds (0, secondLineTop, widest, ContainerFloorView::lineHeight);
    for (auto* line : lineViews)
    {
        line->arrangeModule();
        line->animateModule();
        line->makeAllInsertToBack();
    }
}
