#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The editor's preferences file "QuorvelOrbit.setting": the window size, the
// placements of the module browser and the live switch panel, the four view
// sizes and which is active, and which factory preset releases were copied.
// Every value read is clamped to its range, so a hand-edited or broken file
// gives defined values; the file is replaced through a temporary file, so a
// write that stops half-way never leaves a truncated file behind.
struct EditorSettings
{
    // Placement codes of the module browser and the live switch panel.
    enum Placement
    {
        hidden = 0,
        top = 1,
        left = 2,
        right = 3,
        bottom = 4
    };

    // One wrapper's block ("PluginProperties" or "StandaloneProperties").
    struct WrapperBlock
    {
        int width = 1080;
        int height = 748;
        int minWidth = 1080;
        int minHeight = 748;
        int moduleListViewType = top;
        int macroParameterViewType = bottom;
        int macroParameterRowType = 1;
        int viewSizeType = 1;

        bool operator== (const WrapperBlock&) const = default;
    };

    static constexpr int numReleases = 23;
    static constexpr int minViewSize = 50;
    static constexpr int maxViewSize = 400;
    static constexpr int maxWindowSize = 10000;

    // The release folders in copy order and their flags.
    static const std::array<const char*, numReleases> releaseFolders;
    static const std::array<const char*, numReleases> releaseFlags;

    // The running wrapper's block name comes first in the file.
    bool standalone = false;
    WrapperBlock running;
    WrapperBlock other;
    std::array<int, 4> viewSizes { 90, 100, 110, 120 };
    std::array<bool, numReleases> copiedFlags {};

    // "QuorvelOrbit.setting" in "Tolvex/Settings" below the music folder.
    static juce::File fileIn (const juce::File& userMusicFolder);

    // Resets to the defaults, then reads what the file holds (a missing or
    // broken file leaves the defaults). Goes through the hardened parser.
    void read (const juce::File& file);
    // Reads a parsed document; null leaves the defaults.
    void read (const juce::XmlElement* root);

    std::unique_ptr<juce::XmlElement> toXml() const;
    // Creates the folders and replaces the file as a whole; false when the
    // folder or the file could not be written (the old file then stays).
    bool write (const juce::File& file) const;

    // The active size in percent x 0.01.
    double viewScale() const;
    // Stores a size (clamped) for a type 0..3.
    void setViewSize (int type, int percent);

    static int clampViewSize (int percent) { return juce::jlimit (minViewSize, maxViewSize, percent); }
};
