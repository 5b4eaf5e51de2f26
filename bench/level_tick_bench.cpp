// A level-three play tick with the built-in player flying, beside one raw
// Box2D step of a copy of the level's own world at the same moment: the
// engine's cost over the physics it cannot avoid.
#include "app/AutoPlayer.h"
#include "app/RunWatch.h"
#include "app/Session.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Allocations of this thread only: the save writer allocates on its own.
thread_local uint64_t g_allocations = 0;

}  // namespace

// Every heap allocation of the benchmark binary is counted, by thread.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kLevel = 3;
// Into play far enough for columns, hazards, pickups and the owl to be out.
constexpr int kWarmUpTicks = 600 + 25 * 60;

class LevelInPlay {
public:
    explicit LevelInPlay(int level = kLevel) : level_(level) { Restart(); }

    void Restart() {
        player_.reset();
        session_.reset();
        app::Options options;
        options.headless = true;
        options.seed = seed_++;
        options.seedGiven = true;
        options.scene = level_;
        options.prefs = std::filesystem::temp_directory_path() / ("skyquill-bench-" + std::to_string(getpid()));
        std::filesystem::remove(*options.prefs);
        session_ = std::make_unique<app::Session>(options);
        session_->Start(level_);
        player_ = std::make_unique<app::AutoPlayer>(session_->engine());
        for (int i = 0; i < kWarmUpTicks && playing(); ++i) Tick();
        if (!playing()) Restart();
    }

    void Tick() {
        Act();
        PlayTick();
    }
    // The built-in player deciding its touches: what a finger does in a real game.
    void Act() { player_->Act(); }
    void PlayTick() { session_->Tick(); }
    bool playing() const { return player_->outcome() == app::RunWatch::Outcome::Playing; }
    b2World& box2d() { return session_->engine().physics().box2d(); }

private:
    int level_;
    uint64_t seed_ = 1;
    std::unique_ptr<app::Session> session_;
    std::unique_ptr<app::AutoPlayer> player_;
};

// The same bodies, fixtures, velocities and gravity, without the bridge.
struct WorldCopy {
    std::unique_ptr<b2World> world;
    // Each of the level's bodies, by address, to its copy.
    std::unordered_map<const b2Body*, b2Body*> copyOf;
};

WorldCopy CopyWorld(b2World& from) {
    WorldCopy result{std::make_unique<b2World>(from.GetGravity()), {}};
    b2World* copy = result.world.get();
    copy->SetAllowSleeping(false);
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.gravityScale = body->GetGravityScale();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        b2Body* made = copy->CreateBody(&def);
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDef;
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.density = fixture->GetDensity();
            fixtureDef.friction = fixture->GetFriction();
            fixtureDef.restitution = fixture->GetRestitution();
            fixtureDef.isSensor = fixture->IsSensor();
            fixtureDef.filter = fixture->GetFilterData();
            made->CreateFixture(&fixtureDef);
        }
        b2MassData mass;
        body->GetMassData(&mass);
        made->SetMassData(&mass);
        result.copyOf.emplace(body, made);
    }
    return result;
}

// The level moves its static bodies (drifting pickups) and some kinematic
// ones (the owl's head and chest, thrown birds) by their transforms, and
// sets kinematic velocities; these are the same moves for a copy.
struct BodyMove {
    b2Body* body;
    b2Vec2 position;
    float angle;
};

bool SamePose(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// Kinematic velocities are set here, untimed: the step's work is what counts.
void FindMoves(b2World& level, const WorldCopy& copy, std::vector<BodyMove>& moves) {
    moves.clear();
    for (b2Body* body = level.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) continue;
        const auto found = copy.copyOf.find(body);
        if (found == copy.copyOf.end() || found->second->GetType() != body->GetType()) continue;
        b2Body* copied = found->second;
        if (body->GetType() == b2_kinematicBody) {
            copied->SetLinearVelocity(body->GetLinearVelocity());
            copied->SetAngularVelocity(body->GetAngularVelocity());
        }
        if (!SamePose(body->GetTransform(), copied->GetTransform())) {
            moves.push_back({copied, body->GetPosition(), body->GetAngle()});
        }
    }
}

