// One engine tick of a busy level: 300 active bodies with colliders, most of
// them sensors, crossing each other so trigger contacts begin every tick.
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/services/RunServices.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// With kTargets this makes the 300 objects; 75 of the targets get no Rigidbody2D of their own, as
// AddTarget shows.
constexpr int kMovers = 150;
constexpr int kTargets = 150;
// Movers are put back before they have all left the view.
constexpr int kTicksPerRound = 120;

class BusyLevel {
public:
    // Services and registry must exist before the engine, which is built from both. Scatter comes
    // last because it only reaches bodies already listed in movers_.
    BusyLevel() : services_(std::make_unique<engine::RunServices>()) {
        engine::RegisterEngineTypes(registry_);
        engine_ = std::make_unique<engine::Engine>(registry_, services_->app(), engine::Engine::Options{{}, 1});
        for (int i = 0; i < kTargets; ++i) AddTarget(i);
        for (int i = 0; i < kMovers; ++i) AddMover();
        Scatter();
    }

    engine::Engine& engine() { return *engine_; }

    // Random places and headings for every mover.
    void Scatter() {
        // The generator starts from a fixed seed and is never reseeded, so repeated runs of one
        // build draw the same sequence of places and headings. Each call continues that sequence,
        // so the rounds differ from one another.
        std::uniform_real_distribution<float> x(-17.0f, 17.0f), y(-9.0f, 9.0f), speed(-8.0f, 8.0f);
        for (engine::Rigidbody2D* mover : movers_) {
            mover->transform().setPosition({x(random_), y(random_), 0.0f});
            mover->setVelocity({speed(random_), speed(random_)});
        }
    }

private:
    void AddTarget(int index) {
        engine::GameObject& target = engine_->world().CreateObject("Target");
        // Lays the targets out in rows of 15. Index 32, for example, is column 2 of row 2: x = -16
        // + 4.4 = -11.6 and y = -9 + 4 = -5.
        target.transform().setPosition(
            {-16.0f + 2.2f * static_cast<float>(index % 15), -9.0f + 2.0f * static_cast<float>(index / 15), 0.0f});
        if (index % 2 == 0) {
            target.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        }
        auto& box = *target.AddComponent<engine::BoxCollider2D>();
        box.size = {0.8f, 0.8f};
        // Two targets in three are triggers: indices 0, 3, 6 and so on stay solid.
        box.isTrigger = index % 3 != 0;
        engine_->world().Wake(target);
    }

    void AddMover() {
        engine::GameObject& mover = engine_->world().CreateObject("Mover");
        auto& body = *mover.AddComponent<engine::Rigidbody2D>();
        body.gravityScale = 0.0f;
        mover.AddComponent<engine::CircleCollider2D>()->isTrigger = true;
        engine_->world().Wake(mover);
        movers_.push_back(&body);
    }

    engine::TypeRegistry registry_;
    std::unique_ptr<engine::RunServices> services_;
    // Declared after the registry and the services so that it is destroyed before them.
    std::unique_ptr<engine::Engine> engine_;
    std::vector<engine::Rigidbody2D*> movers_;
    std::mt19937 random_{42};
};

void BM_TickWith300BodiesAndSensors(benchmark::State& state) {
    BusyLevel level;
    int ticks = 0;
    for (auto _ : state) {
        level.engine().Tick();
        if (++ticks % kTicksPerRound == 0) {
            // Repositioning is kept out of the measured time; the first one follows tick 120.
            state.PauseTiming();
            level.Scatter();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TickWith300BodiesAndSensors);

}  // namespace
