/*
 * Checks the device description on its own, without an engine: the numbers and names of its enums,
 * the fixed defaults of a headless device, the setters, and the record kept of an opened address.
 * A Device starts from the defaults, and setters or useHostHardware then replace them.
 */
#include "engine/device/device.h"
#include "engine/log/log.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Device, OrientationValuesAndNamesMatchThePlatform) {
    const std::vector<std::pair<DeviceOrientation, const char*>> device = {
        {DeviceOrientation::Unknown, "Unknown"},
        {DeviceOrientation::Portrait, "Portrait"},
        {DeviceOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
        {DeviceOrientation::LandscapeLeft, "LandscapeLeft"},
        {DeviceOrientation::LandscapeRight, "LandscapeRight"},
        {DeviceOrientation::FaceUp, "FaceUp"},
        {DeviceOrientation::FaceDown, "FaceDown"},
    };
    // The position in the list is the expected value, so an entry must not be moved. The question
    // mark is what enum_to_string returns for a value without a described name.
    for (std::size_t i = 0; i < device.size(); ++i) {
        EXPECT_EQ(static_cast<int>(device[i].first), static_cast<int>(i));
        EXPECT_STREQ(boost::describe::enum_to_string(device[i].first, "?"), device[i].second);
    }
    EXPECT_EQ(static_cast<int>(ScreenOrientation::AutoRotation), 5);
    EXPECT_STREQ(boost::describe::enum_to_string(ScreenOrientation::LandscapeRight, "?"), "LandscapeRight");
    EXPECT_EQ(static_cast<int>(NetworkReachability::ViaLocalArea), 2);
}

TEST(Device, HeadlessDefaultsAreFixedAndSettable) {
    Device device;
    EXPECT_EQ(device.orientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(device.screenWidth(), 1080);
    EXPECT_EQ(device.screenHeight(), 1920);
    EXPECT_EQ(device.processorCount(), 4);
    EXPECT_EQ(device.systemMemoryMB(), 4096);
    EXPECT_EQ(device.graphicsMemoryMB(), 1024);
    // rfind with start 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(device.applicationIdentifier().rfind("com.", 0), 0u);

    device.setOrientation(DeviceOrientation::LandscapeLeft);
    device.setScreenSize(1920, 1080);
    device.setReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(device.orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(device.screenWidth(), 1920);
    EXPECT_EQ(device.reachability(), NetworkReachability::NotReachable);
    device.setScreenSize(0, -5); // a minimised window must not lead to divisions by zero
    EXPECT_EQ(device.screenWidth(), 1);
    EXPECT_EQ(device.screenHeight(), 1);
}

TEST(Device, HostHardwareIsPlausible) {
    Device device;
    device.useHostHardware();
    // The host's real figures differ by machine, so only lower bounds are checked.
    EXPECT_GE(device.processorCount(), 1);
    EXPECT_GT(device.systemMemoryMB(), 0);
}

TEST(Device, OpeningAnAddressOnlyRecordsAndLogsIt) {
    LogCapture log;
    Device device;
    // The semicolon and spaces must come back unchanged in both the record and the log line.
    const std::string hostile = "market://details?id=com.x; echo hacked";
    device.openUrl(hostile);
    EXPECT_EQ(device.lastOpenedUrl(), hostile);
    EXPECT_TRUE(log.contains(LogLevel::Info, hostile));
}

} // namespace
} // namespace engine
