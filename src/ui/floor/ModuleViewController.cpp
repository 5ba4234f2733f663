/*
 * Gives module panels their common behaviour: painting, dragging, drop handling, the right-click
 * menu and the live switch overlay. The code here changes the model directly only for macro
 * assignments and live switch clicks; replacing by a drop and history entries go out as text
 * messages carrying the current floor and column. showLiveSwitchEditor has to run before
 * applyLiveSwitchClick, which writes to the index stored there.
 */
#include "ui/floor/ModuleViewController.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleModel.h"
#include "ui/floor/ModuleMenu.h"

namespace
{
// The widgets' history reports a panel forwards to the undo history.
constexpr const char* historyTags[] = { "TolvexKnob",         "TolvexVerticalSlider", "TolvexHorizontalSlider",
                                        "Tolvex2StateButton", "RadioButtons",         "PopupMenuNumber",
                                        "PopupMenuBool",      "TolvexTrueFalseArrangeView", "XYPadComponent",
                                        "ComboBoxLCCustom" };
constexpr const char* macroTag = "MacroParameterIndexMenu";

// The drag image of a panel on an Apple M1 host: image pixels per logical pixel.
constexpr float m1DragScale = 4.6f;

juce::Colour randomFill()
{
    auto& random = juce::Random::getSystemRandom();
    const float hue = random.nextFloat();
    const float saturation = random.nextFloat();
    const float brightness = random.nextFloat();
    return juce::Colour (hue, saturation, brightness, 1.0f);
}
} // namespace

ModuleViewController::ModuleViewController (ModuleModel* model, juce::Component* editor, const juce::String& name)
    : juce::Component (name),
      moduleModel (model),
      pluginEditor (editor),
      fillColour (randomFill()),
      liveSwitchEditor (std::make_unique<LiveSwitchEditor> ("liveSwitchEditor_")),
      historyPrefixes (historyTags)
{
    setSize (defaultWidth, defaultHeight);
    addChildComponent (*liveSwitchEditor);
}

ModuleViewController::~ModuleViewController()
{
    fxListMenu = nullptr;
    pluginEditor = nullptr;
}

//==============================================================================
void ModuleViewController::showLiveSwitchEditor (int index, bool state)
{
    liveSwitchIndex = index;
    // Sized on each call, because a derived panel can change its size after the base constructor
    // has run.
    liveSwitchEditor->setBounds (0, 0, getWidth(), getHeight());
    liveSwitchEditor->getSwitch()->setToggleState (state, juce::dontSendNotification);
    liveSwitchEditor->setVisible (true);
    liveSwitchEditor->toFront (false);
    repaint();
}

void ModuleViewController::hideLiveSwitchEditor()
{
    liveSwitchEditor->setVisible (false);
    repaint();
}

//==============================================================================
int ModuleViewController::findParameter (const juce::String& name) const
{
    // The result is -1 both for an unknown name and for a missing model, so callers must test it
    // before using it as an index. The first matching name wins.
    if (moduleModel == nullptr)
        return -1;
    for (int i = 0; i < moduleModel->getParameterNum(); ++i)
        if (name == moduleModel->getParameterName (i))
            return i;
    return -1;
}

void ModuleViewController::sendParamChanged (const juce::String& report)
{
    sendActionMessage ("ModuleViewController addHistory oldFloorId:" + juce::String (getFloorId()) + " oldColumnId:"
                       + juce::String (getColumn()) + " ParamChanged:" + report);
}

// Returns true when the report was recognised, even if it changed nothing, and false when the text
// is of another kind. Reports starting with a history prefix pass through whole; a macro report is
// also applied to the model before it is recorded.
bool ModuleViewController::forwardWidgetReport (const juce::String& text)
{
    const juce::String position = " oldFloorId:" + juce::String (getFloorId()) + " oldColumnId:" + juce::String (getColumn());

    for (const auto* tag : historyPrefixes)
    {
        if (leadsWith (text, tag))
        {
            sendParamChanged (text);
            return true;
        }
    }

    if (! leadsWith (text, macroTag))
        return false;

    // The name is whatever lies between the two markers, so it may contain spaces: " paramName:Low
    // Cut oldIndex:0 curIndex:3" gives "Low Cut", and the index is read from what follows "
    // curIndex:".
    const auto name = text.fromFirstOccurrenceOf (" paramName:", false, false).upToFirstOccurrenceOf (" oldIndex:", false, false);
    const int parameter = findParameter (name);
    // A report naming no parameter of this module would bind the macro to
    // whatever parameter stands in for it: nothing changes.
    if (parameter < 0)
        return true;
    const int index = MessageFieldReader::toInteger (text.fromFirstOccurrenceOf (" curIndex:", false, false));
    // moduleModel is not null here: without a model findParameter gives -1, and that case has
    // already returned.
    moduleModel->setMacroParameterIndex (parameter, index);
    sendActionMessage ("ModuleViewController addHistory" + position + " MacroParamIndexChanged:" + text);
    return true;
}

