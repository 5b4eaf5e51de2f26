/*
 * Runs one level from the countdown to the success or game-over page. Awake publishes the instance
 * and reads the chosen bird, OnEnable joins the channels of player, bullets and countdown, and
 * Start fills the pools, spawns the bird and opens the countdown. Channel handlers change the
 * counters; Update then turns them into labels, the health bar and the check for a fallen boss. A
 * death and a win both go through Bank, which moves the run's coins and diamonds into PlayerPrefs.
 */
#include "game/level/SceneController.h"

#include "engine/core/Objects.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AppServices.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/ads_sharing/AdsController.h"
#include "game/audio/MusicSwitch.h"
#include "game/audio/SoundCue.h"
#include "game/common/BirdNumbers.h"
#include "game/common/Pooling.h"
#include "game/common/SaturatingSum.h"
#include "game/common/Shown.h"
#include "game/flight/PlayerController.h"
#include "game/level/CountdownText.h"
#include "game/level/EagleHealthBar.h"
#include "game/menu/PreferenceKeys.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/BulletsPool.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace game {

namespace {

using Ref = SceneController::Ref;

// Time from the boss's fall to the success page, during which the burst is on screen.
constexpr float kSuccessPageDelay = 1.5f;
constexpr float kBossDeathVolumeScale = 5.0f;
constexpr engine::Vector3 kLeftHandleStart{-12.0f, -4.8f, 0.0f};
constexpr engine::Vector3 kRightHandleStart{12.0f, -4.8f, 0.0f};

// An unset reference counts as hidden.
bool IsShown(const Ref& object) { return object && object->activeSelf(); }

// Empty outside the three levels.
std::string_view HighScoreKey(int scene) {
    switch (scene) {
        case 1: return pref_key::kLevelOneHighScore;
        case 2: return pref_key::kLevelTwoHighScore;
        case 3: return pref_key::kLevelThreeHighScore;
        default: return {};
    }
}

// Chosen by scene index like the high score. The menu reads the eagle's and vulture's keys before
// it sells the next level: scene 2 sets the vulture's key, which level three asks for.
std::string_view KilledBossKey(int scene) {
    switch (scene) {
        case 1: return pref_key::kEagleKilled;
        case 2: return pref_key::kVultureKilled;
        case 3: return pref_key::kOwlKilled;
        default: return {};
    }
}

// Bosses take more from the purple bird's bullets; other birds do no harm.
int HeadShotDamage(int bird) { return bird == kRedBird ? 2 : bird == kPurpleBird ? 3 : 0; }
// One point less than a head shot for each bird that does harm: red 1 instead of 2, purple 2
// instead of 3.
int ChestShotDamage(int bird) { return bird == kRedBird ? 1 : bird == kPurpleBird ? 2 : 0; }

// A head-up anchor's place in the world: UI elements sit where their rect
// lands on the world plane.
engine::Vector3 AnchorPosition(const Ref& anchor) {
    if (!anchor) return {};
    // An anchor without a RectTransform is taken as an ordinary world object.
    const auto* rect = anchor->GetComponent<engine::RectTransform>();
    const engine::Vector3 world = rect ? rect->WorldPosition() : anchor->transform().position();
    // Depth is flattened to 0, the same plane on which SpawnPlayer puts the bird.
    return {world.x, world.y, 0.0f};
}

// An unset original gives an unset clone, so a level without one of its templates goes on with
// that reference empty.
Ref CloneAt(const Ref& original, engine::Vector3 position) {
    if (!original) return {};
    return &engine::Instantiate(*original, position, engine::Quaternion::identity());
}

}  // namespace

void SceneController::Awake() {
    instance = this;
    // Read once per level. The pools, the spawn and the shot damage all branch on this number, so
    // it must be set before Start runs.
    activeBird = engine::PlayerPrefs::GetInt(pref_key::kActiveBird);
    touchHandleLeftPass = CloneAt(touchHandleLeft, kLeftHandleStart);
    touchHandleRightPass = CloneAt(touchHandleRight, kRightHandleStart);
}

