/*
 * Decides how two paths relate by splitting them into components and matching these from the root
 * down. The other public functions all go through components, so they agree on separators and
 * dots.
 */
#include "ui/widgets/PathRules.h"

namespace
{
bool sameName (const juce::String& a, const juce::String& b)
{
    return juce::File::areFileNamesCaseSensitive() ? a == b : a.equalsIgnoreCase (b);
}

// Whether `inner` starts with every component of `outer`.
bool startsWith (const juce::StringArray& inner, const juce::StringArray& outer)
{
    // Keeps inner[i] in range below. An empty outer, the root, matches every path.
    if (inner.size() < outer.size())
        return false;
    for (int i = 0; i < outer.size(); ++i)
        if (! sameName (inner[i], outer[i]))
            return false;
    return true;
}
} // namespace

namespace PathRules
{
juce::StringArray components (const juce::String& path)
{
    juce::StringArray parts;
    for (const auto& part : juce::StringArray::fromTokens (path.replaceCharacter ('\\', '/'), "/", {}))
    {
        // Leading, trailing and doubled separators produce empty tokens, which are dropped here.
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..")
        {
            // At the root there is nothing to remove, so "/../a" gives a.
            if (! parts.isEmpty())
                parts.remove (parts.size() - 1);
            continue;
        }
        parts.add (part);
    }
    return parts;
}

juce::String normalised (const juce::String& path)
{
    return "/" + components (path).joinIntoString ("/");
}

bool isSameOrInside (const juce::String& path, const juce::String& folder)
{
    return startsWith (components (path), components (folder));
}

bool isInside (const juce::String& path, const juce::String& folder)
{
    const auto inner = components (path);
    const auto outer = components (folder);
    // The strict size test excludes the folder itself. "/a/bc" is not inside "/a/b", because the
    // names bc and b differ.
    return inner.size() > outer.size() && startsWith (inner, outer);
}

juce::String relativePath (const juce::String& path, const juce::String& folder)
{
    const auto inner = components (path);
    const auto outer = components (folder);
    if (inner.size() <= outer.size() || ! startsWith (inner, outer))
        return {};
    juce::StringArray below;
    // "/a/b/c/d" relative to "/a/b" starts at i = 2 and gives "c/d".
    for (int i = outer.size(); i < inner.size(); ++i)
        below.add (inner[i]);
    return below.joinIntoString ("/");
}
} // namespace PathRules
