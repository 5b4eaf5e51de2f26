#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"

#include <vector>

namespace game {

class EagleHealthBar;

// The controller of one level: run state, pages, head-up texts, score,
// coins, diamonds, the magazine and the boss's health. Every level component
// reaches it through `instance`.
class SceneController final : public engine::Component {
public:
    enum class PageState { None = 0, Countdown = 1, Success = 2, GameOver = 3 };

    using Ref = engine::ObjectRef<engine::GameObject>;
    using Label = engine::ObjectRef<engine::Text>;

    // What a reload of the magazine costs in coins.
    static constexpr int kReloadPrice = 50;

    static inline engine::ObjectRef<SceneController> instance;

    std::vector<Ref> players;
    Ref pooledBulletsParent;
    float diamondTranslationSpeed = 0.0f;
    float coinTranslationSpeed = 0.0f;
    float coinBoostedSpeed = 0.0f;
    Ref collectedCoinTarget;
    Ref collectedDiamondTarget;
    Ref collectedLifeTarget;
    engine::Vector3 collectedCoinPos;
    engine::Vector3 collectedDiamondPos;
    engine::Vector3 collectedLifePos;
    int enemyHealthMax = 0;
    int eagleCurrentHealth = 0;
    engine::ObjectRef<EagleHealthBar> eagleHealthBar;
    engine::Vector2 playerStartPosition;
    float bulletSpeed = 0.0f;
    Label scoreText;
    int score = 0;
    Label coinText;
    Label diamondText;
    bool isGamePaused = false;
    Ref countdownPage;
    Ref successPage;
    Ref gameOverPage;
    Ref playerHealthPage1;
    Ref playerHealthPage2;
    Ref playerHealthPage3;
    Ref playerHealthPage4;
    Ref touchHandleLeft;
    Ref touchHandleRight;
    Ref touchHandleLeftPass;
    Ref touchHandleRightPass;
    engine::ObjectRef<engine::AudioSource> audioS;
    Ref eaglePrefab;
    Ref brustEaglePrefab;
    Label successPageScore;
    Label successPageCoins;
    Label SuccessPageDiamonds;
    Label GameOverPageScore;
    Label GameOverPageCoins;
    Label GameOverPageDiamonds;
    Label pausePageScore;
    Label pausePageCoins;
    Label pausePageDiamonds;
    int bulletCapacity = 0;
    int loadedBullets = 0;
    Label totalBullet;
    Ref musicOnPrefab;
    Ref musicOffPrefab;
    Ref reloadLabel;
    Ref reloadWith50Coins;
    Ref continueWithAdBoard;
    Ref continueGamePlayBoard;
    Ref player1;
    Ref player2;
    std::vector<Ref> bulletsPool;
    std::vector<Ref> bulletsCoverPool;
    int poolSize = 0;
    Ref bulletPrefab1;
    Ref bulletPrefab2;
    Ref bulletsCoverPrefab;

    bool _gameOver() const { return gameOver; }
    bool _enemyBirdKilled() const { return enemyBirdKilled; }
    // Play stands still once the run is over or the boss is down.
    bool playStopped() const { return gameOver || enemyBirdKilled; }
    // The same for the running level; with no level there is no play.
    static bool PlayHasStopped();
    // Whether the running level's run is over (or there is no level); a boss
    // that is down does not end it.
    static bool RunIsOver();

    // Controls of the level's pages and boards.
    void LoadScene(int sceneIndex);
    void MusicOnOff();
    void ReloadBullets();
    void OnQuitClicked();
    void CancelContinueBoard();
    void OnContinueAfterGameOver();

    // Channel handlers.
    void OnPlayerScored();
    void OnCoinCollected();
    void OnDiamondCollected();
    void OnPlayerDied();
    void OnHeadShotHit();
    void OnChestShotHit();
    void OnCountdownFinished();
    void OnBulletFired();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Register(engine::TypeBuilder<SceneController>& t);

private:
    void SetPageState(PageState state);
    void TextCollections();
    void OnEnemyHealthZero();
    void ActivateSuccessPage();
    void instantiateBullets();
    void ReloadLabelsManagement();
    // Adds to the saved totals what this level has not banked yet, and saves.
    void Bank();
    void SpawnPlayer();
    void DestroyPlayers();
    void UpdateHealthBar();

    int activeBird = 0;
    int savedScoreLevel1 = 0;
    int savedScoreLevel2 = 0;
    int savedScoreLevel3 = 0;
    int coins = 0;
    int savedCoins = 0;
    int diamonds = 0;
    int savedDiamonds = 0;
    // What Bank has already added to the saved totals.
    int bankedCoins = 0;
    int bankedDiamonds = 0;
    bool gameOver = false;
    bool enemyBirdKilled = false;
};

}  // namespace game
