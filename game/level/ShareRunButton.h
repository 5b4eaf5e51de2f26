#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// On the success page: shares the link that replays the run just flown. The
// button shows only where such a link can be made (the browser page).
class ShareRunButton final : public engine::Component {
public:
    void OnEnable() override;
    void Share();

    static void Register(engine::TypeBuilder<ShareRunButton>& t);
};

}  // namespace game
