/*
 * Checks how display names become value tree identifiers, how a setting's JSON object becomes a
 * node, and how such a node is found again below a root. The lookup test builds root, device,
 * function and setting nodes by hand with makeValidIdentifier and then searches with the plain
 * device and function names. It therefore passes only if the search converts names in the same way
 * as the code that built the tree.
 */
#include <gtest/gtest.h>

#include "devices/MasterDataTree.h"
#include "devices/ToolIdentifiers.h"

using Zandorvik::Tool::makeValidIdentifier;

TEST (MasterDataTree, ValidIdentifiers)
{
    // Replaced characters turn into one underscore apiece and runs are not collapsed, so "A (B)/C"
    // has two underscores where " (" stood and two more for ")/". The characters '=' and '!' are
    // kept, and an empty name still gives the non-empty "ID_".
    const std::pair<const char*, const char*> cases[] = {
        { "Poly Chain", "ID_Poly_Chain" },
        { "A (B)/C", "ID_A__B__C" },
        { "", "ID_" },
        { "channel", "ID_channel" },
        { "-+*/%()[]{}#~@:;<>,.?|\\", "ID________________________" },
        { "trigTime", "ID_trigTime" },
        { "a_b=c!", "ID_a_b=c!" },
    };
    for (auto& [name, expected] : cases)
        EXPECT_EQ (makeValidIdentifier (name).toString(), expected) << name;

    // The conversion cannot be undone: both names give "ID_QV_Lo", so siblings whose names differ
    // only in replaced characters cannot be told apart by type.
    EXPECT_EQ (makeValidIdentifier ("QV Lo"), makeValidIdentifier ("QV-Lo"));
}

TEST (MasterDataTree, SettingNodeCopiesDefaultAndIndexKeys)
{
    // Keys are matched by case, which leaves "Default" out, and "type" and "title" are not copied
    // either.
    auto object = juce::JSON::parse (R"({"type":"channel","default":1,"indexin":5,"Default":3,
                                         "defaultindex":7,"defaultin":2,"title":"T"})");
    auto node = MasterDataTree::makeSettingNode ("ID_channel", object);

    juce::StringArray keys;
    for (int i = 0; i < node.getNumProperties(); ++i)
        keys.add (node.getPropertyName (i).toString());
    // The comparison includes the order. A "default…" key is followed at once by a "value…" twin
    // with the same ending, so "defaultin":2 also yields "valuein":2, while "indexin" gets no
    // twin.
    EXPECT_EQ (keys, (juce::StringArray { "default", "value", "indexin", "defaultindex", "valueindex", "defaultin", "valuein" }));
    EXPECT_EQ (static_cast<int> (node["value"]), 1);
    EXPECT_EQ (static_cast<int> (node["valuein"]), 2);
}

TEST (MasterDataTree, FindSettingNodeOrInvalid)
{
    juce::ValueTree root (MasterDataTree::rootType);
    juce::ValueTree device (makeValidIdentifier ("QV-Lo"));
    juce::ValueTree general (makeValidIdentifier ("General"));
    general.appendChild (MasterDataTree::makeSettingNode (makeValidIdentifier ("channel"),
                                                          juce::JSON::parse (R"({"default":4})")), nullptr);
    device.appendChild (general, nullptr);
    root.appendChild (device, nullptr);

    auto found = MasterDataTree::findSettingNode (root, "QV-Lo", "General", makeValidIdentifier ("channel"));
    ASSERT_TRUE (found.isValid());
    EXPECT_EQ (static_cast<int> (found["value"]), 4);

    // A name that differs only in replaced characters finds the same node.
    EXPECT_TRUE (MasterDataTree::findSettingNode (root, "QV Lo", "General", makeValidIdentifier ("channel")).isValid());

    // These lookups fail at the device, the function and the setting level in turn.
    for (auto missing : { MasterDataTree::findSettingNode (root, "Other", "General", makeValidIdentifier ("channel")),
                          MasterDataTree::findSettingNode (root, "QV-Lo", "Sequencer", makeValidIdentifier ("channel")),
                          MasterDataTree::findSettingNode (root, "QV-Lo", "General", makeValidIdentifier ("x")) })
    {
        EXPECT_FALSE (missing.isValid());
        // A property of an invalid tree reads as a void var, which converts to 0.
        EXPECT_EQ (static_cast<int> (missing["value"]), 0);
        missing.setProperty ("value", 3, nullptr); // does nothing
    }
}
