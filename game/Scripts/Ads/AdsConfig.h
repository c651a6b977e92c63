#pragma once
// The ad configuration record, set with the scene: the master switch, test mode, the networks'
// ad unit ids and the vendor network's game id. Only the Android fields are read; the iOS ones are
// carried along for a build that needs them.
#include <cstdint>
#include <string>

namespace game {

class AdsConfig
{
  public:
    bool _useAds = true;
    std::string _androidBannerID;
    std::string _androidInterstitialID;
    std::string _androidRewardID;
    std::string _androidAppOpenAdID;
    std::string _iosBannerID;
    std::string _iosInterstitialID;
    std::string _iosRewardID;
    std::string _iosAppOpenAdID;
    std::string _vendorAdAppIDAndroid;
    std::string _vendorAdAppIDiOS;
    int32_t _rewardAdCoins = 0;
    bool _useTestAds = false;
    bool _useAppLovinAds = false;
    std::string _appLovinSDKKey;
    std::string _appLovinBannerIDAndroid;
    std::string _appLovinBannerIDiOS;
    // The reserve network's publisher number (7 digits); its ad unit ids are built from it.
    std::string _yandexPublisherNumber;

    bool useAds() const { return _useAds; }
    const std::string& androidBannerID() const { return _androidBannerID; }
    const std::string& androidInterstitialID() const { return _androidInterstitialID; }
    const std::string& androidRewardID() const { return _androidRewardID; }
    const std::string& androidAppOpenAdID() const { return _androidAppOpenAdID; }
    const std::string& iosBannerID() const { return _iosBannerID; }
    const std::string& iosInterstitialID() const { return _iosInterstitialID; }
    const std::string& iosRewardID() const { return _iosRewardID; }
    const std::string& iosAppOpenAdID() const { return _iosAppOpenAdID; }
    const std::string& vendorAdAppIDAndroid() const { return _vendorAdAppIDAndroid; }
    const std::string& vendorAdAppIDiOS() const { return _vendorAdAppIDiOS; }
    int32_t rewardAdCoins() const { return _rewardAdCoins; }
    bool useTestAds() const { return _useTestAds; }
    bool useAppLovinAds() const { return _useAppLovinAds; }
    const std::string& appLovinSDKKey() const { return _appLovinSDKKey; }
    const std::string& appLovinBannerIDAndroid() const { return _appLovinBannerIDAndroid; }
    const std::string& appLovinBannerIDiOS() const { return _appLovinBannerIDiOS; }
    const std::string& yandexPublisherNumber() const { return _yandexPublisherNumber; }
};

}  // namespace game
