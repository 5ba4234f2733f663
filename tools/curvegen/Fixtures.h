#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Tiny tables for the reader tests, good and broken, with the values the
// tests expect of the good ones.
namespace Fixtures
{
// "ThreePointOutput.dat": -1..1, three samples.
inline const std::vector<float> threePoint { -0.5f, 0.25f, 2.0f };

// "RampOutput.dat": -9..9, sample i holds i.
constexpr int rampCount = 2049;

// "SquareOutput.dat": 3 x 3 over -1..1, sample (i, j) holds 10 i + j.
constexpr int squarePoints = 3;

// "SmallPca": 3 rows over -1..1, 2 columns over 0..1 (Tube2 layout, two
// outputs k = 0, 1). "SmallPca4": the same grid, four components.
constexpr int pcaRows = 3, pcaCols = 2;
inline float pcaBias (int output, int rate)
{
    return (float) (10 * output + rate);
}
inline float pcaWeight (int output, int component, int rate)
{
    return (float) (output + 1) * (component == 0 ? 1.0f : 0.5f) + 0.125f * (float) rate;
}
inline float pcaGrid (int output, int component, int row, int col)
{
    return (float) ((component + 1) * (row * pcaCols + col)) - (float) output;
}

// "OwnNameCurve.dat": a curve read by its whole name, the line 2x over
// -1..1 in five samples.
inline const std::string ownNameFile = "OwnNameCurve.dat";
constexpr int ownNamePoints = 5;
inline double ownNameCurve (double x)
{
    return 2.0 * x;
}

// A broken file set and the loader that must refuse it.
enum class Kind
{
    tube1,
    tube2,
    pca4,
    curveFile // a one-dimensional curve read by its whole name
};

struct Malformed
{
    // "<stem>Output.dat", "<stem>.meta" and "<stem>.dat", or the whole name
    // of a curve file.
    std::string stem;
    Kind kind;
    std::string fault;
    bool headerPasses = false; // the fault lies in the data alone
};

std::vector<Malformed> malformed();
// A curve file name of the whole name field's length, 128 bytes.
std::string unterminatedName();

// Sets of the data library's files for the module tests, one folder per
// family ("families/<family>"): "identity" holds every file of the family
// with identity contents (a one-dimensional curve gives its input back
// between -identityReach and +identityReach, a principal-component set gives
// its input back and keeps its state at 0), so that a chain of them is
// linear; "missing/<file>" is the identity set without that file;
// "malformed/<file>" the identity set with that file broken.
constexpr float identityReach = 1024.0f;
// Reach of a cubic reader's identity (it holds its last two points).
constexpr float cubicIdentityReach = 512.0f;
std::filesystem::path familySets (const std::filesystem::path& fixtures, const std::string& family);

bool write (const std::filesystem::path& folder);
} // namespace Fixtures