// Each subscription has its twin in OnDisable. A channel added here must be added there too, with
// the same handler, or a disabled controller would still be called.
void SceneController::OnEnable() {
    PlayerController::OnPlayerScored.Subscribe<&SceneController::OnPlayerScored>(this);
    PlayerController::OnCoinCollected.Subscribe<&SceneController::OnCoinCollected>(this);
    PlayerController::OnDiamondCollected.Subscribe<&SceneController::OnDiamondCollected>(this);
    PlayerController::OnPlayerDied.Subscribe<&SceneController::OnPlayerDied>(this);
    BulletBehaviour::OnHeadShotHit.Subscribe<&SceneController::OnHeadShotHit>(this);
    BulletBehaviour::OnChestShotHit.Subscribe<&SceneController::OnChestShotHit>(this);
    CountdownText::OnCountDownFinished.Subscribe<&SceneController::OnCountdownFinished>(this);
    BulletsPool::OnBulletFired.Subscribe<&SceneController::OnBulletFired>(this);
}

void SceneController::OnDisable() {
    PlayerController::OnPlayerScored.Unsubscribe<&SceneController::OnPlayerScored>(this);
    PlayerController::OnCoinCollected.Unsubscribe<&SceneController::OnCoinCollected>(this);
    PlayerController::OnDiamondCollected.Unsubscribe<&SceneController::OnDiamondCollected>(this);
    PlayerController::OnPlayerDied.Unsubscribe<&SceneController::OnPlayerDied>(this);
    BulletBehaviour::OnHeadShotHit.Unsubscribe<&SceneController::OnHeadShotHit>(this);
    BulletBehaviour::OnChestShotHit.Unsubscribe<&SceneController::OnChestShotHit>(this);
    CountdownText::OnCountDownFinished.Unsubscribe<&SceneController::OnCountdownFinished>(this);
    BulletsPool::OnBulletFired.Unsubscribe<&SceneController::OnBulletFired>(this);
}

void SceneController::Start() {
    // Measured once: the stored points do not follow an anchor that moves later.
    collectedCoinPos = AnchorPosition(collectedCoinTarget);
    collectedDiamondPos = AnchorPosition(collectedDiamondTarget);
    collectedLifePos = AnchorPosition(collectedLifeTarget);
    // The pools are filled before the bird is cloned, so a bird that fires finds them ready.
    instantiateBullets();
    SpawnPlayer();
    // The capacity stays as the amount that a reload or a continue restores, while loadedBullets
    // counts down from it.
    bulletCapacity = loadedBullets = engine::PlayerPrefs::GetInt(pref_key::kMagazine);
    // Must happen before the first Update, because OnEnemyHealthZero takes a health of 0 as a
    // fallen boss. An enemyHealthMax of 0 would win the level in its first frame.
    eagleCurrentHealth = enemyHealthMax;
    if (eagleHealthBar) eagleHealthBar->SetMaxHealth(enemyHealthMax);
    // The countdown counts as a stopped run: PlayHasStopped and RunIsOver answer true until
    // OnCountdownFinished clears this.
    gameOver = true;
    SetPageState(PageState::Countdown);
    ShowMusicState(musicOnPrefab, musicOffPrefab);
}

// The boss's fall is noticed here and not in the hit handlers, and the labels are written from the
// counters whichever handler changed them.
void SceneController::Update() {
    UpdateHealthBar();
    OnEnemyHealthZero();
    TextCollections();
    ReloadLabelsManagement();
}

void SceneController::SetPageState(PageState state) {
    SetShown(countdownPage, state == PageState::Countdown);
    // GameOver leaves the success page as it stands, so a death after the win does not take it
    // away. Countdown and None hide it.
    if (state != PageState::GameOver) SetShown(successPage, state == PageState::Success);
    SetShown(gameOverPage, state == PageState::GameOver);
}

