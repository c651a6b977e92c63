/*
 * Pairs the platform identifiers declared in the header with the text the player reads, one list
 * for achievements and one for leaderboards. Both functions build a new list at each call and keep
 * no state, so they can be called in any order and the caller owns the result.
 */
#include "game/Scripts/Managers/GPGSIds.h"

namespace game {

std::vector<ink::AchievementInfo> AchievementNames()
{
    using G = GPGSIds;
    // A row's position is its place on the achievements screen. An identifier added to GPGSIds
    // needs a row here too, or this list carries no name for it.
    return {
        {G::achievement_first_tattoo, "First Tattoo"},
        {G::achievement_first_happy_customer, "First Happy Customer"},
        {G::achievement_happy_5th_customer, "Happy 5th Customer"},
        {G::achievement_all_happy_customers, "All Happy Customers"},
        {G::achievement_3_stars_yay, "3 Stars, Yay!"},
        {G::achievement_all_star_tattoo_artist, "All-Star Tattoo Artist"},
        {G::achievement_mind_reader, "Mind Reader"},
        {G::achievement_freestyle_pro, "Freestyle Pro"},
        {G::achievement_social_butterfly, "Social Butterfly"},
        {G::achievement_skulls_tattoo_expert, "Skulls Tattoo Expert"},
        {G::achievement_marine_tattoo_expert, "Marine Tattoo Expert"},
        {G::achievement_animals_tattoo_expert, "Animals Tattoo Expert"},
        {G::achievement_flowers_tattoo_expert, "Flowers Tattoo Expert"},
        {G::achievement_hearts_tattoo_expert, "Hearts Tattoo Expert"},
        {G::achievement_butterfly_tattoo_expert, "Butterfly Tattoo Expert"},
        {G::achievement_fantasy_tattoo_expert, "Fantasy Tattoo Expert"},
        {G::achievement_birds_tattoo_expert, "Birds Tattoo Expert"},
        {G::achievement_tribal_tattoo_expert, "Tribal Tattoo Expert"},
        {G::achievement_mandala_tattoo_expert, "Mandala Tattoo Expert"},
    };
}

std::vector<ink::LeaderboardInfo> LeaderboardNames()
{
    return {{GPGSIds::leaderboard_global_tattoo_artists, "Global Tattoo Artists"}};
}

}  // namespace game
