#pragma once

#include <boost/describe/enum.hpp>
#include <string>
#include <string_view>

namespace engine {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };
BOOST_DESCRIBE_ENUM(DeviceOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp,
                    FaceDown)

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
BOOST_DESCRIBE_ENUM(ScreenOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight,
                    AutoRotation)

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };
BOOST_DESCRIBE_ENUM(NetworkReachability, NotReachable, ViaCarrier, ViaLocalArea)

// What the game may ask about the device it runs on. Headless runs see a fixed portrait phone so that tests do
// not depend on the machine; the desktop backend and tests set what they need.
class Device {
public:
    DeviceOrientation orientation() const { return orientation_; }
    void setOrientation(DeviceOrientation value) { orientation_ = value; }
    ScreenOrientation screenOrientation() const { return screenOrientation_; }
    void setScreenOrientation(ScreenOrientation value) { screenOrientation_ = value; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);
    float dpi() const { return dpi_; }
    void setDpi(float value) { dpi_ = value; }

    int processorCount() const { return processorCount_; }
    void setProcessorCount(int value) { processorCount_ = value; }
    int systemMemoryMB() const { return systemMemoryMB_; }
    void setSystemMemoryMB(int value) { systemMemoryMB_ = value; }
    int graphicsMemoryMB() const { return graphicsMemoryMB_; }
    void setGraphicsMemoryMB(int value) { graphicsMemoryMB_ = value; }
    // Takes the processor count and system memory of the machine running the program.
    void useHostHardware();

    const std::string& applicationIdentifier() const { return applicationIdentifier_; }
    void setApplicationIdentifier(std::string value) { applicationIdentifier_ = std::move(value); }

    // Leaving the game for an outside address is not possible here: the address is remembered and logged,
    // and nothing is run.
    void openUrl(std::string_view url);
    const std::string& lastOpenedUrl() const { return lastOpenedUrl_; }

    // The system language as the engine names it: an English word in mixed case ("English", "French",
    // "ChineseSimplified", "Unknown").
    const std::string& systemLanguage() const { return systemLanguage_; }
    void setSystemLanguage(std::string value) { systemLanguage_ = std::move(value); }

    NetworkReachability reachability() const { return reachability_; }
    void setReachability(NetworkReachability value) { reachability_ = value; }

private:
    DeviceOrientation orientation_ = DeviceOrientation::Portrait;
    ScreenOrientation screenOrientation_ = ScreenOrientation::Portrait;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    float dpi_ = 160.0f;
    int processorCount_ = 4;
    int systemMemoryMB_ = 4096;
    int graphicsMemoryMB_ = 1024;
    std::string applicationIdentifier_ = "com.ratrestaurant.game";
    std::string lastOpenedUrl_;
    std::string systemLanguage_ = "English";
    NetworkReachability reachability_ = NetworkReachability::ViaLocalArea;
};

} // namespace engine
