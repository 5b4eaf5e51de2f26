/*
 * Runs the menu as a shop and a selector on top of PlayerPrefs, where padlocks, magazine, chosen
 * bird, coins and diamonds are kept; the fields here are copies. Start loads the copies and sets
 * the icons, and Update reads the scores and totals again in each frame. A purchase compares the
 * copied total with the price, writes what was bought, takes the payment and saves once. The
 * stored padlock copies let an unlock press notice that another run of the game has changed a
 * padlock, and reload before it charges.
 */
#include "game/menu/MenuController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/services/AppServices.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "engine/services/SocialClient.h"
#include "game/audio/MusicSwitch.h"
#include "game/audio/SoundCue.h"
#include "game/common/BirdNumbers.h"
#include "game/common/SaturatingSum.h"
#include "game/common/Shown.h"
#include "game/menu/Magazine.h"
#include "game/menu/PreferenceKeys.h"

#include <string>

namespace game {

namespace {

using engine::PlayerPrefs;

// An unset label is skipped, so a menu without one of the reason texts still works.
void ShowText(const MenuController::Label& label, const std::string& text) {
    if (label) label->text = text;
}

// Count(200, "coins") gives "200 coins"; the unit is used as given, also for an amount of 1.
std::string Count(int amount, const char* unit) { return std::to_string(amount) + " " + unit; }

std::string Setting(const char* path) { return engine::AppServices::current().settings().GetString(path); }

// The share reward is guarded by a stored flag in OnCollectClicked; the ad reward is paid on each
// collect.
constexpr int kShareRewardCoins = 200;
constexpr int kShareRewardDiamonds = 50;
constexpr int kAdRewardCoins = 50;
constexpr int kAdRewardDiamonds = 20;

}  // namespace

void MenuController::Awake() {
    menuInstance = this;
    facebookShared = PlayerPrefs::GetInt(pref_key::kFacebookShared);
}

// The boss flags are read just here, so the unlock presses judge by what was stored when the menu
// started. Drawing the locks before that is fine, as ShowLevelLock looks only at the padlock
// states.
void MenuController::Start() {
    BirdStateManagement();
    SceneStateManagement();
    CheckWhichEnemyBirdIsKilled();
    CheckTotalBulletsPerRound();
    ShowMusicState(musicOnPrefab, musicOffPrefab);
}

void MenuController::Update() {
    if (engine::Input::BackKeyDown()) ToggleQuitBoard();
    // More than display: it also renews the totals that the purchases check and that AddCoins and
    // AddDiamonds build on.
    TextsOnUI();
    ManageBulletsContainer();
}

// The same key opens the board and closes it again. The click sounds even when no board is set.
void MenuController::ToggleQuitBoard() {
    if (doYouWantToQuit) doYouWantToQuit->SetActive(!doYouWantToQuit->activeInHierarchy());
    PlayClick();
}

void MenuController::TextsOnUI() {
    level1HighScore = PlayerPrefs::GetInt(pref_key::kLevelOneHighScore);
    ShowNumber(level1HighScoreText, level1HighScore);
    level2HighScore = PlayerPrefs::GetInt(pref_key::kLevelTwoHighScore);
    ShowNumber(level2HighScoreText, level2HighScore);
    level3HighScore = PlayerPrefs::GetInt(pref_key::kLevelThreeHighScore);
    ShowNumber(level3HighScoreText, level3HighScore);
    // Coins banked by a level, or by another run, reach the price checks through this read.
    totalCoins = PlayerPrefs::GetInt(pref_key::kTotalCoins);
    ShowNumber(totalSavedCoins, totalCoins);
    totalDiamonds = PlayerPrefs::GetInt(pref_key::kTotalDiamonds);
    ShowNumber(totalSavedDiamonds, totalDiamonds);
}

void MenuController::BirdStateManagement() {
    padlockState = PlayerPrefs::GetInt(pref_key::kBirdPadlock);
    // Remembers the state the icons are about to show. UnlockBird compares the preference with it
    // to notice a change made elsewhere.
    storedBirdPadlock_ = padlockState;
    activeBirdNumber = PlayerPrefs::GetInt(pref_key::kActiveBird);
    // 1 is unlocked and 0 is locked; any other value leaves the icons as they are.
    if (padlockState == 1) {
        Hide(padlockLocked);
        Hide(shadowImage);
        Show(padlockUnlocked);
    } else if (padlockState == 0) {
        Show(padlockLocked);
        Show(shadowImage);
        Hide(padlockUnlocked);
    }
    // A number that is neither bird leaves both check marks untouched.
    if (activeBirdNumber == kPurpleBird) {
        Hide(checkMarkRedBird);
        Show(checkMarkPurpleBird);
    } else if (activeBirdNumber == kRedBird) {
        Hide(checkMarkPurpleBird);
        Show(checkMarkRedBird);
    }
}

// Collects what the shared lock methods need to know about level two. The values go in by
// position, so their order must match the members of LevelLock. It is built anew for each use and
// so carries the state of that moment; the last entry points at the stored copy, which UnlockLevel
// updates through it.
MenuController::LevelLock MenuController::LevelTwo() {
    return {padlockStateScene2,
            eagleKilled,
            unlockPriceScene2,
            padlockLockedScene2,
            padlockUnlockedScene2,
            playButtonScene2,
            messageBoardScene2,
            pref_key::kLevelTwoPadlock,
            scene2Reason,
            2,
            "eagle",
            &storedPadlockScene2_};
}

// The same for level three, which asks for the vulture, the boss of level two.
MenuController::LevelLock MenuController::LevelThree() {
    return {padlockStateScene3,
            vultureKilled,
            unlockPriceScene3,
            padlockLockedScene3,
            padlockUnlockedScene3,
            playButtonScene3,
            messageBoardScene3,
            pref_key::kLevelThreePadlock,
            scene3Reason,
            3,
            "vulture",
            &storedPadlockScene3_};
}

// The play button follows the padlock: it shows only with the open one, so a locked level offers
// no way in. States other than 0 and 1 change nothing.
void MenuController::ShowLevelLock(const LevelLock& level) {
    if (level.state == 1) {
        Hide(level.locked);
        Show(level.unlocked);
        Show(level.playButton);
    } else if (level.state == 0) {
        Show(level.locked);
        Hide(level.unlocked);
        Hide(level.playButton);
    }
}

void MenuController::SceneStateManagement() {
    // Both states must be loaded before LevelTwo and LevelThree are built below, since those pass
    // the fields on.
    padlockStateScene2 = PlayerPrefs::GetInt(pref_key::kLevelTwoPadlock);
    padlockStateScene3 = PlayerPrefs::GetInt(pref_key::kLevelThreePadlock);
    storedPadlockScene2_ = padlockStateScene2;
    storedPadlockScene3_ = padlockStateScene3;
    ShowLevelLock(LevelTwo());
    ShowLevelLock(LevelThree());
}

void MenuController::CheckWhichEnemyBirdIsKilled() {
    eagleKilled = PlayerPrefs::GetInt(pref_key::kEagleKilled);
    vultureKilled = PlayerPrefs::GetInt(pref_key::kVultureKilled);
}

void MenuController::CheckTotalBulletsPerRound() {
    bulletsCapacity = PlayerPrefs::GetInt(pref_key::kMagazine);
    // 0 is taken as no magazine stored yet, and bulletsInitialRounds is written in its place; any
    // other value is kept.
    if (bulletsCapacity != 0) return;
    PlayerPrefs::SetInt(pref_key::kMagazine, bulletsInitialRounds);
    bulletsCapacity = PlayerPrefs::GetInt(pref_key::kMagazine);
}

// Besides writing the two labels, this keeps bulletsInitialRounds, the base of the next upgrade,
// level with the capacity. At 75 the labels show 75 and 100, and the base becomes 75. The sizes
// between the first and the largest are spelled out below, so a change to the constants in
// Magazine.h must be carried over here.
void MenuController::ManageBulletsContainer() {
    if (bulletsCapacity == magazine::kFirst) {
        ShowNumber(perRoundText, magazine::kFirst);
        ShowNumber(upgradeToText, magazine::kFirst + magazine::kStep);
    } else if (bulletsCapacity == 75 || bulletsCapacity == 100 || bulletsCapacity == 125) {
        ShowNumber(perRoundText, bulletsCapacity);
        ShowNumber(upgradeToText, bulletsCapacity + magazine::kStep);
        bulletsInitialRounds = bulletsCapacity;
    } else if (bulletsCapacity == magazine::kLargest) {
        ShowNumber(perRoundText, magazine::kLargest);
        // The largest magazine has no next size to name.
        ShowText(upgradeToText, "N/A");
        bulletsInitialRounds = magazine::kLargest;
    }
}

// Field and preference change together, so a second purchase in the same frame already sees the
// reduced total. Saving is left to the caller, which can then group several writes.
void MenuController::WriteCoins(int value) {
    totalCoins = value;
    PlayerPrefs::SetInt(pref_key::kTotalCoins, value);
}

void MenuController::WriteDiamonds(int value) {
    totalDiamonds = value;
    PlayerPrefs::SetInt(pref_key::kTotalDiamonds, value);
}

// A negative amount is a payment: with 300 coins, AddCoins(-200) writes 100. Callers compare the
// total with the price first; nothing here holds it at zero.
void MenuController::AddCoins(int amount) { WriteCoins(SaturatingSum(totalCoins, amount)); }

void MenuController::AddDiamonds(int amount) { WriteDiamonds(SaturatingSum(totalDiamonds, amount)); }

void MenuController::UnlockBird() {
    // If another run has unlocked the bird meanwhile, the reload sets padlockState to 1 and the
    // next line returns, so the bird is not paid for twice.
    if (PlayerPrefs::GetInt(pref_key::kBirdPadlock) != storedBirdPadlock_) BirdStateManagement();
    if (padlockState != 0) return;
    // Having exactly the price is enough.
    if (totalDiamonds < unlockPriceBird) {
        ShowText(purpleBirdReason, "The purple bird costs " + Count(unlockPriceBird, "diamonds") + "; you have " +
                                       std::to_string(totalDiamonds) + ".\nCollect diamonds in the levels.");
        Show(messageBoardPurpleBird);
    } else {
        Hide(padlockLocked);
        Hide(shadowImage);
        Show(padlockUnlocked);
        // Padlock and payment are both written before the single Save, so this method does not
        // save one without the other.
        PlayerPrefs::SetInt(pref_key::kBirdPadlock, 1);
        storedBirdPadlock_ = 1;
        AddDiamonds(-unlockPriceBird);
        PlayerPrefs::Save();
    }
    PlayClick();
}

// Shared by both levels. It needs the coins and the beaten boss together; if either is missing,
// the board explains which, and nothing is written.
void MenuController::UnlockLevel(const LevelLock& level) {
    if (level.state != 0) return;
    if (totalCoins < level.price || level.bossKilled != 1) {
        ExplainRefusal(level);
        Show(level.messageBoard);
    } else {
        Hide(level.locked);
        Show(level.unlocked);
        Show(level.playButton);
        // As with the bird, the open padlock and the payment go into the same Save.
        PlayerPrefs::SetInt(level.key, 1);
        *level.storedState = 1;
        AddCoins(-level.price);
        PlayerPrefs::Save();
    }
    PlayClick();
}

// Called only after a refusal, so at least one condition has failed and the last branch can only
// mean that the boss is beaten but the coins are short.
void MenuController::ExplainRefusal(const LevelLock& level) const {
    // The boss that opens a level sits in the level before it, hence the number less one: level 2
    // asks for the eagle in level 1.
    const std::string boss = "Beat the " + std::string(level.boss) + " in level " + std::to_string(level.number - 1);
    const std::string price = Count(level.price, "coins");
    // Starts with a space because it usually follows the boss's sentence directly.
    const std::string opens = " to open level " + std::to_string(level.number);
    const bool beaten = level.bossKilled == 1;
    const bool affordable = totalCoins >= level.price;
    if (!beaten && !affordable) {
        // Here the phrase opens a new line, so substr(1) drops its leading space. For level 2 at
        // 300 coins with 120 in hand, the first line reads "Beat the eagle in level 1 and bring
        // 300 coins" and the second "to open level 2. You have 120."
        ShowText(level.reason, boss + " and bring " + price + "\n" + opens.substr(1) + ". You have " +
                                   std::to_string(totalCoins) + ".");
    } else if (!beaten) {
        ShowText(level.reason, boss + opens + ".\nYou have the " + price + ".");
    } else {
        ShowText(level.reason, "Level " + std::to_string(level.number) + " costs " + price + "; you have " +
                                   std::to_string(totalCoins) + ".\nCollect coins in the levels.");
    }
}

// The reload has to come before LevelTwo is built, because the lock carries the state as it is
// then. A level opened by another run is thus seen as open and costs nothing here.
void MenuController::UnlockSceneTwo() {
    if (PlayerPrefs::GetInt(pref_key::kLevelTwoPadlock) != storedPadlockScene2_) SceneStateManagement();
    UnlockLevel(LevelTwo());
}

void MenuController::UnlockSceneThree() {
    if (PlayerPrefs::GetInt(pref_key::kLevelThreePadlock) != storedPadlockScene3_) SceneStateManagement();
    UnlockLevel(LevelThree());
}

// Takes effect in the next level started, as SceneController reads the chosen bird in its Awake.
void MenuController::ActivateRedBirdForGamePlay() {
    Hide(checkMarkPurpleBird);
    Show(checkMarkRedBird);
    PlayerPrefs::SetInt(pref_key::kActiveBird, kRedBird);
    PlayerPrefs::Save();
    PlayClick();
}

void MenuController::ActivatePurpleBirdForGamePlay() {
    Hide(checkMarkRedBird);
    Show(checkMarkPurpleBird);
    PlayerPrefs::SetInt(pref_key::kActiveBird, kPurpleBird);
    PlayerPrefs::Save();
    PlayClick();
}

void MenuController::LoadScene(int sceneIndex) {
    engine::SceneManager::LoadScene(sceneIndex);
    PlayClick();
}

// One handler closes all of these boards, whichever is open. The quit, reset, share and ad boards
// have handlers of their own.
void MenuController::TurnOffMessageBoard() {
    Hide(messageBoardScene2);
    Hide(messageBoardScene3);
    Hide(messageBoardPurpleBird);
    Hide(bulletsContainer);
    Hide(discriptionBoard);
    PlayClick();
}

void MenuController::OpenBulletsContainer() {
    // Clears the reason left by an earlier refused upgrade, so the board does not open with it.
    ShowText(magazineReason, "");
    Show(bulletsContainer);
    PlayClick();
}

void MenuController::AddBulletsCapacity() {
    if (PlayerPrefs::GetInt(pref_key::kMagazine) != bulletsCapacity) {
        // Upgraded by another run meanwhile: show what is stored; the next press builds on it.
        CheckTotalBulletsPerRound();
        ManageBulletsContainer();
        return;
    }
    // Tested before the price, so a full magazine is reported as full even when the diamonds would
    // not suffice.
    if (bulletsCapacity == magazine::kLargest) {
        ShowText(magazineReason, "The magazine is already full.");
        return;
    }
    if (totalDiamonds < unlockPriceAddBullets) {
        ShowText(magazineReason, "An upgrade costs " + Count(unlockPriceAddBullets, "diamonds") + "; you have " +
                                     std::to_string(totalDiamonds) + ".");
        return;
    }
    ShowText(magazineReason, "");
    // From a base of 75 this stores 100. Reading it back keeps bulletsCapacity equal to the
    // preference, which the check at the top of the next press relies on.
    PlayerPrefs::SetInt(pref_key::kMagazine, bulletsInitialRounds + magazine::kStep);
    bulletsCapacity = PlayerPrefs::GetInt(pref_key::kMagazine);
    // The base follows at once, so a second upgrade in this tick builds on this one.
    bulletsInitialRounds = bulletsCapacity;
    // Reached only after both refusals above have been passed, so the diamonds cover the price.
    AddDiamonds(-unlockPriceAddBullets);
    PlayerPrefs::Save();
    PlayClick();
}

void MenuController::OnShareClicked() {
    Show(facebookBoard);
    PlayClick();
}

// Serves the ad board and the share board alike.
void MenuController::OnCancelClicked() {
    Hide(adsBoard);
    Hide(facebookBoard);
    PlayClick();
}

void MenuController::OnCollectClicked() {
    // Paid once, whichever run of the game collected it.
    facebookShared = PlayerPrefs::GetInt(pref_key::kFacebookShared);
    // 0 pays the reward and stores the mark. 1 pays nothing, but the board still closes and the
    // log-out still runs. Any other value leaves everything as it is, without a click.
    if (facebookShared == 0) {
        AddCoins(kShareRewardCoins);
        AddDiamonds(kShareRewardDiamonds);
        PlayerPrefs::SetInt(pref_key::kFacebookShared, 1);
        PlayerPrefs::Save();
    } else if (facebookShared != 1) {
        return;
    }
    Hide(collectBoard);
    engine::AppServices::current().social().LogOut();
    PlayClick();
}

void MenuController::OnAdsPlayClick() {
    Show(adsBoard);
    PlayClick();
}

// Can be collected again after each ad board, unlike the share reward, and saves at once.
void MenuController::OnAdsCollectBoardClicked() {
    AddCoins(kAdRewardCoins);
    AddDiamonds(kAdRewardDiamonds);
    PlayerPrefs::Save();
    Hide(adsCollectBoard);
    PlayClick();
}

void MenuController::MusicOnOff() { SwitchMusic(musicOnPrefab, musicOffPrefab); }

void MenuController::QuitApp() {
    engine::Application::Quit();
    PlayClick();
}

void MenuController::DontQuitApp() {
    Hide(doYouWantToQuit);
    PlayClick();
}

// This board is closed by TurnOffMessageBoard.
void MenuController::HowToPlay() {
    Show(discriptionBoard);
    PlayClick();
}

void MenuController::RateUs() {
    // The address comes from the settings, so changing it needs no change here.
    engine::Application::OpenURL(Setting("store.gameUrl"));
    PlayClick();
}

void MenuController::AboutUS() {
    engine::Application::OpenURL(Setting("store.developerUrl"));
    PlayClick();
}

void MenuController::OpenResetBoard() {
    Show(resetBoard);
    PlayClick();
}

void MenuController::CloseResetBoard() {
    Hide(resetBoard);
    PlayClick();
}

// Puts purchases, boss flags, totals and the share mark back, while the high scores stay. The
// padlock icons are not redrawn here; that happens when the menu starts again, or when an unlock
// press finds the preference different from its stored copy.
void MenuController::ResetButton() {
    PlayerPrefs::SetInt(pref_key::kBirdPadlock, 0);
    PlayerPrefs::Save();
    engine::Debug::Log("Reset Button Clicked");
    // Logs the field as it was last loaded, not the 0 just written to the preference.
    engine::Debug::Log("Saved number in padlock is " + std::to_string(padlockState));
    // Coins and diamonds restart at 1, not at 0.
    WriteCoins(1);
    WriteDiamonds(1);
    PlayerPrefs::SetInt(pref_key::kLevelTwoPadlock, 0);
    PlayerPrefs::SetInt(pref_key::kLevelThreePadlock, 0);
    PlayerPrefs::SetInt(pref_key::kVultureKilled, 0);
    PlayerPrefs::SetInt(pref_key::kEagleKilled, 0);
    PlayerPrefs::SetInt(pref_key::kOwlKilled, 0);
    // CheckTotalBulletsPerRound treats this 0 as no magazine stored.
    PlayerPrefs::SetInt(pref_key::kMagazine, 0);
    // Makes the share reward collectable once more.
    PlayerPrefs::SetInt(pref_key::kFacebookShared, 0);
    // Saved again after the last write, so a crash cannot leave half a reset.
    PlayerPrefs::Save();
}

void MenuController::Register(engine::TypeBuilder<MenuController>& t) {
    // The stored padlock copies are not listed, since Start fills them from the preferences. The
    // reset at the end clears the static menuInstance.
    t.field("level1HighScoreText", &MenuController::level1HighScoreText)
        .field("level2HighScoreText", &MenuController::level2HighScoreText)
        .field("level3HighScoreText", &MenuController::level3HighScoreText)
        .field("totalSavedCoins", &MenuController::totalSavedCoins)
        .field("totalSavedDiamonds", &MenuController::totalSavedDiamonds)
        .field("padlockLocked", &MenuController::padlockLocked)
        .field("shadowImage", &MenuController::shadowImage)
        .field("padlockUnlocked", &MenuController::padlockUnlocked)
        .field("checkMarkRedBird", &MenuController::checkMarkRedBird)
        .field("checkMarkPurpleBird", &MenuController::checkMarkPurpleBird)
        .field("doYouWantToQuit", &MenuController::doYouWantToQuit)
        .field("unlockPriceBird", &MenuController::unlockPriceBird)
        .field("unlockPriceAddBullets", &MenuController::unlockPriceAddBullets)
        .field("unlockPriceScene2", &MenuController::unlockPriceScene2)
        .field("unlockPriceScene3", &MenuController::unlockPriceScene3)
        .field("playButtonScene2", &MenuController::playButtonScene2)
        .field("playButtonScene3", &MenuController::playButtonScene3)
        .field("padlockLockedScene2", &MenuController::padlockLockedScene2)
        .field("padlockLockedScene3", &MenuController::padlockLockedScene3)
        .field("padlockUnlockedScene2", &MenuController::padlockUnlockedScene2)
        .field("padlockUnlockedScene3", &MenuController::padlockUnlockedScene3)
        .field("messageBoardScene2", &MenuController::messageBoardScene2)
        .field("messageBoardScene3", &MenuController::messageBoardScene3)
        .field("messageBoardPurpleBird", &MenuController::messageBoardPurpleBird)
        .field("musicOnPrefab", &MenuController::musicOnPrefab)
        .field("musicOffPrefab", &MenuController::musicOffPrefab)
        .field("bulletsContainer", &MenuController::bulletsContainer)
        .field("bulletsCapacity", &MenuController::bulletsCapacity)
        .field("perRoundText", &MenuController::perRoundText)
        .field("upgradeToText", &MenuController::upgradeToText)
        .field("facebookBoard", &MenuController::facebookBoard)
        .field("collectBoard", &MenuController::collectBoard)
        .field("facebookShared", &MenuController::facebookShared)
        .field("adsBoard", &MenuController::adsBoard)
        .field("adsCollectBoard", &MenuController::adsCollectBoard)
        .field("discriptionBoard", &MenuController::discriptionBoard)
        .field("resetBoard", &MenuController::resetBoard)
        .field("purpleBirdReason", &MenuController::purpleBirdReason)
        .field("scene2Reason", &MenuController::scene2Reason)
        .field("scene3Reason", &MenuController::scene3Reason)
        .field("magazineReason", &MenuController::magazineReason)
        .state("level1HighScore", &MenuController::level1HighScore)
        .state("level2HighScore", &MenuController::level2HighScore)
        .state("level3HighScore", &MenuController::level3HighScore)
        .state("totalCoins", &MenuController::totalCoins)
        .state("totalDiamonds", &MenuController::totalDiamonds)
        .state("padlockState", &MenuController::padlockState)
        .state("activeBirdNumber", &MenuController::activeBirdNumber)
        .state("padlockStateScene2", &MenuController::padlockStateScene2)
        .state("padlockStateScene3", &MenuController::padlockStateScene3)
        .state("eagleKilled", &MenuController::eagleKilled)
        .state("vultureKilled", &MenuController::vultureKilled)
        .state("bulletsInitialRounds", &MenuController::bulletsInitialRounds)
        .classField("menuInstance", &menuInstance)
        .op("UnlockBird", &MenuController::UnlockBird)
        .op("UnlockSceneTwo", &MenuController::UnlockSceneTwo)
        .op("UnlockSceneThree", &MenuController::UnlockSceneThree)
        .op("ActivateRedBirdForGamePlay", &MenuController::ActivateRedBirdForGamePlay)
        .op("ActivatePurpleBirdForGamePlay", &MenuController::ActivatePurpleBirdForGamePlay)
        .op("LoadScene", &MenuController::LoadScene)
        .op("TurnOffMessageBoard", &MenuController::TurnOffMessageBoard)
        .op("BirdStateManagement", &MenuController::BirdStateManagement)
        .op("QuitApp", &MenuController::QuitApp)
        .op("DontQuitApp", &MenuController::DontQuitApp)
        .op("MusicOnOff", &MenuController::MusicOnOff)
        .op("OpenBulletsContainer", &MenuController::OpenBulletsContainer)
        .op("AddBulletsCapacity", &MenuController::AddBulletsCapacity)
        .op("OnShareClicked", &MenuController::OnShareClicked)
        .op("OnCancelClicked", &MenuController::OnCancelClicked)
        .op("OnCollectClicked", &MenuController::OnCollectClicked)
        .op("OnAdsPlayClick", &MenuController::OnAdsPlayClick)
        .op("OnAdsCollectBoardClicked", &MenuController::OnAdsCollectBoardClicked)
        .op("HowToPlay", &MenuController::HowToPlay)
        .op("RateUs", &MenuController::RateUs)
        .op("AboutUS", &MenuController::AboutUS)
        .op("ResetButton", &MenuController::ResetButton)
        .op("OpenResetBoard", &MenuController::OpenResetBoard)
        .op("CloseResetBoard", &MenuController::CloseResetBoard)
        .onReset([] { menuInstance = nullptr; });
}

}  // namespace game
