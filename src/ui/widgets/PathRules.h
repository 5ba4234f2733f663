#pragma once

#include <juce_core/juce_core.h>

// Path relations computed on path components, never on text: "." and ".."
// resolved, repeated separators collapsed, '\' read as '/', names compared
// as the platform's file system does. Nothing is read from disk.
namespace PathRules
{
// The components of an absolute path ("/a/./b/../c" gives a, c).
juce::StringArray components (const juce::String& path);

// The path rebuilt from its components, '/' separated ("/" for the root).
juce::String normalised (const juce::String& path);

// True when `path` names `folder` itself or anything below it.
bool isSameOrInside (const juce::String& path, const juce::String& folder);

// True when `path` lies below `folder` (not the folder itself).
bool isInside (const juce::String& path, const juce::String& folder);

// `path` relative to `folder`, '/' separated, no leading separator; empty
// when the path does not lie below the folder.
juce::String relativePath (const juce::String& path, const juce::String& folder);
} // namespace PathRules
