/*
 * Checks the shipped menu scene as data: its sounds, button bindings, wired fields, reset board
 * and prices. The fixture loads the assets and scene 0 afresh for each test, and the tests then
 * read the resulting world without pressing a button or advancing time. Lookups go two ways, by
 * component type through All and by object path through the world's Find. Expected values come
 * partly from literals written here and partly from the live MenuController and its prefab, so a
 * retuned price needs no edit to the price tests.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/audio/AudioManager.h"
#include "game/menu/MenuController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

// The menu scene as the game ships it, with the clips rendered from the
// game's own recipes.
class MenuSceneTest : public ::testing::Test {
protected:
    // world_ is already built when this body runs, although it is declared last. The recipes go in
    // before the scene, so the clips exist by the time the scene's objects are created.
    MenuSceneTest() {
        world_.engine().audio().clips().LoadRecipes(std::filesystem::path(SKYQUILL_ASSETS_DIR) / "sounds.json");
        world_.engine().LoadSceneNow(0);
    }

    // Matches with dynamic_cast, so components of a type derived from T are found as well. The
    // pointers are borrowed from the world and must not be kept past a scene load.
    template <class T> std::vector<T*> All() {
        std::vector<T*> found;
        for (engine::Component* c : world_.engine().world().components()) {
            if (auto* typed = dynamic_cast<T*>(c)) found.push_back(typed);
        }
        return found;
    }

    // Every "Component.Operation" (with its argument, if any) a control of the scene calls.
    std::set<std::string> BoundCalls() {
        // A set, so several buttons making the same call leave one entry and their order is lost.
        // The argument is tested for presence, not value: LoadScene bound with 0 becomes
        // "MenuController.LoadScene 0", while a binding without an argument stays the bare name.
        std::set<std::string> calls;
        for (engine::Button* button : All<engine::Button>()) {
            for (const engine::ButtonBinding& binding : button->bindings) {
                calls.insert(binding.call + (binding.argument ? " " + std::to_string(*binding.argument) : ""));
            }
        }
        return calls;
    }

    testing_support::TestWorld world_{RegisterGameTypes, SKYQUILL_ASSETS_DIR};
};

// Each listed cue is looked up by name, its clip measured, and its source collected in a set so
// that sharing shows up as a smaller count.
TEST_F(MenuSceneTest, TheRegistryHoldsEveryCueWithASoundingClipOnItsOwnChannel) {
    // The size is asserted first because the next line indexes element 0, and a second registry
    // would make the choice arbitrary.
    ASSERT_EQ(All<AudioManager>().size(), 1u);
    const AudioManager& registry = *All<AudioManager>()[0];
    std::set<const engine::AudioSource*> channels;
    for (const char* cue :
         {"ButtonClick", "PlayerTap", "Swipe", "GunFiring1", "GunFiring2", "GunEmpty", "GunReload", "PickupCoin",
          "PickupLife", "PlayerCryPillar", "PlayerCryBulletBird", "PlayerHitExplosion", "MetalHitExplosion", "EagleCry",
          "VultureCry", "OwlCry", "EnemyHitExplosion", "EnemyFeathersFlapping"}) {
        SCOPED_TRACE(cue);
        const auto sound =
            std::find_if(registry.sounds.begin(), registry.sounds.end(), [&](const Sound& s) { return s.name == cue; });
        // These two must be ASSERT, since the lines below dereference the iterator and the clip. A
        // failure ends the whole test, so cues later in the list go unchecked in that run; the
        // trace names the one that stopped it.
        ASSERT_NE(sound, registry.sounds.end());
        ASSERT_NE(sound->clip, nullptr);
        // Loudness is the largest sample magnitude. Working in int leaves room for the magnitude
        // of -32768, which int16_t cannot hold. A clip with no samples keeps a peak of 0 and fails
        // the threshold of one twentieth of full scale.
        int peak = 0;
        for (const int16_t sample : sound->clip->samples) peak = std::max(peak, std::abs(int{sample}));
        EXPECT_GT(peak, 0.05f * engine::AudioClip::kFullScale);
        EXPECT_GT(sound->volume, 0.0f);
        channels.insert(sound->aSource.get());
    }
    // Eighteen cues are listed. If two shared a source the set would hold 17 against 18 sounds and
    // fail; a nineteenth sound in the registry would fail too, until its cue is added to the list
    // above.
    EXPECT_EQ(channels.size(), registry.sounds.size());
    ASSERT_TRUE(registry.audioSource);
    EXPECT_NE(registry.audioSource->clip, nullptr);
}

TEST_F(MenuSceneTest, EveryMenuFieldIsWired) {
    ASSERT_EQ(All<MenuController>().size(), 1u);
    const MenuController& menu = *All<MenuController>()[0];
    // Walks the type's own field table, so a designer field added to MenuController is covered
    // without touching this test. Writing a field gives JSON, and null there means nothing was
    // assigned. EXPECT lets one run report all the unwired fields by name.
    for (const engine::FieldInfo& field : menu.typeInfo()->fields) {
        if (!field.designer) continue;
        EXPECT_FALSE(field.write(&menu).is_null()) << field.name;
    }
}

TEST_F(MenuSceneTest, EveryOperationThatAControlCallsIsBound) {
    // The check runs one way only: each listed call must be bound somewhere in the scene, but a
    // bound call absent from the list passes. Entries must match the text BoundCalls builds, with
    // one space before the argument.
    const std::set<std::string> bound = BoundCalls();
    for (const char* call : {"MenuController.UnlockBird",
                             "MenuController.UnlockSceneTwo",
                             "MenuController.UnlockSceneThree",
                             "MenuController.ActivateRedBirdForGamePlay",
                             "MenuController.ActivatePurpleBirdForGamePlay",
                             "MenuController.LoadScene 1",
                             "MenuController.LoadScene 2",
                             "MenuController.LoadScene 3",
                             "MenuController.TurnOffMessageBoard",
                             "MenuController.QuitApp",
                             "MenuController.DontQuitApp",
                             "MenuController.MusicOnOff",
                             "MenuController.OpenBulletsContainer",
                             "MenuController.AddBulletsCapacity",
                             "MenuController.OnShareClicked",
                             "MenuController.OnCancelClicked",
                             "MenuController.OnCollectClicked",
                             "MenuController.OnAdsPlayClick",
                             "MenuController.OnAdsCollectBoardClicked",
                             "MenuController.HowToPlay",
                             "MenuController.RateUs",
                             "MenuController.AboutUS",
                             "MenuController.ResetButton",
                             "MenuController.OpenResetBoard",
                             "MenuController.CloseResetBoard",
                             "MenuController.LoadScene 0",
                             "FacebookController.ShareLinkButton",
                             "AdsController.DisplayRewardedVideoAd"}) {
        EXPECT_TRUE(bound.count(call)) << call;
    }
}

// Reset keeps its place and asks first: its board names the loss, Yes runs
// the reset and loads the menu again, and No is the larger target.
TEST_F(MenuSceneTest, ResetOpensABoardWhoseNoIsTheLargerTarget) {
    // Throws instead of asserting because gtest's ASSERT macros only work in functions returning
    // void. An uncaught exception is reported as a failure of this test, with the missing path in
    // its message.
    const auto at = [this](const char* path) -> engine::GameObject& {
        engine::GameObject* found = world_.engine().world().Find(path);
        if (!found) throw std::runtime_error(std::string("no object at ") + path);
        return *found;
    };
    // Unlike BoundCalls, this keeps one button's calls in binding order, repeats included, so the
    // comparisons below check sequence as well as content.
    const auto calls = [&at](const char* path) {
        std::vector<std::string> made;
        for (const engine::ButtonBinding& b : at(path).GetComponent<engine::Button>()->bindings) {
            made.push_back(b.call + (b.argument ? " " + std::to_string(*b.argument) : ""));
        }
        return made;
    };
    EXPECT_EQ(calls("/Canvas/Buttons/ResetButton"), std::vector<std::string>{"MenuController.OpenResetBoard"});
    // The order is part of the expectation: the reset comes before the menu is loaded again, and
    // swapping the two bindings fails.
    EXPECT_EQ(calls("/Canvas/Boards/ResetBoard/YesButton"),
              (std::vector<std::string>{"MenuController.ResetButton", "MenuController.LoadScene 0"}));
    EXPECT_EQ(calls("/Canvas/Boards/ResetBoard/NoButton"), std::vector<std::string>{"MenuController.CloseResetBoard"});
    // The board starts hidden, yet it and its children must still be found by path, or the lookup
    // would throw.
    EXPECT_FALSE(at("/Canvas/Boards/ResetBoard").activeSelf());
    EXPECT_EQ(at("/Canvas/Boards/ResetBoard/Title").GetComponent<engine::Text>()->text, "Reset all progress?");
    const std::string body = at("/Canvas/Boards/ResetBoard/Body").GetComponent<engine::Text>()->text;
    // Each phrase is a case-sensitive substring of the body, so the wording around it may change
    // freely but "coins" would not satisfy "Coins".
    for (const char* lost : {"Coins", "diamonds", "purple bird", "levels two and three", "bosses", "magazine"}) {
        EXPECT_NE(body.find(lost), std::string::npos) << lost;
    }
    const engine::Vector2 yes = at("/Canvas/Boards/ResetBoard/YesButton").GetComponent<engine::RectTransform>()->size;
    const engine::Vector2 no = at("/Canvas/Boards/ResetBoard/NoButton").GetComponent<engine::RectTransform>()->size;
    // Both width and height must be strictly larger, so a button that is wider but equally tall
    // fails.
    EXPECT_GT(no.x, yes.x);
    EXPECT_GT(no.y, yes.y);
}

// The levels' success pages read the next level's price from the menu's
// template, so the menu scene must not set prices of its own over it.
TEST_F(MenuSceneTest, ThePricesAskedAreTheTemplatesPrices) {
    ASSERT_EQ(All<MenuController>().size(), 1u);
    const MenuController& menu = *All<MenuController>()[0];
    // This is the component on the prefab itself, not the instance in the scene. Comparing the two
    // shows whether the scene overrides a price.
    const auto& prices = *world_.engine()
                              .world()
                              .subsystems()
                              .Get<engine::PrefabLibrary>()
                              .Get("menu/Menu")
                              .GetComponent<MenuController>();
    // Two zeros would compare equal below, so the level prices are first required to be real
    // amounts.
    EXPECT_GT(prices.unlockPriceScene2, 0);
    EXPECT_GT(prices.unlockPriceScene3, 0);
    EXPECT_EQ(menu.unlockPriceBird, prices.unlockPriceBird);
    EXPECT_EQ(menu.unlockPriceAddBullets, prices.unlockPriceAddBullets);
    EXPECT_EQ(menu.unlockPriceScene2, prices.unlockPriceScene2);
    EXPECT_EQ(menu.unlockPriceScene3, prices.unlockPriceScene3);
}

// The price shown under a locked item and on its board is the one the
// purchase asks for, so a tuned price cannot leave an old figure on screen.
TEST_F(MenuSceneTest, ThePricesShownAreThePricesAsked) {
    ASSERT_EQ(All<MenuController>().size(), 1u);
    const MenuController& menu = *All<MenuController>()[0];
    // The expected text is built from the scene's live menu. A bird price of 30, for example,
    // makes the first row look for "30 diamonds". The currency is part of the match, so coins
    // named in place of diamonds fail as well.
    const struct {
        const char* label;
        std::string price;
    } shown[] = {
        {"/Canvas/Birds/PadlockLocked/Price", std::to_string(menu.unlockPriceBird) + " diamonds"},
        {"/Canvas/Levels/PadlockLockedScene2/Price", std::to_string(menu.unlockPriceScene2) + " coins"},
        {"/Canvas/Levels/PadlockLockedScene3/Price", std::to_string(menu.unlockPriceScene3) + " coins"},
        {"/Canvas/Boards/MessageBoardPurpleBird/Body", std::to_string(menu.unlockPriceBird) + " diamonds"},
        {"/Canvas/Boards/MessageBoardScene2/Body", std::to_string(menu.unlockPriceScene2) + " coins"},
        {"/Canvas/Boards/MessageBoardScene3/Body", std::to_string(menu.unlockPriceScene3) + " coins"},
        {"/Canvas/Boards/BulletsContainer/PriceCaption", std::to_string(menu.unlockPriceAddBullets) + " diamonds"}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.label);
        const engine::GameObject* label = world_.engine().world().Find(s.label);
        ASSERT_NE(label, nullptr);
        // Searched as a substring because the board bodies may hold more than the price. The full
        // text is printed on failure.
        const std::string& text = label->GetComponent<engine::Text>()->text;
        EXPECT_NE(text.find(s.price), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace game
