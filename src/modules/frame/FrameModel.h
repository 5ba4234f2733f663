#pragma once

#include "modules/frame/FrameModelState.h"
#include "plugin/floor/ModuleCatalogue.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

class ModuleFrame;

// A text given as a template argument.
template <size_t N>
struct KindText
{
    constexpr KindText (const char (&text)[N]) { std::copy_n (text, N, chars); }
    char chars[N];
};

// A kind's line: the table of its "MODULESTATE" and its identity, as
// template arguments.
template <const std::vector<FrameModelState::Entry>& (*stateEntries)(), KindText displayName, KindText description,
          KindText category, KindText version>
struct KindLine
{
    static constexpr ModuleIdentity identity { displayName.chars, description.chars, category.chars, version.chars };
    static const std::vector<FrameModelState::Entry>& entries() { return stateEntries(); }
};

// A module kind on the frame: a core with its identity and its "MODULESTATE"
// (the family's table of entries), given by a Line (KindLine) or, without
// one, at construction. Every such module stores as many outputs
// as inputs, unless its frame keeps two (an effect core whose traits say
// alwaysTwoOutputs, FxFrame::setOutputsUsed); a core with a stereo switch
// answers more (getOutputsUsed).
template <class Core, class Line = void>
class FrameModel : public Core
{
public:
    static constexpr ModuleIdentity kindIdentity = []
    {
        if constexpr (std::is_void_v<Line>)
            return ModuleIdentity { "", "", "" };
        else
            return Line::identity;
    }();

    // The core's arguments follow: its curve folder, or none for a core whose
    // curves are computed.
    template <class... CoreArguments>
        requires std::is_void_v<Line>
    FrameModel (const ModuleIdentity& identity, const std::vector<FrameModelState::Entry>& stateEntries,
                CoreArguments&&... coreArguments)
        : Core (std::forward<CoreArguments> (coreArguments)...), entries (stateEntries)
    {
        setIdentity (identity);
    }

    // The core's arguments, for a kind whose line gives the rest.
    template <class... CoreArguments>
        requires (! std::is_void_v<Line>)
    explicit FrameModel (CoreArguments&&... coreArguments)
        : Core (std::forward<CoreArguments> (coreArguments)...), entries (Line::entries())
    {
        setIdentity (kindIdentity);
    }

    // A core's service timer stops before the curves it might reach go.
    ~FrameModel() override
    {
        if constexpr (std::is_base_of_v<ModuleFrame, Core>)
            this->stopService();
        else
            static_assert (! requires { this->stopService(); }, "a core with a service timer is a ModuleFrame");
    }

    void setInputsUsed (int n) override
    {
        ModuleModel::setInputsUsed (n);
        this->setOutputsUsed (n);
    }

    std::unique_ptr<juce::XmlElement> getModuleStateElement() override { return FrameModelState::write (*this, entries); }

    void readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calc) override
    {
        FrameModelState::read (*this, entries, first, calc);
    }

private:
    void setIdentity (const ModuleIdentity& identity)
    {
        this->name = identity.displayName;
        this->description = ModuleDescription::of (identity, "Effect");
    }

    const std::vector<FrameModelState::Entry>& entries;
};

// A module kind, one line each: a core, the table of its "MODULESTATE" and
// its identity.
template <class Core, const std::vector<FrameModelState::Entry>& (*stateEntries)(), KindText displayName,
          KindText description, KindText category = "Amp", KindText version = "1.0.0">
using FrameKind = FrameModel<Core, KindLine<stateEntries, displayName, description, category, version>>;
