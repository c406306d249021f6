/*
 * Builds and lays out the global settings page. The constructor turns the controller's function
 * into rows: its type selects registry settings, which listen to the controller and read from
 * value trees held in nodes, or the items of a definition table. Edits leave through the rows'
 * send callbacks to GeneralController::setOneParameter, for registry rows after the sequencer has
 * seen them. The rows belong to the panel while the viewport owns the content component showing
 * them, so the destructor takes these apart in a fixed order.
 */
#include "settings/GeneralPanel.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "devices/Constants.h"
#include "devices/Tool.h"
#include "sequencer/SequencerController.h"
#include "settings/GeneralController.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int pageWidth = 800;
constexpr int headerWidth = 760;
constexpr int rowGap = 4;
constexpr int rowBottomMargin = 2;
constexpr int contentPadding = 20;

CoreController& core()
{
    return *CoreController::getInstance();
}

bool isSection (const Zandorvik::Setting& setting)
{
    return setting.type == Zandorvik::PARAMETER_SECTION;
}

/** A section is shown when one of its settings, up to the next section, is not a preference. */
bool sectionHasVisibleSetting (const juce::Array<Zandorvik::Setting>& settings, int sectionIndex)
{
    for (int i = sectionIndex + 1; i < settings.size() && ! isSection (settings.getReference (i)); ++i)
        if (settings.getReference (i).type != Zandorvik::PARAMETER_PREFERENCE)
            return true;
    return false;
}

// A function without the property shows the button; it is hidden when "showbutton" is present and
// converts to false.
bool showsFactoryReset (const Zandorvik::Function& function)
{
    const auto* flag = function.properties.getVarPointer ("showbutton");
    return flag == nullptr || (bool) *flag;
}
} // namespace

GeneralPanel::GeneralPanel()
{
    viewport.setScrollBarsShown (true, false, true, false);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, Zandorvik::themeColour800.withAlpha ((juce::uint8) 0x80));
    content = new GenealViewedComponent();
    viewport.setViewedComponent (content, true);
    addAndMakeVisible (viewport);

    if (auto* general = core().generalController.get())
        buildRows (*general);

    emptyNote.setText ("This instrument has no global settings to show here.", juce::dontSendNotification);
    emptyNote.setColour (juce::Label::textColourId, Zandorvik::greyColour500);
    emptyNote.setJustificationType (juce::Justification::centred);
    addChildComponent (emptyNote);
    // One row is the spacer that buildRows adds first, so a count of one still means that there is
    // no setting. Without a controller the count is zero.
    emptyNote.setVisible (rows.size() <= 1);

    content->setSize (pageWidth, 1);
    viewport.setSize (pageWidth, 600);
    resized();
}

// Comparing the pointers keeps a deleted controller from being touched: a new connection may have
// put another one in its place. Rows that were never registered are passed too, which JUCE
// ignores.
GeneralPanel::~GeneralPanel()
{
    // The controller may already be gone with its connection.
    if (auto* core = CoreController::getInstanceIfExists();
        listenedController != nullptr && core != nullptr && core->generalController.get() == listenedController)
        for (auto* row : rows)
            listenedController->removeChangeListener (row);
    // The viewport deletes the content it owns; the rows are deleted after it.
    viewport.setViewedComponent (nullptr);
    content = nullptr;
    // Needed here although rows is a member: members are destroyed in reverse order of
    // declaration, so nodes would go first and leave the registry rows with dangling references.
    rows.clear();
}

//==============================================================================
void GeneralPanel::buildRows (GeneralController& general)
{
    addHeaderRow ({}, 12, headerWidth, 20);

    const auto& function = general.function;
    // An unlisted type adds nothing beyond the spacer, so the empty note appears. The reset rows
    // belong to types 0 and 4.
    switch (function.type)
    {
        case 0:
            addRegistryRows (general);
            addFactoryResetRows (function, headerWidth);
            break;
        case 1:
            addTableRows (general, pageWidth, {}, core().currentDeviceName == "QV-Lo 27 Desktop");
            break;
        case 4:
            // These rows send straight to the device, without the sequencer step of
            // sendDeviceSetting. The controller is looked up at each send because it can be gone
            // by then.
            addTableRows (general, pageWidth, [] (int pkt, int spkt, SettingRow::Bytes data, juce::String) {
                if (core().generalController != nullptr)
                    GeneralController::setOneParameter (pkt, spkt, data, {});
            }, false);
            addFactoryResetRows (function, pageWidth);
            break;
        case 5:
            addTableRows (general, headerWidth, {}, false);
            break;
        default:
            break;
    }
}

