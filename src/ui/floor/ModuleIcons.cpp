/*
 * Fills an IconView from one catalogue row and answers which ids have such an icon; create and
 * allIds both treat a row without image data as having none, so the two agree.
 */
#include "ui/floor/ModuleIcons.h"

#include "plugin/floor/ModuleCatalogue.h"

#include <algorithm>

// Only the pointer to the horizontal label is kept, so the row's text must outlive the icon.
ModuleIconView::ModuleIconView (const ModuleKindRow& kind)
    : IconView (juce::String()), horizontalLabel (kind.iconLabel)
{
    setIconData (kind.icon.data, kind.icon.size, kind.identity.displayName, kind.identity.description, kind.id);
    if (kind.id == ModuleIds::container)
        dragTag = DragDescription::containerIconTag;
}

juce::String ModuleIconView::getHorizontalLabel() const
{
    return horizontalLabel != nullptr ? juce::String (horizontalLabel) : IconView::getHorizontalLabel();
}

std::unique_ptr<IconView> ModuleIconView::create (int id)
{
    const auto* kind = ModuleCatalogue::find (id);
    if (kind == nullptr || kind->icon.data == nullptr)
        return nullptr;
    return std::make_unique<ModuleIconView> (*kind);
}

const std::vector<int>& ModuleIconView::allIds()
{
    // Built once, on the first call; the sort is needed because rows come in catalogue order.
    static const std::vector<int> ids = []
    {
        std::vector<int> all;
        for (const auto& kind : ModuleCatalogue::rows())
            if (kind.icon.data != nullptr)
                all.push_back (kind.id);
        std::sort (all.begin(), all.end());
        return all;
    }();
    return ids;
}
