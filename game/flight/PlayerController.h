#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventChannel.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"
#include "engine/physics/Rigidbody2D.h"

#include <vector>

namespace game {

// The player bird: flight, touch steering and contacts with the world.
class PlayerController final : public engine::Component {
public:
    using PlayerDelegate = engine::EventChannel<PlayerController>;
    static inline PlayerDelegate OnPlayerScored{"OnPlayerScored"};
    static inline PlayerDelegate OnCoinCollected{"OnCoinCollected"};
    static inline PlayerDelegate OnDiamondCollected{"OnDiamondCollected"};
    static inline PlayerDelegate OnPlayerDied{"OnPlayerDied"};
    // On a fatal strike this is raised before OnPlayerDied; a ground contact raises only
    // OnPlayerDied.
    static inline PlayerDelegate OnPlayerStruck{"OnPlayerStruck"};

    using Ref = engine::ObjectRef<engine::GameObject>;

    float downForce = 0.0f;
    float tapForce = 0.0f;
    // Sets the pace of both the tilt and the drift back to the home x, so changing it alters both.
    float tiltSmooth = 0.0f;
    // A distance taken off x in one step, not a physics force.
    float backForce = 0.0f;
    // Whole degrees about the z axis, as is downAngleRotation.
    int upRotation = 0;
    int downAngleRotation = 0;
    float maxSwipeTime = 0.0f;
    // Compared with touch positions, so it is in screen units, not world units.
    float maxSwipeDist = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::TypeBuilder<PlayerController>& t);

private:
    // Pickups that may be in flight to the display at once, each reported once.
    static constexpr std::size_t kRememberedPickups = 32;

    void KeepUnderCeiling();
    void DriftHome();
    void Tilt();

    void PlayerTouchInput();
    void Steer(const engine::Touch& touch, engine::Vector3 world);
    void Swipe(engine::Vector3 world);
    void PushBack(const engine::Touch& touch);

    bool FirstReportOf(engine::GameObject& pickup);
    void ForgetEndedPickups();
    bool FirstPassOf(engine::GameObject& gap);
    void ForgetPlacedAgainGap();
    void GainHeart();
    void Strike(engine::GameObject& struck);
    void Die();

    engine::ObjectRef<engine::Rigidbody2D> playerRb2d;
    engine::Quaternion downRotation;
    engine::Quaternion forwardRotation;
    engine::Quaternion diveRotation;
    Ref touchHandleLeft;
    int firedBulletCount = 0;
    float swipeStartTime = 0.0f;
    float swipeEndTime = 0.0f;
    float totalSwipeTime = 0.0f;
    engine::Vector2 swipeStartPos;
    engine::Vector2 swipeEndPos;
    float totalSwipeLenght = 0.0f;
    // Pickups already reported while they stay active; a pickup switched off
    // and placed again counts anew.
    std::vector<Ref> reportedPickups;
    // The score zone counted last and where it stood then. Push-back can take
    // the bird through it again, which must not count; the world only scrolls
    // left, so a zone further right has been placed again and counts anew.
    Ref scoredGap;
    float scoredGapX = 0.0f;
};

}  // namespace game
