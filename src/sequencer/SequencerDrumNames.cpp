#include "sequencer/SequencerDrumNames.h"

#include <vector>

namespace SequencerDrumNames
{
namespace
{
struct TypeNames
{
    int type;
    std::vector<const char*> names;
};

const TypeNames drumNames[] = {
    { 3, { "ACCENT", "BASS DRUM", "SNARE DRUM", "LOW TOM", "HIGH TOM", "CYMBAL", "CLAPS", "OPEN HAT", "CLOSED HAT" } },
    { 4, { "TOTAL ACCENT", "BASS DRUM", "SNARE DRUM", "LOW TOM", "MID TOM", "HIGH TOM", "RIM SHOT", "CLAPS",
           "CLOSED HAT", "OPEN HAT", "CRASH", "RIDE" } },
    { 5, { "ACCENT", "BASS DRUM", "SNARE DRUM", "LOW TOM", "MID TOM", "HIGH TOM", "RIM SHOT", "CLAPS", "COWBELL",
           "CYMBAL", "OPEN HAT", "CLOSED HAT" } },
    { 6, { "BASS DRUM", "SNARE DRUM", "RIM SHOT", "HIGH HAT", "CYMBAL", "MARACAS", "CLAVE", "HIGH BONGO",
           "LOW BONGO", "LOW CONGA", "ACCENT", "CLAP", "TAMBOURINE", "GUIRO", "METALLIC BEAT", "COW BELL" } },
    { 7, { "BASS", "SNARE", "SIDESTICK", "CLOSED HAT", "OPEN HAT", "HI TOM", "MID TOM", "LOW TOM", "RIDE", "CRASH",
           "CABASA", "TAMBOURINE", "HIGH CONGA", "LOW CONGA", "COWBELL", "CLAPS" } },
    { 8, { "ACCENT", "TRIG1", "TRIG2", "TRIG3", "TRIG4", "TRIG5", "TRIG6", "TRIG7", "TRIG8", "TRIG9", "TRIG10" } },
    { 10, { "BASS", "SNARE", "CLOSED HI-HAT", "OPEN HI-HAT", "TOM 1", "TOM 2", "RIDE", "CRASH", "TAMB", "RIMBSHOT",
            "SHAKER", "CLAPS" } },
    { 11, { "BD", "SD", "CY", "LB", "SB", "CO", "CL", "CB", "HH", "RS", "QUI", "TAM", "GUI" } },
    { 12, { "Bass", "Snare", "Low Tom", "Mid Tom", "High Tom", "Rim Cow", "Tamb", "Hi Hat", "Crash", "Ride" } },
};
} // namespace

juce::StringArray forType (int sequencerType)
{
    juce::StringArray result;
    for (const auto& entry : drumNames)
        if (entry.type == sequencerType)
            for (auto* name : entry.names)
                result.add (name);
    return result;
}
} // namespace SequencerDrumNames
