/*
 * Checks that the advertisement card and the share dialog stay usable on a small phone, by scaling
 * their button and text sizes from the reference frame to CSS pixels and comparing them with
 * minimum sizes.
 */
#include "platform/common/OverlayAdNetwork.h"
#include "platform/common/OverlaySocialClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A landscape phone of 844x390 CSS pixels shows the reference frame 390 px tall.
constexpr float kCssPerReferencePixel = 390.0f / 1080.0f;

// The factor is about 0.361, so 44 CSS pixels need about 122 reference pixels, and 14 need about
// 39.
float Css(float referencePixels) { return referencePixels * kCssPerReferencePixel; }

void ExpectThumbSized(const platform::OverlayButton& button) {
    EXPECT_GE(Css(button.rect().width), 44.0f) << button.rect().x << ", " << button.rect().y;
    EXPECT_GE(Css(button.rect().height), 44.0f) << button.rect().x << ", " << button.rect().y;
}

void ExpectReadable(const std::vector<engine::DrawItem>& items) {
    // Without this, a list with no text at all would pass the loop unchecked.
    ASSERT_TRUE(std::any_of(items.begin(), items.end(), [](const engine::DrawItem& i) { return !i.text.empty(); }));
    for (const engine::DrawItem& item : items) {
        if (!item.text.empty()) {
            EXPECT_GE(Css(item.textSize), 14.0f) << item.text;
        }
    }
}

TEST(OverlayThumbSizes, TheAdvertisementCardsSkipIsAThumbWideAndItsWordsReadable) {
    platform::OverlayAdNetwork ads;
    ads.Initialize("1234", true);
    // The card must be showing first, as nothing is drawn before that.
    ads.Show();
    std::vector<engine::DrawItem> items;
    ads.AppendDrawItems(items);
    ExpectThumbSized(ads.skipButton());
    ExpectReadable(items);
}

TEST(OverlayThumbSizes, TheShareDialogsButtonsAreAThumbWideAFingerApartAndItsWordsReadable) {
    platform::OverlaySocialClient social{[](const std::string&) {}};
    social.ShareLink({"https://example.org/skyquill", "Skyquill", "I beat the eagle!", ""},
                     [](const engine::ShareResult&) {});
    std::vector<engine::DrawItem> items;
    social.AppendDrawItems(items);
    ExpectThumbSized(social.shareButton());
    ExpectThumbSized(social.cancelButton());
    // Measured from Share's right edge to Cancel's left one, so overlapping or swapped buttons
    // give a negative gap and fail. Eight CSS pixels are about 22 reference pixels.
    EXPECT_GE(Css(social.cancelButton().rect().x - social.shareButton().rect().max().x), 8.0f);
    ExpectReadable(items);
}

}  // namespace