void StepRaw(b2World& world) {
    world.Step(1.0f / 60.0f, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
}

// A tick an iteration, the level restarted outside the timing when it ends;
// reports the heap allocations of the tick thread.
void PlayCountingAllocations(benchmark::State& state, LevelInPlay& level) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = g_allocations;
        level.Tick();
        allocations += g_allocations - before;
        if (!level.playing()) {
            state.PauseTiming();
            level.Restart();
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["allocs/tick"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void LevelThreePlayTick(benchmark::State& state) {
    LevelInPlay level;
    PlayCountingAllocations(state, level);
}
BENCHMARK(LevelThreePlayTick)->Unit(benchmark::kMicrosecond);

// 10,000 ticks of each level in play. Budget: 0 allocations.
void PlayTickAllocations(benchmark::State& state) {
    LevelInPlay level(static_cast<int>(state.range(0)));
    PlayCountingAllocations(state, level);
}
BENCHMARK(PlayTickAllocations)->ArgName("level")->DenseRange(1, 3)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

// Restarted from a fresh copy every second of steps, so it keeps the shape.
void LevelThreeRawBox2dStep(benchmark::State& state) {
    LevelInPlay level;
    WorldCopy copy = CopyWorld(level.box2d());
    state.counters["bodies"] = static_cast<double>(copy.world->GetBodyCount());
    int steps = 0;
    for (auto _ : state) {
        StepRaw(*copy.world);
        if (++steps % 60 == 0) {
            state.PauseTiming();
            copy = CopyWorld(level.box2d());
            state.ResumeTiming();
        }
    }
    state.counters["contacts"] = static_cast<double>(copy.world->GetContactCount());
}
BENCHMARK(LevelThreeRawBox2dStep)->Unit(benchmark::kMicrosecond);

// Both in one run, so the ratio is measured on one machine state. Budget: 1.5.
// The play tick is the session's; the built-in player's choice of touches
// before it is timed beside it (player_us, and ratio_with_player). A second
// copy also makes the level's moves of its static and kinematic bodies
// before each step (moved_step_us): Box2D's own cost of those moves, which
// the still copy does not pay.
void LevelThreeTickOverRawStep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    LevelInPlay level;
    WorldCopy still = CopyWorld(level.box2d());
    WorldCopy moved = CopyWorld(level.box2d());
    std::vector<BodyMove> moves;
    Clock::duration players{}, ticks{}, steps{}, movedSteps{};
    int64_t count = 0;
    std::size_t bodyMoves = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        level.Act();
        const auto acted = Clock::now();
        level.PlayTick();
        const auto ticked = Clock::now();
        StepRaw(*still.world);
        const auto stepped = Clock::now();
        state.PauseTiming();
        FindMoves(level.box2d(), moved, moves);
        state.ResumeTiming();
        const auto movesStart = Clock::now();
        for (const BodyMove& move : moves) move.body->SetTransform(move.position, move.angle);
        StepRaw(*moved.world);
        const auto movedStepped = Clock::now();
        players += acted - start;
        ticks += ticked - acted;
        steps += stepped - ticked;
        movedSteps += movedStepped - movesStart;
        bodyMoves += moves.size();
        ++count;
        if (!level.playing() || count % 60 == 0) {
            state.PauseTiming();
            if (!level.playing()) level.Restart();
            still = CopyWorld(level.box2d());
            moved = CopyWorld(level.box2d());
            state.ResumeTiming();
        }
    }
    const auto micros = [count](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(count);
    };
    state.counters["tick_us"] = micros(ticks);
    state.counters["player_us"] = micros(players);
    state.counters["raw_step_us"] = micros(steps);
    state.counters["ratio"] = micros(ticks) / micros(steps);
    state.counters["ratio_with_player"] = (micros(ticks) + micros(players)) / micros(steps);
    state.counters["moved_step_us"] = micros(movedSteps);
    state.counters["ratio_to_moved"] = micros(ticks) / micros(movedSteps);
    state.counters["moves_per_tick"] = static_cast<double>(bodyMoves) / static_cast<double>(count);
}
BENCHMARK(LevelThreeTickOverRawStep)->Unit(benchmark::kMicrosecond);

}  // namespace
