#pragma once

#include "plugin/floor/FloorModel.h"

// The modules of a main floor in floor tree order: floor by floor as the
// main floor lists them (the index is the floor id: 0 the main floor, then
// the container lines), column by column, skipping empty places. Entries
// that hold one element per module rely on this order. Message thread.
namespace FloorTree
{
// fn (int floorId, int column, ModuleModel& module)
template <typename Fn>
void forEach (FloorModel& main, Fn&& fn)
{
    for (int i = 0; i < main.getFloorNum(); ++i)
    {
        auto* floor = main.getFloor (i);
        if (floor == nullptr)
            continue;
        for (int j = 0; j < floor->getModuleNum(); ++j)
            if (auto* module = main.getModule (i, j))
                fn (i, j, *module);
    }
}
} // namespace FloorTree
