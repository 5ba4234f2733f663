#pragma once

#include <cstddef>
#include <string_view>

// The curve blocks compiled into the program (tools/curvegen, "embedded"):
// each the bytes of a library file "<name>Output.dat", header included.
namespace EmbeddedCurveBlocks
{
struct Block
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// The block of that table name; empty when the program carries none.
Block find (std::string_view name);
} // namespace EmbeddedCurveBlocks
