#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ServiceSets.h"

// Audio sources find their device through the runtime's services; the sets must provide one.
TEST(ServiceSets, TestServicesInstallAndRemoveTheSilentAudioDevice)
{
    ink::Runtime runtime;
    {
        ink::TestServices services(runtime);
        ASSERT_EQ(runtime.services().audio, &services.audio);
        EXPECT_STREQ(runtime.services().audio->Name(), "silent");
    }
    EXPECT_EQ(runtime.services().audio, nullptr);
}
