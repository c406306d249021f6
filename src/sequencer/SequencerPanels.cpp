/*
 * Turns a sequencer type number into a newly made editor page. The lookup walks a table that pairs
 * each number with a function pointer, so a further editor needs its include and one row. A
 * message page takes the editor's place both when there is no sequencer controller and when no row
 * matches, so the caller gets a page in either case.
 */
#include "sequencer/SequencerPanels.h"

#include "core/CoreController.h"
#include "sequencer/SequencerMessagePage.h"
#include "sequencer/SequnecerPanel_type0.h"
#include "sequencer/SequnecerPanel_type1.h"
#include "sequencer/SequnecerPanel_type10.h"
#include "sequencer/SequnecerPanel_type11.h"
#include "sequencer/SequnecerPanel_type12.h"
#include "sequencer/SequnecerPanel_type2.h"
#include "sequencer/SequnecerPanel_type3.h"
#include "sequencer/SequnecerPanel_type4.h"
#include "sequencer/SequnecerPanel_type5.h"
#include "sequencer/SequnecerPanel_type6.h"
#include "sequencer/SequnecerPanel_type7.h"
#include "sequencer/SequnecerPanel_type8.h"
#include "sequencer/SequnecerPanel_type9.h"

namespace
{
// Gives each panel class the same signature, returning the base type, so that a plain function
// pointer can stand in the table.
template <class Panel>
std::unique_ptr<SequnecerPanel> make()
{
    return std::make_unique<Panel>();
}

struct PanelMaker
{
    int type;
    std::unique_ptr<SequnecerPanel> (*create)();
};

// One row per sequencer type with an editor.
const PanelMaker makers[] = {
    { 0, make<SequnecerPanel_type0> },
    { 1, make<SequnecerPanel_type1> },
    { 2, make<SequnecerPanel_type2> },
    { 3, make<SequnecerPanel_type3> },
    { 4, make<SequnecerPanel_type4> },
    { 5, make<SequnecerPanel_type5> },
    { 6, make<SequnecerPanel_type6> },
    { 7, make<SequnecerPanel_type7> },
    { 8, make<SequnecerPanel_type8> },
    { 9, make<SequnecerPanel_type9> },
    { 10, make<SequnecerPanel_type10> },
    { 11, make<SequnecerPanel_type11> },
    { 12, make<SequnecerPanel_type12> },
};
} // namespace

std::unique_ptr<SequnecerPanel> SequencerPanels::create (int sequencerType)
{
    // The editors work on the models of the open device's controller.
    if (CoreController::getInstance()->sequencerController == nullptr)
        return std::make_unique<SequencerMessagePage> (SequencerMessagePage::noEditorText);
    // Rows are matched by their type field and not by position, so their order is free; a number
    // such as 13 or -1 passes them all.
    for (auto& maker : makers)
        if (maker.type == sequencerType)
            return maker.create();
    return std::make_unique<SequencerMessagePage> (SequencerMessagePage::noEditorText);
}
