/*
 * Loads curve tables from disk and turns the principal-component ones into plain grids that the
 * lookup code can blend. A one-dimensional table is a single file with a header followed by its
 * samples, while a two-dimensional one is a ".meta" with the ranges and grid size beside a ".dat"
 * of floats. Each load reads the header or meta first, sizes its arrays from that, then reads the
 * values, and replaces the object's contents only once everything has succeeded. The surface
 * methods then need a loaded object, since they sum its grids, weights and biases for one rate
 * class.
 */
#include "dsp/tables/CurveTableFiles.h"

#include "dsp/tables/CurveLookup.h"

#include "dsp/core/RegularFile.h"
#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/DataLibrary.h"

namespace Format = CurveTableFormat;

using CurveTableFiles::readBytes;

namespace
{
// The parsers receive the bare file name without its folder, so moving a table to another folder
// does not change what they check, but renaming it may.
std::string ownName (const juce::File& file)
{
    return file.getFileName().toStdString();
}

bool tube1Header (const juce::File& file, Format::Tube1Header& header)
{
    std::vector<unsigned char> bytes;
    if (! file.existsAsFile() || ! readBytes (file, 0, (std::int64_t) Format::tube1HeaderSize, bytes))
        return false;
    // Only the header's bytes are in memory here, so the size of the whole file is passed along
    // separately.
    return Format::parseTube1Header (bytes.data(), bytes.size(), ownName (file), file.getSize(), header);
}

// Checks a principal-component ".meta" and hands out its grid.
template <typename Parse>
bool pcaMeta (const juce::File& file, std::size_t metaSize, Parse parse, float& min1, float& max1, int& rows,
              float& min2, float& max2, int& cols)
{
    std::vector<unsigned char> bytes;
    Format::PcaHeader h;
    // The size must match exactly, so a meta with extra bytes at its end is refused as well as a
    // short one. The caller's seven outputs stay untouched on any failure, because they are
    // written only after the parse.
    if (! file.existsAsFile() || file.getSize() != (std::int64_t) metaSize
        || ! readBytes (file, 0, (std::int64_t) metaSize, bytes) || ! parse (bytes.data(), bytes.size(), ownName (file), h))
        return false;
    min1 = h.min1;
    max1 = h.max1;
    rows = h.rows;
    min2 = h.min2;
    max2 = h.max2;
    cols = h.cols;
    return true;
}

// The ".dat" beside a checked ".meta" holds exactly its floats: checked
// before the caller's arrays are allocated.
bool dataFits (const juce::File& file, std::int64_t floats)
{
    return file.existsAsFile() && file.getSize() == 4 * floats;
}

// Reads a ".dat" of exactly `floats` values and hands them out in pieces.
bool readData (const juce::File& file, std::int64_t floats, std::vector<float>& values)
{
    // A count of zero or less fails before any file access; an existing file must then have
    // exactly 4 bytes per float.
    if (floats <= 0 || ! dataFits (file, floats))
        return false;
    std::vector<unsigned char> bytes;
    if (! readBytes (file, 0, 4 * floats, bytes))
        return false;
    values.resize ((size_t) floats);
    return Format::decodeSamples (bytes.data(), bytes.size(), values.data(), floats);
}

// Four cells are the least that a 2 by 2 grid needs, the smallest one with two neighbours on both
// axes.
bool validCells (int cells)
{
    return cells >= 4 && cells <= Format::maxSamples;
}

// Takes the source pointer by reference and moves it past what was copied, so successive calls
// walk through the file's sections in order. The caller must make sure that count values remain.
void copyOut (const float*& from, float* to, std::int64_t count)
{
    std::copy (from, from + count, to);
    from += count;
}
} // namespace

bool readTube1Meta (const juce::File& file, float& min, float& max, int& count)
{
    Format::Tube1Header header;
    if (! tube1Header (file, header))
        return false;
    min = header.min;
    max = header.max;
    count = header.count;
    return true;
}

bool readTube1Table (const juce::File& file, float* samples, int count)
{
    Format::Tube1Header header;
    // The caller's array holds `count` samples: a file that changed since its
    // meta was read is refused.
    if (samples == nullptr || ! tube1Header (file, header) || header.count != count)
        return false;
    std::vector<unsigned char> bytes;
    // The samples start right behind the header, hence the offset; the length is 4 bytes for each
    // of them.
    if (! readBytes (file, (std::int64_t) Format::tube1HeaderSize, 4 * (std::int64_t) count, bytes))
        return false;
    return Format::decodeSamples (bytes.data(), bytes.size(), samples, count);
}

