#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace game {

// The menu: best scores and saved totals, the purchases of the purple bird
// and of levels two and three, the choice of bird, the level play controls
// and the boards that open over the menu.
class MenuController final : public engine::Component {
public:
    using Ref = engine::ObjectRef<engine::GameObject>;
    using Label = engine::ObjectRef<engine::Text>;

    static inline engine::ObjectRef<MenuController> menuInstance;

    Label level1HighScoreText;
    Label level2HighScoreText;
    Label level3HighScoreText;
    Label totalSavedCoins;
    Label totalSavedDiamonds;
    Ref padlockLocked;
    Ref shadowImage;
    Ref padlockUnlocked;
    Ref checkMarkRedBird;
    Ref checkMarkPurpleBird;
    Ref doYouWantToQuit;
    int unlockPriceBird = 0;
    int unlockPriceAddBullets = 0;
    int unlockPriceScene2 = 0;
    int unlockPriceScene3 = 0;
    Ref playButtonScene2;
    Ref playButtonScene3;
    Ref padlockLockedScene2;
    Ref padlockLockedScene3;
    Ref padlockUnlockedScene2;
    Ref padlockUnlockedScene3;
    Ref messageBoardScene2;
    Ref messageBoardScene3;
    Ref messageBoardPurpleBird;
    Ref musicOnPrefab;
    Ref musicOffPrefab;
    Ref bulletsContainer;
    int bulletsCapacity = 0;
    Label perRoundText;
    Label upgradeToText;
    Ref facebookBoard;
    Ref collectBoard;
    int facebookShared = 0;
    Ref adsBoard;
    Ref adsCollectBoard;
    Ref discriptionBoard;
    // Asks before a reset, which cannot be undone.
    Ref resetBoard;
    // What a refused purchase board says: why it was refused.
    Label purpleBirdReason;
    Label scene2Reason;
    Label scene3Reason;
    Label magazineReason;

    // Purchases and the choice of bird.
    void UnlockBird();
    void UnlockSceneTwo();
    void UnlockSceneThree();
    void ActivateRedBirdForGamePlay();
    void ActivatePurpleBirdForGamePlay();
    void LoadScene(int sceneIndex);
    void TurnOffMessageBoard();
    void BirdStateManagement();

    // The boards.
    void QuitApp();
    void DontQuitApp();
    void MusicOnOff();
    void OpenBulletsContainer();
    void AddBulletsCapacity();
    void OnShareClicked();
    void OnCancelClicked();
    void OnCollectClicked();
    void OnAdsPlayClick();
    void OnAdsCollectBoardClicked();
    void HowToPlay();
    void RateUs();
    void AboutUS();
    void ResetButton();
    void OpenResetBoard();
    void CloseResetBoard();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<MenuController>& t);

private:
    // What the purchase and the pictures of one locked level use.
    struct LevelLock {
        int state;
        int bossKilled;
        int price;
        Ref locked;
        Ref unlocked;
        Ref playButton;
        Ref messageBoard;
        std::string_view key;
        Label reason;
        int number;
        const char* boss;
        int* storedState;
    };

    void TextsOnUI();
    void SceneStateManagement();
    void CheckWhichEnemyBirdIsKilled();
    void CheckTotalBulletsPerRound();
    void ManageBulletsContainer();

    LevelLock LevelTwo();
    LevelLock LevelThree();
    static void ShowLevelLock(const LevelLock& level);
    void UnlockLevel(const LevelLock& level);
    void ToggleQuitBoard();
    void ExplainRefusal(const LevelLock& level) const;

    // Every write of a total updates the cached one too, so a second payment
    // or reward in the same tick builds on the first.
    void WriteCoins(int value);
    // What this menu last read or wrote of each purchase: a stored value
    // that differs was bought by another run of the game (a second browser
    // tab) while this menu was open.
    int storedBirdPadlock_ = 0;
    int storedPadlockScene2_ = 0;
    int storedPadlockScene3_ = 0;

    void WriteDiamonds(int value);
    void AddCoins(int amount);
    void AddDiamonds(int amount);

    int level1HighScore = 0;
    int level2HighScore = 0;
    int level3HighScore = 0;
    int totalCoins = 0;
    int totalDiamonds = 0;
    int padlockState = 0;
    int activeBirdNumber = 0;
    int padlockStateScene2 = 0;
    int padlockStateScene3 = 0;
    int eagleKilled = 0;
    int vultureKilled = 0;
    int bulletsInitialRounds = 50;
};

}  // namespace game
