#pragma once

#include "engine/core/FieldTraits.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <type_traits>

namespace engine {

// What a component's static Register(TypeBuilder<T>&) uses to describe itself:
//   t.field("seconds", &DeactivateAfter::seconds)   designer value, set by files
//   t.state("dueTime", &DeactivateAfter::dueTime_)  private state, read by the harness
//   t.classField("paused", &Clock::paused)          class-wide value
//   t.op("Play", &AudioSource::Play)                void() or void(int)
//   t.routine("FadeOut", &Fader::FadeOut)           a routine started by name
//   t.onReset([] { ... })                           clears class-wide state
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Owner is deduced apart from T because a pointer to an inherited member has the base class's
    // type.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& field(std::string name, V Owner::*member) {
        return member_(std::move(name), member, true);
    }

    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& state(std::string name, V Owner::*member) {
        return member_(std::move(name), member, false);
    }

    // The field added last takes from a file only a number from min to max:
    // a designer value that sizes a pool or counts frames is held to sense.
    TypeBuilder& inRange(double min, double max) {
        info_.fields.back().LimitToRange(min, max);
        return *this;
    }

    template <class V> TypeBuilder& classField(std::string name, V* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.designer = false;
        f.classWide = true;
        f.read = [variable](Component*, const nlohmann::json& j, ReadContext& ctx) {
            FieldTraits<V>::Read(j, *variable, ctx);
        };
        f.writeTo = [variable](const Component*, nlohmann::json& out) { FieldTraits<V>::Write(*variable, out); };
        f.copy = [](const Component&, Component&, const CloneMap&) {};
        f.target = [variable](const Component*) { return FieldTraits<V>::Target(*variable); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The wrapper drops the int, so operations with and without an argument share one call
    // signature.
    template <class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& op(std::string name, void (Owner::*method)()) {
        info_.operations.push_back(
            {std::move(name), false, [method](Component& c, int) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

    template <class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& op(std::string name, void (Owner::*method)(int)) {
        info_.operations.push_back(
            {std::move(name), true, [method](Component& c, int arg) { (static_cast<T&>(c).*method)(arg); }});
        return *this;
    }

    TypeBuilder& routine(std::string name, Routine (T::*method)()) {
        // By the time the wrapper returns, the body has already run to its first co_await.
        info_.routines.push_back({std::move(name), [method](Component& c) { return (static_cast<T&>(c).*method)(); }});
        return *this;
    }

    template <class F> TypeBuilder& onReset(F reset) {
        // Appended, so a type may register several resets, which run in this order.
        info_.resetStatics.push_back(std::move(reset));
        return *this;
    }

private:
    template <class V, class Owner> TypeBuilder& member_(std::string name, V Owner::*member, bool designer) {
        FieldInfo f;
        f.name = std::move(name);
        f.designer = designer;
        f.read = [member](Component* c, const nlohmann::json& j, ReadContext& ctx) {
            FieldTraits<V>::Read(j, static_cast<T*>(c)->*member, ctx);
        };
        f.writeTo = [member](const Component* c, nlohmann::json& out) {
            FieldTraits<V>::Write(static_cast<const T*>(c)->*member, out);
        };
        f.copy = [member](const Component& src, Component& dst, const CloneMap& map) {
            FieldTraits<V>::Copy(static_cast<const T&>(src).*member, static_cast<T&>(dst).*member, map);
        };
        f.target = [member](const Component* c) { return FieldTraits<V>::Target(static_cast<const T*>(c)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& info_;
};

}  // namespace engine
