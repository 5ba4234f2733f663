#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Every widget opens its popup menus through here. The default shows them
// with the toolkit; a test installs its own presenter to read a menu and
// answer it without a display.
class PopupMenuPresenter
{
public:
    virtual ~PopupMenuPresenter() = default;

    // Takes ownership of the callback, which receives the chosen item id
    // (0 when the menu is dismissed).
    virtual void present (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                          juce::ModalComponentManager::Callback* callback) = 0;

    static void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                      juce::ModalComponentManager::Callback* callback);

    // Installs a presenter (null restores the toolkit's) and returns the
    // previous one. Message thread only.
    static PopupMenuPresenter* install (PopupMenuPresenter* presenter);
};
