#pragma once
// Identifiers issued by the platform game services for this game's achievements and leaderboard.
#include <vector>

#include "engine/platform/GameServices.h"

namespace game {

struct GPGSIds
{
    static constexpr const char* achievement_first_tattoo = "CgkIq8uJ7pAWEAIQad";
    static constexpr const char* achievement_first_happy_customer = "CgkIq8uJ7pAWEAIQbk";
    static constexpr const char* achievement_happy_5th_customer = "CgkIq8uJ7pAWEAIQcr";
    static constexpr const char* achievement_all_happy_customers = "CgkIq8uJ7pAWEAIQdy";
    static constexpr const char* achievement_3_stars_yay = "CgkIq8uJ7pAWEAIQeF";
    static constexpr const char* achievement_all_star_tattoo_artist = "CgkIq8uJ7pAWEAIQfM";
    static constexpr const char* achievement_mind_reader = "CgkIq8uJ7pAWEAIQgT";
    static constexpr const char* achievement_freestyle_pro = "CgkIq8uJ7pAWEAIQh0";
    static constexpr const char* achievement_social_butterfly = "CgkIq8uJ7pAWEAIQi7";
    static constexpr const char* achievement_skulls_tattoo_expert = "CgkIq8uJ7pAWEAIQjc";
    static constexpr const char* achievement_marine_tattoo_expert = "CgkIq8uJ7pAWEAIQkj";
    static constexpr const char* achievement_animals_tattoo_expert = "CgkIq8uJ7pAWEAIQlq";
    static constexpr const char* achievement_flowers_tattoo_expert = "CgkIq8uJ7pAWEAIQmx";
    static constexpr const char* achievement_hearts_tattoo_expert = "CgkIq8uJ7pAWEAIQnE";
    static constexpr const char* achievement_butterfly_tattoo_expert = "CgkIq8uJ7pAWEAIQoL";
    static constexpr const char* achievement_fantasy_tattoo_expert = "CgkIq8uJ7pAWEAIQpS";
    static constexpr const char* achievement_birds_tattoo_expert = "CgkIq8uJ7pAWEAIQqZ";
    static constexpr const char* achievement_tribal_tattoo_expert = "CgkIq8uJ7pAWEAIQr6";
    static constexpr const char* achievement_mandala_tattoo_expert = "CgkIq8uJ7pAWEAIQsb";
    static constexpr const char* leaderboard_global_tattoo_artists = "CgkIq8uJ7pAWEAIQti";
};

// Every achievement with the name the player reads, in the order the achievements screen lists
// them: what the platform's console would hold for this game, handed to the local game services.
std::vector<ink::AchievementInfo> AchievementNames();
// The game's leaderboards with the names the player reads.
std::vector<ink::LeaderboardInfo> LeaderboardNames();

}  // namespace game