// scoreText and diamondText are not written here; OnPlayerScored and OnDiamondCollected do that
// when their number changes.
void SceneController::TextCollections() {
    ShowNumber(totalBullet, loadedBullets);
    ShowNumber(coinText, coins);
    ShowNumber(successPageScore, score);
    ShowNumber(successPageCoins, coins);
    ShowNumber(SuccessPageDiamonds, diamonds);
    ShowNumber(GameOverPageScore, score);
    ShowNumber(GameOverPageCoins, coins);
    ShowNumber(GameOverPageDiamonds, diamonds);
    ShowNumber(pausePageScore, score);
    ShowNumber(pausePageCoins, coins);
    ShowNumber(pausePageDiamonds, diamonds);
}

void SceneController::OnPlayerScored() {
    score += 1;
    ShowNumber(scoreText, score);
    // The stored bests are read again for each point, so the comparison below uses what is stored
    // now.
    savedScoreLevel1 = engine::PlayerPrefs::GetInt(pref_key::kLevelOneHighScore);
    savedScoreLevel2 = engine::PlayerPrefs::GetInt(pref_key::kLevelTwoHighScore);
    savedScoreLevel3 = engine::PlayerPrefs::GetInt(pref_key::kLevelThreeHighScore);
    const int scene = engine::SceneManager::ActiveSceneIndex();
    const std::string_view key = HighScoreKey(scene);
    // Outside the three levels the point counts and is shown, but no record is kept.
    if (key.empty()) return;
    const int best = scene == 1 ? savedScoreLevel1 : scene == 2 ? savedScoreLevel2 : savedScoreLevel3;
    // A tie writes nothing. With a best of 10, the tenth point saves nothing, the eleventh saves
    // 11, and each point after that saves again.
    if (score > best) {
        engine::PlayerPrefs::SetInt(key, score);
        engine::PlayerPrefs::Save();
    }
}

// The label follows in the next Update through TextCollections.
void SceneController::OnCoinCollected() { coins += 1; }

void SceneController::OnDiamondCollected() {
    diamonds += 1;
    ShowNumber(diamondText, diamonds);
}

void SceneController::OnHeadShotHit() {
    // Health may pass below zero: 1 left and a purple head shot gives -2. OnEnemyHealthZero
    // therefore tests for zero or less.
    eagleCurrentHealth -= HeadShotDamage(activeBird);
    UpdateHealthBar();
}

void SceneController::OnChestShotHit() {
    eagleCurrentHealth -= ChestShotDamage(activeBird);
    UpdateHealthBar();
}

void SceneController::UpdateHealthBar() {
    if (eagleHealthBar) eagleHealthBar->UpdateSliderValue(eagleCurrentHealth);
}

// The one place where play starts, both at the level's beginning and after a continue, which opens
// the countdown again.
void SceneController::OnCountdownFinished() {
    gameOver = false;
    SetPageState(PageState::None);
}

void SceneController::MusicOnOff() { SwitchMusic(musicOnPrefab, musicOffPrefab); }

void SceneController::LoadScene(int sceneIndex) {
    engine::SceneManager::LoadScene(sceneIndex);
    PlayClick();
}

// Example: 100 coins are saved and the bird dies with 30, so 130 is written and 30 is marked as
// banked. After a continue it collects 40 more, has 70, and pays 50 for a reload, leaving 20. The
// second death adds 20 - 30 = -10 and writes 120, which is the first 100 plus the 20 still held.
void SceneController::Bank() {
    savedCoins = engine::PlayerPrefs::GetInt(pref_key::kTotalCoins);
    savedDiamonds = engine::PlayerPrefs::GetInt(pref_key::kTotalDiamonds);
    // Only the part not banked yet: a death, a continue and a second death
    // must not credit the first coins twice. After a paid reload it is negative.
    engine::PlayerPrefs::SetInt(pref_key::kTotalCoins, SaturatingSum(savedCoins, int64_t{coins} - bankedCoins));
    // Widened to 64 bits before the subtraction, so the difference itself cannot overflow an int.
    engine::PlayerPrefs::SetInt(pref_key::kTotalDiamonds,
                                SaturatingSum(savedDiamonds, int64_t{diamonds} - bankedDiamonds));
    // The marks move up to the full counters, so banking again with nothing new adds 0.
    bankedCoins = coins;
    bankedDiamonds = diamonds;
    engine::PlayerPrefs::Save();
}

