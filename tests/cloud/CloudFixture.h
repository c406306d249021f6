#pragma once

#include <gtest/gtest.h>

#include <juce_cryptography/juce_cryptography.h>

#include "cloud/KelvorinthCloud.h"
#include "support/LocalCloudServer.h"

/** A cloud client logged in to the local server, with short pauses between attempts. */
class CloudFixture : public ::testing::Test
{
protected:
    CloudFixture()
    {
        cloud.setService ({ server.rootUrl(), LocalCloudServer::clientId, LocalCloudServer::clientSecret });
        cloud.retryPauseMs = 5;
        cloud.connectionTimeoutMs = 1000;
    }

    ~CloudFixture() override { cloud.stopThread (20000); }

    static juce::String release (const juce::String& path) { return "/api/v2/firmware/" + path + "/latest"; }

    void ask (ACTION_TYPE action, const juce::String& family = "synth", const juce::String& model = "alpha")
    {
        cloud.setActionTypeAndInfo (action, "zandorvik", family, model);
    }

    /** Waits until the worker is idle with an empty queue; false when it never gets there. */
    bool settles()
    {
        for (int i = 0; i < 6000; ++i)
        {
            if (cloud.getCurrentAction() == ACTION_NONE && cloud.getQueuedTasks().isEmpty())
                return true;
            juce::Thread::sleep (5);
        }
        return false;
    }

    /** Looks up an action's result on a fresh login and waits for its end. */
    void run (ACTION_TYPE action, const juce::String& family = "synth", const juce::String& model = "alpha")
    {
        ask (action, family, model);
        ASSERT_TRUE (settles());
    }

    static juce::String md5 (const juce::MemoryBlock& data) { return juce::MD5 (data).toHexString(); }

    static juce::MemoryBlock bytes (const char* text) { return { text, strlen (text) }; }

    int apiRequests (const juce::String& path) const { return server.countRequests (path); }

    LocalCloudServer server;
    KelvorinthCloud cloud;
};
