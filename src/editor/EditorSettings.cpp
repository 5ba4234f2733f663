/*
 * Turns the settings document into an EditorSettings value and back. Reading starts from the
 * defaults and lays over them what the document holds, so an absent block or number keeps its
 * default; writing puts out the full set of values. The standalone flag picks which of the two
 * wrapper blocks is running and which is other, in both directions, so it has to be set before a
 * read and stay the same until the write.
 */
#include "editor/EditorSettings.h"

#include "plugin/documents/SafeXml.h"

#include <limits>

// Entry i here belongs to entry i of releaseFlags, as Ver.1.0.5 and v105Copied do at index 3. A
// new release needs an entry in both and a higher numReleases; an entry left out becomes a null
// pointer at the end.
const std::array<const char*, EditorSettings::numReleases> EditorSettings::releaseFolders {
    "Ver.1.0.0", "Ver.1.0.2", "Ver.1.0.3", "Ver.1.0.5", "Ver.1.1.0", "Ver.1.1.1", "Ver.1.1.4", "Ver.1.1.5",
    "Ver.1.1.6", "Ver.1.1.7", "Ver.1.1.9", "Ver.1.2.0", "Ver.1.2.2", "Ver.1.2.3", "Ver.1.2.4", "Ver.1.2.5",
    "Ver.1.2.6", "Ver.1.2.7", "Ver.1.2.9", "Ver.1.3.0", "Ver.1.3.1", "Ver.1.3.4", "Ver.1.3.6"
};

// These are the attribute names in the file, so a renamed flag reads as false from an older file.
const std::array<const char*, EditorSettings::numReleases> EditorSettings::releaseFlags {
    "v100Copied", "v102Copied", "v103Copied", "v105Copied", "v110Copied", "v111Copied", "v114Copied", "v115Copied",
    "v116Copied", "v117Copied", "v119Copied", "v120Copied", "v122Copied", "v123Copied", "v124Copied", "v125Copied",
    "v126Copied", "v127Copied", "v129Copied", "v130Copied", "v131Copied", "v134Copied", "v136Copied"
};

namespace
{
constexpr const char* rootTag = "tolvexQVORProperty";
constexpr const char* pluginTag = "PluginProperties";
constexpr const char* standaloneTag = "StandaloneProperties";
constexpr const char* sharedTag = "SharedProperties";
constexpr const char* presetTag = "PresetProperties";

// A settings file is a few hundred bytes.
constexpr SafeXml::Limits settingsLimits { std::size_t (64) << 10, 8, 64, 64 };

// The fallback is returned as it is; only a value from the file is held to lo..hi, so a width of
// 20000 becomes 10000.
int readInt (const juce::XmlElement& e, const char* key, int fallback, int lo, int hi)
{
    if (! e.hasAttribute (key))
        return fallback;
    return SafeXml::readInt (e.getStringAttribute (key), lo, hi);
}

// A code outside lo..hi becomes the one the window has always treated it as.
int readChoice (const juce::XmlElement& e, const char* key, int fallback, int lo, int hi, int outside)
{
    if (! e.hasAttribute (key))
        return fallback;
    // Read over the whole int range so that a code outside lo..hi is still seen as such: a
    // macroParameterViewType of 7 becomes hidden (0), where clamping would give 4.
    const int value = SafeXml::readInt (e.getStringAttribute (key), std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max());
    return value < lo || value > hi ? outside : value;
}

// The values already in b are the fallbacks, so b must hold the defaults on entry.
void readBlock (const juce::XmlElement& e, EditorSettings::WrapperBlock& b)
{
    using S = EditorSettings;
    b.width = readInt (e, "width", b.width, 1, S::maxWindowSize);
    b.height = readInt (e, "height", b.height, 1, S::maxWindowSize);
    b.minWidth = readInt (e, "minWidth", b.minWidth, 1, S::maxWindowSize);
    b.minHeight = readInt (e, "minHeight", b.minHeight, 1, S::maxWindowSize);
    // Unknown placements lay out as before: the browser at the bottom, the
    // live switch panel hidden; rows other than 1 are swapped; an unknown
    // size is Medium.
    b.moduleListViewType = readChoice (e, "moduleListViewType", b.moduleListViewType, 0, 4, S::bottom);
    b.macroParameterViewType = readChoice (e, "macroParameterViewType", b.macroParameterViewType, 0, 4, S::hidden);
    b.macroParameterRowType = readChoice (e, "macroParameterRowType", b.macroParameterRowType, 1, 2, 2);
    b.viewSizeType = readChoice (e, "viewSizeType", b.viewSizeType, 0, 3, 1);
}

void writeBlock (juce::XmlElement& e, const EditorSettings::WrapperBlock& b)
{
    e.setAttribute ("width", b.width);
    e.setAttribute ("height", b.height);
    e.setAttribute ("minWidth", b.minWidth);
    e.setAttribute ("minHeight", b.minHeight);
    e.setAttribute ("moduleListViewType", b.moduleListViewType);
    e.setAttribute ("macroParameterViewType", b.macroParameterViewType);
    e.setAttribute ("macroParameterRowType", b.macroParameterRowType);
    e.setAttribute ("viewSizeType", b.viewSizeType);
}

// The toolkit's boolean rule: the first character after white space.
bool readBool (const juce::XmlElement& e, const char* key)
{
    // An absent attribute gives an empty text, whose first character is 0, so the flag is false.
    // "Yes" and "1" are true, "on" is not.
    const auto first = e.getStringAttribute (key).trimStart()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}
} // namespace

