#pragma once
// The ad manager lives with the ad configuration in Scripts/Ads.
#include "game/Scripts/Ads/AdsManager.h"
