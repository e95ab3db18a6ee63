// The rate button: the store listing address from the build settings.
#include <gtest/gtest.h>

#include <string>

#include "engine/BuildSettings.h"
#include "game/menu/rateus.h"
#include "support/Harness.h"

namespace {

// Expected address is rebuilt from the same two build settings the button reads, so the check
// follows the build's configuration instead of a fixed string.
TEST(RateButton, OpensTheStoreListingOfTheBuild) {
    support::Harness h;
    h.addSceneFile("Menu", "menu/rate.json");
    ASSERT_TRUE(h.load("Menu"));
    h.press("RateButton");
    h.frames(1);
    ASSERT_EQ(h.browser().opened.size(), 1u);
    const std::string base = engine::build::storeBaseAddress;
    const std::string id = engine::build::packageIdentifier;
    // The identifier is appended below as it stands, which equals its encoded form only when every
    // character is an unreserved one; otherwise the test stops here with the reason.
    ASSERT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~"),
              std::string::npos)
        << "this check expects a package identifier that needs no encoding";
    EXPECT_EQ(h.browser().opened[0], base + "/store/apps/details?id=" + id);
    EXPECT_TRUE(h.log().lines().empty());
}

TEST(RateButton, ListingAddressEncodesTheIdentifierAndRefusesBasesThatAreNotASchemeAndHost) {
    struct Case {
        const char* base;
        const char* id;
        const char* expected;  // nullptr: refused
    };
    // Encoding works on bytes: the two UTF-8 bytes C3 A9 become %C3%A9, while - _ . ~ pass
    // unchanged. A base may carry a port such as 8080, but an empty port, a six-digit port, user
    // information, a space or even a lone trailing slash gets it refused.
    const Case cases[] = {
        {"https://play.example.com", "com.dropshaft.game", "https://play.example.com/store/apps/details?id=com.dropshaft.game"},
        {"http://store.test:8080", "a-b_c~d", "http://store.test:8080/store/apps/details?id=a-b_c~d"},
        {"https://s.test", "a b&c=d/#?%", "https://s.test/store/apps/details?id=a%20b%26c%3Dd%2F%23%3F%25"},
        {"https://s.test", "\xC3\xA9", "https://s.test/store/apps/details?id=%C3%A9"},
        {"ftp://s.test", "x", nullptr},
        {"javascript:alert(1)", "x", nullptr},
        {"s.test", "x", nullptr},
        {"https://", "x", nullptr},
        {"https://s.test/", "x", nullptr},
        {"https://s.test/path", "x", nullptr},
        {"https://s.test?q=1", "x", nullptr},
        {"https://user@s.test", "x", nullptr},
        {"https://s test", "x", nullptr},
        {"https://s.test:", "x", nullptr},
        {"https://s.test:123456", "x", nullptr},
        {"", "x", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const auto url = game::rateus::listingAddress(c.base, c.id);
        if (c.expected) {
            // Stops before the dereference below, which needs a value to be present.
            ASSERT_TRUE(url);
            EXPECT_EQ(*url, c.expected);
        } else {
            EXPECT_FALSE(url);
        }
    }
}

}  // namespace
