#pragma once

#include <deque>

#include "settings/SettingRow.h"

/** Every kind of setting row on one page, for the screenshot tour: one registry row per
    distinct (key, subtype, control) of the loaded registry's General settings, rows of sample
    settings for the kinds no model uses, and the definition tables of the shipped models.
    Rows are stacked 12 px apart, 800 wide, as the settings pages stack them. */
class SettingRowGalleryPage : public juce::Component
{
public:
    SettingRowGalleryPage();
    ~SettingRowGalleryPage() override;

    int getRowCount() const noexcept { return rows.size(); }
    /** The control types shown, in page order. */
    juce::Array<int> shownControlTypes() const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void addRegistryRows();
    void addSampleRows();
    void addDefinitionRows();
    void addRegistryRow (Zandorvik::Setting& setting, juce::ValueTree node);
    void addHeader (const juce::String& title);

    std::deque<Zandorvik::Setting> sampleSettings;
    std::deque<juce::ValueTree> nodes;
    juce::StringArray shownKinds;
    juce::OwnedArray<SettingRow> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingRowGalleryPage)
};
