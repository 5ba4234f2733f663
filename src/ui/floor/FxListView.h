#pragma once

#include "ui/floor/IconView.h"
#include "ui/widgets/Tolvex2StateButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One page of the module browser: a scroll view of icons, a list of rows
// (vertical) or a row of tiles (horizontal).
class ModuleListView : public juce::Component
{
public:
    static constexpr int scrollBarThickness = 6;

    ModuleListView();
    ~ModuleListView() override;

    // Takes ownership; no layout.
    virtual void addIcon (IconView* icon);
    // Lays the icons out; returns the strip's length.
    virtual int arrangeIcon();
    virtual void setSpaceBetweenIcons (int space) { spaceBetweenIcons = space; }

    IconView* getIcon (int index) { return icons[index]; }
    int getIconNum() const { return icons.size(); }
    void setVertical (bool shouldBeVertical) { vertical = shouldBeVertical; }
    bool isVertical() const { return vertical; }
    juce::Viewport& getViewport() { return *viewport; }
    juce::Component& getStrip() { return *strip; }

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    bool vertical = false;
    std::unique_ptr<juce::Viewport> viewport;
    std::unique_ptr<juce::Component> strip;
    juce::OwnedArray<IconView> icons;
    int spaceBetweenIcons = 3;
};

// The module browser: eight category buttons and one page of icons per
// category ("ALL" first). The window lays it out as a column (vertical) or
// a strip across the window (horizontal).
class FxListView : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int numPages = 8;
    static constexpr int radioGroup = 1234;

    FxListView (juce::Component* editorComponent, juce::ActionListener* listener);
    ~FxListView() override;

    // Builds (or rebuilds) the pages, keeping the page shown.
    void createListView();
    // Applies to every page; lays nothing out.
    void setOrientation (bool vertical);

    void buttonClicked (juce::Button* button) override;
    virtual int getModuleListViewNum() { return pages.size(); }
    virtual ModuleListView* getModuleListView (int index) { return pages[index]; }
    Tolvex2StateTextButton* getCategoryButton (int index) { return categoryButtons[index]; }
    int getCurrentPage() const { return currentPage; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The module ids of a page, in display order.
    static std::vector<int> pageModuleIds (int page);

private:
    int columnOffset() const;

    juce::Component* editorComponent;
    juce::ActionListener* listener;
    bool vertical = false;
    juce::OwnedArray<Tolvex2StateTextButton> categoryButtons;
    int currentPage = 0;
    juce::OwnedArray<ModuleListView> pages;
};
