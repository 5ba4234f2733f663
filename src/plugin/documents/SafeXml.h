#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// The one way text from outside (host chunks, presets, setting files) becomes
// an XML tree. JUCE's own parser recurses once per nesting level, expands
// entities without bound, reads external files a DOCTYPE names and matches tag
// names ignoring case; this one refuses any DOCTYPE or entity declaration,
// bounds size, depth and node count before anything grows, replaces invalid
// UTF-8 with U+FFFD so every string it makes is valid, and never recurses.
//
// Readers then match names exactly with the helpers below, never with
// XmlElement::hasTagName or getChildByName.
namespace SafeXml
{
struct Limits
{
    std::size_t maxBytes = 1 << 20;
    int maxDepth = 64;                 // the root is depth 1
    std::size_t maxNodes = 100000;     // elements and text runs
    int maxAttributes = 64;            // per element
};

// Host state chunks, main presets and container presets.
inline constexpr Limits documentLimits { std::size_t (64) << 20, 64, 2000000, 64 };
// MIDI setting files.
inline constexpr Limits settingLimits { std::size_t (1) << 20, 64, 20000, 64 };

enum class Status
{
    ok,
    missing,         // no such file
    notRegularFile,  // a folder, FIFO, device or socket (after following links)
    tooLarge,        // more bytes than the limit
    unreadable,      // open or read failed
    malformed,       // not well-formed XML
    declaration,     // a DOCTYPE or entity declaration
    tooDeep,
    tooMany          // nodes, attributes or distinct names over the limit
};

struct Result
{
    std::unique_ptr<juce::XmlElement> root; // null unless status is ok
    Status status = Status::malformed;
};

// UTF-8 bytes (a leading byte-order mark is skipped; a NUL ends the text).
Result parse (const void* data, std::size_t size, const Limits& limits);
Result parse (const juce::String& text, const Limits& limits);

// Opens the file only when stat, after following links, says it is a regular
// file within the byte limit (never a FIFO or device), reads at most that many
// bytes and parses them.
Result readFile (const juce::File& file, const Limits& limits);

// The same checks for files that are not XML; out receives the bytes.
Status readRegularFile (const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& out);

// Exact, case-sensitive name matching.
bool hasTag (const juce::XmlElement* element, juce::StringRef tag);
// The first child element with that tag; null when there is none.
juce::XmlElement* firstChild (const juce::XmlElement& parent, juce::StringRef tag);
// The last one.
juce::XmlElement* lastChild (const juce::XmlElement& parent, juce::StringRef tag);

// Child elements in document order (text nodes skipped), optionally only
// those with one tag: for (auto* e : SafeXml::children (parent, "Value")).
class Children
{
public:
    Children (const juce::XmlElement& parent, juce::String tag) : first (parent.getFirstChildElement()), wanted (std::move (tag)) {}

    class Iterator
    {
    public:
        Iterator (juce::XmlElement* start, const juce::String* tag) : element (start), wanted (tag) { skip(); }
        juce::XmlElement* operator*() const { return element; }
        Iterator& operator++()
        {
            element = element->getNextElement();
            skip();
            return *this;
        }
        bool operator!= (const Iterator& other) const { return element != other.element; }

    private:
        void skip()
        {
            while (element != nullptr && (element->isTextElement() || (wanted->isNotEmpty() && element->getTagName() != *wanted)))
                element = element->getNextElement();
        }
        juce::XmlElement* element;
        const juce::String* wanted;
    };

    Iterator begin() const { return { first, &wanted }; }
    Iterator end() const { return { nullptr, &wanted }; }

private:
    juce::XmlElement* first;
    juce::String wanted;
};

inline Children children (const juce::XmlElement& parent, juce::String tag = {})
{
    return { parent, std::move (tag) };
}

// Appends the elements in order in time linear in their number (JUCE's
// addChildElement walks the whole list for every child). The parent must have
// no children yet.
void adoptChildren (juce::XmlElement& parent, std::vector<std::unique_ptr<juce::XmlElement>> elements);

// Strict UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool isValidUtf8 (const char* data, std::size_t size);

// A number as the usual leading-number parse reads it, without overflow.
struct Number
{
    enum class Kind
    {
        finite,    // value holds it
        none,      // the text does not start with a number (reads as 0)
        nonFinite  // "inf", "nan" or beyond the range of a double
    };
    Kind kind = Kind::none;
    double value = 0.0;
};
Number readNumber (juce::StringRef text);

// Leading sign and digits (0 when there are none), saturating, then clamped to lo..hi.
int readInt (juce::StringRef text, int lo, int hi);
} // namespace SafeXml