// Score, coins and diamonds are not cleared, so a continue carries on with them; the marks set by
// Bank keep them from being credited twice.
void SceneController::OnPlayerDied() {
    Bank();
    gameOver = true;
    DestroyPlayers();
    SetPageState(PageState::GameOver);
}

// Runs on every frame from the boss's fall onwards, so each step must bear being repeated.
void SceneController::OnEnemyHealthZero() {
    if (eagleCurrentHealth > 0) return;
    // Saved to disk by the next banking.
    const std::string_view bossKey = KilledBossKey(engine::SceneManager::ActiveSceneIndex());
    if (!bossKey.empty()) engine::PlayerPrefs::SetInt(bossKey, 1);
    // Stops play through playStopped while gameOver stays as it was, so RunIsOver does not report
    // a win as the end of the run.
    enemyBirdKilled = true;
    // Skipped once the success page is up; otherwise the burst that ActivateSuccessPage has hidden
    // would come back in the next frame.
    if (!IsShown(successPage)) {
        SetShown(brustEaglePrefab, true);
        SetShown(eaglePrefab, false);
        // The check for a playing source keeps this from starting the sound anew in each frame.
        if (audioS && !audioS->IsPlaying()) audioS->PlayOneShot(audioS->clip, kBossDeathVolumeScale);
    }
    // One pending call is enough; more would pile up while the game is paused.
    if (!IsInvoking("ActivateSuccessPage")) Invoke("ActivateSuccessPage", kSuccessPageDelay);
}

void SceneController::ActivateSuccessPage() {
    // OnEnemyHealthZero goes on scheduling this call while the boss's health is spent. Later calls
    // end here.
    if (IsShown(successPage)) return;
    SetShown(brustEaglePrefab, false);
    // Banked before the page shows, because NextStepText compares the saved coins with the prices
    // as soon as the page is enabled.
    Bank();
    SetShown(successPage, true);
}

// Quits at once if no ad is ready. Otherwise it asks for the rewarded ad and leaves the game
// running.
void SceneController::OnQuitClicked() {
    if (!engine::AppServices::current().ads().IsReady()) {
        engine::Application::Quit();
        return;
    }
    if (AdsController::adsInstance) AdsController::adsInstance->DisplayRewardedVideoAd();
}

// Starts a new flight in the same run: score, coins and the boss's remaining health are kept.
// After a death gameOver is still set, so play waits for the new countdown.
void SceneController::OnContinueAfterGameOver() {
    PlayClick();
    SetShown(continueGamePlayBoard, false);
    // This refill is free, unlike ReloadBullets.
    loadedBullets = bulletCapacity;
    // A stray continue while a bird still flies must not leave two birds.
    DestroyPlayers();
    // Comes after DestroyPlayers because it overwrites the reference to the old bird, which could
    // then no longer be destroyed from here.
    SpawnPlayer();
    SetPageState(PageState::Countdown);
    SetShown(playerHealthPage1, true);
    SetShown(playerHealthPage2, true);
    SetShown(playerHealthPage3, true);
    SetShown(playerHealthPage4, true);
}

void SceneController::CancelContinueBoard() {
    SetShown(continueWithAdBoard, false);
    PlayClick();
}

void SceneController::SpawnPlayer() {
    // Any other bird number spawns nothing, and instantiateBullets leaves its slots unset for it
    // too.
    if (activeBird != kRedBird && activeBird != kPurpleBird) return;
    const auto index = static_cast<std::size_t>(activeBird);
    // The bird's number is also its place in players. A list too short for it gives an unset
    // reference, and CloneAt then clones nothing.
    const Ref bird = index < players.size() ? players[index] : Ref{};
    const Ref clone = CloneAt(bird, {playerStartPosition.x, playerStartPosition.y, 0.0f});
    (activeBird == kPurpleBird ? player2 : player1) = clone;
}

