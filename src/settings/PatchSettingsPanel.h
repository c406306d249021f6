#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

class SettingRow;

/** The patch-settings page: the rows of the patch table in a vertically scrolling view and, for
    the KEM 27, a bottom bar with "Save" and "Reload" below it. */
class PatchSettingsPanel : public juce::Component
{
public:
    /** The bar at the bottom of the page, below the scrolling rows. */
    class StoreBar : public juce::Component
    {
    public:
        static constexpr int height = 56;
        void paint (juce::Graphics& g) override;
    };

    PatchSettingsPanel();
    ~PatchSettingsPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Viewport& getViewport() noexcept { return viewport; }
    const juce::OwnedArray<SettingRow>& getRows() const noexcept { return rows; }
    juce::Component& getContent() noexcept { return *content; }
    StoreBar& getStoreBar() noexcept { return storeBar; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getReloadButton() noexcept { return reloadButton; }
    bool showsStoreBar() const noexcept { return isKem27; }

private:
    void addRow (std::unique_ptr<SettingRow> row);
    void setUpStoreBar();
    static void styleButton (juce::TextButton& button, const juce::String& tooltip);

    juce::Viewport viewport;
    juce::OwnedArray<SettingRow> rows;
    /** Owned by the viewport. */
    juce::Component* content = nullptr;
    StoreBar storeBar;
    juce::TextButton saveButton { "Save" };
    juce::TextButton reloadButton { "Reload" };
    bool isKem27 = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchSettingsPanel)
};
