/*
 * Feeds the XML reader well-formed, damaged and oversized input and compares the status and the
 * tree it returns. Text goes in through parse and files through readFile, and both report a status
 * together with a root that is null unless the status is ok. The limits travel with each call, so
 * a test can use tiny ones to reach a border with a short document. Further tests cover the
 * helpers that work on a finished tree: exact name lookup, adopting children and reading numbers
 * out of text.
 */
#include "plugin/documents/SafeXml.h"

#include "support/TemporaryFolder.h"
#include "support/plugin/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using SafeXml::Status;

namespace
{
// Passes the length explicitly, so the end of the input is set by size() and not by a terminating
// zero.
SafeXml::Result parseText (const std::string& text, const SafeXml::Limits& limits = SafeXml::documentLimits)
{
    return SafeXml::parse (text.data(), text.size(), limits);
}

} // namespace

TEST (SafeXml, ReadsBackWhatJuceWrites)
{
    juce::XmlElement root ("tolvexPatch");
    // Mixes characters that need escaping, UTF-8 sequences of two, three and four bytes, and line
    // breaks and a tab, which an attribute keeps only if they are written as character references.
    root.setAttribute ("presetPath", "Live/Set \"1\" <&> \xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb8\n\r\tend");
    auto* value = root.createNewChildElement ("Value");
    value->setAttribute ("property", "LiveSwitchName1");
    // The outer spaces, the control character and the carriage return must all survive, so the
    // reader may neither trim text nor normalise its line ends.
    value->addTextElement ("  spaced <text> & \"quotes\" \xce\xa9\x01 \r\n line  ");
    root.createNewChildElement ("Empty");
    auto* nestedElement = root.createNewChildElement ("FLOOR")->createNewChildElement ("FILTER");
    nestedElement->setAttribute ("columnId", 3);

    // The default format adds a header and indentation, the other has neither. Both must yield the
    // same tree, so white space between elements must not turn into text nodes.
    for (auto format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine().withoutHeader() })
    {
        const auto written = root.toString (format);
        auto result = SafeXml::parse (written, SafeXml::documentLimits);
        ASSERT_EQ (result.status, Status::ok);
        ASSERT_NE (result.root, nullptr);
        // The false argument makes the order of attributes count as well.
        EXPECT_TRUE (result.root->isEquivalentTo (&root, false)) << written;
        EXPECT_EQ (result.root->toString (format), written);
    }
}

TEST (SafeXml, StructureMatchesTheStandard)
{
    // Text on both sides of a comment, CDATA and references joins into one node: x, y, <&>, then <
    // from &lt;, A from &#65; and B from &#x42;, which gives "xy<&><AB". The blanks between c and
    // d make no node, so the root has four children. The byte order mark is skipped, and whatever
    // follows the root's end tag is ignored.
    auto result = parseText ("\xef\xbb\xbf<?xml version=\"1.0\"?>\n<!-- c --><r a='1' b = \"2\">x<!-- c -->y<![CDATA[<&>]]>"
                             "&lt;&#65;&#x42;<c/>  \n  <d>t</d>tail</r>trailing junk");
    ASSERT_EQ (result.status, Status::ok);
    auto& r = *result.root;
    EXPECT_EQ (r.getStringAttribute ("a"), "1");
    EXPECT_EQ (r.getStringAttribute ("b"), "2");
    ASSERT_EQ (r.getNumChildElements(), 4);
    EXPECT_EQ (r.getChildElement (0)->getText(), "xy<&><AB");
    EXPECT_EQ (r.getChildElement (1)->getTagName(), "c");
    EXPECT_EQ (r.getChildElement (2)->getAllSubText(), "t");
    EXPECT_EQ (r.getChildElement (3)->getText(), "tail");
}