// SpawnPlayer fills one slot, depending on the bird, so both are checked.
void SceneController::DestroyPlayers() {
    if (player1) engine::Destroy(*player1);
    if (player2) engine::Destroy(*player2);
}

void SceneController::instantiateBullets() {
    // A negative poolSize is taken as 0; cast directly to size_t it would become a huge count.
    const auto size = static_cast<std::size_t>(std::max(poolSize, 0));
    // Both lists get the full size whichever bird flies. With the red bird every slot of
    // bulletsCoverPool stays unset.
    bulletsPool.assign(size, Ref{});
    bulletsCoverPool.assign(size, Ref{});
    for (std::size_t i = 0; i < size; ++i) {
        // The purple bird's bullet and its cover share one index in the two lists.
        if (activeBird == kPurpleBird) {
            bulletsPool[i] = ClonePooled(bulletPrefab2, pooledBulletsParent.get());
            bulletsCoverPool[i] = ClonePooled(bulletsCoverPrefab, pooledBulletsParent.get());
        } else if (activeBird == kRedBird) {
            bulletsPool[i] = ClonePooled(bulletPrefab1, pooledBulletsParent.get());
        }
    }
}

void SceneController::OnBulletFired() { loadedBullets -= 1; }

bool SceneController::PlayHasStopped() {
    const SceneController* level = instance.get();
    return !level || level->playStopped();
}

bool SceneController::RunIsOver() {
    const SceneController* level = instance.get();
    return !level || level->gameOver;
}

// The two labels exclude each other: the paid reload shows at zero bullets or below, the plain
// label otherwise.
void SceneController::ReloadLabelsManagement() {
    const bool empty = loadedBullets <= 0;
    SetShown(reloadLabel, !empty);
    SetShown(reloadWith50Coins, empty);
}

// Pays from the coins of this run, not from the saved total, and fills the magazine whatever is
// left in it. With 60 coins 10 remain; with 49 nothing happens and no sound plays.
void SceneController::ReloadBullets() {
    if (coins < kReloadPrice) return;
    coins -= kReloadPrice;
    loadedBullets = bulletCapacity;
    PlayCue("GunReload");
}

