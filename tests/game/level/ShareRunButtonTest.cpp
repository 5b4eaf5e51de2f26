/*
 * Checks that the share button stays visible and passes the run's link to the social client when
 * there is one, and that it hides and shares nothing otherwise. Each test builds its button
 * through NewButton, calls Share and reads what the scripted client recorded.
 */
#include "game/menu/MenuWorld.h"

#include "engine/core/Objects.h"
#include "engine/services/AppServices.h"
#include "game/level/ShareRunButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

using testing::MenuWorld;

class ShareRunButtonTest : public ::testing::Test {
protected:
    // The link source is set before Wake, so it is in place when the button wakes. The lambda
    // keeps its own copy of the link.
    ShareRunButton& NewButton(std::optional<std::string> link) {
        engine::AppServices::current().SetRunLinkSource([link] { return link; });
        engine::GameObject& object = w_.world().Spawn("ShareRunButton");
        auto& button = w_.world().Add<ShareRunButton>(object);
        w_.world().Wake(object);
        return button;
    }

    engine::ScriptedSocialClient& client() { return *w_.world().services().scriptedSocial(); }

    MenuWorld w_;
};

TEST_F(ShareRunButtonTest, SharesTheRunsLinkWhenOneCanBeMade) {
    ShareRunButton& button = NewButton("https://play.example/?replay=AbC-_9");
    EXPECT_TRUE(button.gameObject().activeSelf());
    button.Share();
    ASSERT_EQ(client().shares().size(), 1u);
    EXPECT_EQ(client().shares()[0].link, "https://play.example/?replay=AbC-_9");
    EXPECT_EQ(client().shares()[0].title, "Skyquill");
    EXPECT_FALSE(client().shares()[0].description.empty());
}

TEST_F(ShareRunButtonTest, HidesAndSharesNothingWithoutALink) {
    ShareRunButton& button = NewButton(std::nullopt);
    EXPECT_FALSE(button.gameObject().activeSelf());
    // Called although the button is hidden: Share itself has to refuse.
    button.Share();
    EXPECT_TRUE(client().shares().empty());
}

}  // namespace
}  // namespace game
