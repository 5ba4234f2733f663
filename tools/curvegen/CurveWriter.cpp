/*
 * Turns curve tables into bytes in memory and writes them out as files. The encoders start from a
 * zeroed, named header, place fields at fixed offsets and append the samples. The writers derive
 * the header's name from the file's name, so the two agree. A principal-component table is split
 * in two: the ".meta" holds the header and the ".dat" bare floats, with no lengths of their own.
 */
#include "CurveWriter.h"

#include <cstring>
#include <fstream>

namespace CurveWriter
{
namespace Format = CurveTableFormat;

namespace
{
// Zero-filled, so bytes that no encoder sets stay 0. The copy stops one short of the name field,
// which leaves a terminator after a long name; `size` must cover the whole field.
Bytes header (const std::string& name, std::size_t size)
{
    Bytes bytes (size, 0);
    std::memcpy (bytes.data(), name.data(), std::min (name.size(), Format::nameFieldSize - 1));
    return bytes;
}
} // namespace

Bytes dataBytes (const PcaSet& s)
{
    Bytes bytes = floatBytes (s.bias);
    append (bytes, floatBytes (s.weights));
    append (bytes, floatBytes (s.grid));
    return bytes;
}

Bytes tube1Bytes (const std::string& name, float min, float max, int points, const std::vector<float>& samples)
{
    auto bytes = header (name, Format::tube1HeaderSize);
    Format::writeInt (&bytes[128], 1);
    Format::writeFloat (&bytes[132], 0.0f);
    Format::writeInt (&bytes[136], points);
    Format::writeInt (&bytes[140], 1);
    // The total, not the points per axis: a square table of 5 points an axis stores 5 at 136 and
    // 25 here.
    Format::writeInt (&bytes[144], (int) samples.size());
    Format::writeFloat (&bytes[148], min);
    Format::writeFloat (&bytes[152], max);
    append (bytes, floatBytes (samples));
    return bytes;
}

Bytes tube2MetaBytes (const std::string& name, const Format::PcaHeader& h)
{
    auto bytes = header (name, Format::tube2MetaSize);
    Format::writeInt (&bytes[128], 1);
    Format::writeFloat (&bytes[132], 0.0f);
    Format::writeInt (&bytes[136], h.rows);
    Format::writeInt (&bytes[140], h.cols);
    // Axis 2's range comes before axis 1's, the reverse of pca4MetaBytes().
    Format::writeFloat (&bytes[148], h.min2);
    Format::writeFloat (&bytes[152], h.max2);
    Format::writeFloat (&bytes[156], h.min1);
    Format::writeFloat (&bytes[160], h.max1);
    return bytes;
}

Bytes pca4MetaBytes (const std::string& name, const Format::PcaHeader& h)
{
    auto bytes = header (name, Format::pca4MetaSize);
    // Five bytes take the terminator along. The fields from the check float on sit 32 bytes later
    // than in tube2MetaBytes().
    std::memcpy (&bytes[128], "PCA4", 5);
    Format::writeFloat (&bytes[164], 0.0f);
    Format::writeInt (&bytes[168], h.rows);
    Format::writeInt (&bytes[172], h.cols);
    Format::writeFloat (&bytes[180], h.min1);
    Format::writeFloat (&bytes[184], h.max1);
    Format::writeFloat (&bytes[188], h.min2);
    Format::writeFloat (&bytes[192], h.max2);
    return bytes;
}

Bytes floatBytes (const std::vector<float>& values)
{
    Bytes bytes (4 * values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        Format::writeFloat (&bytes[4 * i], values[i]);
    return bytes;
}

void append (Bytes& to, const Bytes& more)
{
    to.insert (to.end(), more.begin(), more.end());
}

bool writeFile (const std::filesystem::path& file, const Bytes& bytes)
{
    // Binary mode keeps Windows from expanding bytes of value 10. The folder must exist already; a
    // failed open leaves the stream failed, so the result is false.
    std::ofstream out (file, std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
    return (bool) out;
}

bool writeTube1 (const std::filesystem::path& folder, const std::string& stem, float min, float max, int points,
                 const std::vector<float>& samples)
{
    return writeTube1File (folder, stem + "Output.dat", min, max, points, samples);
}

bool writeTube1File (const std::filesystem::path& folder, const std::string& fileName, float min, float max,
                     int points, const std::vector<float>& samples)
{
    return writeFile (folder / fileName, tube1Bytes (fileName, min, max, points, samples));
}

bool writeTube2 (const std::filesystem::path& folder, const std::string& stem, const Format::PcaHeader& h,
                 const PcaSet& output1, const PcaSet& output2)
{
    // One header describes both outputs, so they must share a grid shape.
    auto data = dataBytes (output1);
    append (data, dataBytes (output2));
    return writeFile (folder / (stem + ".meta"), tube2MetaBytes (stem + ".meta", h))
           && writeFile (folder / (stem + ".dat"), data);
}

bool writePca4 (const std::filesystem::path& folder, const std::string& stem, const Format::PcaHeader& h,
                const PcaSet& output)
{
    return writeFile (folder / (stem + ".meta"), pca4MetaBytes (stem + ".meta", h))
           && writeFile (folder / (stem + ".dat"), dataBytes (output));
}
} // namespace CurveWriter
