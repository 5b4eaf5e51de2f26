/*
 * Builds a small menu by hand, so that tests can drive MenuController without the shipped scene.
 * The constructor loads scene 0 and wakes a sound registry; Open then spawns a menu, gives it its
 * own labels, pictures and fixed prices, and wakes it last. Tests steer it through the preference
 * store and read it back through Shown, TextOf, Pref and the click count. The world owns the
 * spawned objects, while this class keeps plain pointers to the registry and the current menu.
 */
#pragma once

#include "support/Probe.h"
#include "support/SoundRecorder.h"
#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Objects.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/audio/AudioManager.h"
#include "game/menu/MenuController.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {

// A menu with every picture and board as its own object, a sound registry
// whose "ButtonClick" can be counted, and the preference store in memory.
// Scene 0 is the one in play. Set preferences first, then Open() the menu
// (creation), then Tick().
class MenuWorld {
public:
    MenuWorld() {
        world_.engine().LoadSceneNow(0);
        click_.name = "ButtonClick";
        // A tenth of a second of constant, non-zero samples, so the test needs no recipe or asset
        // for its click.
        click_.samples.assign(engine::AudioClip::kSampleRate / 10, int16_t{8192});
        engine::GameObject& registryObject = world_.Spawn("AudioManager");
        registry_ = &world_.Add<AudioManager>(registryObject);
        Sound sound;
        sound.name = "ButtonClick";
        // The sound only points at click_, a member of this object, and push_back then copies the
        // sound into the registry. The entry must be in the list before the registry wakes below.
        sound.clip = &click_;
        registry_->sounds.push_back(sound);
        world_.Wake(registryObject);
    }

    // Fields and prices are set before Wake, so the menu's start-up code sees a fully wired
    // component. Preferences that should affect start-up must be stored before this call.
    MenuController& Open() {
        engine::GameObject& object = world_.Spawn("Menu");
        MenuController& menu = world_.Add<MenuController>(object);
        Wire(menu);
        // Fixed here so that tests can reckon in known amounts: a balance of 29 is one short of
        // the bird, whatever the shipped menu charges.
        menu.unlockPriceBird = 30;
        menu.unlockPriceAddBullets = 10;
        menu.unlockPriceScene2 = 500;
        menu.unlockPriceScene3 = 1000;
        world_.Wake(object);
        menu_ = &menu;
        return menu;
    }

    // A menu scene loaded again: the old menu goes, a new one comes.
    MenuController& Reopen() {
        // Needs an earlier Open, as menu_ is null until then. The tick lets the destruction take
        // effect before a new menu appears. Preferences carry over, but references to the old menu
        // are dead; use the returned one, which has newly spawned pictures and labels.
        engine::Destroy(menu_->gameObject());
        world_.Ticks(1);
        return Open();
    }

    void Tick(int count = 1) { world_.Ticks(count); }

    int Pref(const char* key) { return prefs().GetInt(key); }
    void SetPref(const char* key, int value) { prefs().SetInt(key, value); }
    engine::PreferenceStore& prefs() { return world_.services().prefs(); }

    // Counts by exact name among the clips the recorder hands over, so other sounds do not disturb
    // the result.
    int ClicksSinceLastAsked() {
        const std::vector<std::string> clips = sounds_.TakeClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), "ButtonClick"));
    }

    // Both readers dereference the reference unchecked, so pass only fields that Wire has filled.
    static bool Shown(const MenuController::Ref& object) { return object->activeSelf(); }
    static std::string TextOf(const MenuController::Label& label) { return label->text; }

    testing_support::TestWorld& world() { return world_; }
    AudioManager& registry() { return *registry_; }

private:
    using AudioClip = engine::AudioClip;

    MenuController::Ref Picture(const char* name, bool active) {
        engine::GameObject& object = world_.Spawn(name);
        // The starting state is set before waking, so a hidden board is never awake and visible
        // first.
        object.SetActive(active);
        world_.Wake(object);
        return &object;
    }

    MenuController::Label Label(const char* name) {
        engine::GameObject& object = world_.Spawn(name);
        auto& text = world_.Add<engine::Text>(object);
        // The placeholder lets a test tell a label the menu has written from one it left alone.
        text.text = "-";
        world_.Wake(object);
        return &text;
    }

    // Pictures start shown and boards hidden, as in the menu scene.
    void Wire(MenuController& m) {
        m.level1HighScoreText = Label("Level1HighScoreText");
        m.level2HighScoreText = Label("Level2HighScoreText");
        m.level3HighScoreText = Label("Level3HighScoreText");
        m.totalSavedCoins = Label("TotalCoinsText");
        m.totalSavedDiamonds = Label("TotalDiamondsText");
        // Locked and unlocked padlocks both start shown, as do both check marks, so a test finds
        // one hidden only if the menu has hidden it.
        m.padlockLocked = Picture("PadlockLocked", true);
        m.shadowImage = Picture("ShadowImage", true);
        m.padlockUnlocked = Picture("PadlockUnlocked", true);
        m.checkMarkRedBird = Picture("CheckMarkRedBird", true);
        m.checkMarkPurpleBird = Picture("CheckMarkPurpleBird", true);
        m.doYouWantToQuit = Picture("DoYouWantToQuit", false);
        m.playButtonScene2 = Picture("PlayButtonScene2", true);
        m.playButtonScene3 = Picture("PlayButtonScene3", true);
        m.padlockLockedScene2 = Picture("PadlockLockedScene2", true);
        m.padlockLockedScene3 = Picture("PadlockLockedScene3", true);
        m.padlockUnlockedScene2 = Picture("PadlockUnlockedScene2", true);
        m.padlockUnlockedScene3 = Picture("PadlockUnlockedScene3", true);
        m.messageBoardScene2 = Picture("MessageBoardScene2", false);
        m.messageBoardScene3 = Picture("MessageBoardScene3", false);
        m.messageBoardPurpleBird = Picture("MessageBoardPurpleBird", false);
        m.musicOnPrefab = Picture("MusicOn", true);
        // The one picture that is not a board yet starts hidden, opposite its shown partner, so
        // the pair begins in the music-on state.
        m.musicOffPrefab = Picture("MusicOff", false);
        m.bulletsContainer = Picture("BulletsContainer", false);
        m.perRoundText = Label("PerRoundText");
        m.upgradeToText = Label("UpgradeToText");
        m.facebookBoard = Picture("FacebookBoard", false);
        m.collectBoard = Picture("CollectBoard", false);
        m.adsBoard = Picture("AdsBoard", false);
        m.adsCollectBoard = Picture("AdsCollectBoard", false);
        m.discriptionBoard = Picture("DiscriptionBoard", false);
        m.purpleBirdReason = Label("PurpleBirdReason");
        m.scene2Reason = Label("Scene2Reason");
        m.scene3Reason = Label("Scene3Reason");
        m.magazineReason = Label("MagazineReason");
    }

    // The engine's test scenes are made of probes.
    testing_support::TestWorld world_{[](engine::TypeRegistry& registry) {
        // Probe is added to the game's own types because the constructor loads a scene that uses
        // it.
        RegisterGameTypes(registry);
        registry.Add<testing_support::Probe>("Probe");
    }};
    // Must stay below world_: members are initialised in declaration order, and the recorder is
    // built from that world's engine. It is also destroyed before the world.
    testing_support::SoundRecorder sounds_{world_.engine()};
    AudioClip click_;
    AudioManager* registry_ = nullptr;
    // The menu from the latest Open, kept so that Reopen knows what to destroy.
    MenuController* menu_ = nullptr;
};

}  // namespace game::testing
