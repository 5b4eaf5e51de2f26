#pragma once

#include "engine/runtime/Engine.h"
#include "engine/services/AppServices.h"
#include "engine/services/Trace.h"

#include <memory>
#include <vector>

namespace game {

// A class-wide list of handlers, each a (receiver, operation) pair. The list
// is never changed in place: subscribing or unsubscribing installs a new
// list, and a raise works to the end on the list it read first, so a handler
// may change the subscriptions safely. Only the owning class raises.
template <class Owner, class... Args> class EventChannel {
    friend Owner;

public:
    explicit EventChannel(const char* name) : name_(name) {}

    template <auto Method, class Receiver> void Subscribe(Receiver* receiver) {
        auto next = std::make_shared<List>(*handlers_);
        next->push_back(Make<Method>(receiver));
        handlers_ = std::move(next);
    }

    // Removes the last equal handler; a stranger changes nothing.
    template <auto Method, class Receiver> void Unsubscribe(Receiver* receiver) {
        const Handler wanted = Make<Method>(receiver);
        for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
            if (*it == wanted) {
                auto next = std::make_shared<List>(*handlers_);
                next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
                handlers_ = std::move(next);
                return;
            }
        }
    }

    std::size_t count() const { return handlers_->size(); }
    const char* name() const { return name_; }
    // A fresh engine starts with every channel empty.
    void Clear() { handlers_ = std::make_shared<const List>(); }

private:
    void Raise(Args... args) const {
        const std::shared_ptr<const List> current = handlers_;
        TraceRaise();
        for (const Handler& h : *current) h.call(h.receiver, args...);
    }

    struct Handler {
        void* receiver;
        void (*call)(void*, Args...);
        bool operator==(const Handler&) const = default;
    };
    using List = std::vector<Handler>;

    template <auto Method, class Receiver> static Handler Make(Receiver* receiver) {
        return {receiver, [](void* r, Args... args) { (static_cast<Receiver*>(r)->*Method)(args...); }};
    }

    void TraceRaise() const {
        if (!engine::Engine::hasCurrent()) return;
        engine::Trace& trace = engine::Engine::current().services().trace();
        if (trace.enabled()) trace.Write("event", name_);
    }

    const char* name_;
    std::shared_ptr<const List> handlers_ = std::make_shared<const List>();
};

}  // namespace game
