// The freestyle category page shows the player's own total of stars in its heading, beside the
// stars each closed category asks for: the categories open by it.
#include <gtest/gtest.h>

#include <optional>

#include "game/Scripts/Handlers/StarTotalHandler.h"
#include "game/Scripts/PrefKeys.h"
#include "tests/game/freestyle/FreestyleSupport.h"
#include "tests/game/support/Screens.h"

using namespace game;
using namespace gametest;

namespace {

ink::TextLabel& ShownTotal(GameHarness& game)
{
    return *game.sm().FreeStyleCScreen->Find("TotalStars")->GetComponent<StarTotalHandler>()->TotalText;
}

}  // namespace

TEST(FreestyleStarTotal, TheHeadingShowsTheStoredTotal)
{
    struct Case
    {
        const char* name;
        std::optional<int> stored;
        const char* shown;
    };
    const Case cases[] = {
        {"none yet", std::nullopt, "0"},
        {"some", 12, "12"},
        {"all", 60, "60"},
        {"a damaged negative total", -7, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(SharedContent());
        if (c.stored) game.prefs().SetInt(PrefKeys::TotalStars, *c.stored);
        EnterFreestyle(game);
        ink::TextLabel& total = ShownTotal(game);
        EXPECT_TRUE(total.gameObject().activeInHierarchy());
        EXPECT_EQ(total.text, c.shown);
    }
}

TEST(FreestyleStarTotal, ReadAgainEachTimeThePageOpens)
{
    GameHarness game(SharedContent());
    game.prefs().SetInt(PrefKeys::TotalStars, 4);
    EnterFreestyle(game);
    EXPECT_EQ(ShownTotal(game).text, "4");
    game.sm().OnBackToTitleScreenFromFS();
    game.Step();
    EXPECT_FALSE(ShownTotal(game).gameObject().activeInHierarchy());
    game.prefs().SetInt(PrefKeys::TotalStars, 9);  // stars earned with clients meanwhile
    EnterFreestyle(game);
    EXPECT_EQ(ShownTotal(game).text, "9");
    // A closed category's pill asks for more than the heading shows.
    bool someClosed = false;
    for (int slot = 0; slot < GameManager::kFSCategoriesPerPage; ++slot) {
        CategoryHandler& card = CategoryCard(game, slot);
        if (!card.IsLocked) continue;
        someClosed = true;
        EXPECT_GT(std::stoi(card.CategoryUnlockText->text), 9);
    }
    EXPECT_TRUE(someClosed);
}
