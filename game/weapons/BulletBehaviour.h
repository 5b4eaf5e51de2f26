#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventChannel.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"

#include <string>

namespace game {

// A bullet in flight: leaves the playing area or strikes a column, a head or a chest.
class BulletBehaviour final : public engine::Component {
public:
    using BulletDelegate = engine::EventChannel<BulletBehaviour>;
    using FeatherDelegate = engine::EventChannel<BulletBehaviour, engine::Vector2>;
    static inline BulletDelegate OnHeadShotHit{"OnHeadShotHit"};
    static inline BulletDelegate OnChestShotHit{"OnChestShotHit"};
    static inline FeatherDelegate OnBirdWasHit{"OnBirdWasHit"};
    static inline FeatherDelegate OnBulletHit{"OnBulletHit"};

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::TypeBuilder<BulletBehaviour>& t);

private:
    bool IsOutOfFlight() const;
    // The point of the other shape nearest the bullet where it is now.
    engine::Vector2 HitPoint(const engine::Collider2D& other) const;
    void HitColumn(const engine::Collider2D& other);
    void HitHead(const engine::Collider2D& other, const std::string& cry);
    void HitChest(const engine::Collider2D& other);
    void ShowHeadShotText(engine::Vector2 hit) const;
};

}  // namespace game
