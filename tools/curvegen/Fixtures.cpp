#include "Fixtures.h"

#include "CurveCatalogue.h"
#include "CurveWriter.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Fixtures
{
namespace
{
using CurveWriter::Bytes;
namespace Format = CurveTableFormat;

// Shared by the good pairs and most of the faulty ones; tube2Data() and pca4Data() hold grids of
// exactly this shape.
const Format::PcaHeader smallGrid { pcaRows, pcaCols, -1.0f, 1.0f, 0.0f, 1.0f };

// The loop order is the file layout: component by component, and within a grid the column fastest.
// Grid value (c, i, j) lands at c * pcaRows * pcaCols + i * pcaCols + j, so swapping loops would
// silently transpose the table.
CurveWriter::PcaSet pcaSet (int output, int components)
{
    CurveWriter::PcaSet s;
    for (int r = 0; r < 8; ++r)
        s.bias.push_back (pcaBias (output, r));
    for (int c = 0; c < components; ++c)
        for (int r = 0; r < 8; ++r)
            s.weights.push_back (pcaWeight (output, c, r));
    for (int c = 0; c < components; ++c)
        for (int i = 0; i < pcaRows; ++i)
            for (int j = 0; j < pcaCols; ++j)
                s.grid.push_back (pcaGrid (output, c, i, j));
    return s;
}

// Two outputs of two components each, one complete output after the other: 2 * (8 + 16 + 2 *
// pcaRows * pcaCols) floats.
Bytes tube2Data()
{
    auto bytes = CurveWriter::dataBytes (pcaSet (0, 2));
    CurveWriter::append (bytes, CurveWriter::dataBytes (pcaSet (1, 2)));
    return bytes;
}

Bytes pca4Data()
{
    return CurveWriter::dataBytes (pcaSet (0, 4));
}

// Each sample equals its own index, so a value read back tells which sample it came from.
std::vector<float> ramp()
{
    std::vector<float> v;
    for (int i = 0; i < rampCount; ++i)
        v.push_back ((float) i);
    return v;
}

// The sound starting point of the faulty one-dimensional files. The header's name is built from
// the stem, so pass the stem the file is written under, or the name becomes a second fault.
Bytes goodTube1 (const std::string& stem)
{
    return CurveWriter::tube1Bytes (stem + "Output.dat", -9.0f, 9.0f, rampCount, ramp());
}

// A tube1 file with one field overwritten.
Bytes patched (Bytes bytes, std::size_t offset, const void* value, std::size_t size)
{
    // A raw copy with no bounds check: offset + size must lie within the bytes. It serves ".meta"
    // headers as well.
    std::memcpy (&bytes[offset], value, size);
    return bytes;
}

Bytes withInt (const std::string& stem, std::size_t offset, std::int32_t value)
{
    auto bytes = goodTube1 (stem);
    Format::writeInt (&bytes[offset], value);
    return bytes;
}

// Takes finished bytes rather than a stem, so it works on any layout; the caller gives the offset
// that fits that layout.
Bytes withFloat (Bytes bytes, std::size_t offset, float value)
{
    Format::writeFloat (&bytes[offset], value);
    return bytes;
}

bool writePair (const std::filesystem::path& folder, const std::string& stem, const Bytes& meta, const Bytes& data)
{
    return CurveWriter::writeFile (folder / (stem + ".meta"), meta)
           && CurveWriter::writeFile (folder / (stem + ".dat"), data);
}
// A principal-component output of `components` on a 2 x 2 grid whose value
// is `corners` (axis 1 major), whatever the rate.
CurveWriter::PcaSet cornerSet (int components, std::vector<float> corners)
{
    CurveWriter::PcaSet set;
    set.bias.assign (8, 0.0f);
    // With zero biases, and weights of 1 for the first component and 0 for the others, the sum is
    // the first grid alone at all eight rates. For 4 components that is 32 weights, the first 8 of
    // them 1.
    set.weights.assign (8 * (size_t) components, 0.0f);
    std::fill (set.weights.begin(), set.weights.begin() + 8, 1.0f);
    set.grid = std::move (corners);
    // Pads the unused components' grids with zeros. `corners` must hold 4 values: fewer would be
    // filled up with zeros, and more would spill into the next component or be cut off.
    set.grid.resize (4 * (size_t) components, 0.0f);
    return set;
}

// Axis 1 ends at the same values the identity corners hold, so linear interpolation along it gives
// back the input. Changing the reach here but not in the corners would turn the identity into a
// gain.
const Format::PcaHeader identityGrid { 2, 2, -identityReach, identityReach, -1.0f, 1.0f };

// A file of a family's set: its name, its bytes, and whether it is a
// one-dimensional curve (a file of its own, whatever its name ends with).
struct SetFile
{
    std::string name;
    Bytes bytes;
    // broken() needs this flag because the data half of a pair ends in ".dat" just as a curve file
    // does.
    bool curve = false;
};

// Identity contents of a family's files.
std::vector<SetFile> identitySet (const CurveCatalogue::Family& family)
{
    const float r = identityReach;
    // Five points: the cubic reader interpolates exactly between the inner three.
    const std::vector<float> line { -r, -0.5f * r, 0.0f, 0.5f * r, r };
    // Two outputs: the input, and a state of 0.
    auto data = CurveWriter::dataBytes (cornerSet (2, { -r, -r, r, r }));
    CurveWriter::append (data, CurveWriter::dataBytes (cornerSet (2, { 0.0f, 0.0f, 0.0f, 0.0f })));
    // One output, the input, whatever it was before.
    const auto pca4Data = CurveWriter::dataBytes (cornerSet (4, { -r, -r, r, r }));
    // A phase inverter keeps its input minus output 2: output 2 is the input.
    auto inverterData = CurveWriter::dataBytes (cornerSet (2, { -r, -r, r, r }));
    CurveWriter::append (inverterData, CurveWriter::dataBytes (cornerSet (2, { -r, -r, r, r })));

    std::vector<SetFile> files;
    for (const auto& declaration : family.curves)
    {
        // One name means a file with its own header; two are a pair, used below as ".meta" first
        // and ".dat" second.
        const auto names = CurveCatalogue::fileNames (declaration);
        if (names.size() == 1)
            files.push_back ({ names[0], CurveWriter::tube1Bytes (names[0], -r, r, (int) line.size(), line), true });
        else if (std::holds_alternative<CurveCatalogue::Memory4> (declaration))
        {
            files.push_back ({ names[0], CurveWriter::pca4MetaBytes (names[0], identityGrid) });
            files.push_back ({ names[1], pca4Data });
        }
        else
        {
            files.push_back ({ names[0], CurveWriter::tube2MetaBytes (names[0], identityGrid) });
            // The remaining pairs differ only in output 2. For a phase inverter it repeats the
            // input, so input minus output 2 leaves a state of 0, the same state the other pairs
            // store directly.
            files.push_back (
                { names[1], std::holds_alternative<CurveCatalogue::PhaseInverter> (declaration) ? inverterData : data });
        }
    }
    return files;
}

// One broken version of a library file, by its format; the one-dimensional
// faults take turns. A ".meta" names another file, in its own layout.
Bytes broken (const SetFile& file, int turn)
{
    const auto& good = file.bytes;
    auto bytes = good;
    // The header's size tells the two ".meta" layouts apart. The grid is the same as in the good
    // file, so the name is the only thing wrong.
    if (file.name.ends_with (".meta"))
        return good.size() == Format::pca4MetaSize ? CurveWriter::pca4MetaBytes ("Other.meta", identityGrid)
                                                    : CurveWriter::tube2MetaBytes ("Other.meta", identityGrid);
    if (! file.curve)
    {
        // The data half of a pair has no header to damage, so it loses its last float.
        bytes.resize (bytes.size() - 4);
        return bytes;
    }
    // Marker, length, sample and check float in turn: turn 5 gives 5 % 4 = 1, a curve one sample
    // short. The NaN goes into the second sample.
    switch (turn % 4)
    {
        case 0: Format::writeInt (&bytes[128], 2); break;
        case 1: bytes.resize (bytes.size() - 4); break;
        case 2: Format::writeFloat (&bytes[Format::tube1HeaderSize + 4], std::numeric_limits<float>::quiet_NaN()); break;
        default: Format::writeFloat (&bytes[132], 1.0f); break;
    }
    return bytes;
}

// Writes a full set, leaving out the file named `skip` and damaging the one named `breakIt`. A
// name that matches no file has no effect, which is how the identity set stays whole.
bool writeSet (const std::filesystem::path& folder, const std::vector<SetFile>& files, const std::string& skip,
               const std::string& breakIt, int turn)
{
    // Needed before the first file, since writeFile() does not create folders.
    std::filesystem::create_directories (folder);
    bool ok = true;
    for (const auto& file : files)
        if (file.name != skip)
            ok = ok
                 && CurveWriter::writeFile (folder / file.name, file.name == breakIt ? broken (file, turn) : file.bytes);
    return ok;
}

// One family's sets: its files only, so the sets grow with the family, not
// with the whole library.
bool writeFamilySets (const std::filesystem::path& folder, const CurveCatalogue::Family& family)
{
    // Each file gets two folders named after it, one set without it and one with it broken. A
    // family of 3 files makes 7 sets and 3 + 3 * 2 + 3 * 3 = 18 files, so the number grows with
    // the square of the family.
    const auto files = identitySet (family);
    bool ok = writeSet (folder / "identity", files, {}, {}, 0);
    int turn = 0;
    for (const auto& file : files)
    {
        ok = ok && writeSet (folder / "missing" / file.name, files, file.name, {}, 0);
        // `turn` advances for every file, pairs included, so which fault a curve gets depends on
        // its position in the family's file list.
        ok = ok && writeSet (folder / "malformed" / file.name, files, {}, file.name, turn++);
    }
    return ok;
}

// The curve read by its whole name, written through its declaration, and
// its broken forms.
bool writeOwnNameCurves (const std::filesystem::path& folder)
{
    std::string report;
    const CurveCatalogue::CurveFile1 own { ownNameFile, { -1.0f, 1.0f, (int) ownNamePoints }, ownNameCurve };
    bool ok = CurveCatalogue::write (own, folder, report);

    // Samples the curve from -1 to 1 with both ends included, and puts `name` in the header.
    // Encoding under the name of the file to be written keeps the name check from hiding the fault
    // under test.
    const auto good = [] (const std::string& name) {
        std::vector<float> samples;
        for (int i = 0; i < ownNamePoints; ++i)
            samples.push_back ((float) ownNameCurve (-1.0 + 2.0 * i / (ownNamePoints - 1)));
        return CurveWriter::tube1Bytes (name, -1.0f, 1.0f, ownNamePoints, samples);
    };
    const auto file = [&] (const std::string& name, const Bytes& bytes) {
        ok = ok && CurveWriter::writeFile (folder / name, bytes);
    };
    file ("OwnNameOther.dat", good ("OwnNameOtherOutput.dat"));
    auto version = good ("OwnNameVersion.dat");
    Format::writeInt (&version[128], 2);
    file ("OwnNameVersion.dat", version);
    file ("OwnNameCheck.dat", withFloat (good ("OwnNameCheck.dat"), 132, 0.5f));
    auto shortened = good ("OwnNameShort.dat");
    shortened.resize (shortened.size() - 4);
    file ("OwnNameShort.dat", shortened);
    const auto longName = unterminatedName();
    auto unterminated = good (longName);
    // tube1Bytes() cuts the name one byte short to keep a terminator. Copying it again in full
    // overwrites that last zero; the name is exactly as long as the field, so the copy ends where
    // the field does.
    std::memcpy (unterminated.data(), longName.data(), longName.size());
    file (longName, unterminated);
    return ok;
}

bool writeModuleSets (const std::filesystem::path& folder)
{
    bool ok = true;
    for (const auto& family : CurveCatalogue::libraryFamilies())
        ok = ok && writeFamilySets (folder / family.name, family);
    return ok;
}
} // namespace

std::string unterminatedName()
{
    // The 4 characters of ".dat" bring the length to exactly nameFieldSize, leaving no room for a
    // terminator.
    return std::string (Format::nameFieldSize - 4, 'U') + ".dat";
}

std::filesystem::path familySets (const std::filesystem::path& fixtures, const std::string& family)
{
    return fixtures / "families" / family;
}

// Entries of kind curveFile carry a whole file name, the others a stem to which the reader's
// ending is added. Nothing here checks the list against the files, so a new entry also needs its
// file in write() or writeOwnNameCurves().
std::vector<Malformed> malformed()
{
    return {
        { "WrongName", Kind::tube1, "name field holds another file's name" },
        { "MarkerTwo", Kind::tube1, "2 at offset 128" },
        { "CheckFloat", Kind::tube1, "non-zero check float" },
        { "Truncated", Kind::tube1, "fewer samples than the count" },
        { "HugeCount", Kind::tube1, "count far beyond the file" },
        { "NegativeCount", Kind::tube1, "negative count" },
        { "NanSample", Kind::tube1, "a NaN sample", true },
        { "FlatRange", Kind::tube1, "min equal to max" },
        { "InfiniteRange", Kind::tube1, "infinite max" },
        { "HeaderOnly", Kind::tube1, "shorter than its header" },
        { "WrongNamePca", Kind::tube2, "name field holds another file's name" },
        { "MarkerTwoPca", Kind::tube2, "2 at offset 128" },
        { "CheckFloatPca", Kind::tube2, "non-zero check float" },
        { "TruncatedPca", Kind::tube2, "data one float short", true },
        { "HugeGridPca", Kind::tube2, "grid beyond the size cap" },
        { "LargeGridPca", Kind::tube2, "grid larger than the data", true },
        { "MissingDataPca", Kind::tube2, "no data file", true },
        { "BadTagPca4", Kind::pca4, "tag \"PCA5\"" },
        { "CheckFloatPca4", Kind::pca4, "non-zero check float" },
        { "WrongNamePca4", Kind::pca4, "name field holds another file's name" },
        { "TruncatedPca4", Kind::pca4, "data one float short", true },
        { "NanWeightPca4", Kind::pca4, "a NaN weight", true },
        { "OwnNameOther.dat", Kind::curveFile, "header names the file with the Output ending" },
        { "OwnNameVersion.dat", Kind::curveFile, "2 at offset 128" },
        { "OwnNameCheck.dat", Kind::curveFile, "non-zero check float" },
        { "OwnNameShort.dat", Kind::curveFile, "one sample short" },
        { unterminatedName(), Kind::curveFile, "the name fills the field, no terminator" },
    };
}

bool write (const std::filesystem::path& folder)
{
    std::filesystem::create_directories (folder);
    bool ok = CurveWriter::writeTube1 (folder, "ThreePoint", -1.0f, 1.0f, 3, threePoint);
    ok = ok && CurveWriter::writeTube1 (folder, "Ramp", -9.0f, 9.0f, rampCount, ramp());
    // The value shows both indices, the second axis fastest: i = 2, j = 1 gives 21. It stays
    // unambiguous while squarePoints is at most 10.
    std::vector<float> square;
    for (int i = 0; i < squarePoints; ++i)
        for (int j = 0; j < squarePoints; ++j)
            square.push_back ((float) (10 * i + j));
    ok = ok && CurveWriter::writeTube1 (folder, "Square", -1.0f, 1.0f, squarePoints, square);
    ok = ok && writePair (folder, "SmallPca", CurveWriter::tube2MetaBytes ("SmallPca.meta", smallGrid), tube2Data());
    ok = ok && writePair (folder, "SmallPca4", CurveWriter::pca4MetaBytes ("SmallPca4.meta", smallGrid), pca4Data());

    // Shares `ok` by reference, so a failure here also stops the writes that follow.
    const auto file = [&] (const std::string& stem, const Bytes& bytes) {
        ok = ok && CurveWriter::writeFile (folder / (stem + "Output.dat"), bytes);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    file ("WrongName", CurveWriter::tube1Bytes ("OtherOutput.dat", -9.0f, 9.0f, rampCount, ramp()));
    file ("MarkerTwo", withInt ("MarkerTwo", 128, 2));
    file ("CheckFloat", withFloat (goodTube1 ("CheckFloat"), 132, 0.5f));
    auto truncated = goodTube1 ("Truncated");
    // Drops 1000 samples while the header keeps the old count; rampCount has to stay above 1000
    // for some to be left.
    truncated.resize (truncated.size() - 4 * 1000);
    file ("Truncated", truncated);
    // The largest positive 32-bit count over a file of just 3 samples. At 4 bytes each it claims
    // more than 8 GB, a size that no longer fits 32 bits.
    auto huge = withInt ("HugeCount", 144, 0x7fffffff);
    huge.resize (Format::tube1HeaderSize + 12);
    file ("HugeCount", huge);
    file ("NegativeCount", withInt ("NegativeCount", 144, -5));
    file ("NanSample", withFloat (goodTube1 ("NanSample"), Format::tube1HeaderSize + 4 * 7, nan));
    // goodTube1() sets the minimum to -9, so a maximum of -9 leaves a range of zero width.
    file ("FlatRange", withFloat (goodTube1 ("FlatRange"), 152, -9.0f));
    file ("InfiniteRange", withFloat (goodTube1 ("InfiniteRange"), 152, inf));
    auto headerOnly = goodTube1 ("HeaderOnly");
    // 100 bytes end before the marker at 128, so the fixed fields are absent altogether.
    headerOnly.resize (100);
    file ("HeaderOnly", headerOnly);

    const auto meta2 = [&] (const std::string& stem) { return CurveWriter::tube2MetaBytes (stem + ".meta", smallGrid); };
    const auto meta4 = [&] (const std::string& stem) { return CurveWriter::pca4MetaBytes (stem + ".meta", smallGrid); };
    const auto shortened = [] (Bytes b) {
        b.resize (b.size() - 4);
        return b;
    };
    ok = ok && writePair (folder, "WrongNamePca", CurveWriter::tube2MetaBytes ("OtherPca.meta", smallGrid), tube2Data());
    // The four bytes are a little-endian 2 in place of the marker 1.
    ok = ok && writePair (folder, "MarkerTwoPca", patched (meta2 ("MarkerTwoPca"), 128, "\2\0\0\0", 4), tube2Data());
    ok = ok && writePair (folder, "CheckFloatPca", withFloat (meta2 ("CheckFloatPca"), 132, 1.0f), tube2Data());
    ok = ok && writePair (folder, "TruncatedPca", meta2 ("TruncatedPca"), shortened (tube2Data()));
    // 4096 * 4096 is 16,777,216 points a component, or 256 MiB of grids for two outputs of two
    // components. The data stays small, as the header alone should be refused.
    ok = ok
         && writePair (folder, "HugeGridPca",
                       CurveWriter::tube2MetaBytes ("HugeGridPca.meta", { 4096, 4096, -1.0f, 1.0f, 0.0f, 1.0f }),
                       tube2Data());
    // A more modest claim: 100 x 100 points need 2 * (8 + 16 + 20000) = 40,048 floats, which the
    // small grid's data does not supply.
    ok = ok
         && writePair (folder, "LargeGridPca",
                       CurveWriter::tube2MetaBytes ("LargeGridPca.meta", { 100, 100, -1.0f, 1.0f, 0.0f, 1.0f }),
                       tube2Data());
    ok = ok && CurveWriter::writeFile (folder / "MissingDataPca.meta", meta2 ("MissingDataPca"));

    // Four bytes replace only the tag's letters; its terminator at 132 stays.
    ok = ok && writePair (folder, "BadTagPca4", patched (meta4 ("BadTagPca4"), 128, "PCA5", 4), pca4Data());
    ok = ok && writePair (folder, "CheckFloatPca4", withFloat (meta4 ("CheckFloatPca4"), 164, 1.0f), pca4Data());
    ok = ok && writePair (folder, "WrongNamePca4", CurveWriter::pca4MetaBytes ("OtherPca4.meta", smallGrid), pca4Data());
    ok = ok && writePair (folder, "TruncatedPca4", meta4 ("TruncatedPca4"), shortened (pca4Data()));
    // Float 9 comes after the 8 biases (0 to 7) and the first weight, so it is the first
    // component's weight for the second rate.
    ok = ok && writePair (folder, "NanWeightPca4", meta4 ("NanWeightPca4"), withFloat (pca4Data(), 4 * 9, nan));
    return ok && writeOwnNameCurves (folder) && writeModuleSets (folder / "families");
}
} // namespace Fixtures
