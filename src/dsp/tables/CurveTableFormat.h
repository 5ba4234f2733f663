#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Layouts of the curve-table files and the checks of their headers. Every
// file is untrusted: a header is accepted only when its fields are sane and
// its counts fit the real length of the data they describe. Plain C++ so that
// the parsers can be fuzzed on their own.
namespace CurveTableFormat
{
constexpr std::size_t nameFieldSize = 128;
constexpr std::size_t tube1HeaderSize = 164;
constexpr std::size_t tube2MetaSize = 164;
constexpr std::size_t pca4MetaSize = 196;

// Rate-indexed principal-component layout.
constexpr int rateCount = 8;
constexpr int tube2Components = 2;
constexpr int pca4Components = 4;

// Allocation caps: no real table comes near them.
constexpr std::int64_t maxSamples = 1 << 22;
constexpr int maxAxisPoints = 4096;
// Largest magnitude of any stored value or range end, and the narrowest range:
// beyond them a lookup could overflow.
constexpr float maxMagnitude = 1.0e6f;
constexpr float minSpan = 1.0e-6f;

// One-dimensional (or square two-dimensional) table, name ending in "Output.dat".
struct Tube1Header
{
    int points = 0; // per axis (offset 136)
    int count = 0;  // samples that follow (offset 144)
    float min = 0.0f, max = 0.0f;
};

// Grid of a principal-component table.
struct PcaHeader
{
    int rows = 0, cols = 0;
    float min1 = 0.0f, max1 = 0.0f, min2 = 0.0f, max2 = 0.0f;
};

std::int32_t readInt (const unsigned char* p);
float readFloat (const unsigned char* p);
void writeInt (unsigned char* p, std::int32_t value);
void writeFloat (unsigned char* p, float value);

// The name field holds exactly `name` followed by NUL padding.
bool nameFieldIs (const unsigned char* header, std::string_view name);

// `fileLength` is the length of the whole file: header plus 4 * count bytes.
bool parseTube1Header (const unsigned char* bytes, std::size_t size, std::string_view name,
                       std::int64_t fileLength, Tube1Header& out);
bool parseTube2Meta (const unsigned char* bytes, std::size_t size, std::string_view name, PcaHeader& out);
bool parsePca4Meta (const unsigned char* bytes, std::size_t size, std::string_view name, PcaHeader& out);

// Floats in a ".dat" file of the given number of grid cells.
std::int64_t tube2DataFloats (std::int64_t cells);
std::int64_t pca4DataFloats (std::int64_t cells);

// Little-endian float32 data of exactly `count` values, each finite and within
// maxMagnitude; nothing is written unless all pass. A null destination only checks.
bool decodeSamples (const unsigned char* bytes, std::size_t size, float* destination, std::int64_t count);
} // namespace CurveTableFormat
