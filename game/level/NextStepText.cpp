/*
 * Fills two labels whenever the object is enabled: which boss was beaten, and what the player can
 * do next. The scene index selects a row of a fixed table; the saved coins, the padlock preference
 * and the menu's price then decide the wording.
 */
#include "game/level/NextStepText.h"

#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"
#include "engine/services/PlayerPrefs.h"
#include "game/menu/PreferenceKeys.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace game {

namespace {

struct LevelStep {
    std::string_view boss;
    std::string_view nextLevel;    // empty after the last level
    std::string_view nextPadlock;  // the preference that is 1 once it is bought
    std::string_view priceField;   // the menu controller's field with its price
};

// Rows are in level order, since StepAfter takes level - 1 as the index.
constexpr std::array<LevelStep, 3> kSteps{
    {{"eagle", "Level two", pref_key::kLevelTwoPadlock, "unlockPriceScene2"},
     {"vulture", "Level three", pref_key::kLevelThreePadlock, "unlockPriceScene3"},
     {"owl", "", "", ""}}};

const LevelStep* StepAfter(int level) {
    // Scenes outside 1 to 3 have no step, and both texts come out empty.
    if (level < 1 || level > static_cast<int>(kSteps.size())) return nullptr;
    return &kSteps[static_cast<std::size_t>(level - 1)];
}

void Write(const NextStepText::Label& label, std::string text) {
    if (label) label->text = std::move(text);
}

// Read through the type registry, as a file sets it: the menu's code stays
// the menu's own. 0 when no component of the object has the field.
int IntField(const engine::GameObject& object, std::string_view name) {
    for (const auto& component : object.components()) {
        const engine::TypeInfo* type = component->typeInfo();
        const engine::FieldInfo* field = type ? type->FindField(name) : nullptr;
        if (!field) continue;
        const nlohmann::json value = field->write(component.get());
        // The first component that has the field decides, even if its value is not an integer;
        // later ones are not searched.
        return value.is_number_integer() ? value.get<int>() : 0;
    }
    return 0;
}

}  // namespace

void NextStepText::OnEnable() {
    const int level = engine::SceneManager::ActiveSceneIndex();
    Write(headline, Headline(level));
    Write(nextStep, NextStep(level, engine::PlayerPrefs::GetInt(pref_key::kTotalCoins)));
}

std::string NextStepText::Headline(int level) {
    const LevelStep* step = StepAfter(level);
    return step ? "The " + std::string(step->boss) + " is beaten!" : std::string{};
}

std::string NextStepText::NextStep(int level, int savedCoins) const {
    const LevelStep* step = StepAfter(level);
    if (!step) return {};
    // Must come before the lookups below, because the last row has no padlock key or price field.
    if (step->nextLevel.empty()) return "Every boss is down: well flown.";
    const std::string next(step->nextLevel);
    // An owned level is announced before any price is worked out.
    if (engine::PlayerPrefs::GetInt(step->nextPadlock) == 1) return next + " is open: play it from the menu.";
    const int price = menu ? IntField(*menu, step->priceField) : 0;
    // Exactly enough coins will do. With a price of 500, 500 saved coins give the offer, while 320
    // give "180 more to collect".
    if (savedCoins >= price) return next + " can be bought in the menu for " + std::to_string(price) + " coins.";
    return next + " costs " + std::to_string(price) + " coins: " + std::to_string(price - savedCoins) +
           " more to collect.";
}

void NextStepText::Register(engine::TypeBuilder<NextStepText>& t) {
    t.field("headline", &NextStepText::headline)
        .field("nextStep", &NextStepText::nextStep)
        .field("menu", &NextStepText::menu);
}

}  // namespace game