TEST (SafeXml, RefusesWhatItMustNotRead)
{
    // Tiny limits let short inputs cross one border at a time. The byte case is 71 bytes against
    // 64, the node case has six elements against five, and the attribute case has four against
    // three. The last two stay under 64 bytes, so size is not what stops them.
    SafeXml::Limits small;
    small.maxBytes = 64;
    small.maxNodes = 5;
    small.maxAttributes = 3;

    struct Case
    {
        const char* what;
        std::string text;
        Status expected;
        SafeXml::Limits limits;
    };
    // A declaration is refused for being there, whether or not anything refers to it: the external
    // file case has just an empty root. A reference without any declaration is a different error
    // and counts as malformed.
    const Case cases[] = {
        { "entity loop", "<!DOCTYPE r [<!ENTITY b \"&a;&a;&a;&a;\">]><r>&b;</r>", Status::declaration, SafeXml::documentLimits },
        { "billion laughs",
          "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">"
          "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;\">]><lolz>&lol3;</lolz>",
          Status::declaration, SafeXml::documentLimits },
        { "external file", "<!DOCTYPE r SYSTEM \"/dev/zero\"><r/>", Status::declaration, SafeXml::documentLimits },
        { "parameter entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"/dev/urandom\"> %p;]><r/>", Status::declaration,
          SafeXml::documentLimits },
        { "declaration inside", "<r><!ENTITY x \"y\"></r>", Status::declaration, SafeXml::documentLimits },
        { "undeclared entity", "<r>&a;</r>", Status::malformed, SafeXml::documentLimits },
        { "nested 30000 deep", nestedElements (30000), Status::tooDeep, SafeXml::documentLimits },
        { "nested 65 deep", nestedElements (65), Status::tooDeep, SafeXml::documentLimits },
        { "close tag of another name", "<a><b></a></b>", Status::malformed, SafeXml::documentLimits },
        { "unterminated", "<a><b>", Status::malformed, SafeXml::documentLimits },
        { "unterminated attribute", "<a b=\"1/>", Status::malformed, SafeXml::documentLimits },
        { "duplicate attribute", "<a b=\"1\" b=\"2\"/>", Status::malformed, SafeXml::documentLimits },
        { "no root", "<!-- only a comment -->", Status::malformed, SafeXml::documentLimits },
        { "empty", "", Status::malformed, SafeXml::documentLimits },
        { "text before the root", "x<a/>", Status::malformed, SafeXml::documentLimits },
        { "name of invalid UTF-8", "<a\xff/>", Status::malformed, SafeXml::documentLimits },
        { "bad character reference", "<a>&#xZZ;</a>", Status::malformed, SafeXml::documentLimits },
        { "over the byte limit", std::string ("<a>").append (64, 'x').append ("</a>"), Status::tooLarge, small },
        { "over the node limit", "<a><b/><b/><b/><b/><b/></a>", Status::tooMany, small },
        { "over the attribute limit", "<a b='1' c='2' d='3' e='4'/>", Status::tooMany, small },
        { "over the distinct names", "<a>" + [] {
              // Builds 5000 children from n0 to n4999. No name repeats, so the document is small
              // in bytes but rich in different names.
              std::string s;
              for (int i = 0; i < 5000; ++i)
                  s += "<n" + std::to_string (i) + "/>";
              return s;
          }() + "</a>",
          Status::tooMany, SafeXml::documentLimits },
    };
    for (const auto& c : cases)
    {
        const auto result = parseText (c.text, c.limits);
        EXPECT_EQ (result.status, c.expected) << c.what;
        // A refusal hands back no partial tree, even if the error comes after many good elements.
        EXPECT_EQ (result.root, nullptr) << c.what;
    }
    // The other side of the depth border: 64 levels are read, while 65 are refused above.
    EXPECT_EQ (parseText (nestedElements (64)).status, Status::ok);
}

// Bad bytes do not refuse the document; each is replaced on its own. The text gets two marks for
// the Latin-1 letters, three for the surrogate's bytes, two for the overlong form and one for each
// of the three references. The last reference, 1114112, is one past the highest code point. The
// literals are split because a hex escape would otherwise swallow a following letter such as a or
// e.
TEST (SafeXml, InvalidUtf8BecomesTheReplacementCharacter)
{
    // A truncated lead byte before "/", a Latin-1 name, a surrogate and an overlong form.
    auto result = parseText ("<r p=\"\xf0" "abc/d\">Gr\xfc\xdf" "e \xed\xa0\x80 \xc0\xaf &#0;&#xD800;&#1114112;</r>");
    ASSERT_EQ (result.status, Status::ok);
    const auto attribute = result.root->getStringAttribute ("p");
    const auto text = result.root->getAllSubText();
    EXPECT_EQ (attribute, juce::String::fromUTF8 ("\xef\xbf\xbd" "abc/d"));
    EXPECT_EQ (text, juce::String::fromUTF8 ("Gr\xef\xbf\xbd\xef\xbf\xbd" "e \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd "
                                             "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"));
    // The results must be valid UTF-8 themselves, or the damage would be passed on when the text
    // is written again.
    for (const auto& s : { attribute, text })
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (s.toRawUTF8(), (int) s.getNumBytesAsUTF8()));
}

