#pragma once

#include "plugin/floor/FloorModel.h"

// Visits every module of the tree in floor order: the main floor's floor list
// (0 the main floor, then every container line, index = floor id), each floor
// column by column, skipping empty places. History entries that hold one
// element per module are written and replayed in this order.
// fn (floorId, column, module). Message thread.
template <typename Fn>
void forEachModuleInFloorOrder (FloorModel& mainFloor, Fn&& fn)
{
    for (int floorId = 0; floorId < mainFloor.getFloorNum(); ++floorId)
        if (auto* floor = mainFloor.getFloor (floorId))
            for (int column = 0; column < floor->getModuleNum(); ++column)
                if (auto* module = mainFloor.getModule (floorId, column))
                    fn (floorId, column, *module);
}
