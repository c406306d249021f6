#include "sequencer/SequencerPanels.h"

#include "sequencer/SequencerMessagePage.h"
#include "sequencer/SequnecerPanel_type4.h"
#include "sequencer/SequnecerPanel_type5.h"
#include "sequencer/SequnecerPanel_type8.h"
#include "sequencer/SequnecerPanel_type10.h"
#include "sequencer/SequnecerPanel_type12.h"
#include "sequencer/SequnecerPanel_type7.h"
#include "sequencer/SequnecerPanel_type9.h"

namespace
{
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
    { 4, make<SequnecerPanel_type4> },
    { 5, make<SequnecerPanel_type5> },
    { 8, make<SequnecerPanel_type8> },
    { 7, make<SequnecerPanel_type7> },
    { 9, make<SequnecerPanel_type9> },
    { 10, make<SequnecerPanel_type10> },
    { 12, make<SequnecerPanel_type12> },
};
} // namespace

std::unique_ptr<SequnecerPanel> SequencerPanels::create (int sequencerType)
{
    for (auto& maker : makers)
        if (maker.type == sequencerType)
            return maker.create();
    return std::make_unique<SequencerMessagePage> (SequencerMessagePage::noEditorText);
}
