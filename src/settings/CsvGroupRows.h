#pragma once

#include "settings/RowFamily.h"

/** Group and sub-group rows of a definition table: a frame around child rows built from the
    definitions in "value". A group folds its children away; a sub-group does not fold. */
class CsvGroupRows : public RowFamily
{
public:
    void buildFromDefinition (SettingRow&) override;
    bool resized (SettingRow&) override;

    /** The group's fold button action: hides or shows the children and changes the height. */
    static void toggleFold (SettingRow&);

    /** Height of a folded group. */
    static constexpr int foldedHeight = 65;
};
