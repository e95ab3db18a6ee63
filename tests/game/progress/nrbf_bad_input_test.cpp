// Every kind of bad coins save file, one row each, loaded the way the game loads it. A row
// ends in one of three ways: the stream is unreadable (LoadPlayer throws, the file stays as
// it was), it is readable but not a DataCoins record (nothing, with one warning line), or
// it still loads (the varied coins values).
#include <gtest/gtest.h>

#include <functional>

#include "engine/services/Files.h"
#include "game/progress/NrbfReader.h"
#include "game/progress/NrbfWriter.h"
#include "game/progress/SaveCoins.h"
#include "nrbf_vectors.h"

namespace {

using Bytes = std::vector<unsigned char>;
using game::nrbf::Object;
using game::nrbf::Value;

// The stream and its JSON twin describe the same object; the first is the base for damage at byte
// level, the second for changes to members and for the expected values.
Bytes varied() { return vectors::readBytes(support::fixturePath("nrbf/DataCoins_varied.bin")); }
Object variedObject() { return vectors::objectFromJson(support::fixturePath("nrbf/DataCoins_varied.json")); }

// Overwrites bytes in place and keeps the size, so every later offset still holds. The replacement
// must fit inside the stream, as nothing here checks it.
Bytes patched(std::size_t offset, Bytes replacement) {
    Bytes bytes = varied();
    std::copy(replacement.begin(), replacement.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

// Keeps the first size bytes, so the cut falls just before the byte at that offset: 0x11e drops
// only the end record.
Bytes truncated(std::size_t size) {
    Bytes bytes = varied();
    bytes.resize(size);
    return bytes;
}

Bytes appended(Bytes tail) {
    Bytes bytes = varied();
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Changes the object and lets the game's writer encode it again, so lengths and counts agree with
// the change. That suits rows where the stream is well formed and only the record in it is wrong;
// patching bytes would break the framing instead.
Bytes writtenWith(const std::function<void(Object&)>& change) {
    Object object = variedObject();
    change(object);
    return game::nrbf::write(object);
}

// Returns a reference for the rows to assign through. A misspelt name throws, because a row that
// changed nothing would otherwise test the intact file.
Value& member(Object& object, const std::string& name) {
    for (auto& m : object.members)
        if (m.name == name) return m.value;
    throw std::logic_error("no member " + name);
}

// A hand-made stream, record by record.
class Stream {
public:
    // Each call returns the stream itself, so a record reads as one chain of fields in the order
    // they are written.
    Stream& u8(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    Stream& i32(std::int32_t v) {
        // Low byte first: 12345 becomes 39 30 00 00 in hex. The cast to unsigned makes the shift
        // of a negative value plain, so -1 becomes four ff bytes.
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& str(const std::string& s) {
        // The format stores a length in groups of seven bits. One byte is enough only below 128,
        // which the short names used here keep to.
        u8(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The fields after the root id are the header id, then major version 1 and minor version 0.
    Stream& header(std::int32_t root) { return u8(0x00).i32(root).i32(-1).i32(1).i32(0); }
    Stream& library(std::int32_t id) { return u8(0x0c).i32(id).str("Records"); }
    // The DataCoins class record up to its values, which the caller adds.
    Stream& coinsClass(std::int32_t id, std::int32_t library) {
        // The format lists the members by column: the count, all names, all member types, then the
        // primitive type of each. Type 7 is an array of primitives and 0 a single primitive; 1 is
        // Boolean and 8 is Int32. The values must later follow in this same order, as they carry
        // no names.
        u8(0x05).i32(id).str("DataCoins").i32(5);
        for (const char* name : {"buysprite", "playerCoins", "alreadyPlayed", "multiplicate", "loadNow"}) str(name);
        for (int t : {7, 0, 7, 0, 0}) u8(static_cast<std::uint8_t>(t));
        for (int t : {1, 8, 1, 8, 1}) u8(static_cast<std::uint8_t>(t));
        return i32(library);
    }
    // Stands where a member's array would be and names it by object id; the array record itself
    // may come before or after.
    Stream& ref(std::int32_t id) { return u8(0x09).i32(id); }
    Stream& bools(std::int32_t id, const std::vector<bool>& entries) {
        // The length and the element type come before the entries, and each Boolean takes a whole
        // byte. ints differs only in the element type and the four bytes an entry.
        u8(0x0f).i32(id).i32(static_cast<std::int32_t>(entries.size())).u8(0x01);
        for (bool b : entries) u8(b ? 1 : 0);
        return *this;
    }
    Stream& ints(std::int32_t id, const std::vector<std::int32_t>& entries) {
        u8(0x0f).i32(id).i32(static_cast<std::int32_t>(entries.size())).u8(0x08);
        for (std::int32_t v : entries) i32(v);
        return *this;
    }
    Stream& end() { return u8(0x0b); }
    Bytes bytes;
};

const std::vector<bool>& variedBools(const std::string& name) {
    // Parsed once and kept for the whole run, so the returned reference stays valid. The entries
    // come from the JSON file, not from the stream under test.
    static const Object object = variedObject();
    return std::get<std::vector<bool>>(*object.find(name));
}

// playerCoins 12345, multiplicate -7, loadNow true: the varied values.
Stream& coinsValues(Stream& s, std::int32_t buyspriteRef, std::int32_t alreadyPlayedRef) {
    // Follows the member order of coinsClass. The ids are parameters so that a row can point a
    // member at the wrong array or both at the same one.
    return s.ref(buyspriteRef).i32(12345).ref(alreadyPlayedRef).i32(-7).u8(1);
}

Bytes arraysFirst() {
    Stream s;
    // Both arrays are already known when the class record refers back to them, the reverse of the
    // usual order, and the stream must load all the same.
    s.header(1).library(2).bools(3, variedBools("buysprite")).bools(4, variedBools("alreadyPlayed")).coinsClass(1, 2);
    return coinsValues(s, 3, 4).end().bytes;
}

Bytes inlineArrays() {
    Stream s;
    s.header(1).library(2).coinsClass(1, 2);
    // The array records sit in the value positions themselves, where a reference would normally
    // stand, so no arrays follow the class record.
    s.bools(3, variedBools("buysprite")).i32(12345).bools(4, variedBools("alreadyPlayed")).i32(-7).u8(1);
    return s.end().bytes;
}

// The usual layout of class, values, arrays and end, in which the references point forward. The
// caller picks the ids and adds the arrays, so one odd detail can be set while the rest stays
// regular.
Bytes withArrays(std::int32_t buyspriteRef, std::int32_t alreadyPlayedRef, const std::function<void(Stream&)>& arrays) {
    Stream s;
    s.header(1).library(2).coinsClass(1, 2);
    coinsValues(s, buyspriteRef, alreadyPlayedRef);
    arrays(s);
    return s.end().bytes;
}

Bytes bothMembersOnOneArray() {
    // Fifty entries suit alreadyPlayed but not buysprite, yet the row expects the complaint about
    // the shared array: sharing is found while the stream is read, before the lengths are compared
    // with the record.
    return withArrays(3, 3, [](Stream& s) { s.bools(3, std::vector<bool>(50)); });
}

Bytes buyspriteOnAnInt32Array() {
    // Eighteen entries is the right length for buysprite, so the element type is the only thing
    // wrong with the array.
    return withArrays(3, 4, [](Stream& s) { s.ints(3, std::vector<std::int32_t>(18)).bools(4, variedBools("alreadyPlayed")); });
}

Bytes libraryTwice() {
    Stream s;
    // The two declarations are identical, so the repeated id alone has to be refused.
    s.header(1).library(2).library(2).coinsClass(1, 2);
    return coinsValues(s, 3, 4).bools(3, variedBools("buysprite")).bools(4, variedBools("alreadyPlayed")).end().bytes;
}

Bytes libraryAfterClass() {
    Stream s;
    s.header(1).coinsClass(1, 2);
    // The library does follow later in the stream, but a class record may only name one that has
    // already been declared.
    return coinsValues(s, 3, 4).library(2).bools(3, variedBools("buysprite")).bools(4, variedBools("alreadyPlayed")).end().bytes;
}

// Object 3 is the buysprite array. The id exists, so the stream stays readable and the row ends in
// Nothing, unlike root id 99, which names no object.
Bytes rootIsAnArray() { return patched(0x01, {0x03, 0x00, 0x00, 0x00}); }

Bytes overLarge() {
    Bytes bytes = varied();
    // One byte over the cap. The padding comes after a complete stream, but the row expects the
    // message about the size and not the one about bytes after the end, so the size has to be
    // tested before parsing.
    bytes.resize(game::saveFile::maxBytes + 1, 0);
    return bytes;
}

enum class Outcome { Unreadable, Nothing, Loads };

struct Row {
    const char* name;
    // A function, so that a row's bytes are built only when its turn comes and a failing builder
    // is reported under that row's trace.
    std::function<Bytes()> bytes;
    Outcome outcome;
    const char* why;  // part of the exception's message or of the warning line
};

Bytes lengthPrefixWithoutEnd() {
    // Cuts just before the length of the class name, then adds bytes whose high bit says that
    // another group follows. The prefix has to be refused for its own length, as 64 bytes are too
    // many to run out of first.
    Bytes bytes = truncated(0x5e);
    bytes.resize(bytes.size() + 64, 0x80);
    return bytes;
}

// Offsets are those of DataCoins_varied.bin: class record at 0x59, member count at 0x68,
// member names from 0x6c, types at 0xa5, primitive types at 0xaa, library id at 0xaf,
// values from 0xb3, array records at 0xc6 and 0xe2, end at 0x11e.
const std::vector<Row>& rows() {
    using O = Outcome;
    // Some messages come from bytes read out of step. With the member count raised from 5 to 6,
    // the first type byte, 7, is taken as the length of a sixth name, which swallows the seven
    // bytes from 0xa6 to 0xac. The types then seem to start at 0xad, which holds 8, hence member
    // type 8 of buysprite.
    static const std::vector<Row> table = {
        {"empty file", [] { return Bytes{}; }, O::Unreadable, "at byte 0: the stream ends early"},
        {"cut in the header", [] { return truncated(5); }, O::Unreadable, "at byte 5: the stream ends early"},
        {"cut in the library name", [] { return truncated(0x30); }, O::Unreadable, "string of 66 bytes runs past the end"},
        {"cut in the member values", [] { return truncated(0xc0); }, O::Unreadable, "the stream ends early"},
        {"cut in the array entries", [] { return truncated(0xf0); }, O::Unreadable, "array of 50 entries runs past the end"},
        {"no end record", [] { return truncated(0x11e); }, O::Unreadable, "at byte 286: the stream ends early"},
        {"a byte after the end record", [] { return appended({0x00}); }, O::Unreadable, "1 bytes after the end"},
        {"a second stream after the end", [] { return appended(varied()); }, O::Unreadable, "287 bytes after the end"},
        {"text instead of a stream", [] { return Bytes{'{', '}', '\n'}; }, O::Unreadable, "not a serialization header"},
        {"first record not a header", [] { return patched(0x00, {0x05}); }, O::Unreadable, "not a serialization header"},
        {"version 2.0", [] { return patched(0x09, {0x02}); }, O::Unreadable, "version 2.0 is not 1.0"},
        {"version 1.1", [] { return patched(0x0d, {0x01}); }, O::Unreadable, "version 1.1 is not 1.0"},
        {"root id 0", [] { return patched(0x01, {0x00}); }, O::Unreadable, "root id 0 is not positive"},
        {"root id negative", [] { return patched(0x01, {0xff, 0xff, 0xff, 0xff}); }, O::Unreadable, "root id -1 is not positive"},
        {"root id names no object", [] { return patched(0x01, {0x63}); }, O::Unreadable, "root object 99 is not in the stream"},
        {"library id 0", [] { return patched(0x12, {0x00}); }, O::Unreadable, "library id 0 is not positive"},
        {"class names an undeclared library", [] { return patched(0xaf, {0x05}); }, O::Unreadable, "library id 5 is not declared"},
        {"library declared twice", libraryTwice, O::Unreadable, "library id 2 appears twice"},
        {"library declared after its class", libraryAfterClass, O::Unreadable, "library id 2 is not declared"},
        {"unknown record type", [] { return patched(0xc6, {0x07}); }, O::Unreadable, "record type 7 is not expected here"},
        {"object null as an array value", [] { return patched(0xb3, {0x0a}); }, O::Unreadable, "record type 10 is not an array for member buysprite"},
        {"member type String", [] { return patched(0xa6, {0x01}); }, O::Unreadable, "member type 1 of playerCoins is not supported"},
        {"member type Class", [] { return patched(0xa5, {0x04}); }, O::Unreadable, "member type 4 of buysprite is not supported"},
        {"primitive type Int64", [] { return patched(0xab, {0x09}); }, O::Unreadable, "primitive type 9 is not supported"},
        {"array primitive type Double", [] { return patched(0xcf, {0x06}); }, O::Unreadable, "at byte 207: primitive type 6"},
        {"member count negative", [] { return patched(0x68, {0xff, 0xff, 0xff, 0xff}); }, O::Unreadable, "member count is negative (-1)"},
        {"member count huge", [] { return patched(0x68, {0xff, 0xff, 0xff, 0x7f}); }, O::Unreadable, "member count 2147483647 runs past the end"},
        {"member count one more", [] { return patched(0x68, {0x06}); }, O::Unreadable, "member type 8 of buysprite"},
        {"array length negative", [] { return patched(0xcb, {0xff, 0xff, 0xff, 0xff}); }, O::Unreadable, "array length is negative (-1)"},
        {"array length huge", [] { return patched(0xcb, {0xff, 0xff, 0xff, 0x7f}); }, O::Unreadable, "array of 2147483647 entries runs past"},
        {"array length beyond the bytes", [] { return patched(0xe7, {0xff}); }, O::Unreadable, "at byte 231: array of 255 entries runs past"},
        {"string length past the end", [] { return patched(0x5e, {0xff, 0x01}); }, O::Unreadable, "string of 255 bytes runs past the end"},
        {"length prefix of five full groups", [] { return patched(0x5e, {0xff, 0xff, 0xff, 0xff, 0xff}); }, O::Unreadable, "at byte 94: bad string length prefix"},
        {"length prefix beyond 2^31-1", [] { return patched(0x5e, {0x80, 0x80, 0x80, 0x80, 0x08}); }, O::Unreadable, "bad string length prefix"},
        {"length prefix that never ends", lengthPrefixWithoutEnd, O::Unreadable, "bad string length prefix"},
        {"member name twice", [] { return writtenWith([](Object& o) { o.members.push_back({"playerCoins", std::int32_t{1}}); }); },
         O::Unreadable, "member playerCoins appears twice"},
        {"object id twice", [] { return patched(0xe3, {0x03}); }, O::Unreadable, "object id 3 appears twice"},
        {"array id 0", [] { return patched(0xc7, {0x00}); }, O::Unreadable, "object id 0 is not positive"},
        {"reference to a missing object", [] { return patched(0xb4, {0x09}); }, O::Unreadable, "refers to object 9, which is not an array"},
        {"reference to the record itself", [] { return patched(0xb4, {0x01}); }, O::Unreadable, "refers to object 1, which is not an array"},
        {"reference to an array of another type", buyspriteOnAnInt32Array, O::Unreadable, "an Int32 array, but is declared Boolean[]"},
        {"two members on one array", bothMembersOnOneArray, O::Unreadable, "which another member refers to as well"},
        {"file larger than the cap", overLarge, O::Unreadable, "is larger than 65536 bytes"},

        {"a DataLevels stream", [] { return vectors::readBytes(support::fixturePath("nrbf/DataLevels_varied.bin")); }, O::Nothing,
         "holds a DataLevels object, not a DataCoins record"},
        {"the root is an array", rootIsAnArray, O::Nothing, "its root is an array, not a record"},
        {"class name in lower case", [] { return writtenWith([](Object& o) { o.className = "datacoins"; }); }, O::Nothing,
         "holds a datacoins object"},
        {"member missing", [] { return writtenWith([](Object& o) { o.members.erase(o.members.begin() + 3); }); }, O::Nothing,
         "not a DataCoins record: no member multiplicate"},
        {"member name in another case", [] { return writtenWith([](Object& o) { o.members[1].name = "PlayerCoins"; }); }, O::Nothing,
         "no member playerCoins"},
        {"array one entry short", [] { return writtenWith([](Object& o) { member(o, "buysprite") = std::vector<bool>(17); }); }, O::Nothing,
         "member buysprite is Boolean[17], not Boolean[18]"},
        {"array one entry long", [] { return writtenWith([](Object& o) { member(o, "alreadyPlayed") = std::vector<bool>(51); }); }, O::Nothing,
         "member alreadyPlayed is Boolean[51], not Boolean[50]"},
        {"array empty", [] { return writtenWith([](Object& o) { member(o, "alreadyPlayed") = std::vector<bool>(); }); }, O::Nothing,
         "member alreadyPlayed is Boolean[0], not Boolean[50]"},
        {"Boolean array as Int32 array", [] { return writtenWith([](Object& o) { member(o, "buysprite") = std::vector<std::int32_t>(18); }); },
         O::Nothing, "member buysprite is Int32[18], not Boolean[18]"},
        {"Int32 as Boolean", [] { return writtenWith([](Object& o) { member(o, "playerCoins") = true; }); }, O::Nothing,
         "member playerCoins is Boolean, not Int32"},
        {"Int32 as an array", [] { return writtenWith([](Object& o) { member(o, "multiplicate") = std::vector<std::int32_t>(1); }); },
         O::Nothing, "member multiplicate is Int32[1], not Int32"},

        {"an extra member", [] { return writtenWith([](Object& o) { o.members.push_back({"extra", std::vector<std::int32_t>(3)}); }); },
         O::Loads, ""},
        {"arrays before the class record", arraysFirst, O::Loads, ""},
        {"arrays inline as member values", inlineArrays, O::Loads, ""},
        {"a Boolean byte of 2 reads as true", [] { return patched(0xc5, {0x02}); }, O::Loads, ""},
    };
    // The length prefixes in the rows decode low group first: ff 01 is 127 + 128 = 255. In 80 80
    // 80 80 08 the last group is 8 shifted by 28 bits, which is 2^31, one more than the largest
    // length allowed.
    return table;
}

TEST(NrbfBadInput, eachRowEndsAsItsOutcomeSays) {
    const auto sameEntries = [](const auto& record, const std::vector<bool>& expected) {
        // With both ends given, std::equal also compares the lengths, so a shorter or longer array
        // does not pass.
        return std::equal(record.begin(), record.end(), expected.begin(), expected.end());
    };
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // A new harness for each row, so the log checks below see only the lines of this row's
        // load.
        support::Harness h;
        const std::string path = game::SaveCoins::path(h.runtime());
        const Bytes bytes = row.bytes();
        engine::files::replace(path, bytes.data(), bytes.size());
        switch (row.outcome) {
            case Outcome::Unreadable:
                // Caught by hand because the message matters as well: it must name the file and
                // give the row's reason, which stops a row from passing on some other error.
                try {
                    game::SaveCoins::LoadPlayer(h.runtime());
                    ADD_FAILURE() << "loaded";
                } catch (const std::runtime_error& error) {
                    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
                    EXPECT_NE(std::string(error.what()).find(row.why), std::string::npos) << error.what();
                }
                // An unreadable file is reported by the exception alone; the warning line belongs
                // to the Nothing outcome.
                EXPECT_TRUE(h.log().lines().empty());
                break;
            case Outcome::Nothing:
                EXPECT_FALSE(game::SaveCoins::LoadPlayer(h.runtime()).has_value());
                // Asserted, not expected, because the next lines index the first entry.
                ASSERT_EQ(h.log().lines().size(), 1u);
                EXPECT_EQ(h.log().lines()[0].level, engine::Log::Level::Warning);
                // Searching from position 0 only makes this a test of how the line begins.
                EXPECT_EQ(h.log().lines()[0].text.rfind(path + " loads as nothing: ", 0), 0u) << h.log().lines()[0].text;
                EXPECT_NE(h.log().lines()[0].text.find(row.why), std::string::npos) << h.log().lines()[0].text;
                break;
            case Outcome::Loads: {
                const auto record = game::SaveCoins::LoadPlayer(h.runtime());
                // Stops here on an empty result, before the record is dereferenced.
                ASSERT_TRUE(record.has_value());
                EXPECT_TRUE(sameEntries(record->buysprite, variedBools("buysprite")));
                EXPECT_EQ(record->playerCoins, 12345);
                EXPECT_TRUE(sameEntries(record->alreadyPlayed, variedBools("alreadyPlayed")));
                EXPECT_EQ(record->multiplicate, -7);
                EXPECT_TRUE(record->loadNow);
                // An odd but valid layout, such as an extra member, loads without a warning.
                EXPECT_TRUE(h.log().lines().empty());
                break;
            }
        }
        // Runs after each of the three outcomes: loading must not repair, rewrite or delete the
        // file, even when it throws.
        EXPECT_EQ(vectors::readBytes(path), bytes) << "the file is left as it was";
    }
}

// Every proper prefix of every reference stream is unreadable, whatever byte it stops at.
TEST(NrbfBadInput, everyTruncationIsUnreadable) {
    // Calls the reader directly, without a save file, so the reference streams of other records
    // are covered too and not just DataCoins.
    for (const auto& vector : vectors::topLevel()) {
        const Bytes whole = vectors::readBytes(vector.binPath);
        // Starts at the empty prefix and stops one byte short of the whole stream, which is
        // readable.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            const std::span<const unsigned char> prefix(whole.data(), size);
            // The exact exception type is required, so a cut that surfaced as an error from the
            // standard library would fail here.
            EXPECT_THROW(game::nrbf::readRoot(prefix), game::nrbf::FormatError) << vector.name << " cut to " << size;
        }
    }
}

}  // namespace
