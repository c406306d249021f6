#include "app/PageGate.h"

namespace PageGate
{
Verdict check (const Flags& flags, const juce::String& id)
{
    const bool leavesOrUpdates = id == "back_bt_id" || id == "update_bt_id";
    const bool librarian = id == "librarian_bt_id" || id == "librarian_yf35_bt_id";
    if (flags.updating)
        return Verdict::updating;
    if (flags.dfuMode && ! leavesOrUpdates)
        return Verdict::dfuMode;
    if (flags.updateRequired && ! leavesOrUpdates)
        return Verdict::updateRequired;
    if (flags.libraryBusy && ! librarian)
        return Verdict::libraryBusy;
    return Verdict::pass;
}

bool isWidePage (const juce::String& id)
{
    return id == "sequencer_bt_id" || id == "librarian_bt_id" || id == "librarian_yf35_bt_id";
}
} // namespace PageGate
