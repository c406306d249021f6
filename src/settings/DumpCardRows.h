#pragma once

#include "settings/RowFamily.h"

/** Dump and transfer cards (types 88 to 90), the empty program row (91) and the section row (92).

    A card row is a description line over a "Receive" and a "Send" card; each card button calls one
    operation of the global-settings controller, after the demo refusal. The cards' parts are found
    again by component identifier when the row is laid out.
*/
class DumpCardRows : public RowFamily
{
public:
    bool build (SettingRow& row) override;
    void buttonClicked (SettingRow& row, juce::Button& button) override;
    bool resized (SettingRow& row) override;

    /** Places the parts inside each card of the row, at the cards' current sizes. */
    static void layOutCards (SettingRow& row);
};
