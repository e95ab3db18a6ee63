/*
 * Builds the address of a store page from two build settings and opens it. listingAddress checks
 * the base first and joins the parts only if it passes; otherwise PressedRateButton gets nullopt,
 * logs a warning and opens nothing.
 */
#include "game/menu/rateus.h"

#include "engine/BuildSettings.h"
#include "engine/core/Platform.h"

namespace game {

namespace {

constexpr std::string_view listingPath = "/store/apps/details";
constexpr std::string_view idParameter = "?id=";

bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isUnreserved(char c) { return isHostCharacter(c) || c == '_' || c == '~'; }

// A host of letters, digits, dots and hyphens, then optionally ':' and a port of 1 to 5 digits.
bool isHostAndPort(std::string_view text) {
    const std::size_t colon = text.find(':');
    // Without a colon, find gives npos and substr takes the whole text as the host.
    const std::string_view host = text.substr(0, colon);
    if (host.empty()) return false;
    for (char c : host)
        if (!isHostCharacter(c)) return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = text.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!isDigit(c)) return false;
    return true;
}

// The scheme must be in lower case, and all that follows it must be host and port. A trailing
// slash or a path therefore fails, which fits listingPath bringing its own leading slash.
bool isSchemeAndHost(std::string_view base) {
    for (std::string_view scheme : {"https://", "http://"})
        if (base.starts_with(scheme)) return isHostAndPort(base.substr(scheme.size()));
    return false;
}

// Every byte outside the unreserved characters becomes %XX.
std::string percentEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (isUnreserved(c)) {
            out += c;
            continue;
        }
        // Plain char may be signed, and a negative value would index outside hex. As an unsigned
        // byte, 0xE9 splits into 14 and 9 and gives "%E9".
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 0x0F];
    }
    return out;
}

}  // namespace

const engine::ClassInfo& rateus::classInfo() {
    static const auto info = engine::ClassBuilder<rateus>("rateus")
        .action("PressedRateButton", &rateus::PressedRateButton)
        .build();
    return info;
}

void rateus::PressedRateButton() {
    const auto url = listingAddress(engine::build::storeBaseAddress, engine::build::packageIdentifier);
    if (!url) {
        runtime().log().warning(std::string("rateus: the store base address \"") +
                                engine::build::storeBaseAddress +
                                "\" is not an http(s) scheme and host; the store page is not opened");
        return;
    }
    runtime().browser().open(*url);
}

std::optional<std::string> rateus::listingAddress(std::string_view base, std::string_view packageId) {
    if (!isSchemeAndHost(base)) return std::nullopt;
    std::string url(base);
    url += listingPath;
    url += idParameter;
    // Letters, digits, dots and underscores pass unchanged, while a character such as '&' becomes
    // "%26" and so cannot begin another query parameter.
    url += percentEncoded(packageId);
    return url;
}

}  // namespace game
