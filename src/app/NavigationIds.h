/*
 * Holds the strings shared by the code that gives a button its id and the code that compares ids,
 * such as PageGate. They are compared as text, so each must stay different from the others.
 */
#pragma once

/** The component ids of the navigation entries' buttons; the device window tells its entries
    apart by these alone. */
namespace NavigationIds
{
    inline constexpr const char* general = "general_bt_id";
    inline constexpr const char* sequencer = "sequencer_bt_id";
    inline constexpr const char* preset = "preset_bt_id";
    inline constexpr const char* patchSettings = "patch_settings_bt_id";
    inline constexpr const char* polychain = "polychain_bt_id";
    inline constexpr const char* sample = "sample_bt_id";
    inline constexpr const char* librarian = "librarian_bt_id";
    /* PageGate treats this id and the plain librarian one alike, in both the library gate and the
       wide-page test. */
    inline constexpr const char* librarianYF35 = "librarian_yf35_bt_id";
    inline constexpr const char* wavetable = "wavetable_bt_id";
    inline constexpr const char* wavePreset = "wave_preset_bt_id";
    inline constexpr const char* atrophy = "atrophy_bt_id";
    inline constexpr const char* calibration = "calibration_bt_id";
    inline constexpr const char* update = "update_bt_id";
    inline constexpr const char* about = "about_bt_id";
    inline constexpr const char* back = "back_bt_id";
}
