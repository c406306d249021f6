#include "settings/PresetPanel.h"

void PresetPanel::returnFromPage()
{
    if (auto* window = getTopLevelComponent(); window != nullptr && window != this)
        window->setVisible (false);
    PlaceholderPage::returnFromPage();
}
