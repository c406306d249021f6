#include "app/ScreenshotTourSongModePatterns.h"

#include "sequencer/SequencerController.h"

namespace
{
/** One drum hit: cell index, the value stepOn takes (the level on types 7 and 10), and the level. */
struct Hit
{
    int cell, on, level;
};
} // namespace

void ScreenshotTourSongModePatterns::fill (SequencerController& c)
{
    auto bar = [] (int hatRow, int on, int level) {
        std::vector<Hit> hits;
        for (int s = 0; s < 16; ++s)
        {
            if (s % 4 == 0)
                hits.push_back ({ s, on, level });
            if (s % 8 == 4)
                hits.push_back ({ 64 + s, on, level });
            if (s % 2 == 0)
                hits.push_back ({ hatRow * 64 + s, on, level });
        }
        return hits;
    };
    auto apply = [] (auto& m, const juce::String& name, const std::vector<Hit>& hits) {
        for (const auto& hit : hits)
        {
            m.stepOn.set (hit.cell, hit.on);
            if constexpr (! std::is_same_v<std::decay_t<decltype (m)>, SequencerData12>)
                m.stepLevel.set (hit.cell, hit.level);
        }
        m.patternName = name;
        m.patternLength = 16;
        for (int k = 0; k < 4; ++k)
        {
            m.songSections.set (k, (juce::uint8) (k % 2));
            m.songRepeats.set (k, 2);
        }
        m.sendChangeMessage();
    };
    // Type 10 keeps the closed hat on track 2; types 7 and 12 have the hat on rows 3 and 7.
    switch (c.sequencerType)
    {
        case 7: apply (c.sequencerData07, "Tour Groove", bar (3, 2, 2)); break;
        case 10: apply (c.sequencerData10, "Tour Groove", bar (2, 1, 1)); break;
        case 12: apply (c.sequencerData12, "Tour Groove", bar (7, 3, 3)); break;
        default: break;
    }
}
