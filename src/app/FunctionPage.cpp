/*
 * Describes the entries of the navigation in one static table and looks them up. A row joins a
 * device function name to an id, a caption, an icon and the callbacks that build a page, open it,
 * name its change broadcaster and tidy up on a page switch; entries without a page of their own
 * have no build callback. find selects a row by id, and isPresent asks the core whether the device
 * has the function. A page has to be built before it is opened, since opening reads the panel from
 * the main component.
 */
#include "app/FunctionPage.h"

#include <BinaryData.h>

#include "app/AboutPanel.h"
#include "app/MainComponent.h"
#include "app/NavigationIds.h"
#include "core/CoreController.h"
#include "devices/Constants.h"
#include "samples/SampleController.h"
#include "samples/SamplePanel.h"
#include "settings/AtrophyPanel.h"
#include "settings/CalibrationController.h"
#include "settings/CalibrationPanel.h"
#include "settings/GeneralController.h"
#include "settings/GeneralPanel.h"
#include "settings/PatchSettingsController.h"
#include "settings/PatchSettingsPanel.h"
#include "settings/PolyChainPanel.h"
#include "settings/PolychainController.h"
#include "update/UpdatePanel.h"
#include "wavetables/WavePresetController.h"
#include "wavetables/WavePresetPanel.h"
#include "wavetables/WavetableController.h"
#include "wavetables/WavetablePanel.h"

namespace
{
using Icon = NavigationIcons::Icon;

Icon embedded (const char* data, int size) { return { Icon::Source::embedded, data, size }; }
Icon themed (const char* data, int size) { return { Icon::Source::themed, data, size }; }
// No length is passed along, so this text has to be null-terminated; the 0 does not mean an empty
// icon.
Icon text (const char* svg) { return { Icon::Source::text, svg, 0 }; }

// Function name of the rows that do not depend on the device: isPresent accepts an empty name at
// once. The table uses this string and the next when it is first built, so all() must not be
// called from another file's static initialiser.
const juce::String always;
const juce::String patchCaption ("Patch");

// The template argument is a pointer to one of MainComponent's owning panel members, from which
// the panel type is deduced. That type must be complete, hence the panel includes above.
template <auto page>
juce::Component* build (MainComponent& m)
{
    auto& member = m.*page;
    // Assigning destroys a panel built earlier, so pointers to the old one become invalid. The
    // main component owns the new one; the caller gets a plain pointer.
    member = std::make_unique<typename std::decay_t<decltype (member)>::element_type>();
    return member.get();
}

template <auto controller>
juce::ChangeBroadcaster* broadcaster (CoreController& c)
{
    // Null when the core has no such controller, so callers have to check. The pointer is fetched
    // on each call and follows a replaced controller.
    return (c.*controller).get();
}

// For the open callbacks, which are handed only the main component; the tidying callbacks receive
// the core as an argument.
CoreController& core()
{
    return *CoreController::getInstance();
}
} // namespace

