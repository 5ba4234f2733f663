#pragma once

#include "plugin/floor/ModuleFactory.h"
#include "ui/floor/DragDescription.h"
#include "ui/floor/ModuleIcons.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A family's browser icons against its table: picture size, name (also the
// tooltip and the factory's name for the id), description, id and the drag
// they start.
namespace icontest
{
struct IconRow
{
    int id;
    const char* name;
    const char* description;
    int width;
};

inline void expectIconRows (std::initializer_list<IconRow> rows)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto icon = ModuleIconView::create (row.id);
        ASSERT_NE (icon, nullptr);
        EXPECT_EQ (icon->getName(), "");
        EXPECT_EQ (icon->getWidth(), row.width);
        EXPECT_EQ (icon->getHeight(), 52);
        EXPECT_EQ (icon->getIconWidth(), row.width);
        EXPECT_EQ (icon->getModuleName(), row.name);
        EXPECT_EQ (icon->getTooltip(), row.name);
        EXPECT_EQ (icon->getModuleDescription(), row.description);
        EXPECT_EQ (icon->getModuleId(), row.id);
        EXPECT_EQ (getModuleIdFromName (row.name), row.id);
        EXPECT_EQ (DragDescription::make (icon->getDragTag(), icon->getModuleId()).toString(),
                   "IconFxView moduleId:" + juce::String (row.id));
    }
}
} // namespace icontest
