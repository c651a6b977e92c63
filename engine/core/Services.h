#pragma once
// The platform services a game reaches through its runtime. Owned by whoever starts the runtime
// (the desktop runner or a test); the runtime only points at them.
namespace ink {

class PreferenceStore;
class WebClient;
class Clock;
class AnalyticsService;
class GameServices;
class AudioDevice;
class Platform;
class SocialSignIn;
class PictureAlbum;
class ContentPack;
namespace ads {
class AdServices;
}

struct Services
{
    PreferenceStore* prefs = nullptr;
    WebClient* web = nullptr;
    Clock* clock = nullptr;
    AnalyticsService* analytics = nullptr;
    GameServices* gameServices = nullptr;
    AudioDevice* audio = nullptr;
    Platform* platform = nullptr;
    SocialSignIn* socialSignIn = nullptr;
    ads::AdServices* ads = nullptr;
    PictureAlbum* album = nullptr;         // pictures kept for the player (the gallery)
    const ContentPack* content = nullptr;  // the game's content, read by entry name
};

}  // namespace ink
