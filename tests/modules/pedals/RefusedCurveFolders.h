#pragma once

#include "support/TemporaryFolder.h"

#include <cstring>
#include <vector>

// Folders of a family's good curve files, each with one fault: the refused
// cases of a reader's checks, for the kinds' and panels' tests.
namespace pedal_test
{
struct RefusedCurve
{
    const char* fault;
    juce::File folder;
};

class RefusedCurveFolders
{
public:
    // fileNames: the files of one set in the family's identity folder.
    RefusedCurveFolders (const juce::File& identity, std::vector<juce::String> fileNames) : names (std::move (fileNames))
    {
        for (const auto& name : names)
            identity.getChildFile (name).loadFileAsData (good.emplace_back());
    }

    const std::vector<RefusedCurve>& all() const { return cases; }

protected:
    // The good bytes of the set's file at index `file`.
    const juce::MemoryBlock& original (size_t file = 0) const { return good[file]; }
    juce::MemoryBlock patched (size_t file, size_t offset, const void* bytes, size_t size) const
    {
        auto b = good[file];
        std::memcpy (static_cast<char*> (b.getData()) + offset, bytes, size);
        return b;
    }
    // A folder named after the fault with the given bytes for each file.
    void write (const char* fault, const std::vector<juce::MemoryBlock>& files)
    {
        const auto folder = root.subFolder (fault);
        for (size_t i = 0; i < names.size(); ++i)
            folder.getChildFile (names[i]).replaceWithData (files[i].getData(), files[i].getSize());
        cases.push_back ({ fault, folder });
    }

private:
    std::vector<juce::String> names;
    std::vector<juce::MemoryBlock> good;
    TemporaryFolder root;
    std::vector<RefusedCurve> cases;
};

// Folders of one good one-dimensional curve file of the family, each with
// one fault of its header or length: the name field, the int at 128, the
// float at 132, three samples (too few for the four-point reader), a file
// shorter than its count.
class RefusedCubicCurves : public pedal_test::RefusedCurveFolders
{
public:
    RefusedCubicCurves (const juce::File& identity, const juce::String& fileName) : RefusedCurveFolders (identity, { fileName })
    {
        write ("name", { patched (0, 0, "Other.dat", 10) });
        const int two = 2, three = 3;
        const float one = 1.0f;
        write ("int at 128", { patched (0, 128, &two, sizeof two) });
        write ("float at 132", { patched (0, 132, &one, sizeof one) });
        auto few = patched (0, 144, &three, sizeof three);
        few.setSize (164 + 3 * 4);
        write ("three samples", { few });
        auto shortFile = original();
        shortFile.setSize (shortFile.getSize() - 4);
        write ("short file", { shortFile });
    }
};
} // namespace pedal_test
