#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

// Loading of the installed curve tables. Each operation opens the file, checks
// it and closes it again; a false result means "missing" and leaves the
// caller's variables and arrays untouched.
bool readTube1Meta (const juce::File& file, float& min, float& max, int& count);
bool readTube1Table (const juce::File& file, float* samples, int count);
bool readTube2MetaPCA (const juce::File& file, float& min1, float& max1, int& rows, float& min2, float& max2,
                       int& cols);
// Each grid receives 2 * cells values, each weights array 16, each bias 8.
bool readTube2TablePCA (const juce::File& file, float* grid1, float* weights1, float* bias1, float* grid2,
                        float* weights2, float* bias2, int cells);
bool readDiode2MetaPCA4 (const juce::File& file, float& min1, float& max1, int& rows, float& min2, float& max2,
                         int& cols);
// The grid receives 4 * cells values, the weights 32, the bias 8.
bool readDiode2TablePCA4 (const juce::File& file, float* grid, float* weights, float* bias, int cells);

namespace CurveTableFiles
{
// The installed "LookUpTables" folder.
juce::File defaultFolder();
// `length` bytes of a curve file from `offset`; false when the file is
// shorter, or is not a regular file (a FIFO, a device, a link to one: never
// waited on).
bool readBytes (const juce::File& file, std::int64_t offset, std::int64_t length, std::vector<unsigned char>& out);
} // namespace CurveTableFiles

// Owned arrays of one curve, loaded by the module on its own thread: the
// loading sequence of the readers in one call. A failed load leaves the
// object empty.
struct Tube1TableData
{
    std::vector<float> samples;
    float min = 0.0f, max = 0.0f;
    int count = 0;

    // Reads "<stem>Output.dat".
    bool load (const juce::File& folder, const juce::String& stem);
    // Reads a curve whose file is named otherwise ("BD2OPAMP.dat") by its
    // whole name, which its header must hold as its own.
    bool loadFile (const juce::File& folder, const juce::String& fileName);
    bool isLoaded() const { return count > 0; }
};

// A table's sums at rate index 0..7, each made once on first use (it
// allocates: never on the audio thread), safely from several threads, then
// never changed or moved while the table lives. A copy starts with no sums:
// they belong to the values they were made from.
class CurveRateSurfaces
{
public:
    CurveRateSurfaces() = default;
    CurveRateSurfaces (const CurveRateSurfaces&) {}
    CurveRateSurfaces& operator= (const CurveRateSurfaces&)
    {
        slots = std::make_unique<Slots>();
        return *this;
    }

    // The sums of rateIndex, filled once by fill (values, cells); nullptr for
    // a rate index outside 0..7 or a table without cells.
    template <class Fill>
    const float* get (int rateIndex, int cells, std::size_t valuesPerCell, Fill&& fill) const
    {
        if (rateIndex < 0 || rateIndex >= 8 || cells <= 0)
            return nullptr;
        auto& slot = slots->values[(size_t) rateIndex];
        std::call_once (slots->made[(size_t) rateIndex],
                        [&]
                        {
                            std::vector<float> values (valuesPerCell * (size_t) cells);
                            fill (values, cells);
                            slot = std::move (values);
                        });
        return slot.data();
    }

private:
    struct Slots
    {
        std::array<std::once_flag, 8> made;
        std::array<std::vector<float>, 8> values;
    };
    std::unique_ptr<Slots> slots = std::make_unique<Slots>();
};

struct Tube2TableDataPCA
{
    std::vector<float> grid1, weights1, bias1, grid2, weights2, bias2;
    float min1 = 0.0f, max1 = 0.0f, min2 = 0.0f, max2 = 0.0f;
    int rows = 0, cols = 0;

    // Reads "<stem>.meta" and "<stem>.dat".
    bool load (const juce::File& folder, const juce::String& stem);
    bool isLoaded() const { return rows > 0; }

    // Both outputs of every cell at rate index 0..7, side by side (output 0
    // at 2 cell, output 1 at 2 cell + 1), summed once and kept: built on first
    // use (it allocates: never on the audio thread), then never changed or
    // moved while the data lives. Owners of shared data may ask from several
    // threads at once: each rate's sums are made once.
    const float* surfacePairs (int rateIndex) const;

private:
    CurveRateSurfaces surfaces;
};

struct Diode2TableDataPCA4
{
    std::vector<float> grid, weights, bias;
    float min1 = 0.0f, max1 = 0.0f, min2 = 0.0f, max2 = 0.0f;
    int rows = 0, cols = 0;

    bool load (const juce::File& folder, const juce::String& stem);
    bool isLoaded() const { return rows > 0; }

    // The output of every cell at rate index 0..7, summed once and kept as
    // surfacePairs keeps its pairs.
    const float* surface (int rateIndex) const;

private:
    CurveRateSurfaces surfaces;
};
