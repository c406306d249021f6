/*
 * Decides whether a page switch may go ahead by testing the flags in a fixed order and returning
 * the first refusal.
 */
#include "app/PageGate.h"

#include "app/NavigationIds.h"

namespace PageGate
{
Verdict check (const Flags& flags, const juce::String& id)
{
    const bool leavesOrUpdates = id == NavigationIds::back || id == NavigationIds::update;
    const bool librarian = id == NavigationIds::librarian || id == NavigationIds::librarianYF35;
    if (flags.updating)
        return Verdict::updating;
    if (flags.dfuMode && ! leavesOrUpdates)
        return Verdict::dfuMode;
    if (flags.updateRequired && ! leavesOrUpdates)
        return Verdict::updateRequired;
    // Back and Update pass the two gates above but are refused here while the library is busy.
    if (flags.libraryBusy && ! librarian)
        return Verdict::libraryBusy;
    return Verdict::pass;
}

bool isWidePage (const juce::String& id)
{
    return id == NavigationIds::sequencer || id == NavigationIds::librarian || id == NavigationIds::librarianYF35;
}
} // namespace PageGate
