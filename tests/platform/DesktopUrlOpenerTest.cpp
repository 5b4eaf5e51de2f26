/*
 * Checks how web and store addresses reach the desktop's browser. The opener learns pairs of
 * application and web addresses from settings, swaps an application address for its web form and
 * passes it to a launch function, here a recorder that can be told to fail. A failed launch shows
 * a timed notice, which must not block the game.
 */
#include "engine/services/Settings.h"
#include "platform/sdl/DesktopNotice.h"
#include "platform/sdl/DesktopUrlOpener.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using platform::DesktopNotice;
using platform::DesktopUrlOpener;

namespace {

class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    DesktopUrlOpenerTest() {
        settings.Set("store.gameUrl", "market://details?id=game");
        settings.Set("store.gameWebUrl", "https://store.example/details?id=game");
        // This address has no web form beside it, so the opener must pass it through unchanged.
        settings.Set("store.developerUrl", "https://store.example/dev");
        opener.Configure(settings);
    }

    engine::Settings settings;
    std::vector<std::string> opened;
    bool opens = true;
    // Declared before the opener, which takes it at construction; members are built in this order.
    DesktopNotice notice;
    DesktopUrlOpener opener{[this](const std::string& url, std::string& error) {
                                opened.push_back(url);
                                // The error text is written only on failure, and the test expects
                                // it to reach Open's caller unchanged.
                                if (!opens) error = "no browser";
                                return opens;
                            },
                            notice};
};

TEST_F(DesktopUrlOpenerTest, AnApplicationAddressOpensInItsWebForm) {
    std::string error;
    EXPECT_TRUE(opener.Open("market://details?id=game", error));
    EXPECT_TRUE(opener.Open("https://store.example/dev", error));
    // Only the whole configured address is swapped: another id under the same scheme has no known
    // web form.
    EXPECT_TRUE(opener.Open("market://details?id=other", error));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/details?id=game", "https://store.example/dev",
                                                "market://details?id=other"}))
        << "a web address, or one with no web form given, goes as it is";
    EXPECT_FALSE(notice.IsVisible());
}

TEST_F(DesktopUrlOpenerTest, AnAddressTheDesktopCannotOpenShowsANoticeForAWhile) {
    opens = false;
    std::string error;
    EXPECT_FALSE(opener.Open("market://details?id=game", error));
    EXPECT_EQ(error, "no browser");
    ASSERT_TRUE(notice.IsVisible());
    std::vector<engine::DrawItem> items;
    notice.AppendDrawItems(items);
    EXPECT_FALSE(items.empty());
    EXPECT_FALSE(notice.IsShowing()) << "the notice never takes the game's touches";
    // Just past the display time, so the notice must have ended and must add nothing to the draw
    // list.
    notice.Advance(DesktopNotice::kShownSeconds + 0.1);
    EXPECT_FALSE(notice.IsVisible());
    items.clear();
    notice.AppendDrawItems(items);
    EXPECT_TRUE(items.empty());
}

TEST(DesktopUrlOpenerSettings, TheGamesStoreAddressHasAWebForm) {
    const engine::Settings shipped =
        engine::Settings::Load(std::filesystem::path(SKYQUILL_ASSETS_DIR) / "settings.json");
    DesktopNotice notice;
    DesktopUrlOpener opener([](const std::string&, std::string&) { return true; }, notice);
    // Uses the game's own settings file, so the test fails if the store address loses its web form
    // there.
    opener.Configure(shipped);
    const std::string& web = opener.WebFormOf(shipped.GetString("store.gameUrl"));
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(web.rfind("https://", 0), 0u) << web;
}

}  // namespace
