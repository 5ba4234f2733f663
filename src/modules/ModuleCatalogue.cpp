/*
 * Joins the rows of the families into one list, in the order of QORBIT_KIND_FAMILIES, with the
 * container and the placeholder last. The list is built on the first call of rows() and kept from
 * then on. The tuner engine is made here too, handed out as a TunerEngine.
 */
#include "plugin/floor/ModuleCatalogue.h"

#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/tuner/ModuleTunerModel.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "ui/floor/ModuleContainerViewController.h"

#include <vector>

namespace
{
#define QORBIT_KIND_FAMILY(family) family##Kinds,
// Holds functions, not rows, so no family's rows are fetched before gather runs.
constexpr std::span<const ModuleKindRow> (*families[])() = { QORBIT_KIND_FAMILIES (QORBIT_KIND_FAMILY) };
#undef QORBIT_KIND_FAMILY

std::vector<ModuleKindRow> gather()
{
    std::vector<ModuleKindRow> all;
    for (auto family : families)
        for (const auto& row : family())
            all.push_back (row);
    all.push_back (QORBIT_KIND_ROW (ModuleContainer, { .id = ModuleIds::container, .browser = BrowserGroup::other,
                                                       .icon = QORBIT_ICON (icon_container) }));
    // No class: the factory's fallback makes a placeholder named after the id.
    all.push_back ({ .id = ModuleIds::notAvailable, .identity = ModuleFxNotAvailableModel::kindIdentity });
    return all;
}
} // namespace

namespace ModuleCatalogue
{
std::span<const ModuleKindRow> rows()
{
    // Never changed once built, so the spans handed out stay valid.
    static const std::vector<ModuleKindRow> all = gather();
    return all;
}
} // namespace ModuleCatalogue

std::unique_ptr<TunerEngine> createTunerEngine()
{
    return std::make_unique<ModuleTunerModel>();
}
