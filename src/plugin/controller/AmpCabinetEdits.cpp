#include "plugin/controller/AmpCabinetEdits.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/EditFields.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleFactory.h"
#include "plugin/floor/RealtimeModuleList.h"

#include <algorithm>
#include <iterator>

using namespace EditFields;

namespace
{
bool isAmp (int id)
{
    return ModuleCatalogue::isAmp (id);
}

// The group whose kinds pass their values by position.
constexpr int graphicEqualizers = 20;
} // namespace

//==============================================================================
ModuleModel* AmpCabinetEdits::replaceModuleAndView (int floorId, int column, int moduleId, const juce::XmlElement* state)
{
    auto& floorModel = *context.floorModel;
    if (floorModel.getModule (floorId, column) == nullptr)
        return nullptr;
    auto* module = floorModel.replaceModule (floorId, column, moduleId, state, &context.listener);
    if (module == nullptr)
        return nullptr;
    context.floorView->replaceModule (module, floorId, column, moduleId, &context.listener);
    context.addLineViews (*module);
    return module;
}

ModuleModel* AmpCabinetEdits::insertCabinet (int floorId, int column)
{
    auto settings = getModulePlusPreset (getClosestAmpModuleId (floorId, column), column);
    return context.insertModuleAndView (floorId, column, ModuleIds::cabinet, settings.get());
}

ModuleModel* AmpCabinetEdits::replaceByCabinet (int floorId, int column)
{
    auto settings = getModulePlusPreset (getClosestAmpModuleId (floorId, column), column);
    return replaceModuleAndView (floorId, column, ModuleIds::cabinet, settings.get());
}

//==============================================================================
void AmpCabinetEdits::moduleViewControllerReplaceCallback (const juce::String& message, bool recordHistory,
                                                           const juce::XmlElement* stateElement)
{
    if (! context.isAttached())
        return;
    const auto [floorId, column, moduleId] = readModule (message);
    auto* old = context.floorModel->getModule (floorId, column);
    if (old == nullptr)
        return;

    const int oldId = idOf (*old);
    auto oldFilter = old->getFilterState();

    ModuleModel* replaced;
    if (stateElement != nullptr)
        replaced = replaceModuleAndView (floorId, column, moduleId, stateElement);
    else if (moduleId == ModuleIds::cabinet)
        replaced = replaceByCabinet (floorId, column);
    else
        replaced = replaceModuleAndView (floorId, column, moduleId, getReplaceSettings (*old, moduleId).get());

    if (replaced != nullptr && recordHistory)
    {
        auto entry = makeEntry ("ModuleReplaced", { { "curFloorId", number (floorId) },
                                                    { "curColumnId", number (column) },
                                                    { "curModuleId", number (moduleId) },
                                                    { "oldModuleId", number (oldId) } });
        if (oldFilter != nullptr)
            entry->addChildElement (oldFilter.release());
        context.record (std::move (entry));
    }
    context.finishEdit();
}

void AmpCabinetEdits::insertViewInsertPlusCallback (const juce::String& message, bool recordHistory,
                                                    const juce::XmlElement*)
{
    if (! context.isAttached())
        return;
    const auto [floorId, column, moduleId, secondId] = readPair (message);
    // One edit: a playing floor takes the pair together.
    const auto edit = RealtimeModuleList::lockWriters();

    auto* amp = context.insertModuleAndView (floorId, column, moduleId, nullptr);
    if (amp == nullptr)
    {
        context.finishEdit();
        return;
    }
    const int ampColumn = amp->place().column;

    // A kind without cabinet settings stands alone, recorded as a plain insert.
    auto settings = getModulePlusPreset (moduleId, ampColumn + 1);
    if (settings == nullptr)
    {
        if (recordHistory)
            context.record (makeEntry ("ModuleAdded", { { "curFloorId", number (floorId) },
                                                        { "curColumnId", number (ampColumn) },
                                                        { "curModuleId", number (moduleId) } }));
        context.finishEdit();
        return;
    }

    context.insertModuleAndView (floorId, ampColumn + 1, secondId, settings.get());
    if (recordHistory)
        context.record (makeEntry ("ModulePlusAdded", { { "curFloorId", number (floorId) },
                                                        { "curColumnId", number (ampColumn) },
                                                        { "curModuleId", number (moduleId) },
                                                        { "curSecondModuleId", number (secondId) } }));
    context.finishEdit();
}

