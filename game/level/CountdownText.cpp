/*
 * Counts a label down once per enable: OnEnable shows the first digit and starts the routine,
 * which raises the class-wide event after the last wait.
 */
#include "game/level/CountdownText.h"

#include <string>

namespace game {

namespace {

constexpr int kCount = 3;
constexpr float kStepSeconds = 1.0f;

}  // namespace

void CountdownText::OnEnable() {
    countDown = GetComponent<engine::Text>();
    Show(kCount);
    StartCoroutine("Countdown");
}

engine::Routine CountdownText::Countdown() {
    // With kCount 3, i of 0, 1 and 2 shows 3, 2 and 1, so the event follows three waits.
    for (int i = 0; i < kCount; ++i) {
        Show(kCount - i);
        co_await engine::WaitForSeconds{kStepSeconds};
    }
    OnCountDownFinished.Raise();
}

void CountdownText::Show(int digit) {
    if (countDown) countDown->text = std::to_string(digit);
}

void CountdownText::Register(engine::TypeBuilder<CountdownText>& t) {
    t.state("countDown", &CountdownText::countDown).routine("Countdown", &CountdownText::Countdown).onReset([] {
        OnCountDownFinished.Clear();
    });
}

}  // namespace game
