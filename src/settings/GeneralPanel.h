#pragma once

#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/GenealViewedComponent.h"
#include "devices/Function.h"
#include "settings/SettingRow.h"

class GeneralController;

/** The global settings page: a scrolling column of setting rows built from the model's "General"
    function (its registry settings or its definition table), with the factory reset at the end.
    Without a global settings controller the page stays empty. */
class GeneralPanel : public juce::Component
{
public:
    GeneralPanel();
    ~GeneralPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Asks before the factory reset; refused in demo mode. */
    void showAlertWindow();

    /** The type-0 rows' send: a drum machine's sequencer global first (sub-packet -1), then the value. */
    static void sendDeviceSetting (const juce::String& settingName, int pkt, int spkt, SettingRow::Bytes data);

    juce::Viewport viewport;
    /** Every row, in display order. */
    juce::OwnedArray<SettingRow> rows;
    /** Owned by the viewport. */
    GenealViewedComponent* content = nullptr;
    /** Shown instead when the model has no setting to show. */
    juce::Label emptyNote;

private:
    void buildRows (GeneralController& general);
    void addRegistryRows (GeneralController& general);
    void addTableRows (GeneralController& general, double width, const SettingRow::SendValue& send, bool skipKeyboard);
    void addFactoryResetRows (const Zandorvik::Function& function, int width);
    SettingRow& addRow (std::unique_ptr<SettingRow> row);
    SettingRow& addHeaderRow (const juce::String& text, int type, int width, int height);

    /** The "MasterData" nodes the registry rows read from; they must outlive the rows. */
    std::vector<std::unique_ptr<juce::ValueTree>> nodes;
    /** The controller the registry rows were registered with. */
    GeneralController* listenedController = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GeneralPanel)
};
