#include "app/MainNavigationBar.h"

#include <BinaryData.h>

#include "app/NavigationIcons.h"
#include "core/CoreController.h"
#include "devices/Constants.h"
#include "widgets/ThemeColours.h"

namespace
{
enum class IconSource { embedded, themed, text };

struct Entry
{
    bool CoreController::*flag; // null: always shown
    const juce::String& caption;
    const char* id;
    IconSource source;
    const char* data;
    int size;
};

const juce::String patchCaption ("Patch");

const std::array<Entry, MainNavigationBar::entryCount> entryTable { {
    { &CoreController::hasGeneral, Zandorvik::FUNCTION_GENERAL, "general_bt_id", IconSource::embedded, BinaryData::iconGeneral_svg, BinaryData::iconGeneral_svgSize },
    { &CoreController::hasSequencer, Zandorvik::FUNCTION_SEQUENCER, "sequencer_bt_id", IconSource::embedded, BinaryData::iconSequencer_svg, BinaryData::iconSequencer_svgSize },
    { &CoreController::hasPreset, Zandorvik::FUNCTION_PRESET, "preset_bt_id", IconSource::embedded, BinaryData::iconCalibration_svg, BinaryData::iconCalibration_svgSize },
    { &CoreController::hasPatchSettings, patchCaption, "patch_settings_bt_id", IconSource::embedded, BinaryData::iconPatchSettings_svg, BinaryData::iconPatchSettings_svgSize },
    { &CoreController::hasPolychain, Zandorvik::FUNCTION_POLYCHAIN, "polychain_bt_id", IconSource::embedded, BinaryData::iconPolyChain_svg, BinaryData::iconPolyChain_svgSize },
    { &CoreController::hasSample, Zandorvik::FUNCTION_SAMPLE, "sample_bt_id", IconSource::embedded, BinaryData::iconSample_svg, BinaryData::iconSample_svgSize },
    { &CoreController::hasLibrarian, Zandorvik::FUNCTION_LIBRARIAN, "librarian_bt_id", IconSource::embedded, BinaryData::iconLibrarian_svg, BinaryData::iconLibrarian_svgSize },
    { &CoreController::hasLibrarianYF35, Zandorvik::FUNCTION_LIBRARIAN, "librarian_yf35_bt_id", IconSource::embedded, BinaryData::iconLibrarian_svg, BinaryData::iconLibrarian_svgSize },
    { &CoreController::hasWavetable, Zandorvik::FUNCTION_WAVETABLE, "wavetable_bt_id", IconSource::text, NavigationIcons::ICON_WAVETABLE_SVG, 0 },
    { &CoreController::hasWavePreset, Zandorvik::FUNCTION_PRESET, "wave_preset_bt_id", IconSource::text, NavigationIcons::ICON_WAVE_PRESET_SVG, 0 },
    { &CoreController::hasAtrophy, Zandorvik::FUNCTION_ATROPHY, "atrophy_bt_id", IconSource::themed, BinaryData::iconAtrophyGrey_svg, BinaryData::iconAtrophyGrey_svgSize },
    { &CoreController::hasCalibration, Zandorvik::FUNCTION_CALIBRATION, "calibration_bt_id", IconSource::embedded, BinaryData::iconCalibration_svg, BinaryData::iconCalibration_svgSize },
    { &CoreController::hasUpdate, Zandorvik::FUNCTION_UPDATE, "update_bt_id", IconSource::embedded, BinaryData::iconUpdate_svg, BinaryData::iconUpdate_svgSize },
    { nullptr, Zandorvik::FUNCTION_ABOUT, "about_bt_id", IconSource::embedded, BinaryData::iconAbout_svg, BinaryData::iconAbout_svgSize },
    { nullptr, Zandorvik::FUNCTION_BACK, "back_bt_id", IconSource::themed, BinaryData::iconBackGrey_svg, BinaryData::iconBackGrey_svgSize },
} };

std::unique_ptr<juce::Drawable> createIcon (const Entry& entry)
{
    switch (entry.source)
    {
        case IconSource::embedded: return juce::Drawable::createFromImageData (entry.data, (size_t) entry.size);
        case IconSource::themed:   return NavigationIcons::createThemedSVG (entry.data, entry.size);
        case IconSource::text:     break;
    }
    auto xml = juce::parseXML (juce::String (entry.data));
    return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
}
} // namespace

MainNavigationBar::MainNavigationBar()
{
    const auto& core = *CoreController::getInstance();
    for (size_t i = 0; i < entryTable.size(); ++i)
    {
        const auto& row = entryTable[i];
        if (row.flag != nullptr && ! (core.*(row.flag)))
            continue;

        auto& entry = entries[i];
        entry.name = row.caption;
        entry.caption.setText (entry.name, juce::dontSendNotification);
        entry.resized();
        if (auto icon = createIcon (row))
            entry.button.setImages (icon.get());
        entry.resized();
        entry.button.setComponentID (row.id);
        items.add (&entry);
        addAndMakeVisible (entry);
    }

    flexBox.flexDirection = juce::FlexBox::Direction::column;
    flexBox.flexWrap = juce::FlexBox::Wrap::wrap;
    flexBox.alignContent = juce::FlexBox::AlignContent::center;
    flexBox.alignItems = juce::FlexBox::AlignItems::stretch;
    flexBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    setSize (160, 600);
}

MainNavigationBar::~MainNavigationBar() = default;

void MainNavigationBar::resetAllButtons (juce::String id)
{
    for (auto* item : items)
    {
        item->selected = item->button.getComponentID() == id;
        item->backgroundColour = item->selected ? Zandorvik::themeColour800 : Zandorvik::greyColour900;
        item->resized();
        item->repaint();
    }
}

void MainNavigationBar::setCollapsed (bool shouldCollapse)
{
    collapsed = shouldCollapse;
    for (auto* item : items)
    {
        item->collapsed = shouldCollapse;
        item->caption.setVisible (! shouldCollapse);
        item->resized();
        item->repaint();
    }
    resized();
}

void MainNavigationBar::setButtonListener (juce::Button::Listener* listener)
{
    buttonListener = listener;
    for (auto* item : items)
        item->button.addListener (listener);
}

void MainNavigationBar::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
    g.setColour (Zandorvik::themeColour800);
    g.drawLine ((float) getWidth(), 0.0f, (float) getWidth(), (float) getHeight(), 1.0f);
}

void MainNavigationBar::resized()
{
    flexBox.items.clear();
    for (auto* item : items)
        flexBox.items.add (juce::FlexItem (*item)
                               .withMinWidth ((float) getWidth())
                               .withMinHeight (40.0f)
                               .withMargin (juce::FlexItem::Margin (5.0f, 1.0f, 0.0f, 0.0f)));
    flexBox.performLayout (getLocalBounds().withTrimmedRight (2));
}