juce::File EditorSettings::fileIn (const juce::File& userMusicFolder)
{
    return userMusicFolder.getChildFile ("Tolvex").getChildFile ("Settings").getChildFile ("QuorvelOrbit.setting");
}

void EditorSettings::read (const juce::File& file)
{
    const auto result = SafeXml::readFile (file, settingsLimits);
    read (result.root.get());
}

void EditorSettings::read (const juce::XmlElement* root)
{
    // The reset would clear standalone too, which is set by the caller and is not stored in the
    // file.
    const bool keepStandalone = standalone;
    *this = EditorSettings();
    standalone = keepStandalone;
    if (root == nullptr)
        return;

    if (auto* e = SafeXml::firstChild (*root, standalone ? standaloneTag : pluginTag))
        readBlock (*e, running);
    if (auto* e = SafeXml::firstChild (*root, standalone ? pluginTag : standaloneTag))
        readBlock (*e, other);
    // viewSize1 to viewSize4 fill indexes 0 to 3. A stored 30 becomes 50; an absent one keeps its
    // default, such as 90 for viewSize1.
    if (auto* e = SafeXml::firstChild (*root, sharedTag))
        for (int i = 0; i < 4; ++i)
            viewSizes[(size_t) i] = readInt (*e, ("viewSize" + juce::String (i + 1)).toRawUTF8(), viewSizes[(size_t) i],
                                             minViewSize, maxViewSize);
    if (auto* e = SafeXml::firstChild (*root, presetTag))
        for (size_t i = 0; i < copiedFlags.size(); ++i)
            copiedFlags[i] = readBool (*e, releaseFlags[i]);
}

std::unique_ptr<juce::XmlElement> EditorSettings::toXml() const
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    // read finds the blocks by tag, so their order here does not affect it.
    writeBlock (*root->createNewChildElement (standalone ? standaloneTag : pluginTag), running);
    writeBlock (*root->createNewChildElement (standalone ? pluginTag : standaloneTag), other);
    auto* shared = root->createNewChildElement (sharedTag);
    for (int i = 0; i < 4; ++i)
        shared->setAttribute ("viewSize" + juce::String (i + 1), viewSizes[(size_t) i]);
    auto* presets = root->createNewChildElement (presetTag);
    for (size_t i = 0; i < copiedFlags.size(); ++i)
        presets->setAttribute (releaseFlags[i], copiedFlags[i] ? "true" : "false");
    return root;
}

bool EditorSettings::write (const juce::File& file) const
{
    if (! file.getParentDirectory().createDirectory())
        return false;
    // Written beside the target and renamed over it: a reader or a second
    // window never sees a half-written file.
    juce::TemporaryFile temporary (file);
    // The target is untouched until the replacement below, so a failure here leaves the old file.
    if (! toXml()->writeTo (temporary.getFile(), {}))
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}

double EditorSettings::viewScale() const
{
    const int type = running.viewSizeType;
    if (type < 0 || type > 3)
        return 1.0;
    // viewSizes can be changed directly, so the size is clamped again: 110 gives 1.1, and 500
    // would give 4.0.
    return clampViewSize (viewSizes[(size_t) type]) * 0.01;
}

void EditorSettings::setViewSize (int type, int percent)
{
    // Any other type is ignored.
    if (type >= 0 && type < 4)
        viewSizes[(size_t) type] = clampViewSize (percent);
}
