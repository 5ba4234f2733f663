#pragma once

#include "modules/frame/FrameModelState.h"
#include "plugin/floor/ModuleCatalogue.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstddef>
#include <utility>

// A module kind on the frame: a core with its identity and its "MODULESTATE"
// (the family's table of entries). Every such module stores as many outputs
// as inputs, unless its frame keeps two (an effect core whose traits say
// alwaysTwoOutputs, FxFrame::setOutputsUsed); a core with a stereo switch
// answers more (getOutputsUsed).
template <class Core>
class FrameModel : public Core
{
public:
    // The core's arguments follow: its curve folder, or none for a core whose
    // curves are computed.
    template <class... CoreArguments>
    FrameModel (const ModuleIdentity& identity, const std::vector<FrameModelState::Entry>& stateEntries,
                CoreArguments&&... coreArguments)
        : Core (std::forward<CoreArguments> (coreArguments)...), entries (stateEntries)
    {
        this->name = identity.displayName;
        this->descriptiveName = identity.description;
        this->format = "Effect";
        this->category = identity.category;
        this->version = identity.version;
        this->availableInputs = 2;
        this->availableOutputs = 2;
    }

    // A core's service timer stops before the curves it might reach go.
    ~FrameModel() override
    {
        if constexpr (requires { this->stopService(); })
            this->stopService();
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
    const std::vector<FrameModelState::Entry>& entries;
};

// A text given as a template argument.
template <size_t N>
struct KindText
{
    constexpr KindText (const char (&text)[N]) { std::copy_n (text, N, chars); }
    char chars[N];
};

// A module kind, one line each: a core, the table of its "MODULESTATE" and
// its identity.
template <class Core, const std::vector<FrameModelState::Entry>& (*stateEntries)(), KindText displayName,
          KindText description, KindText category = "Amp", KindText version = "1.0.0">
class FrameKind : public FrameModel<Core>
{
public:
    static constexpr ModuleIdentity kindIdentity { displayName.chars, description.chars, category.chars, version.chars };

    // The core's arguments, as FrameModel's.
    template <class... CoreArguments>
    explicit FrameKind (CoreArguments&&... coreArguments)
        : FrameModel<Core> (kindIdentity, stateEntries(),
                            std::forward<CoreArguments> (coreArguments)...)
    {
    }
};
