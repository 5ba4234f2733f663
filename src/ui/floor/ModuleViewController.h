#pragma once

#include "plugin/controller/ActionRoutes.h"
#include "plugin/controller/ControllerInterfaces.h"
#include "ui/floor/DragDescription.h"
#include "ui/floor/LiveSwitchEditor.h"
#include "ui/floor/PanelHighlight.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <span>

class FxListMenu;
class ModuleModel;

// The base of every module's panel on a floor. It gives a panel its
// identity (model, floor id, column, module id, drag tag), the module menu
// (ModuleMenu) on a right click, dragging the panel, replacing
// the module by a dropped icon, the live-switch overlay, and the hooks the
// floor controller and the floor views reach every panel through.
//
// A derived panel adds its background and widgets and must follow the
// contract: each widget is named by its parameter; a value change calls the
// model's setParameter then calcParameter; the widgets' reports go through
// forwardWidgetReport; the overlay switch's clicks through
// applyLiveSwitchClick.
class ModuleViewController : public juce::Component,
                             public juce::DragAndDropContainer,
                             public juce::DragAndDropTarget,
                             public juce::ActionBroadcaster,
                             public juce::ActionListener,
                             public ModuleViewControllerInterface,
                             public DraggedPanel
{
public:
    static constexpr int defaultWidth = 100;
    static constexpr int defaultHeight = 244;

    ModuleViewController (ModuleModel* model, juce::Component* pluginEditor, const juce::String& name);
    ~ModuleViewController() override;

    // ModuleViewControllerInterface
    bool isContainer() const override { return false; }
    FloorViewInterface* getFloor (int) override { return nullptr; }
    void loadParameterState() override {}
    void repaintPanel() override { repaint(); }
    void showLiveSwitchEditor (int index, bool state) override;
    void hideLiveSwitchEditor() override;
    void setParameterAutomated (int, float) override {}

    virtual bool isNeedControllerFilesArray() { return false; }
    virtual void setNeededControllerFilesArray (juce::Array<juce::File*>*) {}
    virtual bool isNeedReloadComponent() { return false; }
    virtual void reloadComponent() {}
    virtual void setFxListMenu (FxListMenu* menu) { fxListMenu = menu; }
    virtual void setFloorId (int id) { floorId = id; }
    int getFloorId() override { return floorId; }
    virtual void setColumn (int c) { column = c; }
    int getColumn() override { return column; }
    virtual void setMacroParameterNames (juce::StringArray*) {}

    ModuleModel* getModuleModel() const { return moduleModel; }
    int getModuleId() const { return moduleId; }
    // The view factory gives every panel its kind's identifier.
    void setModuleId (int id) { moduleId = id; }
    const juce::String& getDragTag() const { return dragTag; }
    LiveSwitchEditor& getLiveSwitchEditor() { return *liveSwitchEditor; }
    PanelHighlight& getHighlight() { return highlight; }
    juce::Colour getFillColour() const { return fillColour; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

protected:
    // Contract: a widget's history report is forwarded as "ModuleViewController
    // addHistory ... ParamChanged:<report>", a macro report sets the macro
    // index of the parameter it names and is forwarded as "...
    // MacroParamIndexChanged:<report>". A macro report naming no parameter
    // of the module changes nothing. False for any other text.
    bool forwardWidgetReport (const juce::String& text);
    // The reports this panel records as undo entries, matched by their sender
    // (every widget kind's by default). The texts must outlive the panel.
    void setHistoryPrefixes (std::span<const char* const> prefixes) { historyPrefixes = prefixes; }
    // Sends "ModuleViewController addHistory oldFloorId:<floor> oldColumnId:<column> ParamChanged:<report>".
    void sendParamChanged (const juce::String& report);
    // Contract: the overlay switch was clicked; stores its state as the
    // module's state for the scene being edited and switches the module.
    // The caller then shows getParameter (0) > 0.5 on its own switch.
    void applyLiveSwitchClick();
    // The parameter of that name, or -1.
    int findParameter (const juce::String& name) const;

    ModuleModel* moduleModel;
    juce::Component* pluginEditor;
    int moduleId = -1;
    juce::String dragTag { DragDescription::panelTag };
    PanelHighlight highlight { *this };
    DragGesture dragGesture;
    juce::Colour fillColour;
    int floorId = 0;
    int column = 0;
    FxListMenu* fxListMenu = nullptr;
    int liveSwitchIndex = 0;
    std::unique_ptr<LiveSwitchEditor> liveSwitchEditor;

private:
    std::span<const char* const> historyPrefixes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleViewController)
};
