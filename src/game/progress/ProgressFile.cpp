/*
 * Packs a player's progress into one checked byte block and unpacks it again. Going out, write
 * vets the date, the saves and the setting keys while Writer collects the bytes, and finish
 * appends the check. Coming in, read tests the magic, size, version and check before Reader walks
 * the fields in the order write laid them down, so the two must change together. Both directions
 * pass saves through saveProblem, which uses the saveKinds table to decode them with the record
 * type of their file name. Bad input to write throws, while read reports a bad file in its result.
 */
#include "game/progress/ProgressFile.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "game/feel/levelHints.h"
#include "game/assembly/Vocabulary.h"
#include "game/progress/NrbfRecord.h"
#include "game/progress/SaveAds.h"
#include "game/progress/SaveCoins.h"
#include "game/progress/SaveLevels.h"
#include "game/progress/SavePoints.h"
#include "game/progress/SaveSprite.h"

namespace game::progress {

namespace {

// Reader::text refuses longer texts, so a new save file name or setting key must fit this too.
constexpr std::size_t maxTextBytes = 32;

// The function pointer hides the record type, so differently typed saves can share one table.
struct SaveKind {
    const char* fileName;
    const char* what;
    std::string (*problem)(std::span<const unsigned char> bytes);
};

// Decodes the bytes as an R and drops the record, keeping just the reason for failure. A stream
// that cannot be parsed and a parsed object of the wrong shape both end up as text.
template <class R>
std::string recordProblem(std::span<const unsigned char> bytes) {
    try {
        const DecodedRecord<R> decoded = nrbf::readRecord<R>(bytes);
        return decoded.record ? std::string() : decoded.problem;
    } catch (const nrbf::FormatError& e) {
        return std::string("unreadable stream: ") + e.what();
    }
}

// Must list the same files as saveFileNames(): names are looked up here, but readSaves takes its
// limit from that list.
constexpr SaveKind saveKinds[] = {
    {SaveAds::fileName, "ads", recordProblem<DataAds>},
    {SaveCoins::fileName, "coins", recordProblem<DataCoins>},
    {SaveLevels::fileName, "levels", recordProblem<DataLevels>},
    {SavePoints::fileName, "points", recordProblem<DataPoints>},
    {SaveSprite::fileName, "sprite", recordProblem<DataSprite>},
};

// The match is exact and includes the leading slash. The pointer refers to the static table, so it
// stays valid.
const SaveKind* findSave(const std::string& fileName) {
    for (const SaveKind& kind : saveKinds)
        if (fileName == kind.fileName) return &kind;
    return nullptr;
}

bool isPlayerKey(const std::string& key) {
    const auto& keys = playerSettingKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Bytes from 0x80 up fail whether char is signed or not: they are negative or above 0x7e. Empty
// text passes, so callers check the length separately.
bool printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// The check of zip and PNG (reflected polynomial 0xEDB88320).
std::uint32_t crc32(std::span<const unsigned char> bytes) {
    // Built once, on the first call. Entry 128, for example, shifts down to 1 in seven steps, and
    // the eighth turns it into 0xEDB88320.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count. With no bytes the two inversions
    // cancel and the result is 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

class Writer {
public:
    void raw(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }
    // Keeps the low eight bits, so a length or count above 255 would be cut.
    void u8(std::size_t value) { out_.push_back(static_cast<unsigned char>(value)); }
    // Lowest byte first, whatever the machine's own order: 1 becomes 01 00 00 00.
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<unsigned char>(value >> shift));
    }
    void text(const std::string& value) {
        u8(value.size());
        raw(value);
    }
    void bytes(const std::vector<unsigned char>& value) {
        u32(static_cast<std::uint32_t>(value.size()));
        out_.insert(out_.end(), value.begin(), value.end());
    }
    std::vector<unsigned char> finish() {
        // The check is computed before its own four bytes are appended, so it covers everything
        // before it. The buffer is then moved out, which ends this Writer's use.
        u32(crc32(out_));
        return std::move(out_);
    }

private:
    std::vector<unsigned char> out_;
};

// Stays internal: read catches it and turns it into a "damaged: ..." problem.
class Damaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the fields in order; every read past the end throws Damaged.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::span<const unsigned char> take(std::size_t count) {
        // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + count could for
        // a huge count.
        if (count > bytes_.size() - at_) throw Damaged("cut short");
        const auto piece = bytes_.subspan(at_, count);
        at_ += count;
        return piece;
    }
    std::uint8_t u8() { return take(1)[0]; }
    std::uint32_t u32() {
        const auto b = take(4);
        // Widened before shifting, because a byte promoted to int could reach the sign bit at 24.
        // Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
        return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    std::string text(const char* what) {
        const std::size_t size = u8();
        if (size == 0 || size > maxTextBytes) throw Damaged(std::string("bad length of ") + what);
        const auto b = take(size);
        return std::string(b.begin(), b.end());
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

void readSaves(Reader& in, Progress& progress) {
    const std::size_t count = in.u8();
    if (count > saveFileNames().size()) throw Damaged("more saves than the game has");
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = in.text("a save's name");
        if (!findSave(name)) throw Damaged("a save named \"" + name + "\", which the game does not have");
        if (progress.saves.count(name)) throw Damaged(describeSave(name) + " twice");
        const std::uint32_t size = in.u32();
        // Bounded before anything is taken; take then refuses a size larger than what is left.
        if (size == 0 || size > saveFile::maxBytes) throw Damaged("bad size of " + describeSave(name));
        const auto bytes = in.take(size);
        // Copied, since the piece is a view of the caller's bytes. The entry appears after the
        // checks above, so the duplicate test sees earlier saves alone.
        progress.saves[name].assign(bytes.begin(), bytes.end());
    }
}

void readSettings(Reader& in, Progress& progress) {
    const std::size_t count = in.u8();
    if (count > playerSettingKeys().size()) throw Damaged("more settings than the player has");
    for (std::size_t i = 0; i < count; ++i) {
        const std::string key = in.text("a setting's key");
        if (!isPlayerKey(key)) throw Damaged("a setting \"" + key + "\", which is not the player's");
        if (progress.settings.count(key)) throw Damaged("the setting \"" + key + "\" twice");
        // Restores the sign that write cast away: 0xFFFFFFFF becomes -1.
        progress.settings[key] = static_cast<int>(in.u32());
    }
}

}  // namespace

const std::array<const char*, 5>& saveFileNames() {
    static const std::array<const char*, 5> names = {SaveAds::fileName, SaveCoins::fileName, SaveLevels::fileName,
                                                     SavePoints::fileName, SaveSprite::fileName};
    return names;
}

// The camera view, the two sound switches, whether the first sprite was picked, and how
// often the controls' hint was shown.
const std::array<const char*, 5>& playerSettingKeys() {
    static const std::array<const char*, 5> keys = {settingKeys::person, settingKeys::sounds, settingKeys::music,
                                                    settingKeys::firstsprite, levelHints::playsKey};
    return keys;
}

std::vector<unsigned char> write(const Progress& progress) {
    // The same limits read applies, so an accepted date can be read back.
    if (progress.date.empty() || progress.date.size() > maxTextBytes || !printable(progress.date))
        throw std::invalid_argument("the date \"" + progress.date + "\" does not fit a progress file");
    Writer out;
    out.raw(magic);
    out.u32(formatVersion);
    out.text(progress.date);
    // Written before the names are checked, but an unknown name throws below and the map holds a
    // name once, so a finished file never counts more than five.
    out.u8(progress.saves.size());
    // The map iterates in name order, so equal progress gives equal bytes.
    for (const auto& [name, bytes] : progress.saves) {
        if (!findSave(name)) throw std::invalid_argument("no save file is named \"" + name + "\"");
        if (const std::string problem = saveProblem(name, bytes); !problem.empty())
            throw std::invalid_argument(describeSave(name) + " does not load: " + problem);
        out.text(name);
        out.bytes(bytes);
    }
    out.u8(progress.settings.size());
    for (const auto& [key, value] : progress.settings) {
        if (!isPlayerKey(key)) throw std::invalid_argument("\"" + key + "\" is not one of the player's settings");
        out.text(key);
        out.u32(static_cast<std::uint32_t>(value));
    }
    return out.finish();
}

ReadResult read(std::span<const unsigned char> bytes) {
    if (bytes.size() < magic.size() || !std::equal(magic.begin(), magic.end(), bytes.begin()))
        return {std::nullopt, "not a progress file of this game"};
    if (bytes.size() > maxFileBytes) return {std::nullopt, "damaged: larger than a progress file can be"};
    Progress progress;
    try {
        Reader in(bytes);
        in.take(magic.size());
        const std::uint32_t version = in.u32();
        // Tested before the check and the fields, so a later format with another layout is
        // reported as newer, not damaged.
        if (version > formatVersion)
            return {std::nullopt, "made by a newer version of the game (progress format " + std::to_string(version) +
                                      "; this one reads format " + std::to_string(formatVersion) + ")"};
        if (version == 0) throw Damaged("format 0");
        // Magic, version and check need 19 + 4 + 4 = 27 bytes. In a shorter file the last four
        // bytes would overlap the version.
        if (bytes.size() < magic.size() + 8 ||
            crc32(bytes.first(bytes.size() - 4)) != Reader(bytes.last(4)).u32())
            throw Damaged("its check does not match its content");
        progress.date = in.text("the date");
        if (!printable(progress.date)) throw Damaged("the date is not text");
        readSaves(in, progress);
        readSettings(in, progress);
        // The check itself was never taken from this Reader. More than four bytes left means extra
        // data before it; fewer means a field ran into it.
        if (in.left() != 4) throw Damaged("bytes after the end");
    } catch (const Damaged& e) {
        return {std::nullopt, std::string("damaged: ") + e.what()};
    }
    // One save that does not decode refuses the whole file, so a caller never gets partial
    // progress.
    for (const auto& [name, save] : progress.saves)
        if (const std::string problem = saveProblem(name, save); !problem.empty())
            return {std::nullopt, describeSave(name) + " in it does not load: " + problem};
    return {std::move(progress), {}};
}

std::string saveProblem(const std::string& fileName, std::span<const unsigned char> bytes) {
    const SaveKind* kind = findSave(fileName);
    if (!kind) return "no save file is named \"" + fileName + "\"";
    return kind->problem(bytes);
}

std::string describeSave(const std::string& fileName) {
    const SaveKind* kind = findSave(fileName);
    // Drops the leading slash for display: an unknown "/x.dat" becomes "the file x.dat".
    const std::string name = fileName.substr(fileName.starts_with('/') ? 1 : 0);
    return kind ? std::string("the ") + kind->what + " save (" + name + ")" : "the file " + name;
}

std::string utcDate(std::time_t when) {
    std::tm parts{};
    gmtime_r(&when, &parts);
    // A four-digit year gives 20 characters and the terminator, which also fits maxTextBytes.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace game::progress
