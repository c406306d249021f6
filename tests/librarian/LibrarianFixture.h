#pragma once

#include "librarian/LibrarianController.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedPatchMemory.h"
#include "update/UpdateController.h"

/** A QV-Lo 27 or a KEM 27 with its patch memory on the virtual ports, connected. */
class LibrarianFixture : public SimulatedCoreFixture
{
protected:
    using Record = LibrarianController::ExportedPresetRecord;
    using Bytes = juce::Array<juce::uint8>;

    void registerModels()
    {
        writeModel ("qvlo27", R"({"devices":[{"devicename":"QV-Lo 27","protocol":3,"modelid":["00","01","3A"]}],
                                  "functions":[{"name":"General"},{"name":"Update"},{"name":"Librarian"}]})");
        writeModel ("kem27", R"({"devices":[{"devicename":"Kem 27","protocol":3,"modelid":["00","01","3E"]}],
                                 "functions":[{"name":"General"},{"name":"Update"},{"name":"Librarian"}]})");
        load();
    }

    /** Connects the model with its memory filled; firmware as given. */
    void connectTo (const juce::String& name, std::array<int, 3> firmware = { 1, 0, 0 })
    {
        registerModels();
        kem27 = name == "Kem 27";
        const std::array<juce::uint8, 3> model { 0x00, 0x01, (juce::uint8) (kem27 ? 0x3E : 0x3A) };
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (name));
        synth->setFirmwareVersion (firmware[0], firmware[1], firmware[2]);
        files = std::make_unique<SimulatedDumpFile> (model, ! kem27);
        files->attachTo (*synth);
        memory = std::make_unique<SimulatedPatchMemory> (*synth, *files, kem27);
        memory->fill (1);
        ASSERT_TRUE (connect());
        librarian = core->librarianController.get();
        ASSERT_NE (librarian, nullptr);
    }

    /** Lets the clock run until the librarian is idle and the queue empty (at most the limit). */
    void runUntilIdle (double limitMs = 200000.0)
    {
        for (double t = 0; t < limitMs; t += 50.0)
        {
            rig.advance (50.0, 5.0);
            if (! librarian->busy && core->dumpFileQueue.isEmpty() && ! librarian->isTimerRunning())
                return;
        }
        FAIL() << "the librarian did not come to rest";
    }

    void readNames()
    {
        if (kem27)
            librarian->loadPresetNamesKEM27();
        else
            librarian->startPatchNamesReadQVLO();
        runUntilIdle();
    }

    juce::StringArray memoryNames() const
    {
        juce::StringArray names;
        for (auto& slot : memory->snapshot())
            names.add (SimulatedPatchMemory::nameOf (slot));
        return names;
    }

    /** Moves as the grid records them: the moves, their origins and swaps that realise them. */
    void setMoves (const std::vector<std::pair<int, int>>& moves)
    {
        auto& list = kem27 ? librarian->movesKEM27 : librarian->movesQVLO;
        auto& origins = kem27 ? librarian->movedOriginsKEM27 : librarian->movedOriginsQVLO;
        auto& swaps = kem27 ? librarian->swapsKEM27 : librarian->swapsQVLO;
        std::vector<int> content (512);
        for (int i = 0; i < 512; ++i)
            content[(size_t) i] = i;
        for (auto [origin, destination] : moves)
        {
            list.add ({ origin, destination });
            origins.addIfNotAlreadyThere (origin);
            const auto at = (int) (std::find (content.begin(), content.end(), origin) - content.begin());
            if (at != destination)
            {
                swaps.add ({ at, destination });
                std::swap (content[(size_t) at], content[(size_t) destination]);
            }
        }
    }

    /** The memory after the moves: each destination holds its origin's contents. */
    static std::vector<SimulatedPatchMemory::Slot> moved (const std::vector<SimulatedPatchMemory::Slot>& before,
                                                          const std::vector<std::pair<int, int>>& moves)
    {
        auto after = before;
        for (auto [origin, destination] : moves)
            after[(size_t) destination] = before[(size_t) origin];
        return after;
    }

    juce::StringArray dialogTitles() const
    {
        juce::StringArray titles;
        for (auto& request : dialogs.requests)
            titles.add (request.title);
        return titles;
    }

    bool kem27 = false;
    std::unique_ptr<SimulatedInstrument> synth;
    std::unique_ptr<SimulatedDumpFile> files;
    std::unique_ptr<SimulatedPatchMemory> memory;
    LibrarianController* librarian = nullptr;
};
