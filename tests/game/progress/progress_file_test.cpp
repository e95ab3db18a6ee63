// The progress file: what it holds comes back whole, and a file that is not one, is damaged,
// comes from a newer game or holds a save that does not load is refused with a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "game/progress/DataCoins.h"
#include "game/progress/DataLevels.h"
#include "game/progress/DataSprite.h"
#include "game/progress/NrbfRecord.h"
#include "game/progress/ProgressFile.h"
#include "game/progress/SaveCoins.h"
#include "game/progress/SaveLevels.h"
#include "game/progress/SaveSprite.h"
#include "support/ProgressBytes.h"

namespace {

namespace progress = game::progress;
using Bytes = std::vector<unsigned char>;

using support::resealed;

// Two saves and three settings with values that differ from the defaults a lost field could fall
// back to; the negative setting also checks that the sign survives. The tests below damage or
// alter this one valid state.
progress::Progress sample() {
    game::DataCoins coins;
    coins.playerCoins = 1234;
    coins.buysprite[3] = true;
    coins.alreadyPlayed[0] = true;
    game::DataLevels levels;
    levels.playerLevelNow = 2;
    levels.levelCompleted[0] = true;
    progress::Progress p;
    p.date = "2027-01-01T23:10:54Z";
    // A save is held as its encoded stream under its file name, not as a record, so reading back
    // can be compared byte for byte.
    p.saves[game::SaveCoins::fileName] = game::nrbf::writeRecord(coins);
    p.saves[game::SaveLevels::fileName] = game::nrbf::writeRecord(levels);
    p.settings = {{"sounds", 1}, {"person", -7}, {"hintplays", 3}};
    return p;
}

TEST(ProgressFile, WhatIsWrittenReadsBackWhole) {
    const progress::Progress p = sample();
    const Bytes bytes = progress::write(p);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 19), "Dropshaft progress\n");
    EXPECT_EQ(resealed(bytes), bytes);  // the check is the standard CRC-32
    const progress::ReadResult back = progress::read(bytes);
    // An assertion that stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(back.progress) << back.problem;
    EXPECT_EQ(back.progress->date, p.date);
    EXPECT_EQ(back.progress->saves, p.saves);
    EXPECT_EQ(back.progress->settings, p.settings);

    // No saves and no settings is still a valid file, but the date has to be there: write throws
    // on an empty one.
    const progress::ReadResult empty = progress::read(progress::write({"2027-01-01T00:00:00Z", {}, {}}));
    ASSERT_TRUE(empty.progress) << empty.problem;
    EXPECT_TRUE(empty.progress->saves.empty());
}

TEST(ProgressFile, EveryCutAndEveryChangedByteIsRefused) {
    const Bytes bytes = progress::write(sample());
    // Starts at zero bytes and stops one short of the full size, which is the only length that
    // reads.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(progress::read(Bytes(bytes.begin(), bytes.begin() + size)).progress) << size;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Bytes changed = bytes;
        // Flipping one bit always changes the byte, and a CRC-32 catches every single-bit change.
        changed[i] ^= 0x20;
        EXPECT_FALSE(progress::read(changed).progress) << i;
    }
    Bytes longer = bytes;
    longer.push_back(0);
    // Resealing makes the check match again, so the refusal has to come from the extra byte and
    // not from the check.
    EXPECT_NE(progress::read(resealed(longer)).problem.find("damaged"), std::string::npos);
}

// The file of the sample with one save only, and where that save's name and stream sit.
struct OneSave {
    Bytes bytes;
    // Offsets from the start of bytes; they stay right only while edits overwrite in place and
    // keep the length.
    std::size_t nameAt, streamAt, streamSize;
};

OneSave withOnlyTheLevelsSave() {
    progress::Progress p = sample();
    p.saves.erase(game::SaveCoins::fileName);
    // With the coins save erased, the levels save is the only entry left, so begin() is that one.
    const Bytes stream = p.saves.begin()->second;
    const std::string name = game::SaveLevels::fileName;
    OneSave one{progress::write(p), 0, 0, stream.size()};
    // The name includes its leading slash, so nameAt points at the slash and nameAt + 1 at the
    // first character after it.
    one.nameAt = std::search(one.bytes.begin(), one.bytes.end(), name.begin(), name.end()) - one.bytes.begin();
    one.streamAt = std::search(one.bytes.begin(), one.bytes.end(), stream.begin(), stream.end()) - one.bytes.begin();
    return one;
}

TEST(ProgressFile, RefusesWithTheReason) {
    const Bytes good = progress::write(sample());
    const std::size_t versionAt = progress::magic.size();
    const OneSave one = withOnlyTheLevelsSave();
    // Works on its own copy and overwrites without inserting, so the length stays the same; the
    // replacement must fit between the offset and the end.
    auto changed = [](Bytes b, std::size_t at, std::string_view to) {
        std::copy(to.begin(), to.end(), b.begin() + at);
        return b;
    };
    const std::size_t lastByteOfStream = one.streamAt + one.streamSize - 1;  // its end record
    // Resealed cases have a matching check, so they reach the tests behind it. The newer version
    // is not resealed yet must still be named, so the version is judged before the check. Version
    // 0 needs an explicit length of 1, since a plain "\0" literal would convert to an empty view
    // and change nothing.
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a progress file"},
        {"a save file", sample().saves.begin()->second, "not a progress file"},
        {"text", Bytes{'{', '}', '\n'}, "not a progress file"},
        {"newer", changed(good, versionAt, "\x02"), "newer version of the game (progress format 2"},
        {"version 0", resealed(changed(good, versionAt, std::string_view("\0", 1))), "damaged"},
        {"flipped", changed(good, good.size() / 2, std::string(1, static_cast<char>(good[good.size() / 2] ^ 1))),
         "damaged: its check does not match"},
        {"unknown save", resealed(changed(one.bytes, one.nameAt + 1, "X")), "which the game does not have"},
        {"unreadable save", resealed(changed(one.bytes, lastByteOfStream, "\x7f")),
         "the levels save (pa49YNaux4ZBHapT.save) in it does not load: unreadable stream"},
        // A levels stream under the points save's name (both names have 22 bytes).
        {"save of another class", resealed(changed(one.bytes, one.nameAt, "/EfXsttbF4ywZj98K.save")),
         "the points save (EfXsttbF4ywZj98K.save) in it does not load"},
    };
    for (const auto& c : cases) {
        const progress::ReadResult r = progress::read(c.bytes);
        EXPECT_FALSE(r.progress) << c.what;
        EXPECT_NE(r.problem.find(c.reason), std::string::npos) << c.what << ": " << r.problem;
    }
}

TEST(ProgressFile, WritesOnlyWhatItCanReadBack) {
    // One change each: an unknown setting, an unknown save name, a known save whose bytes do not
    // load, and an empty date.
    for (auto change : std::vector<std::function<void(progress::Progress&)>>{
             [](progress::Progress& p) { p.settings["width"] = 3; },
             [](progress::Progress& p) { p.saves["/other.dat"] = {1}; },
             [](progress::Progress& p) { p.saves[game::SaveSprite::fileName] = {0, 1, 2}; },
             [](progress::Progress& p) { p.date = ""; },
         }) {
        // A fresh sample for each change, so the throw is due to that change alone.
        progress::Progress p = sample();
        change(p);
        EXPECT_THROW(progress::write(p), std::invalid_argument);
    }
}

}  // namespace