bool readTube2MetaPCA (const juce::File& file, float& min1, float& max1, int& rows, float& min2, float& max2,
                       int& cols)
{
    return pcaMeta (file, Format::tube2MetaSize, Format::parseTube2Meta, min1, max1, rows, min2, max2, cols);
}

// The arrays carry no sizes of their own: each grid must hold tube2Components * cells values, each
// weights array rateCount * tube2Components and each bias rateCount.
bool readTube2TablePCA (const juce::File& file, float* grid1, float* weights1, float* bias1, float* grid2,
                        float* weights2, float* bias2, int cells)
{
    std::vector<float> values;
    if (! validCells (cells) || ! readData (file, Format::tube2DataFloats (cells), values))
        return false;
    const float* p = values.data();
    // The file stores bias, weights, grid for the first output and then the same for the second,
    // the reverse of the parameter order. Reordering these calls would still compile and would
    // fill the arrays with the wrong sections.
    copyOut (p, bias1, Format::rateCount);
    copyOut (p, weights1, Format::rateCount * Format::tube2Components);
    copyOut (p, grid1, Format::tube2Components * (std::int64_t) cells);
    copyOut (p, bias2, Format::rateCount);
    copyOut (p, weights2, Format::rateCount * Format::tube2Components);
    copyOut (p, grid2, Format::tube2Components * (std::int64_t) cells);
    return true;
}

bool readDiode2MetaPCA4 (const juce::File& file, float& min1, float& max1, int& rows, float& min2, float& max2,
                         int& cols)
{
    return pcaMeta (file, Format::pca4MetaSize, Format::parsePca4Meta, min1, max1, rows, min2, max2, cols);
}

bool readDiode2TablePCA4 (const juce::File& file, float* grid, float* weights, float* bias, int cells)
{
    std::vector<float> values;
    if (! validCells (cells) || ! readData (file, Format::pca4DataFloats (cells), values))
        return false;
    // Same section order as in the two-output table, bias first and grid last, but with a single
    // output.
    const float* p = values.data();
    copyOut (p, bias, Format::rateCount);
    copyOut (p, weights, Format::rateCount * Format::pca4Components);
    copyOut (p, grid, Format::pca4Components * (std::int64_t) cells);
    return true;
}

namespace CurveTableFiles
{
juce::File defaultFolder()
{
    return DataLibrary::libraryFolder ("LookUpTables");
}

// Succeeds only if all of the requested range is there, and leaves out unchanged otherwise.
bool readBytes (const juce::File& file, std::int64_t offset, std::int64_t length, std::vector<unsigned char>& out)
{
    // Negative values must go before the sum below is cast to an unsigned size, where they could
    // turn into a huge one. The upper bound is the byte size of the largest two-output data file.
    if (offset < 0 || length < 0 || length > 4 * Format::tube2DataFloats (Format::maxSamples))
        return false;
    // Only what is asked for is read; a longer file is cut there.
    std::vector<std::uint8_t> bytes;
    const auto end = (std::size_t) (offset + length);
    if (RegularFile::read (file.getFullPathName().toStdString(), end, bytes, RegularFile::Oversize::truncate)
            != RegularFile::Status::ok
        || bytes.size() < end)
        return false;
    // The read starts at the beginning of the file, so the bytes ahead of offset are dropped here:
    // with offset 16 and length 400, 416 bytes are read and the last 400 kept.
    out.assign (bytes.begin() + offset, bytes.end());
    return true;
}
} // namespace CurveTableFiles

bool Tube1TableData::load (const juce::File& folder, const juce::String& stem)
{
    return loadFile (folder, stem + "Output.dat");
}

bool Tube1TableData::loadFile (const juce::File& folder, const juce::String& fileName)
{
    const auto file = folder.getChildFile (fileName);
    float lo = 0.0f, hi = 0.0f;
    int n = 0;
    if (! readTube1Meta (file, lo, hi, n))
        return false;
    // Filled as a local, so a failed read leaves the previously loaded samples and range in place.
    std::vector<float> table ((size_t) n);
    if (! readTube1Table (file, table.data(), n))
        return false;
    samples = std::move (table);
    min = lo;
    max = hi;
    count = n;
    return true;
}

