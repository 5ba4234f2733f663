/*
 * Sends each menu to the installed presenter, or to the toolkit when there is none.
 */
#include "ui/widgets/PopupMenuPresenter.h"

namespace
{
PopupMenuPresenter* installed = nullptr;
}

void PopupMenuPresenter::show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                               juce::ModalComponentManager::Callback* callback)
{
    if (installed != nullptr)
        installed->present (menu, options, callback);
    else
        juce::PopupMenu (menu).showMenuAsync (options, callback);
}

// The caller keeps ownership; the returned pointer lets it put the previous presenter back.
PopupMenuPresenter* PopupMenuPresenter::install (PopupMenuPresenter* presenter)
{
    return std::exchange (installed, presenter);
}
