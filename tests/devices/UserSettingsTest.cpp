/*
 * Checks a settings store from two sides at once: the values it returns itself, and the values a
 * second reader finds in its file on disk. The fixture points one store at a temporary folder. The
 * tests then save through it, let another writer change or damage the same file, and compare both
 * sides. A file the store refuses is expected under a sibling name, while the store goes on empty
 * and can save again.
 */
#include <gtest/gtest.h>

#include "devices/UserSettings.h"
#include "support/SettingsOnDisk.h"
#include "support/TempFolder.h"

namespace
{
class UserSettingsTest : public ::testing::Test
{
protected:
    // The members below are already built when this body runs, so settings is made from the store
    // before the store has its storage parameters.
    UserSettingsTest() { store->setStorageParameters (UserSettings::makeStorageOptions (temp.file ("settings"))); }

    juce::File settingsFile() const { return temp.file ("settings/Voxmaranth.settings"); }

    /** The value as a second reader finds it on disk. */
    juce::String onDisk (const juce::String& key) const { return settingOnDisk (settingsFile(), key); }

    // The order matters: settings is built from *store, and destruction runs in reverse, so the
    // folder object outlives the store that writes into it.
    TempFolder temp;
    std::unique_ptr<UserSettingsStore> store = std::make_unique<UserSettingsStore>();
    UserSettings settings { *store };
};
} // namespace

TEST_F (UserSettingsTest, ABatchWritesOnceWhenItsLastScopeEnds)
{
    // Outside a batch a save reaches the disk at once. This also shows that the second reader
    // works, so "<missing>" below means a delayed write.
    settings.saveString ("before", "1");
    ASSERT_EQ (onDisk ("before"), "1");
    {
        const auto outer = settings.batch();
        settings.saveString ("a", "x");
        {
            // The end of this scope must not write, since outer is still open.
            const auto inner = settings.batch();
            settings.saveBool ("b", true);
        }
        EXPECT_EQ (onDisk ("a"), "<missing>");
        EXPECT_EQ (onDisk ("b"), "<missing>");
        // Reads see the batch's changes at once.
        EXPECT_EQ (settings.getString ("a"), "x");
        EXPECT_TRUE (settings.getBool ("b", false));
    }
    EXPECT_EQ (onDisk ("a"), "x");
    EXPECT_EQ (onDisk ("b"), "1");
}

TEST_F (UserSettingsTest, AnotherWritersChangeIsReadButNeverTakesUnsavedChanges)
{
    settings.saveString ("mine", "1");
    // Acts as another program with its own view of the same file. The properties file saves when
    // it is destroyed, so closeFiles() puts the value on disk before the lambda returns.
    const auto writeElsewhere = [this] (const char* key, const char* value)
    {
        juce::ApplicationProperties other;
        other.setStorageParameters (UserSettings::makeStorageOptions (temp.file ("settings")));
        other.getUserSettings()->setValue (key, value);
        other.closeFiles();
    };

    writeElsewhere ("theirs", "2");
    EXPECT_EQ (settings.getString ("theirs"), "2");
    EXPECT_EQ (settings.getString ("mine"), "1");

    {
        const auto batch = settings.batch();
        settings.saveString ("pending", "3");
        // This write lands while "pending" is held only in memory. A read that simply replaced the
        // memory with the file would lose it.
        writeElsewhere ("late", "4");
        EXPECT_EQ (settings.getString ("pending"), "3");
    }
    EXPECT_EQ (onDisk ("pending"), "3");
}

TEST_F (UserSettingsTest, ValuesOutliveTheStoreAndAnUnsetStoreKeepsNothing)
{
    {
        const auto batch = settings.batch();
        settings.saveString ("key", "value");
    }
    // The value has to be on disk once the store is gone. settings was built on that store, so the
    // rest of the test reads through new objects.
    store.reset();
    EXPECT_EQ (onDisk ("key"), "value");
    UserSettingsStore next;
    next.setStorageParameters (UserSettings::makeStorageOptions (temp.file ("settings")));
    EXPECT_EQ (UserSettings (next).getString ("key"), "value");

    // Without storage parameters there is no file to keep anything in, so the save leaves no trace
    // and the read gives noValue.
    UserSettingsStore unset;
    UserSettings none { unset };
    none.saveString ("key", "other");
    EXPECT_EQ (none.getString ("key"), UserSettings::noValue);
    EXPECT_FALSE (none.getBool ("key", false));
}