bool Tube2TableDataPCA::load (const juce::File& folder, const juce::String& stem)
{
    Tube2TableDataPCA d;
    if (! readTube2MetaPCA (folder.getChildFile (stem + ".meta"), d.min1, d.max1, d.rows, d.min2, d.max2, d.cols))
        return false;
    const auto cells = (size_t) d.rows * (size_t) d.cols;
    // A meta that claims a large grid is turned down here, before memory is allocated for it,
    // unless its data file really has that size.
    if (! dataFits (folder.getChildFile (stem + ".dat"), Format::tube2DataFloats ((std::int64_t) cells)))
        return false;
    // One value per cell and component, so 3 rows by 4 columns give 12 cells and 24 values in each
    // grid.
    for (auto* grid : { &d.grid1, &d.grid2 })
        grid->resize (2 * cells);
    // PcaOutput::sum reads weights[8 * c + rate], so two components over eight rates take 16
    // entries.
    for (auto* weights : { &d.weights1, &d.weights2 })
        weights->resize (16);
    for (auto* bias : { &d.bias1, &d.bias2 })
        bias->resize (8);
    if (! readTube2TablePCA (folder.getChildFile (stem + ".dat"), d.grid1.data(), d.weights1.data(),
                             d.bias1.data(), d.grid2.data(), d.weights2.data(), d.bias2.data(), (int) cells))
        return false;
    *this = std::move (d);
    return true;
}

const float* Tube2TableDataPCA::surfacePairs (int rateIndex) const
{
    // An object with no rows asks for zero cells; the 2 is the number of values per cell.
    return surfaces.get (rateIndex, rows > 0 ? rows * cols : 0, 2,
                        [this, rateIndex] (std::vector<float>& values, int cells)
                        {
                            const CurveLookup::PcaOutput out1 { grid1.data(), weights1.data(), bias1.data(),
                                                                Format::tube2Components };
                            const CurveLookup::PcaOutput out2 { grid2.data(), weights2.data(), bias2.data(),
                                                                Format::tube2Components };
                            for (int cell = 0; cell < cells; ++cell)
                            {
                                // The two outputs lie side by side, as bilinearPairs expects: cell
                                // 5 fills entries 10 and 11. The cells argument of sum is the
                                // stride from one component's grid to the next.
                                values[2 * (size_t) cell] = out1.sum (rateIndex, cell, cells);
                                values[2 * (size_t) cell + 1] = out2.sum (rateIndex, cell, cells);
                            }
                        });
}

const float* Diode2TableDataPCA4::surface (int rateIndex) const
{
    // One value per cell in row order, the layout that CurveLookup::bilinear indexes with i * cols
    // + j.
    return surfaces.get (rateIndex, rows > 0 ? rows * cols : 0, 1,
                        [this, rateIndex] (std::vector<float>& values, int cells)
                        {
                            const CurveLookup::PcaOutput out { grid.data(), weights.data(), bias.data(),
                                                               Format::pca4Components };
                            for (int cell = 0; cell < cells; ++cell)
                                values[(size_t) cell] = out.sum (rateIndex, cell, cells);
                        });
}

bool Diode2TableDataPCA4::load (const juce::File& folder, const juce::String& stem)
{
    Diode2TableDataPCA4 d;
    if (! readDiode2MetaPCA4 (folder.getChildFile (stem + ".meta"), d.min1, d.max1, d.rows, d.min2, d.max2,
                              d.cols))
        return false;
    const auto cells = (size_t) d.rows * (size_t) d.cols;
    if (! dataFits (folder.getChildFile (stem + ".dat"), Format::pca4DataFloats ((std::int64_t) cells)))
        return false;
    // Four components here: 4 values per cell in the grid and 4 * 8 = 32 weights. These sizes have
    // to agree with what readDiode2TablePCA4 copies.
    d.grid.resize (4 * cells);
    d.weights.resize (32);
    d.bias.resize (8);
    if (! readDiode2TablePCA4 (folder.getChildFile (stem + ".dat"), d.grid.data(), d.weights.data(),
                               d.bias.data(), (int) cells))
        return false;
    *this = std::move (d);
    return true;
}