void SceneController::Register(engine::TypeBuilder<SceneController>& t) {
    using S = SceneController;
    // ActivateSuccessPage is listed although it is private, under the same name that
    // OnEnemyHealthZero hands to Invoke; keep the two spelled alike. The reset at the end clears
    // the static instance, which belongs to no single object.
    t.field("players", &S::players)
        .field("pooledBulletsParent", &S::pooledBulletsParent)
        .field("diamondTranslationSpeed", &S::diamondTranslationSpeed)
        .field("coinTranslationSpeed", &S::coinTranslationSpeed)
        .field("coinBoostedSpeed", &S::coinBoostedSpeed)
        .field("collectedCoinTarget", &S::collectedCoinTarget)
        .field("collectedDiamondTarget", &S::collectedDiamondTarget)
        .field("collectedLifeTarget", &S::collectedLifeTarget)
        .field("collectedCoinPos", &S::collectedCoinPos)
        .field("collectedDiamondPos", &S::collectedDiamondPos)
        .field("collectedLifePos", &S::collectedLifePos)
        .field("enemyHealthMax", &S::enemyHealthMax)
        .field("eagleCurrentHealth", &S::eagleCurrentHealth)
        .field("eagleHealthBar", &S::eagleHealthBar)
        .field("playerStartPosition", &S::playerStartPosition)
        .field("bulletSpeed", &S::bulletSpeed)
        .field("scoreText", &S::scoreText)
        .field("score", &S::score)
        .field("coinText", &S::coinText)
        .field("diamondText", &S::diamondText)
        .field("isGamePaused", &S::isGamePaused)
        .field("countdownPage", &S::countdownPage)
        .field("successPage", &S::successPage)
        .field("gameOverPage", &S::gameOverPage)
        .field("playerHealthPage1", &S::playerHealthPage1)
        .field("playerHealthPage2", &S::playerHealthPage2)
        .field("playerHealthPage3", &S::playerHealthPage3)
        .field("playerHealthPage4", &S::playerHealthPage4)
        .field("touchHandleLeft", &S::touchHandleLeft)
        .field("touchHandleRight", &S::touchHandleRight)
        .field("touchHandleLeftPass", &S::touchHandleLeftPass)
        .field("touchHandleRightPass", &S::touchHandleRightPass)
        .field("audioS", &S::audioS)
        .field("eaglePrefab", &S::eaglePrefab)
        .field("brustEaglePrefab", &S::brustEaglePrefab)
        .field("successPageScore", &S::successPageScore)
        .field("successPageCoins", &S::successPageCoins)
        .field("SuccessPageDiamonds", &S::SuccessPageDiamonds)
        .field("GameOverPageScore", &S::GameOverPageScore)
        .field("GameOverPageCoins", &S::GameOverPageCoins)
        .field("GameOverPageDiamonds", &S::GameOverPageDiamonds)
        .field("pausePageScore", &S::pausePageScore)
        .field("pausePageCoins", &S::pausePageCoins)
        .field("pausePageDiamonds", &S::pausePageDiamonds)
        .field("bulletCapacity", &S::bulletCapacity)
        .field("loadedBullets", &S::loadedBullets)
        .field("totalBullet", &S::totalBullet)
        .field("musicOnPrefab", &S::musicOnPrefab)
        .field("musicOffPrefab", &S::musicOffPrefab)
        .field("reloadLabel", &S::reloadLabel)
        .field("reloadWith50Coins", &S::reloadWith50Coins)
        .field("continueWithAdBoard", &S::continueWithAdBoard)
        .field("continueGamePlayBoard", &S::continueGamePlayBoard)
        .field("player1", &S::player1)
        .field("player2", &S::player2)
        .field("bulletsPool", &S::bulletsPool)
        .field("bulletsCoverPool", &S::bulletsCoverPool)
        .field("poolSize", &S::poolSize)
        .inRange(0, kMaxPoolSize)
        .field("bulletPrefab1", &S::bulletPrefab1)
        .field("bulletPrefab2", &S::bulletPrefab2)
        .field("bulletsCoverPrefab", &S::bulletsCoverPrefab)
        .state("activeBird", &S::activeBird)
        .state("savedScoreLevel1", &S::savedScoreLevel1)
        .state("savedScoreLevel2", &S::savedScoreLevel2)
        .state("savedScoreLevel3", &S::savedScoreLevel3)
        .state("coins", &S::coins)
        .state("savedCoins", &S::savedCoins)
        .state("diamonds", &S::diamonds)
        .state("savedDiamonds", &S::savedDiamonds)
        .state("bankedCoins", &S::bankedCoins)
        .state("bankedDiamonds", &S::bankedDiamonds)
        .state("gameOver", &S::gameOver)
        .state("enemyBirdKilled", &S::enemyBirdKilled)
        .classField("instance", &instance)
        .op("LoadScene", &S::LoadScene)
        .op("MusicOnOff", &S::MusicOnOff)
        .op("ReloadBullets", &S::ReloadBullets)
        .op("OnQuitClicked", &S::OnQuitClicked)
        .op("CancelContinueBoard", &S::CancelContinueBoard)
        .op("OnContinueAfterGameOver", &S::OnContinueAfterGameOver)
        .op("OnPlayerScored", &S::OnPlayerScored)
        .op("OnCoinCollected", &S::OnCoinCollected)
        .op("OnDiamondCollected", &S::OnDiamondCollected)
        .op("OnPlayerDied", &S::OnPlayerDied)
        .op("OnHeadShotHit", &S::OnHeadShotHit)
        .op("OnChestShotHit", &S::OnChestShotHit)
        .op("OnCountdownFinished", &S::OnCountdownFinished)
        .op("OnBulletFired", &S::OnBulletFired)
        .op("ActivateSuccessPage", &S::ActivateSuccessPage)
        .onReset([] { instance = nullptr; });
}

}  // namespace game
