#pragma once

#include "modules/frame/ParameterTable.h"

#include <array>
#include <vector>

// The five parameters every compressor shares. OnBypass, LinkOn and Level
// have the same index in every engine; Compressor and Release change places
// between them. Every compressor writes its "MODULESTATE" in one order of
// names: OnBypass, LinkOn (typed "booelan" as the presets know it), Release,
// Compressor, Level.
namespace CompressorParameters
{
inline constexpr int onBypass = 0, linkOn = 1, level = 4, count = 5;

// Where an engine keeps Compressor and Release.
struct Order
{
    int compressor, release;
};
// The FET and opto engines.
inline constexpr Order compressorFirst { 2, 3 };
// The VCA engine.
inline constexpr Order releaseFirst { 3, 2 };

using Kind = ParameterRow::Kind;

constexpr std::array<ParameterRow, count> rowsIn (Order order)
{
    std::array<ParameterRow, count> rows {};
    rows[onBypass] = { "OnBypass", 1.0f, Kind::onSwitch };
    rows[linkOn] = { "LinkOn", 0.0f, Kind::onSwitch, 0, "booelan" };
    rows[(size_t) order.compressor] = { "Compressor", 0.2f };
    rows[(size_t) order.release] = { "Release", 0.2f };
    rows[level] = { "Level", 0.5f };
    return rows;
}

template <Order order>
inline constexpr auto rows = rowsIn (order);
template <Order order>
inline constexpr ParameterTable table { rows<order> };

// "MODULESTATE" in the order every compressor writes, whatever its indexes.
template <Order order>
const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries = table<order>.stateEntries ({ onBypass, linkOn, order.release, order.compressor, level });
    return entries;
}
} // namespace CompressorParameters

// What a compressor's circuit has beyond what every circuit gives, declared
// by name (see CompressorCore): a misspelt field does not compile.
struct CompressorCircuitTraits
{
    bool isReady = false;
};
