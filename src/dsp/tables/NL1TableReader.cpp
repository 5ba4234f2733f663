/*
 * Finds a curve file, sizes two buffers for it, and reads it into the buffer that lookups are not
 * using. setTable must come first, because calc does nothing to the buffers while they are
 * unsized. calc then reads through the virtual readTableFile, which reports the grid through
 * acceptHeader, and fillTableData asks for the switch. A missing table is replaced by a small one
 * of zeros, so lookups still have data.
 */
#include "dsp/tables/NL1TableReader.h"

#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/CurveTableFormat.h"

#include <algorithm>

namespace Format = CurveTableFormat;

NL1TableReader::NL1TableReader() : NL1TableReader (false)
{
}

NL1TableReader::NL1TableReader (bool squareTable) : square (squareTable)
{
}

juce::File NL1TableReader::tableFile (const juce::String& tableName) const
{
    const auto folder = tableFolder == juce::File() ? CurveTableFiles::defaultFolder() : tableFolder;
    return folder.getChildFile (tableName + "Output.dat");
}

bool NL1TableReader::fits (int points, int count) const
{
    // Widened before multiplying, since points comes from a file and its square could overflow an
    // int.
    return square ? (std::int64_t) points * points == count : points == count;
}

bool NL1TableReader::setTable (const juce::String& tableName, bool probeOnly)
{
    // Stored before the length is asked for, because getTableLength finds the file by this name. A
    // probe therefore changes the name and tablePresent too, but leaves the buffers alone.
    name = tableName;
    const int count = getTableLength();
    if (count >= 1 && count <= Format::maxSamples)
    {
        tablePresent = true;
        // Buffers are sized only once. A later table with more samples than bufferSize is refused
        // by acceptHeader when it is read.
        if (! probeOnly && pending)
        {
            // Never smaller than the zero table, which may replace it later.
            bufferSize = std::max (count, 4);
            for (int k = 0; k < 2; ++k)
            {
                auto& b = buffers.slot (k);
                b = {};
                b.data = std::make_unique<float[]> ((size_t) bufferSize);
            }
            buffers.restart();
            pending = false;
        }
        return true;
    }

    tablePresent = false;
    if (probeOnly)
        return false;
    installZeroTable();
    return false;
}

void NL1TableReader::installZeroTable()
{
    // Two points per axis, the least that can be interpolated: 2 samples for a curve, 2 * 2 = 4
    // for a surface.
    const int count = square ? 4 : 2;
    if (pending)
    {
        bufferSize = count;
        for (int k = 0; k < 2; ++k)
            buffers.slot (k).data = std::make_unique<float[]> ((size_t) bufferSize);
        pending = false;
    }
    for (int k = 0; k < 2; ++k)
    {
        auto& b = buffers.slot (k);
        std::fill (b.data.get(), b.data.get() + bufferSize, 0.0f);
        b.points = 2;
        b.count = count;
        b.last = 1;
        b.min = -1.0f;
        b.max = 1.0f;
        b.span = 2.0f;
        b.halfSpan = 1.0f;
        b.scale = 0.5f;
    }
    buffers.restart();
}

void NL1TableReader::calc()
{
    const float rate = CurveLookup::effectiveRate (sampleRate, oversampling);
    if (rate == effectiveRate)
        return;
    effectiveRate = rate;
    if (pending)
        return;
    writing = buffers.beginWrite();
    if (writing == nullptr)
        return;
    // The member writing must be set during this call, since acceptHeader stores the grid through
    // it and refuses when it is null.
    const bool ok = readTableFile (name, writing->data.get());
    writing = nullptr;
    buffers.endWrite (ok);
}

void NL1TableReader::fillTableData()
{
    buffers.switchIfReady();
}

bool NL1TableReader::acceptHeader (int points, int count, float min, float max)
{
    if (writing == nullptr || count < 2 || count > bufferSize || ! fits (points, count))
        return false;
    if (! (std::abs (min) <= Format::maxMagnitude && std::abs (max) <= Format::maxMagnitude
           && max - min >= Format::minSpan))
        return false;
    auto& b = *writing;
    b.points = points;
    b.count = count;
    b.last = points - 1;
    b.min = min;
    b.max = max;
    b.span = max - min;
    b.halfSpan = b.span / 2.0f;
    // Scale is grid steps per input unit. For 5 points from -1 to 1, span is 2, halfSpan 1 and
    // scale 2, so position (0.5) is (0.5 + 1) * 2 = 3.
    b.scale = (float) (points - 1) / b.span;
    return true;
}

int NL1TableReader::getTableLength()
{
    float min = 0.0f, max = 0.0f;
    int count = 0;
    return readTube1Meta (tableFile (name), min, max, count) ? count : 0;
}

bool NL1TableReader::readTableFile (const juce::String& tableName, float* destination)
{
    if (! tablePresent || destination == nullptr)
        return false;
    // Clears the full bufferSize, not just the table's count, so the destination must have that
    // capacity.
    std::fill (destination, destination + bufferSize, 0.0f);
    const auto file = tableFile (tableName);
    std::vector<unsigned char> header, bytes;
    Format::Tube1Header h;
    // acceptHeader has to pass before any samples are decoded: it is what proves that h.count
    // values fit the destination.
    if (! CurveTableFiles::readBytes (file, 0, (std::int64_t) Format::tube1HeaderSize, header)
        || ! Format::parseTube1Header (header.data(), header.size(), file.getFileName().toStdString(),
                                       file.getSize(), h)
        || ! acceptHeader (h.points, h.count, h.min, h.max))
        return false;
    if (! CurveTableFiles::readBytes (file, (std::int64_t) Format::tube1HeaderSize, (std::int64_t) h.count * 4, bytes)
        || ! Format::decodeSamples (bytes.data(), bytes.size(), destination, h.count))
    {
        std::fill (destination, destination + bufferSize, 0.0f);
        return false;
    }
    return true;
}

// Bilinear interpolation between four samples, with x choosing the row and y the place within it;
// both axes share one range. Fractions of 0.25 in x and 0.5 in y weight the two samples of the
// lower row by 0.375 each and those of the upper row by 0.125 each. Before the buffers are sized
// the result is 0.
double NL1TableReaderB::surface (double x, double y) const
{
    const auto& b = inUse();
    if (b.data == nullptr)
        return 0.0;
    const auto i = CurveLookup::axisPoint (b.position (x), b.last);
    const auto j = CurveLookup::axisPoint (b.position (y), b.last);
    const float* t = b.data.get();
    const int n = b.points;
    return (double) t[i.i0 * n + j.i0] * (1.0 - i.a) * (1.0 - j.a) + (double) t[i.i1 * n + j.i0] * i.a * (1.0 - j.a)
           + (double) t[i.i0 * n + j.i1] * (1.0 - i.a) * j.a + (double) t[i.i1 * n + j.i1] * i.a * j.a;
}