void GeneralPanel::addRegistryRows (GeneralController& general)
{
    auto& settings = general.function.settings;
    for (int i = 0; i < settings.size(); ++i)
    {
        auto& setting = settings.getReference (i);
        const bool section = isSection (setting);
        // Leaves out a heading that would stand above nothing but preferences.
        if (section && ! sectionHasVisibleSetting (settings, i))
            continue;

        // The row gets a reference to the tree. Holding each tree behind a pointer keeps its
        // address fixed when the vector grows.
        nodes.push_back (std::make_unique<juce::ValueTree> (
            GeneralController::getValueByIdFromMasterData (Zandorvik::Tool::makeValidIdentifier (setting.name))));
        auto& row = addRow (std::make_unique<SettingRow> (setting, *nodes.back()));
        row.setSize (pageWidth, row.rowHeight);
        // The name is copied into the callback, which therefore does not depend on the settings
        // array later.
        row.sendValue = [name = setting.name] (int pkt, int spkt, SettingRow::Bytes data, juce::String) {
            sendDeviceSetting (name, pkt, spkt, data);
        };
        if (! section)
        {
            // Headings have no value to follow, so they are not registered. The remembered
            // controller is the one the destructor unregisters from.
            general.addChangeListener (&row);
            listenedController = &general;
        }
    }
}

void GeneralPanel::addTableRows (GeneralController& general, double width, const SettingRow::SendValue& send, bool skipKeyboard)
{
    for (auto& item : general.items)
    {
        if (skipKeyboard && item["name"].toString().trim() == "Keyboard")
            continue;
        addRow (std::make_unique<SettingRow> (item, width, 400.0, send, ROW_PAGE_GLOBAL));
    }
}

void GeneralPanel::addFactoryResetRows (const Zandorvik::Function& function, int width)
{
    if (! showsFactoryReset (function))
        return;
    addHeaderRow ({}, 32, width, 30);
    addHeaderRow ("Restore Factory Settings", 33, width, 30).onHeaderButtonClicked = [this] { showAlertWindow(); };
}

// The row is owned by rows; content merely displays it and does not delete it.
SettingRow& GeneralPanel::addRow (std::unique_ptr<SettingRow> row)
{
    auto* added = rows.add (std::move (row));
    content->addAndMakeVisible (added);
    return *added;
}

SettingRow& GeneralPanel::addHeaderRow (const juce::String& text, int type, int width, int height)
{
    auto& row = addRow (std::make_unique<SettingRow> (text, type, 0));
    row.setSize (width, height);
    return row;
}

//==============================================================================
void GeneralPanel::sendDeviceSetting (const juce::String& settingName, int pkt, int spkt, SettingRow::Bytes data)
{
    auto& c = core();
    if (c.generalController == nullptr)
        return;
    // A missing sequencer controller skips this step, and the value still goes to the device.
    if (auto* sequencer = c.sequencerController.get())
        sequencer->writeThroughGlobalSetting (settingName, spkt, data);
    GeneralController::setOneParameter (pkt, spkt, data, {});
}

void GeneralPanel::showAlertWindow()
{
    auto& c = core();
    if (c.rejectInDemo ("Factory reset"))
        return;

    MessageBoxRequest request;
    request.icon = MessageBoxIconType::QuestionIcon;
    request.title = "Tips";
    request.text = "Are you sure you want to restore factory settings?";
    request.buttons = { "OK", "Cancel" };
    // Captures the connection's generation number and not the panel, so the answer can arrive
    // after the page has closed. Button 0 is "OK", the first in the list above.
    request.onResult = [askedOn = c.connectionGeneration.load()] (int button) {
        // An answer given after the connection changed resets nothing.
        auto* coreNow = CoreController::getInstanceIfExists();
        if (button != 0 || coreNow == nullptr || coreNow->connectionGeneration.load() != askedOn)
            return;
        if (auto* general = coreNow->generalController.get())
        {
            general->factoryResetRequested = true;
            general->restoreFactorySettings();
        }
    };
    DialogSink::get().show (std::move (request));
}

//==============================================================================
void GeneralPanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void GeneralPanel::resized()
{
    viewport.setBounds (getLocalBounds());
    emptyNote.setBounds (getLocalBounds().withSizeKeepingCentre (getWidth(), 30));
    // Resizing the content can move the view, so the scroll position is kept here and put back at
    // the end.
    const auto position = viewport.getViewPosition();
    const int width = getWidth();

    // Rows of 20, 40 and 40 need 100 + 3 * 4 = 112, and the content becomes 132 high. The layout
    // below uses a margin of 2 per row, 106 in all, so the column fits into the needed height and
    // does not wrap into a second one.
    int needed = 0;
    for (auto* row : rows)
        needed += row->getHeight() + rowGap;
    content->setBounds (0, 0, width, juce::jmax (1, needed + contentPadding));

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.flexWrap = juce::FlexBox::Wrap::wrap;
    column.alignContent = juce::FlexBox::AlignContent::flexStart;
    column.alignItems = juce::FlexBox::AlignItems::flexStart;
    // The layout makes every row at least as wide as the page, including the narrower header rows.
    for (auto* row : rows)
        column.items.add (juce::FlexItem (*row)
                              .withWidth ((float) juce::jmax (pageWidth, row->getWidth()))
                              .withMinWidth ((float) pageWidth)
                              .withHeight ((float) row->getHeight())
                              .withMinHeight ((float) row->getHeight())
                              .withMargin (juce::FlexItem::Margin (0.0f, 0.0f, (float) rowBottomMargin, 0.0f)));
    column.performLayout (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) needed));

    // Rows narrower than the page are centred.
    for (auto* row : rows)
        row->setTopLeftPosition ((width - row->getWidth()) / 2, row->getY());

    // Must follow the content's new bounds, since the viewport limits the position to the size of
    // its content.
    viewport.setViewPosition (position);
}
