/*
 * Checks the velocity rows: their lines and control types, what a user action sends, what a
 * read-back shows and the final frame. A payload has three bytes, { note on, note off, curve },
 * where 0 in either of the first two stands for "dynamic" and another value is the constant. The
 * row gathers them from its toggles, sliders and list on each send, so a result depends on the
 * actions before it. run() plays such a sequence and checks the sends step by step.
 */
#include "settings/VelocityRows.h"

#include "support/RowFamilyFixture.h"

class VelocityRowsTest : public RowFamilyFixture
{
protected:
    // One setting per subtype: 0 has note on, note off and curve, 1 has note on and curve, and 2
    // has a single line. The first also has a sub packet, which shows up in the wire test.
    static juce::String velocityModel()
    {
        return modelJson ({ R"({"type":"velocity","name":"Both","subtype":0,"pkt":44,"spkt":6})",
                            R"({"type":"velocity","name":"On","subtype":1,"pkt":45})",
                            R"({"type":"velocity","name":"Title","subtype":2,"pkt":46})" });
    }

    juce::ToggleButton& toggle (SettingRow& row, const char* identifier)
    {
        auto* found = row.findChildAs<juce::ToggleButton> (identifier);
        // An ASSERT macro needs a function that returns void, so EXPECT reports the missing
        // identifier here. Callers must pass an identifier that the row contains.
        EXPECT_NE (found, nullptr) << identifier;
        return *found;
    }

    juce::Slider& constant (SettingRow& row, const char* identifier)
    {
        auto* found = row.findChildAs<juce::Slider> (identifier);
        EXPECT_NE (found, nullptr) << identifier;
        return *found;
    }

    /** One user action: how many sends it made and the payload of the last. */
    struct Step
    {
        std::function<void()> action;
        size_t sends;
        // Not looked at when sends is 0, so such steps leave it empty.
        Bytes last;
    };

    // Steps build on each other: the row keeps its state from one to the next, so their order is
    // part of the test. A wrong number of sends ends the run, as later steps would start from a
    // doubtful state.
    void run (const std::vector<Step>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i)
        {
            SCOPED_TRACE ("step " + juce::String ((int) i));
            steps[i].action();
            // Delivers clicks and other queued notifications before the step's sends are
            // collected.
            pump();
            const auto calls = takeSent();
            ASSERT_EQ (calls.size(), steps[i].sends);
            // Intermediate sends are checked for length too; the last one alone is compared byte
            // by byte.
            for (const auto& call : calls)
                EXPECT_EQ (call.data.size(), 3);
            if (! calls.empty())
            {
                EXPECT_EQ (calls.back().data, steps[i].last);
            }
        }
    }
};

TEST_F (VelocityRowsTest, EachVariantBuildsItsLines)
{
    useModel (velocityModel());
    auto both = registryRow ("Both");
    EXPECT_EQ (both->controlType, 79);
    EXPECT_EQ (both->rowHeight, 105);
    EXPECT_EQ (both->getHeight(), 105);
    EXPECT_EQ (both->toggleButtons.size(), 4);
    // A new row has no choice in either pair until the user or a read-back makes one.
    for (auto* id : { "dynamic_ON", "constant_ON", "dynamic_OFF", "constant_OFF" })
        EXPECT_FALSE (toggle (*both, id).getToggleState()) << id;
    // JUCE turns off the other buttons of the same group under one parent. The note-off pair needs
    // a group of its own, or choosing there would clear the note-on choice.
    EXPECT_EQ (toggle (*both, "constant_OFF").getRadioGroupId(), 456);
    EXPECT_EQ (both->findChild ("velocity_on_constant"), both->slider.get());
    EXPECT_EQ (both->findChild ("velocity_off_constant"), both->secondSlider.get());
    EXPECT_EQ (both->findChild ("velocity_curve"), both->comboBox.get());
    // The constant starts at 1 because 0 is taken: it means "dynamic" in the payload and in the
    // stored values.
    EXPECT_EQ (both->slider->getMinimum(), 1.0);
    EXPECT_EQ (both->slider->getValue(), 1.0);

    auto on = registryRow ("On");
    EXPECT_EQ (on->controlType, 80);
    EXPECT_EQ (on->rowHeight, 70);
    EXPECT_EQ (toggle (*on, "constant").getRadioGroupId(), 1234);
    EXPECT_EQ (on->findChild ("velocity_on_curve"), on->comboBox.get());

    auto title = registryRow ("Title");
    EXPECT_EQ (title->controlType, 81);
    EXPECT_EQ (title->rowHeight, 35);
}

