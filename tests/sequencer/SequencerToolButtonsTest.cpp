#include <gtest/gtest.h>

#include "sequencer/SequencerFixture.h"
#include "sequencer/SequencerPanels.h"
#include "sequencer/SequnecerPanel.h"

namespace
{
juce::Button* findButton (juce::Component& parent, const juce::String& id)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && child->getComponentID() == id)
            return button;
        if (auto* found = findButton (*child, id))
            return found;
    }
    return nullptr;
}

/** What a press of a button brought: a message box, a file dialog or messages to the device. */
struct Answer
{
    juce::String box;
    bool fileDialog = false;
    bool sent = false;

    bool any() const { return box.isNotEmpty() || fileDialog || sent; }
};

class SequencerToolButtonsTest : public SequencerFixture
{
protected:
    Answer press (SequnecerPanel& page, juce::Button& button)
    {
        dialogs.requests.clear();
        files.requests.clear();
        instrument->received.clear();
        page.buttonClicked (&button);
        // Some requests go out one by one on the controller's timer.
        rig.advance (1000);
        Answer answer;
        if (! dialogs.requests.empty())
            answer.box = dialogs.requests.front().title + ": " + dialogs.requests.front().text;
        answer.fileDialog = ! files.requests.empty();
        answer.sent = ! instrument->received.empty();
        if (files.isOpen())
            files.answer ({});
        return answer;
    }
};

constexpr int pageTypes[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12 };
const char* const toolButtons[] = { "store", "recall", "import", "export", "dump", "merge" };
} // namespace

// Every button of every sequencer page's tool row answers, in demo and connected: it sends to the
// device, opens its file dialog or says why not, also when an earlier store still waits.
TEST_F (SequencerToolButtonsTest, EveryToolButtonAnswers)
{
    for (int type : pageTypes)
        for (const bool demo : { true, false })
        {
            SCOPED_TRACE (juce::String (type) + (demo ? " in demo" : " connected"));
            connectType (type);
            if (demo)
            {
                ASSERT_TRUE (core->gotoDemoDeviceByName (modelName (type)));
            }
            // The demo builds its controllers anew.
            ASSERT_NE (core->sequencerController, nullptr);
            auto& sequencer = *core->sequencerController;
            auto page = SequencerPanels::create (type);
            page->setSize (1600, 1000);
            rig.settle();
            int found = 0;
            for (auto* id : toolButtons)
            {
                auto* button = findButton (*page, id);
                if (button == nullptr)
                    continue;
                ++found;
                // A store refused while an earlier one waits for its acknowledgements says so too.
                const bool store = juce::String (id) == "store";
                sequencer.isStorePending = store;
                const auto answer = press (*page, *button);
                sequencer.isStorePending = false;
                EXPECT_TRUE (answer.any()) << id;
                if (store)
                {
                    EXPECT_EQ (answer.box, demo ? "Not available in demo: Sequencer Store needs a connected " + modelName (type)
                                                      + ". Connect the device to use this feature."
                                                : "Warning: " + SequencerController::storeRefusedText);
                }
            }
            EXPECT_GE (found, 4) << "store, recall, import and export at least";
            page.reset();
        }
}
