// One banner at the bottom of the screen: the primary network's if it has loaded, else the
// vendor network's, else the reserve network's.
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/Scripts/Ads/AdsManager.h"

namespace game {

using ink::ads::BannerPosition;

namespace {

// A phone is about 360 density-independent pixels wide: the stand-in scale when the device says
// nothing about its density.
constexpr float kNominalWidthDp = 360;

// Streams the value with the default six significant digits, so 6.5 logs as "6.5" where
// std::to_string would give "6.500000".
std::string Number(double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// Divides each side of the screen by the dots per inch and takes the diagonal by Pythagoras: 1080
// x 1920 at 480 dpi is 2.25 x 4 inches, about 4.59.
float AdsManager::DeviceDiagonalSizeInInches()
{
    ink::Runtime* rt = ink::Runtime::Current();
    const float dpi = rt ? rt->screenDpi() : 0;
    // Written as a negation so that NaN is caught too; zero or infinity would make the divisions
    // below meaningless.
    if (!(dpi > 0) || !std::isfinite(dpi)) {
        // Desktops often report no density: the size is unknown, which reads as a phone.
        ink::Log::Info("Getting device inches: unknown (the screen reports no density)");
        // 0 is below the 6.5 inch limit in RequestBanner, so an unknown size gets the standard
        // banner.
        return 0;
    }
    const ink::Vec2 px = rt->screenSize();
    const float inches = std::sqrt((px.x / dpi) * (px.x / dpi) + (px.y / dpi) * (px.y / dpi));
    ink::Log::Info("Getting device inches: " + Number(inches));
    return inches;
}

// Pixels per density-independent pixel, from the first source that gives a usable value. The
// result must stay above zero because callers divide by it.
float AdsManager::BannerScale() const
{
    const float scale = _primaryNetwork ? _primaryNetwork->DeviceScale() : 0;
    if (scale > 0 && std::isfinite(scale)) return scale;
    const float dpi = runtime().screenDpi();
    // By Android's convention 160 dpi is one pixel per dp, so 480 dpi gives 3.
    if (dpi > 0 && std::isfinite(dpi)) return dpi / 160;
    const float width = runtime().screenSize().x;
    // A 1080 pixel width gives 1080 / 360 = 3; with no width either, 1 keeps the divisor valid.
    return width > 0 ? width / kNominalWidthDp : 1;
}

int AdsManager::GetScreenWidthDp() const
{
    // The cast drops the fraction: 1080 pixels at scale 2.625 are 411.4 dp, returned as 411.
    return static_cast<int>(runtime().screenSize().x / BannerScale());
}

void AdsManager::RequestBanner()
{
    // An existing view is kept, so a repeated request neither builds a second banner nor reloads
    // the first.
    if (!_adsEnabled || _bannerView || !_primaryNetwork) return;
    const std::string adUnitId = _useTestAds ? ANDROIDBANNERIDTEST : _androidBannerID;
    // This choice stands only in landscape; the portrait branch below replaces it.
    ink::ads::BannerSize size =
        DeviceDiagonalSizeInInches() > 6.5f ? ink::ads::kIabBanner : ink::ads::kStandardBanner;
    const ink::Vec2 screen = runtime().screenSize();
    if (screen.y >= screen.x) {
        // The safe area is the whole screen here.
        const float safeWidth = screen.x;
        size = _primaryNetwork->AnchoredAdaptiveBannerSize(static_cast<int>(safeWidth / BannerScale()));
    }
    ink::Log::Info("requesting width: " + std::to_string(size.width) +
                   " Height: " + std::to_string(size.height));
    _bannerView = _primaryNetwork->CreateBanner(adUnitId, size, BannerPosition::Bottom);
    // The flag, not the view's existence, tells ShowBanner whether to pick this network, and a
    // failure sends it on to the next one.
    _bannerView->Load({Posted<>([this] { _admobBannerLoaded = true; }),
                       Posted<const ink::ads::AdError&>([this](ink::ads::AdError e) {
                           _admobBannerLoaded = false;
                           ink::Log::Info("OnBannerAdFailedToLoadEvent " + e.message);
                       })});
    // Loading only sets the flag; the banner is revealed by a ShowBanner call made after that.
    _bannerView->Hide();
}

// Creates the banner on first use and keeps it in _vendorBanner; the returned pointer is borrowed,
// and null when there is no vendor network.
ink::ads::BannerAd* AdsManager::VendorBanner()
{
    if (!_vendorBanner && _vendorNetwork)
        _vendorBanner = _vendorNetwork->CreateBanner(VENDORBANNER, ink::ads::kStandardBanner,
                                                     BannerPosition::BottomCenter);
    return _vendorBanner.get();
}

ink::Routine AdsManager::RequestVendorBannerAd()
{
    if (!_vendorNetwork) co_return;
    while (!_vendorNetwork->IsInitialized()) co_await _vendorBannerWait;
    ink::Log::Info("Requesting the vendor banner.");
    VendorBanner()->SetPosition(BannerPosition::BottomCenter);
    // No callbacks are needed: ShowBanner asks the banner itself through IsLoaded.
    VendorBanner()->Load({});
}

void AdsManager::ShowBanner()
{
    ink::Log::Info("Show Banner");
    if (!_adsEnabled) return;
    // Records that a banner is wanted, even if no network has one to show yet.
    _showingBannerAd = true;
    if (_admobBannerLoaded) {
        _bannerView->Show();
        HideVendorBannerAd();
        if (banner) HideYandexBannerAd();
    } else if (_vendorBanner && _vendorBanner->IsLoaded()) {
        if (_bannerView) _bannerView->Hide();
        ShowVendorBannerAd();
        if (banner) HideYandexBannerAd();
    } else {
        if (_bannerView) _bannerView->Hide();
        HideVendorBannerAd();
        if (banner) ShowYandexBannerAd();
    }
}

void AdsManager::HideBanner()
{
    // With ads disabled the call leaves _showingBannerAd as it was.
    if (!_adsEnabled) return;
    if (_bannerView) _bannerView->Hide();
    HideVendorBannerAd();
    if (banner) HideYandexBannerAd();
    _showingBannerAd = false;
}

void AdsManager::ShowVendorBannerAd()
{
    ink::ads::BannerAd* vendor = VendorBanner();
    if (!vendor) return;
    vendor->SetPosition(BannerPosition::BottomCenter);
    if (vendor->IsLoaded())
        vendor->Show();
    else
        ink::Log::Info("The vendor banner failed to load.");
}

void AdsManager::HideVendorBannerAd()
{
    // Reads the field instead of calling VendorBanner(), so hiding does not create a banner.
    if (_vendorBanner) _vendorBanner->Hide();
}

void AdsManager::ShowYandexBannerAd()
{
    if (banner) banner->Show();
}

void AdsManager::HideYandexBannerAd()
{
    if (banner) banner->Hide();
}

}  // namespace game