void ModuleViewController::applyLiveSwitchClick()
{
    if (moduleModel == nullptr)
        return;
    const bool state = liveSwitchEditor->getSwitch()->getToggleState();
    // With index 4 and the switch turned on, live switch 4 is set to true and parameter 0 to 1;
    // the recalculation is requested last so that it follows the new value.
    moduleModel->liveSwitches().set (liveSwitchIndex, state);
    moduleModel->setParameter (0, state ? 1.0f : 0.0f);
    moduleModel->requestCalcParameter (0);
}

//==============================================================================
void ModuleViewController::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
    {
        const auto snapshot = createComponentSnapshot (getLocalBounds(), false, 1.0f);
        // Twice 0.6: the panel is dragged at 0.36 of its opacity.
        const auto image = DragImageSettings::makeDragImage (snapshot, pluginEditor, { 0.6f, 0.6f }, m1DragScale, true);
        // dragTag and moduleId are read at the press, so a derived panel must have set them by
        // then.
        dragGesture.start (*this, *this, DragDescription::make (dragTag, moduleId), image);
    }
    else if (e.mods.isRightButtonDown())
    {
        ModuleMenu::show (*this, fxListMenu);
    }
}

void ModuleViewController::mouseDrag (const juce::MouseEvent&)
{
    if (dragGesture.dragged())
        sendActionMessage ("ModuleViewController mouseDrag");
}

void ModuleViewController::mouseUp (const juce::MouseEvent&)
{
    // Sent on any release, a plain click or a right button's included, so this message alone does
    // not mean that a drag ended.
    sendActionMessage ("ModuleViewController mouseUp");
    dragGesture.released (*this);
}

//==============================================================================
void ModuleViewController::paint (juce::Graphics& g)
{
    // The grey stays visible as a one pixel frame: a 100 by 50 panel gets a 98 by 48 fill at (1,
    // 1).
    g.fillAll (juce::Colour (56, 56, 56));
    g.setColour (fillColour);
    g.fillRect (1, 1, getWidth() - 2, getHeight() - 2);
}

void ModuleViewController::paintOverChildren (juce::Graphics& g)
{
    // Drawn here rather than in paint, so that child widgets do not cover the highlight and a
    // derived paint need not draw it.
    highlight.paintOver (g);
}

//==============================================================================
bool ModuleViewController::isInterestedInDragSource (const SourceDetails& details)
{
    if (! DragDescription::isFromSameWindow (details, *this))
        return false;
    if (DragDescription::isIcon (details.description))
        return true;
    // Container icons are taken only on floor 0, ordinary icons on every floor.
    if (DragDescription::isContainerIcon (details.description))
        return getFloorId() == 0;
    return false;
}

void ModuleViewController::itemDragEnter (const SourceDetails& details)
{
    if (DragDescription::isIcon (details.description) || DragDescription::isContainerIcon (details.description))
        highlight.setShown (true);
}

void ModuleViewController::itemDragExit (const SourceDetails& details)
{
    if (DragDescription::isIcon (details.description) || DragDescription::isContainerIcon (details.description))
        highlight.setShown (false);
}

void ModuleViewController::itemDropped (const SourceDetails& details)
{
    if (isInterestedInDragSource (details))
    {
        const juce::String at = "floorId:" + juce::String (getFloorId()) + " column:" + juce::String (getColumn());
        const int id = DragDescription::moduleId (details.description);
        // An amp icon dropped with only shift held replaces this panel by the amp plus a cabinet;
        // every other accepted drop, a container icon's included, is a plain replace. Unlike the
        // menu's replace messages, neither carries noWarning.
        if (DragDescription::isIcon (details.description) && DragDescription::onlyShiftHeld() && DragDescription::isAmp (id))
            sendActionMessage ("ModuleViewController replacePlus " + at + " moduleId:" + juce::String (id)
                               + " secondmoduleId:" + juce::String (ModuleIds::cabinet));
        else
            sendActionMessage ("ModuleViewController replace " + at + " moduleId:" + juce::String (id));
    }
    // JUCE calls no itemDragExit after a drop, so the highlight is cleared here, whether or not
    // the item was accepted.
    highlight.setShown (false);
}
