/*
 * Parses XML bytes into a juce::XmlElement tree within the caller's limits, and adds helpers for
 * walking a tree and reading numbers from text. The file and string overloads both end in the byte
 * overload, which runs one Parser per call. The Parser moves one cursor forward through the bytes;
 * its reading methods leave it behind what they took and return a Status, and the first one other
 * than ok goes straight up to run(), which drops the partial tree. Finished elements wait in a
 * flat list until their parent closes, so deep nesting costs heap memory, not call stack.
 */
#include "plugin/documents/SafeXml.h"

#include "dsp/core/RegularFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace SafeXml
{
namespace
{
// U+FFFD stands in for invalid bytes and unusable character references. isNameStart leaves it out,
// so a name cannot contain it even when it is properly encoded.
constexpr std::uint32_t replacementCharacter = 0xfffd;
// Every distinct tag and attribute name lands in JUCE's global string pool,
// whose insertion is linear in its size.
constexpr std::size_t maxDistinctNames = 4096;
// Counted in UTF-8 bytes, not characters: a name of 256 bytes passes, one of 257 gives tooMany.
constexpr std::size_t maxNameBytes = 256;

// Continuation bytes have 10 as their top two bits, which is the range 0x80 to 0xbf.
bool isContinuation (unsigned char c)
{
    return (c & 0xc0) == 0x80;
}

// Decodes one character at p; an invalid or truncated sequence consumes one
// byte and gives U+FFFD (with valid = false).
std::uint32_t decodeUtf8 (const unsigned char*& p, const unsigned char* end, bool& valid)
{
    valid = true;
    const unsigned char c = *p;
    if (c < 0x80)
    {
        ++p;
        return c;
    }
    int extra = 0;
    std::uint32_t code = 0;
    // Bounds for the second byte only. The narrower ranges set below refuse overlong forms,
    // surrogates and code points above U+10FFFF; lead bytes that could begin nothing else fall
    // through to the last branch.
    unsigned char lo = 0x80, hi = 0xbf;
    if (c >= 0xc2 && c <= 0xdf)
    {
        extra = 1;
        code = c & 0x1fu;
    }
    else if (c >= 0xe0 && c <= 0xef)
    {
        extra = 2;
        code = c & 0x0fu;
        if (c == 0xe0)
            lo = 0xa0;
        else if (c == 0xed)
            hi = 0x9f; // no surrogates
    }
    else if (c >= 0xf0 && c <= 0xf4)
    {
        extra = 3;
        code = c & 0x07u;
        if (c == 0xf0)
            lo = 0x90;
        else if (c == 0xf4)
            hi = 0x8f;
    }
    else
    {
        ++p;
        valid = false;
        return replacementCharacter;
    }
    // A sequence takes extra + 1 bytes, so with extra = 2 and two bytes left it is truncated. The
    // length test must come first, as it is what allows p[1] and the later bytes to be read.
    if (end - p <= extra || p[1] < lo || p[1] > hi)
    {
        ++p;
        valid = false;
        return replacementCharacter;
    }
    for (int i = 2; i <= extra; ++i)
        if (! isContinuation (p[i]))
        {
            // Only the lead byte is consumed, so the bytes behind it get their own chance: 0xe2
            // 0x41 gives U+FFFD and then "A".
            ++p;
            valid = false;
            return replacementCharacter;
        }
    // Each further byte adds six bits: 0xe2 0x82 0xac starts as 0x2, becomes 0x82 and ends as
    // 0x20ac.
    for (int i = 1; i <= extra; ++i)
        code = (code << 6) | (p[i] & 0x3fu);
    p += extra + 1;
    return code;
}

// Expects a code point up to 0x10ffff that is no surrogate and does not check it; readReference
// replaces such values before calling. Example: 0xe9 becomes 0xc3 0xa9.
void appendUtf8 (std::string& out, std::uint32_t code)
{
    if (code < 0x80)
        out += (char) code;
    else if (code < 0x800)
    {
        out += (char) (0xc0 | (code >> 6));
        out += (char) (0x80 | (code & 0x3f));
    }
    else if (code < 0x10000)
    {
        out += (char) (0xe0 | (code >> 12));
        out += (char) (0x80 | ((code >> 6) & 0x3f));
        out += (char) (0x80 | (code & 0x3f));
    }
    else
    {
        out += (char) (0xf0 | (code >> 18));
        out += (char) (0x80 | ((code >> 12) & 0x3f));
        out += (char) (0x80 | ((code >> 6) & 0x3f));
        out += (char) (0x80 | (code & 0x3f));
    }
}

bool isXmlWhitespace (unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// XML 1.0 name characters.
bool isNameStart (std::uint32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (c >= 0xc0 && c <= 0xd6)
           || (c >= 0xd8 && c <= 0xf6) || (c >= 0xf8 && c <= 0x2ff) || (c >= 0x370 && c <= 0x37d)
           || (c >= 0x37f && c <= 0x1fff) || (c >= 0x200c && c <= 0x200d) || (c >= 0x2070 && c <= 0x218f)
           || (c >= 0x2c00 && c <= 0x2fef) || (c >= 0x3001 && c <= 0xd7ff) || (c >= 0xf900 && c <= 0xfdcf)
           || (c >= 0xfdf0 && c <= 0xfffd && c != replacementCharacter) || (c >= 0x10000 && c <= 0xeffff);
}

bool isNameChar (std::uint32_t c)
{
    return isNameStart (c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xb7 || (c >= 0x300 && c <= 0x36f)
           || (c >= 0x203f && c <= 0x2040);
}

// The length is passed along, so the conversion does not depend on a terminator. The bytes must be
// valid UTF-8, which readName and copyCharacter see to.
juce::String toJuceString (const std::string& s)
{
    return juce::String::fromUTF8 (s.data(), (int) s.size());
}

// Good for one document: the cursor, the node count and the set of names are not reset. The input
// bytes and the Limits are only referred to and must outlive the parser.
class Parser
{
public:
    Parser (const unsigned char* begin, const unsigned char* end, const Limits& l) : p (begin), last (end), limits (l) {}

    // The root is non-null exactly when the status is ok, so a caller never sees half a tree.
    Result run()
    {
        Result result;
        result.status = parseDocument (result.root);
        if (result.status != Status::ok)
            result.root.reset();
        return result;
    }

private:
    // An element whose end tag has not been reached. The name is kept as raw bytes to compare with
    // the end tag; entries of `pending` from firstChild on are its children so far.
    struct Open
    {
        std::unique_ptr<juce::XmlElement> element;
        std::string name;
        std::size_t firstChild; // index into `pending`
    };

    Status parseDocument (std::unique_ptr<juce::XmlElement>& root)
    {
        // A UTF-8 byte order mark is accepted at the very start only.
        if (last - p >= 3 && p[0] == 0xef && p[1] == 0xbb && p[2] == 0xbf)
            p += 3;

        // Prolog: declaration, comments, processing instructions.
        for (;;)
        {
            skipWhitespace();
            if (p == last)
                return Status::malformed;
            auto status = Status::ok;
            // skipMarkup returns true for markup it refuses as well, so the status has to be
            // looked at. A "<" it does not claim opens the root and stays unconsumed for
            // parseElements.
            if (skipMarkup (status))
            {
                if (status != Status::ok)
                    return status;
            }
            else if (*p == '<')
            {
                break;
            }
            else
            {
                return Status::malformed;
            }
        }

        if (auto status = parseElements (root); status != Status::ok)
            return status;
        // Whatever follows the root element is not looked at.
        return Status::ok;
    }

    // The root element and everything inside it, without recursion.
    Status parseElements (std::unique_ptr<juce::XmlElement>& root)
    {
        std::vector<Open> stack;
        // Finished children of all open elements, in document order. In <a><b/><c/></a>, a opens
        // with firstChild 0, b and c land at 0 and 1, and closing a takes both and leaves the list
        // empty.
        std::vector<std::unique_ptr<juce::XmlElement>> pending;
        // Collects text across references, CDATA sections and skipped comments, so "x<!-- -->y"
        // becomes the single text element "xy". A run is dropped unless keepText was set, which is
        // how indentation between tags disappears.
        std::string text;
        bool keepText = false;

        // Has to run before every start and end tag, otherwise text would land behind the element
        // that follows it or in the wrong parent. Dropped whitespace does not count towards
        // maxNodes.
        const auto flushText = [&]() -> Status {
            if (keepText)
            {
                if (++nodes > limits.maxNodes)
                    return Status::tooMany;
                pending.emplace_back (juce::XmlElement::createTextElement (toJuceString (text)));
            }
            text.clear();
            keepText = false;
            return Status::ok;
        };

        // Gives a finished element to its parent, or makes it the root.
        const auto finish = [&] (std::unique_ptr<juce::XmlElement> element) {
            if (stack.empty())
                root = std::move (element);
            else
                pending.push_back (std::move (element));
        };

        const auto close = [&]() {
            // The element leaves the stack before finish() runs, so that finish() sees its parent
            // on top, or an empty stack for the root.
            auto open = std::move (stack.back());
            stack.pop_back();
            // Going backwards with prepends keeps document order without walking the child list
            // for each insertion. release() hands ownership to the parent; the resize then removes
            // the emptied pointers.
            for (auto i = pending.size(); i > open.firstChild; --i)
                open.element->prependChildElement (pending[i - 1].release());
            pending.resize (open.firstChild);
            finish (std::move (open.element));
        };

        // Ends once a root exists and nothing is open, which also covers a self-closing root.
        do
        {
            if (p == last)
                return Status::malformed;

            if (*p != '<')
            {
                if (stack.empty())
                    return Status::malformed;
                if (auto status = readCharacterData (text, keepText); status != Status::ok)
                    return status;
                continue;
            }

            auto status = Status::ok;
            // Must be tested before skipMarkup, which would take the "<!" for a declaration and
            // refuse it.
            if (startsWith ("<![CDATA["))
            {
                if (stack.empty())
                    return Status::malformed;
                p += 9;
                if (status = readCdata (text); status != Status::ok)
                    return status;
                // CDATA is kept even when it is blank or empty, unlike plain whitespace.
                keepText = true;
            }
            else if (skipMarkup (status))
            {
                if (status != Status::ok)
                    return status;
            }
            else if (startsWith ("</"))
            {
                if (stack.empty())
                    return Status::malformed;
                p += 2;
                std::string name;
                if (status = readName (name); status != Status::ok)
                    return status;
                skipWhitespace();
                if (p == last || *p != '>' || name != stack.back().name)
                    return Status::malformed;
                ++p;
                // The text in front of the end tag is still inside the element, so it has to be in
                // `pending` before close() collects the children.
                if (status = flushText(); status != Status::ok)
                    return status;
                close();
            }
            else
            {
                if (status = flushText(); status != Status::ok)
                    return status;
                ++p;
                // The stack holds the ancestors, so this is the new element's own depth,
                // self-closing ones included. With maxDepth 2, c in <a><b><c/> is at 2 + 1 = 3 and
                // gives tooDeep.
                if ((int) stack.size() + 1 > limits.maxDepth)
                    return Status::tooDeep;
                if (++nodes > limits.maxNodes)
                    return Status::tooMany;
                Open open;
                if (status = readName (open.name); status != Status::ok)
                    return status;
                open.element = std::make_unique<juce::XmlElement> (toJuceString (open.name));
                bool empty = false;
                if (status = readAttributes (*open.element, empty); status != Status::ok)
                    return status;
                if (empty)
                {
                    finish (std::move (open.element));
                }
                else
                {
                    // Taken after the flush above, so text in front of this tag stays with the
                    // parent.
                    open.firstChild = pending.size();
                    stack.push_back (std::move (open));
                }
            }
        } while (! stack.empty() || root == nullptr);
        return Status::ok;
    }

    // Attributes up to and including ">" or "/>".
    Status readAttributes (juce::XmlElement& element, bool& empty)
    {
        int count = 0;
        for (;;)
        {
            // Whitespace is optional before ">" and "/>" but required before an attribute:
            // a="1"b="2" is malformed.
            const bool spaced = skipWhitespace();
            if (p == last)
                return Status::malformed;
            if (*p == '>')
            {
                ++p;
                return Status::ok;
            }
            if (*p == '/')
            {
                if (last - p < 2 || p[1] != '>')
                    return Status::malformed;
                p += 2;
                empty = true;
                return Status::ok;
            }
            if (! spaced)
                return Status::malformed;
            if (++count > limits.maxAttributes)
                return Status::tooMany;

            std::string name;
            if (auto status = readName (name); status != Status::ok)
                return status;
            skipWhitespace();
            if (p == last || *p != '=')
                return Status::malformed;
            ++p;
            skipWhitespace();
            if (p == last || (*p != '"' && *p != '\''))
                return Status::malformed;
            // Only the same quote ends the value; the other kind may appear inside it.
            const unsigned char quote = *p++;

            std::string value;
            for (;;)
            {
                if (p == last)
                    return Status::malformed;
                if (*p == quote)
                {
                    ++p;
                    break;
                }
                if (*p == '<')
                    return Status::malformed;
                if (*p == '&')
                {
                    if (auto status = readReference (value); status != Status::ok)
                        return status;
                    continue;
                }
                // Tabs and line ends are copied as they are, not turned into spaces as XML's
                // attribute normalisation would do.
                copyCharacter (value);
            }

            const juce::Identifier id (toJuceString (name));
            // A repeated attribute is refused here because setAttribute would silently replace the
            // first value.
            if (element.hasAttribute (id.toString()))
                return Status::malformed;
            element.setAttribute (id, toJuceString (value));
        }
    }

    // Text up to the next "<", references resolved. Line ends stay as they
    // are: JUCE writes a carriage return in text unescaped, and a state must
    // read back exactly as it was written.
    Status readCharacterData (std::string& text, bool& keepText)
    {
        while (p != last && *p != '<')
        {
            if (*p == '&')
            {
                // Marks where the reference's output begins, so that only the new characters are
                // examined. A reference to a blank, such as &#32;, does not by itself make the run
                // worth keeping.
                const auto before = text.size();
                if (auto status = readReference (text); status != Status::ok)
                    return status;
                keepText = keepText || text.find_first_not_of (" \t\n\r", before) != std::string::npos;
            }
            else
            {
                keepText = keepText || ! isXmlWhitespace (*p);
                copyCharacter (text);
            }
        }
        return Status::ok;
    }

    // Starts behind the opening marker and ends at the first "]]>". References are not resolved
    // here, so &amp; stays five characters.
    Status readCdata (std::string& text)
    {
        for (;;)
        {
            if (p == last)
                return Status::malformed;
            if (startsWith ("]]>"))
            {
                p += 3;
                return Status::ok;
            }
            copyCharacter (text);
        }
    }

    // "&...;" at p: the five predefined entities and character references.
    // Anything else names an entity that no document can declare here.
    Status readReference (std::string& out)
    {
        ++p;
        // The semicolon is part of each name, so "&lt" without one does not match and ends as
        // malformed.
        static const struct
        {
            const char* name;
            char c;
        } predefined[] = { { "lt;", '<' }, { "gt;", '>' }, { "amp;", '&' }, { "apos;", '\'' }, { "quot;", '"' } };
        for (const auto& entity : predefined)
            if (startsWith (entity.name))
            {
                p += std::strlen (entity.name);
                out += entity.c;
                return Status::ok;
            }
        if (p == last || *p != '#')
            return Status::malformed;
        ++p;
        // Only a lower-case x announces hexadecimal; in "&#X41;" the X is not a digit and the
        // reference is malformed.
        const bool hex = p != last && *p == 'x';
        if (hex)
            ++p;
        std::uint32_t code = 0;
        int digits = 0;
        for (; p != last && *p != ';'; ++p)
        {
            int d = -1;
            if (*p >= '0' && *p <= '9')
                d = *p - '0';
            else if (hex && *p >= 'a' && *p <= 'f')
                d = *p - 'a' + 10;
            else if (hex && *p >= 'A' && *p <= 'F')
                d = *p - 'A' + 10;
            if (d < 0)
                return Status::malformed;
            // Saturates above the last code point.
            code = std::min<std::uint32_t> (code * (hex ? 16u : 10u) + (std::uint32_t) d, 0x110000u);
            ++digits;
        }
        // Refuses a missing semicolon and references without digits, such as "&#;" and "&#x;".
        if (p == last || digits == 0)
            return Status::malformed;
        ++p;
        // Zero, surrogates and values past the last code point become U+FFFD. Zero must not get
        // through, since it would end the JUCE string early. "&#9999999999;" arrives here
        // saturated at 0x110000.
        if (code == 0 || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
            code = replacementCharacter;
        appendUtf8 (out, code);
        return Status::ok;
    }

    // Takes the longest run of name characters. The first one follows the stricter rule, so "a1"
    // is a name and "1a" is malformed.
    Status readName (std::string& out)
    {
        const auto* start = p;
        bool first = true;
        while (p != last)
        {
            const auto* at = p;
            bool valid = true;
            const auto c = decodeUtf8 (p, last, valid);
            if (valid && (first ? isNameStart (c) : isNameChar (c)))
            {
                first = false;
                continue;
            }
            // The character that ended the name goes back to the caller, which may need it as "=",
            // ">" or whitespace.
            p = at;
            break;
        }
        if (first)
            return Status::malformed;
        if ((std::size_t) (p - start) > maxNameBytes)
            return Status::tooMany;
        out.assign ((const char*) start, (std::size_t) (p - start));
        // Tags and attributes share this count. Once the set is full, names already seen still
        // pass and a new one gives tooMany.
        if (names.size() < maxDistinctNames)
            names.insert (out);
        else if (names.count (out) == 0)
            return Status::tooMany;
        return Status::ok;
    }

    // One character, invalid UTF-8 replaced.
    void copyCharacter (std::string& out)
    {
        // The caller makes sure that p is not at the end. One invalid byte turns into the three
        // bytes of U+FFFD, so the output can be longer than the input.
        if (*p < 0x80)
        {
            out += (char) *p++;
            return;
        }
        const auto* start = p;
        bool valid = true;
        const auto c = decodeUtf8 (p, last, valid);
        if (valid)
            out.append ((const char*) start, (std::size_t) (p - start));
        else
            appendUtf8 (out, c);
    }

    // Skips a comment or processing instruction at p; a declaration (DOCTYPE,
    // ENTITY, ELEMENT, ATTLIST, NOTATION) is refused outright, whatever it
    // holds. False when p is at none of these; status tells what went wrong.
    bool skipMarkup (Status& status)
    {
        if (startsWith ("<!--") || startsWith ("<?"))
        {
            const bool comment = p[1] == '!';
            // The search starts behind the opener, so that "<!-->" is not taken for a complete
            // comment whose dashes serve twice.
            if (! skipPast (comment ? 4 : 2, comment ? "-->" : "?>"))
                status = Status::malformed;
            return true;
        }
        if (! startsWith ("<!"))
            return false;
        // Any other "<!" is malformed. The keywords match in upper case only, so "<!doctype" is
        // refused too, but with this status.
        status = Status::malformed;
        for (const char* keyword : { "<!DOCTYPE", "<!ENTITY", "<!ELEMENT", "<!ATTLIST", "<!NOTATION" })
            if (startsWith (keyword))
                status = Status::declaration;
        return true;
    }

    bool skipWhitespace()
    {
        const auto* start = p;
        while (p != last && isXmlWhitespace (*p))
            ++p;
        return p != start;
    }

    // Looks without moving p. The length test keeps memcmp from reading past the end.
    bool startsWith (const char* literal) const
    {
        const auto n = std::strlen (literal);
        return (std::size_t) (last - p) >= n && std::memcmp (p, literal, n) == 0;
    }

    // Moves p past the first terminator found from `from` bytes on.
    bool skipPast (std::size_t from, const char* terminator)
    {
        const std::string_view rest ((const char*) p, (std::size_t) (last - p));
        const auto at = rest.find (terminator, from);
        if (at == std::string_view::npos)
            return false;
        p += at + std::strlen (terminator);
        return true;
    }

    const unsigned char* p;
    const unsigned char* const last;
    const Limits& limits;
    // Elements and kept text elements together, checked against maxNodes.
    std::size_t nodes = 0;
    std::unordered_set<std::string> names;
};

} // namespace

Result parse (const void* data, std::size_t size, const Limits& limits)
{
    if (data == nullptr || size == 0)
        return {};
    if (size > limits.maxBytes)
        return { nullptr, Status::tooLarge };
    const auto* begin = static_cast<const unsigned char*> (data);
    // The document ends at the first zero byte, if there is one, and what follows is ignored. The
    // size limit above still counts all bytes: 100 bytes with a zero at index 40 are measured as
    // 100 and parsed as 40.
    const auto* end = static_cast<const unsigned char*> (std::memchr (begin, 0, size));
    return Parser (begin, end != nullptr ? end : begin + size, limits).run();
}

Result parse (const juce::String& text, const Limits& limits)
{
    return parse (text.toRawUTF8(), text.getNumBytesAsUTF8(), limits);
}

// `out` is replaced on success only; after a failure it still holds what the caller put there.
Status readRegularFile (const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& out)
{
    std::vector<std::uint8_t> bytes;
    switch (RegularFile::read (file.getFullPathName().toStdString(), maxBytes, bytes))
    {
        case RegularFile::Status::ok: break;
        case RegularFile::Status::missing: return Status::missing;
        case RegularFile::Status::notRegularFile: return Status::notRegularFile;
        case RegularFile::Status::tooLarge: return Status::tooLarge;
        case RegularFile::Status::unreadable: return Status::unreadable;
    }
    out.replaceAll (bytes.data(), bytes.size());
    return Status::ok;
}

Result readFile (const juce::File& file, const Limits& limits)
{
    juce::MemoryBlock bytes;
    const auto status = readRegularFile (file, limits.maxBytes, bytes);
    // A failed read keeps its own status, so the caller can tell a missing file from a malformed
    // one.
    if (status != Status::ok)
        return { nullptr, status };
    return parse (bytes.getData(), bytes.getSize(), limits);
}

// Accepts null and answers false, so lookup results can be passed in directly. Text elements never
// match.
bool hasTag (const juce::XmlElement* element, juce::StringRef tag)
{
    return element != nullptr && ! element->isTextElement() && element->getTagName() == tag;
}

// Searches direct children only. The returned pointer does not own the element, which still
// belongs to the parent.
juce::XmlElement* firstChild (const juce::XmlElement& parent, juce::StringRef tag)
{
    for (auto* child = parent.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (hasTag (child, tag))
            return child;
    return nullptr;
}

// Runs through the whole list, so among children with the same tag the last one wins.
juce::XmlElement* lastChild (const juce::XmlElement& parent, juce::StringRef tag)
{
    juce::XmlElement* found = nullptr;
    for (auto* child = parent.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (hasTag (child, tag))
            found = child;
    return found;
}

// Takes ownership and keeps the order of the vector. The parent must be empty, because children it
// already had would end up behind the new ones.
void adoptChildren (juce::XmlElement& parent, std::vector<std::unique_ptr<juce::XmlElement>> elements)
{
    jassert (parent.getFirstChildElement() == nullptr);
    for (auto i = elements.size(); i > 0; --i)
        parent.prependChildElement (elements[i - 1].release());
}

// decodeUtf8 moves at least one byte each time, so the loop ends. An empty range is valid, and so
// is a zero byte.
bool isValidUtf8 (const char* data, std::size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*> (data);
    const auto* end = p + size;
    while (p != end)
    {
        bool valid = true;
        decodeUtf8 (p, end, valid);
        if (! valid)
            return false;
    }
    return true;
}

// Gathers the significant digits and a decimal exponent separately, then converts both at once.
// "-0.0125" gives the digits 125 and exponent -4, so "125e-4" is converted and negated. Whatever
// follows the number is ignored: "12abc" is 12.
Number readNumber (juce::StringRef text)
{
    // Significant digits beyond these cannot change a double.
    constexpr std::size_t maxDigits = 800;
    // Clamping to this keeps the exponent arithmetic from overflowing, however long the text is.
    constexpr long long maxExponent = 1000000;

    auto s = text.text;
    while (s.isWhitespace())
        ++s;
    bool negative = false;
    if (*s == '-' || *s == '+')
    {
        negative = *s == '-';
        ++s;
    }

    // "inf", "infinity" and "nan" in any case.
    for (const char* word : { "inf", "nan" })
        if (juce::CharacterFunctions::compareIgnoreCaseUpTo (s, juce::CharPointer_ASCII (word), 3) == 0)
            return { Number::Kind::nonFinite, 0.0 };

    std::string digits;
    long long exponent = 0;
    bool anyDigit = false;
    const auto addExponent = [&exponent, maxExponent] (long long delta) {
        exponent = std::clamp (exponent + delta, -maxExponent, maxExponent);
    };

    for (; s.isDigit(); ++s)
    {
        anyDigit = true;
        // Leading zeros are not stored but do count as digits, so "000" is zero and not a missing
        // number.
        if (digits.empty() && *s == '0')
            continue;
        if (digits.size() < maxDigits)
            digits += (char) *s;
        else
            addExponent (1);
    }
    if (*s == '.')
    {
        ++s;
        for (; s.isDigit(); ++s)
        {
            anyDigit = true;
            if (digits.empty() && *s == '0')
            {
                // A zero between the point and the first significant digit only shifts the
                // exponent.
                addExponent (-1);
                continue;
            }
            if (digits.size() < maxDigits)
            {
                digits += (char) *s;
                addExponent (-1);
            }
        }
    }
    if (! anyDigit)
        return {};

    if (*s == 'e' || *s == 'E')
    {
        // Works on a copy because the exponent counts only if a digit follows: "5e" and "5e+" are
        // both 5.
        auto e = s;
        ++e;
        bool negativeExponent = false;
        if (*e == '-' || *e == '+')
        {
            negativeExponent = *e == '-';
            ++e;
        }
        if (e.isDigit())
        {
            long long value = 0;
            for (; e.isDigit(); ++e)
                value = std::min (value * 10 + (*e - '0'), maxExponent);
            addExponent (negativeExponent ? -value : value);
        }
    }

    // Only zeros were read, so there is no digit to build a token from. The sign survives as -0.0.
    if (digits.empty())
        return { Number::Kind::finite, negative ? -0.0 : 0.0 };

    // std::from_chars ignores the locale, so a system with a decimal comma reads the same value.
    const auto token = digits + "e" + std::to_string (exponent);
    double value = 0.0;
    const auto [end, error] = std::from_chars (token.data(), token.data() + token.size(), value);
    juce::ignoreUnused (end);
    // The same error reports both directions. The digit count plus the exponent tells them apart:
    // "1e400" gives 401 and is not finite, "1e-400" gives -399 and becomes zero.
    if (error == std::errc::result_out_of_range)
    {
        // Too large is not finite; too small is zero.
        if ((long long) digits.size() + exponent > 0)
            return { Number::Kind::nonFinite, 0.0 };
        value = 0.0;
    }
    else if (error != std::errc() || ! std::isfinite (value))
    {
        return { Number::Kind::nonFinite, 0.0 };
    }
    return { Number::Kind::finite, negative ? -value : value };
}

// Reads the leading integer and clamps it to lo..hi, which needs lo <= hi. "12.7" gives 12; text
// without digits counts as 0, so "abc" with the range 1 to 8 gives 1.
int readInt (juce::StringRef text, int lo, int hi)
{
    // Far beyond the int range, yet small enough that ten times it still fits in a long long. An
    // endless row of digits therefore ends at lo or hi instead of wrapping round.
    constexpr long long saturation = (long long) 1 << 40;
    auto s = text.text;
    while (s.isWhitespace())
        ++s;
    const bool negative = *s == '-';
    if (*s == '-' || *s == '+')
        ++s;
    long long value = 0;
    for (; s.isDigit(); ++s)
        value = std::min (value * 10 + (*s - '0'), saturation);
    return (int) std::clamp (negative ? -value : value, (long long) lo, (long long) hi);
}
} // namespace SafeXml