// The lower-case "properties" comes first and has no id, so a lookup that ignored case would
// return an empty id instead of "1".
TEST (SafeXml, NamesMatchExactly)
{
    auto result = parseText ("<tolvexPatch><properties/>text<Properties id='1'/><Properties id='2'/></tolvexPatch>");
    ASSERT_EQ (result.status, Status::ok);
    const auto& root = *result.root;
    EXPECT_TRUE (SafeXml::hasTag (&root, "tolvexPatch"));
    EXPECT_FALSE (SafeXml::hasTag (&root, "TolvexPatch"));
    // A null element is a permitted argument and simply has no tag, so callers may pass on the
    // result of a failed lookup.
    EXPECT_FALSE (SafeXml::hasTag (nullptr, "tolvexPatch"));
    EXPECT_EQ (SafeXml::firstChild (root, "Properties")->getStringAttribute ("id"), "1");
    EXPECT_EQ (SafeXml::lastChild (root, "Properties")->getStringAttribute ("id"), "2");
    EXPECT_EQ (SafeXml::firstChild (root, "PROPERTIES"), nullptr);

    // The root also holds a text node, which must not appear among the children. That leaves three
    // elements in document order, or two when filtered by name.
    juce::StringArray all, only;
    for (auto* e : SafeXml::children (root))
        all.add (e->getTagName());
    for (auto* e : SafeXml::children (root, "Properties"))
        only.add (e->getStringAttribute ("id"));
    EXPECT_EQ (all, (juce::StringArray { "properties", "Properties", "Properties" }));
    EXPECT_EQ (only, (juce::StringArray { "1", "2" }));
}