void AmpCabinetEdits::insertViewRemovePlusCallback (const juce::String& message, bool recordHistory)
{
    if (! context.isAttached())
        return;
    const auto [floorId, column] = readPosition (message);
    auto* first = context.floorModel->getModule (floorId, column);
    auto* second = context.floorModel->getModule (floorId, column + 1);
    if (first == nullptr || second == nullptr)
        return;
    const auto edit = RealtimeModuleList::lockWriters();

    if (recordHistory)
    {
        auto entry = makeEntry ("ModulePlusRemoved", { { "oldFloorId", number (floorId) },
                                                       { "oldColumnId", number (column) },
                                                       { "oldModuleId", number (idOf (*first)) },
                                                       { "oldSecondColumnId", number (column + 1) },
                                                       { "oldSecondModuleId", number (idOf (*second)) } });
        for (auto* module : { first, second })
            if (auto filter = module->getFilterState())
                entry->addChildElement (filter.release());
        context.record (std::move (entry));
    }
    context.removeModuleAndView (floorId, column + 1);
    context.removeModuleAndView (floorId, column);
    context.finishEdit();
}

void AmpCabinetEdits::moduleViewControllerReplacePlusCallback (const juce::String& message, bool recordHistory,
                                                               const juce::XmlElement*)
{
    if (! context.isAttached())
        return;
    const auto [floorId, column, moduleId, secondId] = readPair (message);
    auto* old = context.floorModel->getModule (floorId, column);
    if (old == nullptr)
        return;

    auto settings = getModulePlusPreset (moduleId, column + 1);
    if (settings == nullptr)
    {
        // Not an amplifier: a plain replace, with its own undo entry.
        moduleViewControllerReplaceCallback ("ModuleViewController replace floorId:" + number (floorId)
                                                 + " column:" + number (column) + " moduleId:" + number (moduleId),
                                             recordHistory, nullptr);
        return;
    }

    const int oldId = idOf (*old);
    auto oldFilter = old->getFilterState();
    const auto edit = RealtimeModuleList::lockWriters();
    if (replaceModuleAndView (floorId, column, moduleId, nullptr) == nullptr)
    {
        context.finishEdit();
        return;
    }
    context.insertModuleAndView (floorId, column + 1, secondId, settings.get());

    if (recordHistory)
    {
        auto entry = makeEntry ("ModulePlusReplaced", { { "curFloorId", number (floorId) },
                                                        { "curColumnId", number (column) },
                                                        { "curModuleId", number (moduleId) },
                                                        { "oldModuleId", number (oldId) },
                                                        { "curSecondModuleId", number (secondId) } });
        if (oldFilter != nullptr)
            entry->addChildElement (oldFilter.release());
        context.record (std::move (entry));
    }
    context.finishEdit();
}

void AmpCabinetEdits::moduleViewControllerRevertReplacePlusCallback (const juce::String& message, bool,
                                                                     const juce::XmlElement* stateElement)
{
    if (! context.isAttached())
        return;
    const auto [floorId, column, moduleId, secondId] = readPair (message);
    juce::ignoreUnused (secondId);
    auto& floorModel = *context.floorModel;
    if (floorModel.getModule (floorId, column) == nullptr || floorModel.getModule (floorId, column + 1) == nullptr)
        return;
    const auto edit = RealtimeModuleList::lockWriters();

    context.removeModuleAndView (floorId, column + 1);
    replaceModuleAndView (floorId, column, moduleId, stateElement);
    context.finishEdit();
}

//==============================================================================
void AmpCabinetEdits::replace (const juce::String& message)
{
    if (ActionMessageParts (message).getVerb() == "replacePlus")
        moduleViewControllerReplacePlusCallback (message, true, nullptr);
    else
        moduleViewControllerReplaceCallback (message, true, nullptr);
}

void AmpCabinetEdits::askToReplace (const juce::String& message)
{
    if (! context.isAttached())
    {
        context.setInsertViewToBack();
        return;
    }

    const ActionMessageParts parsed (message);
    const bool plus = parsed.getVerb() == "replacePlus";
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" floorId:", " column:");
    const int column = fields.integer (" column:", " moduleId:");
    const int newId = plus ? fields.integer (" moduleId:", " secondmoduleId:") : fields.restInteger (" moduleId:");

    // A stale position asks nothing.
    auto* current = context.floorModel->getModule (floorId, column);
    if (current == nullptr)
    {
        context.setInsertViewToBack();
        return;
    }

    pendingReplaceMessage = message;
    if (parsed.getModifier() == "noWarning")
    {
        replace (pendingReplaceMessage);
        return;
    }

    alert.reset();
    if (alertFactory != nullptr)
        alert = alertFactory ("Tolvex Alert Window", 1, 1, 3, false, false, {});
    if (alert == nullptr)
    {
        // No window to ask with: nothing is replaced unasked.
        pendingReplaceMessage.clear();
        context.setInsertViewToBack();
        return;
    }

    alert->needChangeParentModal (false);
    alert->addAnswerListener (&context.listener);
    if (context.editorComponent != nullptr)
        alert->centreOver (*context.editorComponent, 486, 200);

    const bool pairEnding = plus && ModuleCatalogue::isAmp (newId);
    juce::String question;
    question << "Are you sure you want to replace module" << "\n\n"
             << "\"" << current->getName() << "\"" << " with " << "\"" << getModuleNameFromId (newId)
             << (pairEnding ? " + Cabinet Modeler\"?" : "\"?");
    alert->setTitle (question);
    alert->show (2, 1, {});
    alert->bringToFront();
    context.setInsertViewToBack();
}

