#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class FxListMenu;

// An insert point: a tall strip at a column boundary of a floor, invisible
// at rest. It takes module icons (insert) and panels (move) dropped on it,
// and its right-click menu inserts a module. Insert point i lies left of
// column i; the last one after the last panel. It only sends messages:
// "InsertView insert|insertPlus|move ..." to the floor controller.
class InsertView : public juce::Component, public juce::DragAndDropTarget, public juce::ActionBroadcaster
{
public:
    explicit InsertView (const juce::String& name);
    ~InsertView() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails&) override {}
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    virtual void setFloorId (int id) { floorId = id; }
    virtual int getFloorId() { return floorId; }
    virtual void setColumn (int c) { column = c; }
    virtual int getColumn() { return column; }
    virtual void setFxListMenu (FxListMenu* menu) { fxListMenu = menu; }

    bool isHighlighted() const { return highlight; }

    // The menu's completion; nothing when the insert point is gone.
    static void menuCallback (int result, InsertView* view);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    bool handles (const SourceDetails& details) const;

    bool highlight = false;
    bool menuOpen = false;
    int floorId = 0;
    int column = 0;
    FxListMenu* fxListMenu = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InsertView)
};

// The free band above ("topinsert") or below ("bottominsert") an ordinary
// panel of the main floor; its right-click menu adds a module left or right
// of that panel. Rebuilt by every arrangement of the floor.
class InsertViewTB : public juce::Component, public juce::ActionBroadcaster
{
public:
    InsertViewTB (const juce::String& name, bool top);
    ~InsertViewTB() override;

    virtual void setFloorId (int id) { floorId = id; }
    virtual int getFloorId() { return floorId; }
    virtual void setColumn (int c) { column = c; }
    virtual int getColumn() { return column; }
    virtual void setFxListMenu (FxListMenu* menu) { fxListMenu = menu; }

    bool isTop() const { return top; }

    static void menuCallback (int result, InsertViewTB* view);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    bool top;
    bool highlight = false;
    int floorId = 0;
    int column = 0;
    FxListMenu* fxListMenu = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InsertViewTB)
};

// Hands a mouse event to the component's parent (in the parent's
// coordinates), for children that let their floor or container be grabbed.
void passMouseToParent (juce::Component& child, const juce::MouseEvent& e,
                        void (juce::Component::*handler) (const juce::MouseEvent&));

// The texts of the insert points' and strips' messages.
namespace InsertMessages
{
juce::String insert (int floorId, int column, int moduleId);
// The amplifier followed by a cabinet.
juce::String insertPlus (int floorId, int column, int ampId);
juce::String move (int floorId, int column, int toFloorId, int toColumn);
} // namespace InsertMessages
