#include "game/level/NextStepText.h"

#include "engine/core/SceneManager.h"
#include "engine/services/PlayerPrefs.h"
#include "game/menu/MenuController.h"
#include "game/menu/PreferenceKeys.h"

#include <array>
#include <string_view>

namespace game {

namespace {

struct LevelStep {
    std::string_view boss;
    std::string_view nextLevel;    // empty after the last level
    std::string_view nextPadlock;  // the preference that is 1 once it is bought
};

constexpr std::array<LevelStep, 3> kSteps{{{"eagle", "Level two", pref_key::kLevelTwoPadlock},
                                           {"vulture", "Level three", pref_key::kLevelThreePadlock},
                                           {"owl", "", ""}}};

const LevelStep* StepAfter(int level) {
    if (level < 1 || level > static_cast<int>(kSteps.size())) return nullptr;
    return &kSteps[static_cast<std::size_t>(level - 1)];
}

void Write(const NextStepText::Label& label, std::string text) {
    if (label) label->text = std::move(text);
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
    if (step->nextLevel.empty()) return "Every boss is down: well flown.";
    const std::string next(step->nextLevel);
    if (engine::PlayerPrefs::GetInt(step->nextPadlock) == 1) return next + " is open: play it from the menu.";
    const int price = NextLevelPrice(level);
    if (savedCoins >= price) return next + " can be bought in the menu for " + std::to_string(price) + " coins.";
    return next + " costs " + std::to_string(price) + " coins: " + std::to_string(price - savedCoins) +
           " more to collect.";
}

int NextStepText::NextLevelPrice(int level) const {
    const auto* prices = menu ? menu->GetComponent<MenuController>() : nullptr;
    if (!prices) return 0;
    return level == 1 ? prices->unlockPriceScene2 : prices->unlockPriceScene3;
}

void NextStepText::Register(engine::TypeBuilder<NextStepText>& t) {
    t.field("headline", &NextStepText::headline)
        .field("nextStep", &NextStepText::nextStep)
        .field("menu", &NextStepText::menu);
}

}  // namespace game