void AmpCabinetEdits::replaceConfirmed()
{
    // Only the answer to the question this controller asked.
    if (alert == nullptr)
        return;
    const auto message = pendingReplaceMessage;
    pendingReplaceMessage.clear();
    replace (message);
    alert.reset();
}

void AmpCabinetEdits::closeConfirmation()
{
    pendingReplaceMessage.clear();
    alert.reset();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> AmpCabinetEdits::getModulePlusPreset (int ampId, int column)
{
    if (! isAmp (ampId))
        return nullptr;
    const auto& amp = *ModuleCatalogue::find (ampId);

    auto filter = std::make_unique<juce::XmlElement> ("FILTER");
    filter->setAttribute ("columnId", column);
    filter->createNewChildElement ("MODULEDESC")->setAttribute ("name", getModuleNameFromId (ModuleIds::cabinet));
    auto* state = filter->createNewChildElement ("MODULESTATE");
    StateXml::addValue (*state, "CabOnA", "boolean", "true");
    StateXml::addText (*state, "CabTypeA", amp.cabinet);
    StateXml::addText (*state, "MicTypeA", amp.microphone);
    StateXml::addValue (*state, "CabOnB", "boolean", "false");
    StateXml::addText (*state, "CabTypeB", {});
    StateXml::addText (*state, "MicTypeB", {});
    return filter;
}

int AmpCabinetEdits::getSubCategoryId (int id)
{
    const auto* kind = ModuleCatalogue::find (id);
    return kind != nullptr ? kind->replaceGroup : 0;
}

std::unique_ptr<juce::XmlElement> AmpCabinetEdits::getReplaceSettings (ModuleModel& old, int newId)
{
    const int subCategory = getSubCategoryId (idOf (old));
    if (subCategory == 0 || subCategory != getSubCategoryId (newId))
        return nullptr;
    auto filter = old.getFilterState();
    if (filter == nullptr)
        return nullptr;

    // The new kind reads an element only when it carries its name.
    if (auto* desc = filter->getChildByName ("MODULEDESC"))
        desc->setAttribute ("name", getModuleNameFromId (newId));

    // The graphic equalizers name their parameters after their bands: the
    // values pass by position.
    if (subCategory == graphicEqualizers)
    {
        static const char* const bandNames[3][9] = {
            { "OnBypass", "FreqLevel100", "FreqLevel200", "FreqLevel400", "FreqLevel800", "FreqLevel1.6k",
              "FreqLevel3.2k", "FreqLevel6.4k", "Level" },
            { "OnBypass", "FreqLevel62", "FreqLevel125", "FreqLevel250", "FreqLevel500", "FreqLevel1k", "FreqLevel2k",
              "FreqLevel4k", "Level" },
            { "OnBypass", "FreqLevel50", "FreqLevel120", "FreqLevel400", "FreqLevel500", "FreqLevel800",
              "FreqLevel4.5k", "FreqLevel10k", "Level" },
        };
        // Their rows in id order.
        size_t row = 0;
        for (const int id : getAllModuleIds())
            if (id < newId && getSubCategoryId (id) == graphicEqualizers)
                ++row;
        const auto& names = bandNames[std::min (row, std::size (bandNames) - 1)];
        for (const char* tag : { "MODULEMACROPARAMETERINDEX", "MODULESTATE" })
        {
            if (auto* parent = filter->getChildByName (tag))
            {
                int position = 0;
                for (auto* child : parent->getChildIterator())
                {
                    child->setAttribute ("property", position < 9 ? names[position] : "");
                    ++position;
                }
            }
        }
    }
    return filter;
}

int AmpCabinetEdits::getClosestAmpModuleId (int floorId, int column) const
{
    auto* floorModel = context.floorModel;
    if (floorModel == nullptr || (floorId == 0 && column == 0))
        return -1;

    int found = -1;
    auto visit = [&found] (ModuleModel& module) {
        if (const int id = idOf (module); isAmp (id))
            found = id;
    };

    int lineId = 1;
    for (int j = 0; j < floorModel->getModuleNum(); ++j)
    {
        auto* module = floorModel->getModule (j);
        if (! module->isContainer())
        {
            visit (*module);
        }
        else
        {
            for (int line = 0; line < 2; ++line, ++lineId)
            {
                if (column == 0 && floorId == lineId)
                    return found;
                auto* floor = module->getFloor (line);
                const int count = floor != nullptr ? floor->getModuleNum() : 0;
                const int end = floorId == lineId ? std::min (column, count) : count;
                for (int k = 0; k < end; ++k)
                    visit (*floor->getModule (k));
                if (floorId == lineId)
                    return found;
            }
        }
        if (floorId == 0 && j == column - 1)
            return found;
    }
    return found;
}
