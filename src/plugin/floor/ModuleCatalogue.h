#pragma once

#include "plugin/floor/ModuleModel.h"

#include <memory>
#include <span>

class ModuleViewController;
namespace juce
{
class Component;
}

// The kinds the floor itself needs to name.
namespace ModuleIds
{
constexpr int notAvailable = 9999;
constexpr int container = 2201;
constexpr int cabinet = 200;
} // namespace ModuleIds

// What a module kind says of itself in "MODULEDESC" and in the browser.
struct ModuleIdentity
{
    const char* displayName;
    const char* description;
    const char* category; // "Amp", "Overdrive", "Distortion", ...
    const char* version = "1.0.0";
};

// The browser's icon groups, in display order.
enum class BrowserGroup
{
    amp,
    cabinet,
    drive,
    booster,
    dynamics,
    gate,
    equalizer,
    filter,
    modulation,
    delay,
    reverb,
    other,
    none
};

// The submenus of the module menu.
enum class MenuGroup
{
    amp,
    cabinet,
    overdrive,
    distortion,
    fuzz,
    preamp,
    booster,
    compressor,
    gate,
    equalizer,
    filter,
    chorus,
    flanger,
    phaser,
    tremolo,
    otherModulation,
    pitch,
    delay,
    reverb,
    other,
    none
};

struct ModulePicture
{
    const char* data = nullptr;
    int size = 0;
};

// One module kind: everything the factories, the browser, the menus and the
// floor controller know of it. A family's kinds file holds its rows.
struct ModuleKindRow
{
    int id;
    BrowserGroup browser = BrowserGroup::none;
    MenuGroup menu = MenuGroup::none;
    // Kinds of one nonzero group replace each other keeping their settings.
    int replaceGroup = 0;
    ModulePicture icon;
    // The icon's horizontal label, where it breaks other than the name.
    const char* iconLabel = nullptr;
    // An amplifier's cabinet and microphone in an "Amp + Cabinet" pair.
    const char* cabinet = nullptr;
    const char* microphone = nullptr;
    // The panel's size where its design gives it none of its category's
    // sizes; zero where it has one of them.
    struct PanelSize
    {
        int width = 0, height = 0;
    } panelSize {};
    ModuleIdentity identity {};
    // Null for the placeholder kind, which has no class.
    std::unique_ptr<ModuleModel> (*makeModel)() = nullptr;
    // Null when the model is not of the kind's class.
    ModuleViewController* (*makePanel) (ModuleModel* model, juce::Component* editor) = nullptr;
};

namespace ModuleCatalogue
{
// Every kind, in the browser's order within each group.
std::span<const ModuleKindRow> rows();
// Null for an identifier in no row.
const ModuleKindRow* find (int id);
// Null for a name in no row.
const ModuleKindRow* findByName (const juce::String& displayName);
bool isAmp (int id);
} // namespace ModuleCatalogue
