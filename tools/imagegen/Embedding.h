#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace imagegen
{
struct EncodedImage
{
    std::string nameSpace;
    std::string name;
    juce::MemoryBlock png;
};

// Writes the C++ that embeds the pictures: for every namespace a header
// "include/ui/resources/<namespace>.h" declaring `<name>` and `<name>Size`
// and a source "src/<namespace>.cpp" holding the bytes, then the registry of
// all of them ("EmbeddedImages.h", "src/EmbeddedImages.cpp") and one header
// that includes everything ("BinaryImages.h"). Unchanged files are left
// untouched so that nothing recompiles for nothing.
bool writeEmbedding (const juce::File& folder, const std::vector<std::string>& namespaces,
                     const std::vector<EncodedImage>& images, juce::String& error);

// Replaces the file's content unless it already holds exactly these bytes.
bool writeIfChanged (const juce::File& file, const void* data, size_t size);

// A C++ identifier (letters, digits, underscores, not starting with a digit).
bool isIdentifier (const std::string& text);
} // namespace imagegen