TEST_F (UserSettingsTest, AFileThatIsNotValidTextIsSetAsideAndTheStoreStartsEmpty)
{
    // Multi-byte lead bytes without their continuation made the framework's reader run past the end.
    const char damaged[] = "<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"lastPath\" val=\"x\"/>\xf3\xf3\xf3<\xff\xff";
    settingsFile().getParentDirectory().createDirectory();
    // The size minus one leaves out the literal's closing zero byte, so the file ends on the two
    // 0xff bytes.
    settingsFile().replaceWithData (damaged, sizeof (damaged) - 1);

    EXPECT_EQ (settings.getString ("lastPath"), UserSettings::noValue);
    const auto aside = settingsFile().getSiblingFile ("Voxmaranth.settings.damaged");
    EXPECT_EQ (aside.getSize(), (juce::int64) sizeof (damaged) - 1);
    settings.saveString ("lastPath", "/tmp");
    EXPECT_EQ (onDisk ("lastPath"), "/tmp");

    // The same when another writer damages the file later, also with text the reader loops on
    // and with broken text behind a zero byte.
    const char behindZero[] = "<?xml version=\"1.0\"?><PROPERTIES>\0<VALUE name=\"lastPath\" val=\"<?xml \xff\xff\"/>";
    // behindZero needs its length given: built from the pointer alone, the string would stop at
    // the zero byte and lose the broken text behind it.
    for (const std::string& text : { std::string (damaged), std::string ("<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"lastPath\" val=\"x\"/>a<?x?>b"),
                                    std::string (behindZero, sizeof (behindZero) - 1) })
    {
        // A good file and value come first in each round, so noValue below can only come from the
        // refused file. Deleting the aside file shows in the same way that this round made it
        // anew.
        settings.saveString ("lastPath", "/tmp");
        aside.deleteFile();
        settingsFile().replaceWithData (text.data(), text.size());
        EXPECT_EQ (settings.getString ("lastPath"), UserSettings::noValue) << text;
        EXPECT_TRUE (aside.existsAsFile()) << text;
    }

    // What this store writes is read back as it is.
    UserSettingsStore next;
    next.setStorageParameters (UserSettings::makeStorageOptions (temp.file ("settings")));
    const auto text = juce::String::fromUTF8 ("<?xml?> & \"quotes\" \xc3\xa9");
    settings.saveString ("text", text);
    EXPECT_EQ (UserSettings (next).getString ("text"), text);
}

TEST_F (UserSettingsTest, AFileNestedDeepIsSetAsideAtStartAndWhenAnotherWriterMakesIt)
{
    // The framework's reader recurses once per element; the file as the store writes it nests two deep.
    const auto elements = [] (int depth)
    {
        // elements (2) gives two opening tags followed by two closing tags, so the depth equals
        // the argument.
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<VALUE name=\"a\">";
        for (int i = 0; i < depth; ++i)
            text += "</VALUE>";
        return text;
    };
    const auto nested = [&] (int depth, const std::string& prefix)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES><VALUE name=\"lastPath\" val=\"x\"/>" + prefix
             + elements (depth) + "</PROPERTIES>\n";
    };
    // nested() puts its elements inside PROPERTIES, so maxElementDepth of them go one level past
    // the limit. The comment and CDATA cases hold a lone quote or a tag that is no element, and
    // the last case hides its nesting in an entity.
    const std::string refused[] = {
        nested (UserSettingsStore::maxElementDepth, ""),
        nested (5500, ""),
        nested (300000, ""),
        nested (5500, "<!-- \" -->"),
        nested (5500, "<![CDATA[ <a> ]]>"),
        "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY e \"<a><a></a></a>\">]><PROPERTIES>&e;</PROPERTIES>",
    };
    const auto aside = settingsFile().getSiblingFile ("Voxmaranth.settings.damaged");
    settingsFile().getParentDirectory().createDirectory();
    for (const auto& text : refused)
    {
        SCOPED_TRACE (text.substr (0, 120));
        aside.deleteFile();
        settingsFile().replaceWithData (text.data(), text.size());
        // Each text is met twice: by a store that starts on it, and below by the fixture's store,
        // which finds it in place of the file it has just written.
        UserSettingsStore starting;
        starting.setStorageParameters (UserSettings::makeStorageOptions (temp.file ("settings")));
        EXPECT_EQ (UserSettings (starting).getString ("lastPath"), UserSettings::noValue);
        EXPECT_EQ (aside.getSize(), (juce::int64) text.size());

        settings.saveString ("lastPath", "/tmp");
        aside.deleteFile();
        settingsFile().replaceWithData (text.data(), text.size());
        EXPECT_EQ (settings.getString ("lastPath"), UserSettings::noValue);
        EXPECT_EQ (aside.getSize(), (juce::int64) text.size());
    }

    // Nesting up to the limit, characters written as references and values kept as XML stay.
    settingsFile().deleteFile();
    aside.deleteFile();
    settings.saveString ("control", juce::String::charToString (1) + "a\x1f" + juce::String::charToString (0xfffe));
    settings.saveString ("element", "<a b=\"1\"><c/></a>");
    const auto written = settingsFile().loadFileAsString();
    EXPECT_TRUE (written.contains ("&#1;")) << written;
    // The element must be in the file as markup, or the replacement below would change nothing and
    // the limit would not be reached.
    EXPECT_TRUE (written.contains ("<c/>")) << written;
    // PROPERTIES, VALUE and the value's own element, then the deepest nesting still allowed.
    settingsFile().replaceWithText (written.replace ("<c/>", juce::String (elements (UserSettingsStore::maxElementDepth - 3))));
    UserSettingsStore next;
    next.setStorageParameters (UserSettings::makeStorageOptions (temp.file ("settings")));
    UserSettings reread (next);
    EXPECT_EQ (reread.getString ("control"), juce::String::charToString (1) + "a\x1f" + juce::String::charToString (0xfffe));
    EXPECT_TRUE (reread.getString ("element").startsWith ("<a b=\"1\">"));
    EXPECT_FALSE (aside.existsAsFile());
}
