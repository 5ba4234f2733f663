/*
 * Turns raw bytes of the curve files into checked headers and samples, and writes the same
 * little-endian numbers back. Each parser goes from the name field to the fixed marker fields and
 * then to the grid and its ranges. It fills a local header and copies it to the caller's only once
 * all tests pass, so a refused file changes nothing. The float counts and decodeSamples cover the
 * data that follows a header.
 */
#include "dsp/tables/CurveTableFormat.h"

#include <cmath>
#include <cstring>

namespace CurveTableFormat
{
namespace
{
bool validRange (float low, float high)
{
    // A NaN end fails these comparisons and an infinite one exceeds the limit, so both are
    // refused, as is a reversed range, whose difference is negative.
    return std::abs (low) <= maxMagnitude && std::abs (high) <= maxMagnitude && high - low >= minSpan;
}

bool validGrid (int rows, int cols)
{
    // The product needs its own cap: 4096 by 1024 is exactly maxSamples and passes, while 4096 by
    // 4096 passes each axis test but not this one.
    return rows >= 2 && cols >= 2 && rows <= maxAxisPoints && cols <= maxAxisPoints
           && (std::int64_t) rows * cols <= maxSamples;
}

// Reads the grid fields at the given offsets and accepts them when sane.
bool readGrid (const unsigned char* bytes, const std::size_t (&at)[6], PcaHeader& out)
{
    PcaHeader h;
    h.rows = readInt (bytes + at[0]);
    h.cols = readInt (bytes + at[1]);
    h.min1 = readFloat (bytes + at[2]);
    h.max1 = readFloat (bytes + at[3]);
    h.min2 = readFloat (bytes + at[4]);
    h.max2 = readFloat (bytes + at[5]);
    if (! validGrid (h.rows, h.cols) || ! validRange (h.min1, h.max1) || ! validRange (h.min2, h.max2))
        return false;
    out = h;
    return true;
}

// The check float must be exactly 0.0 (either sign).
bool isZero (const unsigned char* p)
{
    return readFloat (p) == 0.0f;
}
} // namespace

std::int32_t readInt (const unsigned char* p)
{
    // Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more would
    // otherwise reach the sign bit of an int. Bytes 01 02 00 00 give 1 + 2 * 256 = 513 on a host
    // of either byte order.
    const std::uint32_t u = (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16)
                            | ((std::uint32_t) p[3] << 24);
    std::int32_t value;
    std::memcpy (&value, &u, sizeof value);
    return value;
}

float readFloat (const unsigned char* p)
{
    const std::int32_t bits = readInt (p);
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

void writeInt (unsigned char* p, std::int32_t value)
{
    std::uint32_t u;
    std::memcpy (&u, &value, sizeof u);
    for (int k = 0; k < 4; ++k)
        p[k] = (unsigned char) (u >> (8 * k));
}

void writeFloat (unsigned char* p, float value)
{
    std::int32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    writeInt (p, bits);
}

bool nameFieldIs (const unsigned char* header, std::string_view name)
{
    // A name of 128 bytes or more is refused because the field would have no room for the closing
    // zero read below.
    if (name.empty() || name.size() >= nameFieldSize || name.find ('\0') != std::string_view::npos)
        return false;
    if (std::memcmp (header, name.data(), name.size()) != 0)
        return false;
    // Without this test a field holding a longer name with the same beginning would match.
    return header[name.size()] == 0;
}

bool parseTube1Header (const unsigned char* bytes, std::size_t size, std::string_view name,
                       std::int64_t fileLength, Tube1Header& out)
{
    if (bytes == nullptr || size < tube1HeaderSize || ! nameFieldIs (bytes, name))
        return false;
    if (readInt (bytes + 128) != 1 || ! isZero (bytes + 132))
        return false;

    Tube1Header h;
    h.points = readInt (bytes + 136);
    h.count = readInt (bytes + 144);
    h.min = readFloat (bytes + 148);
    h.max = readFloat (bytes + 152);
    if (h.count < 2 || h.count > maxSamples || ! validRange (h.min, h.max))
        return false;
    // Points per axis: the count itself, or its square root for a square table.
    if (h.points != h.count && ! (h.points >= 2 && (std::int64_t) h.points * h.points == h.count))
        return false;
    // The length must match exactly, so both a cut file and one with extra bytes are refused. A
    // square table of 3 points has 9 samples and needs 164 + 36 = 200 bytes.
    if (fileLength != (std::int64_t) tube1HeaderSize + 4 * (std::int64_t) h.count)
        return false;
    out = h;
    return true;
}

bool parseTube2Meta (const unsigned char* bytes, std::size_t size, std::string_view name, PcaHeader& out)
{
    if (bytes == nullptr || size != tube2MetaSize || ! nameFieldIs (bytes, name))
        return false;
    if (readInt (bytes + 128) != 1 || ! isZero (bytes + 132))
        return false;

    // The offsets go in readGrid's order, rows, cols, min1, max1, min2, max2; here the second axis
    // range is stored before the first.
    return readGrid (bytes, { 136, 140, 156, 160, 148, 152 }, out);
}

bool parsePca4Meta (const unsigned char* bytes, std::size_t size, std::string_view name, PcaHeader& out)
{
    if (bytes == nullptr || size != pca4MetaSize || ! nameFieldIs (bytes, name))
        return false;
    // Five bytes are compared so that the terminating zero is part of the match.
    if (std::memcmp (bytes + 128, "PCA4", 5) != 0 || ! isZero (bytes + 164))
        return false;

    return readGrid (bytes, { 168, 172, 180, 184, 188, 192 }, out);
}

std::int64_t tube2DataFloats (std::int64_t cells)
{
    // Per output: 8 biases, 16 weights and 2 values per cell. With 100 cells that is 2 * (8 + 16 +
    // 200) = 448 floats.
    return 2 * (rateCount + rateCount * tube2Components + tube2Components * cells);
}

std::int64_t pca4DataFloats (std::int64_t cells)
{
    return rateCount + rateCount * pca4Components + pca4Components * cells;
}

bool decodeSamples (const unsigned char* bytes, std::size_t size, float* destination, std::int64_t count)
{
    if (bytes == nullptr || count < 0 || (std::int64_t) size != 4 * count)
        return false;
    // Checked whole before anything is written.
    for (std::int64_t i = 0; i < count; ++i)
        if (! (std::abs (readFloat (bytes + 4 * i)) <= maxMagnitude))
            return false;
    if (destination != nullptr)
        for (std::int64_t i = 0; i < count; ++i)
            destination[i] = readFloat (bytes + 4 * i);
    return true;
}
} // namespace CurveTableFormat
