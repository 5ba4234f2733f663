#pragma once

#include <juce_core/juce_core.h>

namespace DocumentFile
{
// Writes through a temporary file renamed over the target, so a failed write
// never leaves a half-written file; false when nothing could be written.
inline bool write (const juce::XmlElement& document, const juce::File& file)
{
    return file.getParentDirectory().createDirectory().wasOk() && document.writeTo (file);
}
} // namespace DocumentFile