// The table is built on the first call and lives until the program ends, so row pointers may be
// kept.
const std::array<FunctionPage, FunctionPage::count>& FunctionPage::all()
{
    using namespace Zandorvik;
    using M = MainComponent;
    namespace Id = NavigationIds;
    namespace Data = BinaryData;
    // The callbacks capture nothing and are given the main component or the core on each call, so
    // the table holds no pointer to either. The array size is fixed by count: a row too many does
    // not compile.
    static const std::array<FunctionPage, count> rows { {
        { FUNCTION_GENERAL, Id::general, FUNCTION_GENERAL, embedded (Data::iconGeneral_svg, Data::iconGeneral_svgSize),
          1, build<&M::generalPanel>, [] (M& m) {
              m.showPage (m.generalPanel.get(), Id::general);
              // Without a panel there is nothing to show the values, so the device is not asked
              // for them.
              if (m.generalPanel != nullptr)
                  if (auto* general = core().generalController.get())
                      general->readGlobalParameters();
          },
          broadcaster<&CoreController::generalController>,
          [] (CoreController& c) {
              // A later acknowledgement no longer goes to the page's exchange.
              if (auto* general = c.generalController.get())
                  general->awaitingDrumAck = false;
          } },
        { FUNCTION_SEQUENCER, Id::sequencer, FUNCTION_SEQUENCER, embedded (Data::iconSequencer_svg, Data::iconSequencer_svgSize),
          0, nullptr, [] (M& m) { m.gotoSequnecerWindow(); }, nullptr, nullptr },
        { FUNCTION_PRESET, Id::preset, FUNCTION_PRESET, embedded (Data::iconCalibration_svg, Data::iconCalibration_svgSize),
          0, nullptr, [] (M& m) { m.gotoPresetWindow(); }, nullptr, nullptr },
        { FUNCTION_PATCH_SETTINGS, Id::patchSettings, patchCaption, embedded (Data::iconPatchSettings_svg, Data::iconPatchSettings_svgSize),
          2, build<&M::patchSettingsPanel>, [] (M& m) {
              m.showPage (m.patchSettingsPanel.get(), Id::patchSettings);
              if (auto* patch = core().patchSettingsController.get())
              {
                  // The change message is delivered asynchronously: listeners run after this
                  // callback returns, when the read below has already been requested.
                  patch->sendChangeMessage();
                  patch->readPatchParameters (true);
              }
          },
          nullptr,
          [] (CoreController& c) {
              // Every page switch ends both KEM 27 reads; opening a page starts its own again.
              if (auto* patch = c.patchSettingsController.get())
                  patch->cancelKem27ParameterRead();
              // This belongs to the general controller but is done here, as the general row's own
              // callback resets only awaitingDrumAck. Removing the patch settings row would lose
              // this cancellation too.
              if (auto* general = c.generalController.get())
                  general->cancelKem27GlobalParameterRead();
          } },
        { FUNCTION_POLYCHAIN, Id::polychain, FUNCTION_POLYCHAIN, embedded (Data::iconPolyChain_svg, Data::iconPolyChain_svgSize),
          3, build<&M::polyChainPanel>, [] (M& m) {
              // Leaves before the page switch, because updateUIStatus is called on the panel
              // directly.
              if (m.polyChainPanel == nullptr)
                  return;
              m.showPage (m.polyChainPanel.get(), Id::polychain);
              m.polyChainPanel->updateUIStatus();
              if (auto* polychain = core().polychainController.get())
                  polychain->queryDeviceMode();
          },
          nullptr, nullptr },
        { FUNCTION_SAMPLE, Id::sample, FUNCTION_SAMPLE, embedded (Data::iconSample_svg, Data::iconSample_svgSize),
          6, build<&M::samplePanel>, [] (M& m) { m.showPage (m.samplePanel.get(), Id::sample); },
          broadcaster<&CoreController::sampleController>,
          [] (CoreController& c) {
              // Ends the wait for a status on a page switch, as the general row does for its
              // acknowledgement.
              if (auto* sample = c.sampleController.get())
                  sample->awaitingStatus = false;
          } },
        { FUNCTION_LIBRARIAN, Id::librarian, FUNCTION_LIBRARIAN, embedded (Data::iconLibrarian_svg, Data::iconLibrarian_svgSize),
          0, nullptr, [] (M& m) { m.gotoLibrarianWindow (0); }, nullptr, nullptr },
        { FUNCTION_LIBRARIAN_YF35, Id::librarianYF35, FUNCTION_LIBRARIAN, embedded (Data::iconLibrarian_svg, Data::iconLibrarian_svgSize),
          0, nullptr, [] (M& m) { m.gotoLibrarianWindow (1); }, nullptr, nullptr },
        { FUNCTION_WAVETABLE, Id::wavetable, FUNCTION_WAVETABLE, text (NavigationIcons::ICON_WAVETABLE_SVG),
          8, build<&M::wavetablePanel>, [] (M& m) { m.showPage (m.wavetablePanel.get(), Id::wavetable); },
          broadcaster<&CoreController::wavetableController>, nullptr },
        { FUNCTION_WAVE_PRESET, Id::wavePreset, FUNCTION_PRESET, text (NavigationIcons::ICON_WAVE_PRESET_SVG),
          9, build<&M::wavePresetPanel>, [] (M& m) { m.showPage (m.wavePresetPanel.get(), Id::wavePreset); },
          broadcaster<&CoreController::wavePresetController>, nullptr },
        // The atrophy page belongs with the general settings: their entry is the one marked.
        { FUNCTION_ATROPHY, Id::atrophy, FUNCTION_ATROPHY, themed (Data::iconAtrophyGrey_svg, Data::iconAtrophyGrey_svgSize),
          7, build<&M::atrophyPanel>, [] (M& m) { m.showPage (m.atrophyPanel.get(), Id::general); }, nullptr, nullptr },
        { FUNCTION_CALIBRATION, Id::calibration, FUNCTION_CALIBRATION, embedded (Data::iconCalibration_svg, Data::iconCalibration_svgSize),
          4, build<&M::calibrationPanel>, [] (M& m) {
              m.showPage (m.calibrationPanel.get(), Id::calibration);
              // Both are needed: the panel is refreshed first, then the controller asks the device
              // for its mode. With either missing, the page is only shown.
              if (auto* calibration = core().calibrationController.get(); calibration != nullptr && m.calibrationPanel != nullptr)
              {
                  m.calibrationPanel->updateUIStatus();
                  calibration->queryDeviceMode();
              }
          },
          nullptr, nullptr },
        { FUNCTION_UPDATE, Id::update, FUNCTION_UPDATE, embedded (Data::iconUpdate_svg, Data::iconUpdate_svgSize),
          5, build<&M::updatePanel>, [] (M& m) { m.showUpdatePage (true); }, nullptr, nullptr },
        { always, Id::about, FUNCTION_ABOUT, embedded (Data::iconAbout_svg, Data::iconAbout_svgSize),
          10, build<&M::aboutPanel>, [] (M& m) { m.showPage (m.aboutPanel.get(), Id::about); }, nullptr, nullptr },
        { always, Id::back, FUNCTION_BACK, themed (Data::iconBackGrey_svg, Data::iconBackGrey_svgSize),
          0, nullptr, [] (M& m) { m.leaveToWelcome(); }, nullptr, nullptr },
    } };
    return rows;
}

const FunctionPage* FunctionPage::find (const juce::String& id)
{
    // The first match wins, so ids have to be unique. The id finds the row, not the entry that
    // gets marked: the atrophy id finds the atrophy row, whose page opens under the general id.
    for (auto& row : all())
        if (id == row.id)
            return &row;
    return nullptr;
}

bool FunctionPage::isPresent() const
{
    // The empty name is tested first, so About and Back are present without asking the core. The
    // two librarian rows share a caption but are told apart here by function name.
    return functionName.isEmpty() || core().hasFunction (functionName);
}
