#pragma once

#include "ui/floor/IconView.h"

#include <memory>
#include <vector>

struct ModuleKindRow;

// A module kind's icon in the browser: its picture, name, description and
// id, from its catalogue row. The container's drags "IconContainerView".
class ModuleIconView : public IconView
{
public:
    explicit ModuleIconView (const ModuleKindRow& kind);

    // Null when no kind of that id has an icon.
    static std::unique_ptr<IconView> create (int moduleId);
    // Every module id with an icon, in id order.
    static const std::vector<int>& allIds();

protected:
    juce::String getHorizontalLabel() const override;

private:
    const char* horizontalLabel;
};
