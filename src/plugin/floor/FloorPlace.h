#pragma once

// Where a module stands: the id of its floor and its column there. Set by the
// floor that holds it, on the message thread.
struct FloorPlace
{
    int floorId = 0;
    int column = 0;
};