// The number in columnId marks each child's original place. Adding the children at the front one
// by one would give 4 to 0 and fail here.
TEST (SafeXml, AdoptChildrenKeepsTheOrder)
{
    juce::XmlElement parent ("FLOOR");
    std::vector<std::unique_ptr<juce::XmlElement>> children;
    for (int i = 0; i < 5; ++i)
    {
        children.push_back (std::make_unique<juce::XmlElement> ("FILTER"));
        children.back()->setAttribute ("columnId", i);
    }
    // Ownership moves from the vector to the parent, so the children must not be used through the
    // vector afterwards.
    SafeXml::adoptChildren (parent, std::move (children));
    ASSERT_EQ (parent.getNumChildElements(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (parent.getChildElement (i)->getIntAttribute ("columnId"), i);
}

TEST (SafeXml, ReadNumber)
{
    using Kind = SafeXml::Number::Kind;
    // The longest valid start of the text is read, so "12abc" gives 12 and "1e" gives 1 without
    // its unfinished exponent. Results too small for a double become a finite 0, those too large
    // are nonFinite with value 0, and text without digits is none. Size is judged after the
    // exponent is applied: thirty decimal places with e30 make exactly 1.
    struct Case
    {
        std::string text;
        Kind kind;
        double value;
    };
    const Case cases[] = {
        { "1.5", Kind::finite, 1.5 },
        { "  -0.25e1", Kind::finite, -2.5 },
        { "+7", Kind::finite, 7.0 },
        { ".5", Kind::finite, 0.5 },
        { "12abc", Kind::finite, 12.0 },
        { "1e", Kind::finite, 1.0 },
        { "0.000000000000000000000000000001e30", Kind::finite, 1.0 },
        { "1e-400", Kind::finite, 0.0 },
        { "1e-99999999999", Kind::finite, 0.0 },
        { "00000000000000000000000000000000012", Kind::finite, 12.0 },
        { "", Kind::none, 0.0 },
        { "abc", Kind::none, 0.0 },
        { "-", Kind::none, 0.0 },
        { "e5", Kind::none, 0.0 },
        { "inf", Kind::nonFinite, 0.0 },
        { "-Infinity", Kind::nonFinite, 0.0 },
        { "NaN", Kind::nonFinite, 0.0 },
        { "1e400", Kind::nonFinite, 0.0 },
        { "1e99999999999", Kind::nonFinite, 0.0 },
        { std::string (400, '9'), Kind::nonFinite, 0.0 },
        { std::string (300, '9'), Kind::finite, 1e300 },
    };
    for (const auto& c : cases)
    {
        const auto number = SafeXml::readNumber (juce::String (c.text));
        EXPECT_EQ (number.kind, c.kind) << c.text;
        // Allows a few units in the last place, which suits the 300 nines that are compared with
        // 1e300.
        EXPECT_DOUBLE_EQ (number.value, c.value) << c.text;
    }
    EXPECT_EQ (SafeXml::readInt ("12abc", 0, 100), 12);
    // Far below even a 64-bit integer, the number must be clamped to the lower bound and must not
    // wrap round.
    EXPECT_EQ (SafeXml::readInt ("-99999999999999999999", -5, 5), -5);
    EXPECT_EQ (SafeXml::readInt ("x", -5, 5), 0);
}

// Links are followed and judged by what they lead to: the link to the regular file is read, those
// to the pipe and the device are refused. A directory counts as not regular, while an absent file
// has a status of its own.
TEST (SafeXml, FilesAreOpenedOnlyWhenRegularAndSmallEnough)
{
    TemporaryFolder folder;
    const auto regular = folder.get().getChildFile ("regular.xml");
    regular.replaceWithText ("<r>1</r>");
    const auto big = folder.get().getChildFile ("big.xml");
    // Comes to 107 bytes with its tags, over the limit of 64 set below. The regular file has 8.
    big.replaceWithText ("<r>" + juce::String::repeatedString ("x", 100) + "</r>");
    const auto fifo = folder.get().getChildFile ("fifo.xml");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that opened it that way would hang the test instead of failing it.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto toZero = folder.get().getChildFile ("zero.xml");
    ASSERT_EQ (symlink ("/dev/zero", toZero.getFullPathName().toRawUTF8()), 0);
    const auto toFifo = folder.get().getChildFile ("fifo-link.xml");
    ASSERT_EQ (symlink (fifo.getFullPathName().toRawUTF8(), toFifo.getFullPathName().toRawUTF8()), 0);
    const auto toRegular = folder.get().getChildFile ("link.xml");
    ASSERT_EQ (symlink (regular.getFullPathName().toRawUTF8(), toRegular.getFullPathName().toRawUTF8()), 0);
    const auto external = folder.get().getChildFile ("external.xml");
    // A regular file of 35 bytes, so it passes the checks on type and size and is refused only by
    // the parser, for its declaration.
    external.replaceWithText ("<!DOCTYPE r SYSTEM \"/dev/zero\"><r/>");

    SafeXml::Limits limits;
    limits.maxBytes = 64;
    struct Case
    {
        juce::File file;
        Status expected;
    };
    const Case cases[] = {
        { regular, Status::ok },
        { toRegular, Status::ok },
        { big, Status::tooLarge },
        { fifo, Status::notRegularFile },
        { toFifo, Status::notRegularFile },
        { toZero, Status::notRegularFile },
        { juce::File ("/dev/zero"), Status::notRegularFile },
        { juce::File ("/dev/urandom"), Status::notRegularFile },
        { folder.get(), Status::notRegularFile },
        { folder.get().getChildFile ("missing.xml"), Status::missing },
        { external, Status::declaration },
    };
    for (const auto& c : cases)
    {
        const auto result = SafeXml::readFile (c.file, limits);
        EXPECT_EQ (result.status, c.expected) << c.file.getFullPathName();
        // Ties the two results together in both directions: a tree exists exactly when the status
        // is ok.
        EXPECT_EQ (result.root != nullptr, c.expected == Status::ok) << c.file.getFullPathName();
    }
}
