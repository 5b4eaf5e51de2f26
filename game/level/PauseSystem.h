#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// Freezes and resumes the level through the global time scale, shows the
// pause page, and toggles on the back key.
class PauseSystem final : public engine::Component {
public:
    using Ref = engine::ObjectRef<engine::GameObject>;

    Ref pausePage;
    // Shown on every resume; nothing in the level hides it.
    Ref resumePage;
    // Like the time scale, it outlives scene loads.
    static inline bool isGamePaused = false;

    void PauseGame();
    void ResumeGame();
    void ResumeGameOnly();

    void Update() override;

    static void Register(engine::TypeBuilder<PauseSystem>& t);
};

}  // namespace game
