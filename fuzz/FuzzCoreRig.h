#pragma once

// The core on a registry of every model the dispatch tells apart, for the SysEx fuzz targets:
// no ports, no dialogs, and delayed steps run right after the input that armed them.
#include <map>

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/Scheduler.h"

namespace juce
{
// The framework's own step of its message loop (Linux); true when it ran something.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace fuzzing
{
struct Model
{
    const char* folder;
    const char* name;
    int protocol;
    const char* modelId;
    const char* functions;
};

// No sequencer: its replies have a fuzz target of their own.
inline const Model models[] = {
    { "kem27", "Kem 27", 3, R"("00","01","3E")", R"("General","PatchSettings","Librarian","Update")" },
    { "qvlo", "QV-Lo 27", 3, R"("00","01","21")", R"("General","Librarian","Update","PolyChain","Calibration")" },
    { "mini", "Mini", 3, R"("00","01","51")", R"("General","Update")" },
    { "pelk", "Pelk", 3, R"("00","01","30")", R"("General")" },
    { "orna", "Orna", 3, R"("00","01","39")", R"("General","Wavetable","WavePreset")" },
    { "vx", "VX DRUM", 3, R"("00","01","33")", R"("General","Sample","Update")" },
    { "yf35", "YF-35", 3, R"("00","01","35")", R"("General","Librarian_YF35")" },
    { "kem350", "KEM 350", 3, R"("00","01","34")", R"("General")" },
    { "veskar", "VESKAR", 2, R"("00","01","40")", R"("General","PolyChain")" },
    { "halden", "HALDEN", 3, R"("00","01","4C")", R"("General")" },
    { "drumdump", "Drum Dump", 3, R"("00","01","31")", R"("General")" },
    { "lumo", "Lumo R", 0, R"("00","7F","00")", R"("Calibration","Update")" },
};

class FuzzClock : public Scheduler
{
public:
    void callAfterDelay (int milliseconds, std::function<void()> function) override
    {
        pending.emplace (now + juce::jmax (0, milliseconds), std::move (function));
    }
    void cancelAll() override { pending.clear(); }
    double getMillisecondCounter() const override { return now; }

    /** Runs at most this many calls in time order, then forgets the rest. */
    void runDue (int calls)
    {
        for (int i = 0; i < calls && ! pending.empty(); ++i)
        {
            auto it = pending.begin();
            now = it->first;
            auto function = std::move (it->second);
            pending.erase (it);
            function();
        }
        pending.clear();
    }

private:
    double now = 0.0;
    std::multimap<double, std::function<void()>> pending;
};

class NoDialogs : public DialogSink
{
public:
    void show (MessageBoxRequest) override {}
};

inline void runMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

/** The registry in a temporary folder of its own, removed at exit. */
struct Registry
{
    Registry()
    {
        for (auto& m : models)
        {
            juce::StringArray functions;
            for (auto& f : juce::StringArray::fromTokens (m.functions, ",", "\""))
                functions.add (R"({"name":)" + f + R"(,"type":0})");
            const auto text = juce::String (R"({"devices":[{"devicename":")") + m.name + R"(","protocol":)"
                              + juce::String (m.protocol) + R"(,"modelid":[)" + m.modelId + R"(]}],"functions":[)"
                              + functions.joinIntoString (",") + "]}";
            auto file = folder.getChildFile ("Devices").getChildFile (m.folder).getChildFile ("config.json");
            file.getParentDirectory().createDirectory();
            file.replaceWithText (text);
        }
    }
    ~Registry() { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("voxmaranth-fuzz", {});
};

struct Rig
{
    Rig()
    {
        juce::MessageManager::getInstance();
        Scheduler::install (&clock);
        DialogSink::install (&dialogs);
        core = CoreController::getInstance();
        core->initialize (registry.folder.getChildFile ("Devices"), registry.folder.getChildFile ("settings"));
    }

    /** The model's controllers, taking replies as from a connected instrument that has no port. */
    void enter (const Model& model)
    {
        if (! core->gotoDemoDeviceByName (model.name))
            std::abort(); // every model of the registry has functions
        core->demoMode = false;
    }

    FuzzClock clock;
    NoDialogs dialogs;
    Registry registry;
    CoreController* core = nullptr;
};
} // namespace fuzzing
