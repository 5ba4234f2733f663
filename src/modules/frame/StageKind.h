#pragma once

// A named kind of a stage class that is built from one fixed value (its
// constants or its variant): one line per kind instead of a class.
template <class Stage, const auto& value>
struct StageKind : Stage
{
    StageKind() : Stage (value) {}
};