TEST_F (VelocityRowsTest, NoteOnAndOffFollowTheirOwnLines)
{
    useModel (velocityModel());
    auto row = registryRow ("Both");
    auto& onConstant = constant (*row, "velocity_on_constant");
    auto& offConstant = constant (*row, "velocity_off_constant");
    // Both sliders start at 1, so the first change to 5 gives { 5, 1, 0 }. The first choice in a
    // pair makes one send and a later switch makes two, one for each toggle that changes.
    // Switching note off back to constant brings its slider value 1 back in place of 0.
    run ({
        // Nothing chosen yet: both lines count as constant.
        { [&] { onConstant.setValue (5, juce::sendNotificationSync); }, 1, { 5, 1, 0 } },
        { [&] { click (toggle (*row, "dynamic_OFF")); }, 1, { 5, 0, 0 } },
        { [&] { click (toggle (*row, "constant_ON")); }, 1, { 5, 0, 0 } },
        { [&] { onConstant.setValue (100, juce::sendNotificationSync); }, 1, { 100, 0, 0 } },
        { [&] { choose (*row, "velocity_curve", 2); }, 1, { 100, 0, 2 } },
        // A change of choice acts on the "off" event of the old toggle and the "on" event of the new one.
        { [&] { click (toggle (*row, "constant_OFF")); }, 2, { 100, 1, 2 } },
        { [&] { offConstant.setValue (30, juce::sendNotificationSync); }, 1, { 100, 30, 2 } },
        { [&] { click (toggle (*row, "dynamic_ON")); }, 2, { 0, 30, 2 } },
    });
    // Note on ended as dynamic and note off as constant, and each slider follows its own pair.
    EXPECT_FALSE (onConstant.isEnabled());
    EXPECT_TRUE (offConstant.isEnabled());

    // The row must cope with an empty callback: enabling and disabling the slider cannot depend on
    // a send taking place.
    row->sendValue = nullptr;
    click (toggle (*row, "dynamic_OFF"));
    EXPECT_FALSE (offConstant.isEnabled()) << "without a callback the row still follows";
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (VelocityRowsTest, NoteOnOnlySendsTheValueTwice)
{
    useModel (velocityModel());
    auto row = registryRow ("On");
    auto& onConstant = constant (*row, "velocity_on_constant");
    // This variant has no note-off line and repeats the note-on value in the second byte. The
    // silent change to 90 sends nothing, yet the slider keeps it, so choosing "constant" next
    // gives { 90, 90, 0 }. Going back to dynamic turns both bytes to 0 and leaves the curve alone.
    run ({
        { [&] { click (toggle (*row, "dynamic")); }, 1, { 0, 0, 0 } },
        { [&] { onConstant.setValue (90, juce::dontSendNotification); }, 0, {} },
        { [&] { click (toggle (*row, "constant")); }, 2, { 90, 90, 0 } },
        { [&] { choose (*row, "velocity_on_curve", 2); }, 1, { 90, 90, 2 } },
        { [&] { onConstant.setValue (64, juce::sendNotificationSync); }, 1, { 64, 64, 2 } },
        { [&] { click (toggle (*row, "dynamic")); }, 2, { 0, 0, 2 } },
        { [&] { choose (*row, "velocity_on_curve", 1); }, 1, { 0, 0, 1 } },
    });
    EXPECT_FALSE (onConstant.isEnabled());
}

TEST_F (VelocityRowsTest, ReadBackShowsTheStoredChoiceAndSendsNothing)
{
    useModel (velocityModel());
    auto both = registryRow ("Both");
    auto node = nodeFor ("Both");
    node.setProperty ("valueonconstant", 64, nullptr);
    // A stored 0 selects "dynamic" and disables the slider, whose range could not show 0 anyway.
    node.setProperty ("valueoffconstant", 0, nullptr);
    node.setProperty ("valuecurve", 1, nullptr);
    both->updateData();
    EXPECT_TRUE (toggle (*both, "constant_ON").getToggleState());
    EXPECT_FALSE (toggle (*both, "dynamic_ON").getToggleState());
    EXPECT_TRUE (toggle (*both, "dynamic_OFF").getToggleState());
    EXPECT_EQ (both->slider->getValue(), 64.0);
    EXPECT_TRUE (both->slider->isEnabled());
    EXPECT_FALSE (both->secondSlider->isEnabled());
    EXPECT_EQ (both->comboBox->getSelectedItemIndex(), 1);

    auto on = registryRow ("On");
    nodeFor ("On").setProperty ("valueonconstant", 0, nullptr);
    nodeFor ("On").setProperty ("valuecurve", 2, nullptr);
    on->updateData();
    EXPECT_TRUE (toggle (*on, "dynamic").getToggleState());
    EXPECT_FALSE (on->slider->isEnabled());
    EXPECT_EQ (on->comboBox->getSelectedItemIndex(), 2);

    // Goes from dynamic to constant on the same row, so the read-back has to undo the earlier
    // choice and enable the slider again.
    nodeFor ("On").setProperty ("valueonconstant", 50, nullptr);
    on->updateData();
    EXPECT_TRUE (toggle (*on, "constant").getToggleState());
    EXPECT_FALSE (toggle (*on, "dynamic").getToggleState());
    EXPECT_EQ (on->slider->getValue(), 50.0);
    EXPECT_TRUE (on->slider->isEnabled()) << "\"Constant\" shown, so the constant can be edited";

    // Runs notifications left over from all three read-backs, so a late send would still be
    // caught.
    pump();
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (VelocityRowsTest, OnTheWire)
{
    auto synth = connectTo (velocityModel());
    auto row = wireRow ("Both");
    click (toggle (*row, "constant_ON"));
    constant (*row, "velocity_on_constant").setValue (100, juce::sendNotificationSync);
    click (toggle (*row, "dynamic_OFF"));
    // The three actions above send frames of their own. They are dropped so that the curve change
    // is the single message left.
    synth->received.clear();
    choose (*row, "velocity_curve", 2);
    ASSERT_EQ (synth->received.size(), 1u);
    // The sub packet 6 goes in front of the row's payload { 100, 0, 2 }.
    EXPECT_EQ (wireBytes (synth->received[0]), wireBytes (synth->frame (44, { 6, 100, 0, 2 })));
}
