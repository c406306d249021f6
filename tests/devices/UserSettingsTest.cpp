#include <gtest/gtest.h>

#include "devices/UserSettings.h"
#include "support/SettingsOnDisk.h"
#include "support/TempFolder.h"

namespace
{
class UserSettingsTest : public ::testing::Test
{
protected:
    UserSettingsTest() { store->setStorageParameters (UserSettings::makeStorageOptions (temp.file ("settings"))); }

    juce::File settingsFile() const { return temp.file ("settings/Voxmaranth.settings"); }

    /** The value as a second reader finds it on disk. */
    juce::String onDisk (const juce::String& key) const { return settingOnDisk (settingsFile(), key); }

    TempFolder temp;
    std::unique_ptr<UserSettingsStore> store = std::make_unique<UserSettingsStore>();
    UserSettings settings { *store };
};
} // namespace

TEST_F (UserSettingsTest, ABatchWritesOnceWhenItsLastScopeEnds)
{
    settings.saveString ("before", "1");
    ASSERT_EQ (onDisk ("before"), "1");
    {
        const auto outer = settings.batch();
        settings.saveString ("a", "x");
        {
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
    store.reset();
    EXPECT_EQ (onDisk ("key"), "value");
    UserSettingsStore next;
    next.setStorageParameters (UserSettings::makeStorageOptions (temp.file ("settings")));
    EXPECT_EQ (UserSettings (next).getString ("key"), "value");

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
    settingsFile().replaceWithData (damaged, sizeof (damaged) - 1);

    EXPECT_EQ (settings.getString ("lastPath"), UserSettings::noValue);
    const auto aside = settingsFile().getSiblingFile ("Voxmaranth.settings.damaged");
    EXPECT_EQ (aside.getSize(), (juce::int64) sizeof (damaged) - 1);
    settings.saveString ("lastPath", "/tmp");
    EXPECT_EQ (onDisk ("lastPath"), "/tmp");

    // The same when another writer damages the file later, also with text the reader loops on
    // and with broken text behind a zero byte.
    const char behindZero[] = "<?xml version=\"1.0\"?><PROPERTIES>\0<VALUE name=\"lastPath\" val=\"<?xml \xff\xff\"/>";
    for (const std::string& text : { std::string (damaged), std::string ("<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"lastPath\" val=\"x\"/>a<?x?>b"),
                                    std::string (behindZero, sizeof (behindZero) - 1) })
    {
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
