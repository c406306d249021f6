#include "settings/AtrophyPanel.h"

#include "core/CoreController.h"
#include "settings/GeneralController.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int margin = 40;
constexpr int titleHeight = 40;
constexpr int nameHeight = 24;
constexpr int columnWidth = 240;
} // namespace

AtrophyPanel::AtrophyPanel()
{
    setComponentID ("AtrophyPanel");
    listened = CoreController::getInstance()->generalController.get();
    if (listened != nullptr)
        listened->addChangeListener (this);
}

AtrophyPanel::~AtrophyPanel()
{
    if (auto* general = controller())
        general->removeChangeListener (this);
}

GeneralController* AtrophyPanel::controller() const
{
    // The controller goes with its connection, possibly before the page.
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr && listened != nullptr && core->generalController.get() == listened ? listened : nullptr;
}

juce::StringArray AtrophyPanel::profileNames() const
{
    auto* general = controller();
    return general != nullptr ? general->atrophyNames : juce::StringArray();
}

void AtrophyPanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
    auto area = getLocalBounds().reduced (margin);

    g.setColour (Zandorvik::themeColour800);
    g.setFont (juce::Font (20.0f, juce::Font::bold));
    g.drawText ("Atrophy Profiles", area.removeFromTop (titleHeight), juce::Justification::centredLeft, true);

    const auto names = profileNames();
    g.setFont (juce::Font (14.0f));
    if (names.isEmpty())
    {
        g.setColour (Zandorvik::greyColour500);
        g.drawText ("The profiles appear here once the global settings have been read from the instrument.",
                    area.removeFromTop (nameHeight), juce::Justification::centredLeft, true);
        return;
    }

    // Numbered, in columns that fill the page from top to bottom.
    const int perColumn = juce::jmax (1, area.getHeight() / nameHeight);
    g.setColour (Zandorvik::greyColour200);
    for (int i = 0; i < names.size(); ++i)
    {
        const juce::Rectangle<int> cell (area.getX() + (i / perColumn) * columnWidth, area.getY() + (i % perColumn) * nameHeight,
                                         columnWidth - 10, nameHeight);
        g.drawText (juce::String (i + 1).paddedLeft (' ', 3) + "  " + names[i], cell, juce::Justification::centredLeft, true);
    }
}
