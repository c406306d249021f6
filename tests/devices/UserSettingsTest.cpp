#include <gtest/gtest.h>

#include "devices/UserSettings.h"
#include "support/TempFolder.h"

namespace
{
class UserSettingsTest : public ::testing::Test
{
protected:
    UserSettingsTest() { store->setStorageParameters (UserSettings::makeStorageOptions (temp.file ("settings"))); }

    juce::File settingsFile() const { return temp.file ("settings/Voxmaranth.settings"); }

    /** The value as a second reader finds it on disk. */
    juce::String onDisk (const juce::String& key) const
    {
        auto xml = juce::parseXML (settingsFile());
        if (xml == nullptr)
            return "<no file>";
        for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            if (value->getStringAttribute ("name") == key)
                return value->getStringAttribute ("val");
        return "<missing>";
    }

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
