#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

// On the success page: names the boss beaten and what the win opened, the
// next level to buy or the coins it still needs, at the menu's own prices.
// Written when the page shows, after the run's coins are banked.
class NextStepText final : public engine::Component {
public:
    using Label = engine::ObjectRef<engine::Text>;

    Label headline;
    Label nextStep;
    // The menu's template, whose controller's fields hold the prices.
    engine::ObjectRef<engine::GameObject> menu;

    void OnEnable() override;

    static std::string Headline(int level);
    // What comes after winning `level` with `savedCoins` banked.
    std::string NextStep(int level, int savedCoins) const;

    static void Register(engine::TypeBuilder<NextStepText>& t);
};

}  // namespace game
