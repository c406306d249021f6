#pragma once

#include "librarian/LibrarianController.h"
#include "settings/GeneralController.h"
#include "settings/PatchSettingsController.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedDumpFile.h"
#include "support/SimulatedKem27Parameters.h"

/** A KEM 27 with a global table and a patch table of generated parameters, its parameter
    protocol and its dump-file store, connected on the virtual ports.

        connectKem27 (130, 3);
        general->startKem27GlobalParameterRead();
        rig.settle();
*/
class Kem27Fixture : public SimulatedCoreFixture
{
protected:
    static constexpr int firstGlobalId = 100;
    static constexpr int firstPatchId = 256;

    /** A parameter table: count lines, ids from firstId, one byte each at consecutive places;
        extra lines are appended as they are. */
    static juce::String parameterTable (int count, int firstId, const juce::String& extraLines = {})
    {
        juce::String text ("parameterId,byteIdx,numBytes,title,uigroup,uisubgroup,cName,valueType,min,max,def\n");
        for (int i = 0; i < count; ++i)
            text << (firstId + i) << "," << i << ",1,P" << i << ",Main,None,p" << i << ",int,0,1000,1\n";
        return (text + extraLines).trimEnd();
    }

    void writeKem27 (int globalCount, int patchCount, bool keepAlive = false, const juce::String& patchExtra = {})
    {
        temp.write ("Devices/kem27/globals.csv", parameterTable (globalCount, firstGlobalId));
        temp.write ("Devices/kem27/patch.csv", parameterTable (patchCount, firstPatchId, patchExtra));
        writeModel ("kem27", juce::String (R"({"devices":[{"devicename":"Kem 27","protocol":3,"modelid":["00","01","3E"],"cloudmodel":"kem27"}],
            "functions":[{"name":"General","type":5,"configpath":"globals.csv","keepalive":)")
                                 + (keepAlive ? "true" : "false") + R"(},
                         {"name":"PatchSettings","type":0,"patchsettingspath":"patch.csv"},
                         {"name":"Librarian","type":0}]})");
        load();
    }

    void connectKem27 (int globalCount, int patchCount, bool keepAlive = false, const juce::String& patchExtra = {})
    {
        parameters.reset();
        files.reset();
        synth.reset();
        writeKem27 (globalCount, patchCount, keepAlive, patchExtra);
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("Kem 27"));
        files = std::make_unique<SimulatedDumpFile> (std::array<juce::uint8, 3> { 0x00, 0x01, 0x3E }, false);
        files->attachTo (*synth);
        parameters = std::make_unique<SimulatedKem27Parameters> (*synth, *files);
        // The global table's entries at bytes 3 and 4 name the patch and bank parameters.
        parameters->patchId = firstGlobalId + 3;
        parameters->bankId = firstGlobalId + 4;
        ASSERT_TRUE (connect());
        general = core->generalController.get();
        patch = core->patchSettingsController.get();
        ASSERT_NE (general, nullptr);
        ASSERT_NE (patch, nullptr);
        synth->received.clear();
    }

    /** Gives every id of both tables a value of its own in the instrument. */
    void fillInstrument()
    {
        for (int id = firstGlobalId; id < firstGlobalId + 200; ++id)
            parameters->values[id] = id * 3;
        for (int id = firstPatchId; id < firstPatchId + 200; ++id)
            parameters->values[id] = id + 7;
    }

    static int valueOf (const juce::Array<juce::var>& list, int position)
    {
        return (int) list[position]["value"];
    }

    std::vector<size_t> readSizes() const
    {
        std::vector<size_t> sizes;
        for (auto& ids : parameters->reads)
            sizes.push_back (ids.size());
        return sizes;
    }

    juce::StringArray dialogTitles() const
    {
        juce::StringArray titles;
        for (auto& request : dialogs.requests)
            titles.add (request.title);
        return titles;
    }

    /** A dump-file task that holds the queue until the test removes it. */
    void holdDumpQueue()
    {
        DumpFileTask task;
        task.operation = "get";
        core->dumpFileQueue.add (task);
    }

    std::unique_ptr<SimulatedInstrument> synth;
    std::unique_ptr<SimulatedDumpFile> files;
    std::unique_ptr<SimulatedKem27Parameters> parameters;
    GeneralController* general = nullptr;
    PatchSettingsController* patch = nullptr;
};
