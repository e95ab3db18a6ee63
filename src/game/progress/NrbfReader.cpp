/*
 * Decodes a stream in two phases. Parser first walks the records front to back, filing classes and
 * arrays under their object ids, while Input checks the bytes left before each read. After the end
 * record, and once nothing is found to follow it, the root id is looked up and each array is moved
 * into the member that refers to it. Resolving waits until then because a member may name an array
 * whose record comes later. A stream that breaks a rule leaves by FormatError, so no half-filled
 * object reaches the caller.
 */
#include "game/progress/NrbfReader.h"

#include <map>
#include <set>

namespace game::nrbf {

namespace {

// Reads forward through the bytes; every read checks what is left first.
class Input {
public:
    explicit Input(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    // Cannot wrap below zero, because offset_ moves only after a check against this value.
    std::size_t left() const { return bytes_.size() - offset_; }

    std::uint8_t byte() {
        need(1);
        return bytes_[offset_++];
    }
    // Low byte first, assembled unsigned so that shifting into the top bit is well defined; FF FF
    // FF FF becomes -1.
    std::int32_t int32() {
        need(4);
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes_[offset_++]) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    // An int32 that counts something; it cannot be negative.
    std::size_t count(const char* what) {
        // The offset is taken before reading so that the message points at the number itself, not
        // past it.
        const std::size_t at = offset_;
        const std::int32_t n = int32();
        if (n < 0) fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
        return static_cast<std::size_t>(n);
    }
    // An object or library id; ids are positive.
    std::int32_t id(const char* what) {
        const std::size_t at = offset_;
        const std::int32_t n = int32();
        if (n <= 0) fail(at, std::string(what) + " " + std::to_string(n) + " is not positive");
        return n;
    }
    // LengthPrefixedString: the byte count in at most five 7-bit groups, low group first.
    std::string string() {
        // Example: the prefix bytes AC 02 give 0x2C | 2 << 7 = 300.
        const std::size_t at = offset_;
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            const std::uint8_t b = byte();
            // The fifth group is shifted by 28, so only its low three bits fit in a non-negative
            // 32-bit length. The limit also rejects a set continuation bit, so the loop ends here
            // at the latest.
            if (group == 4 && b > 0x07) fail(at, "bad string length prefix");
            length |= static_cast<std::uint32_t>(b & 0x7f) << (7 * group);
            if ((b & 0x80) == 0) break;
        }
        // Checked before the string is built, so a false length cannot cause a large allocation.
        if (length > left()) fail(at, "string of " + std::to_string(length) + " bytes runs past the end");
        std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
        offset_ += length;
        return text;
    }

    [[noreturn]] void fail(std::size_t at, const std::string& what) const { throw FormatError("at byte " + std::to_string(at) + ": " + what); }

private:
    // Compares with the bytes left instead of adding n to the offset, which leaves no sum to
    // overflow.
    void need(std::size_t n) const {
        if (left() < n) fail(offset_, "the stream ends early");
    }

    std::span<const unsigned char> bytes_;
    std::size_t offset_ = 0;
};

// A member between parsing and resolving. The array flag decides which of value and reference
// counts; for an array, type is the declared entry type, compared later with the type the array
// itself carries.
struct PendingMember {
    std::string name;
    PrimitiveType type{};
    bool array = false;
    Value value;                 // a primitive member's inline value
    std::int32_t reference = 0;  // an array member's object id
};

struct PendingClass {
    std::string className;
    std::vector<PendingMember> members;
};

struct Array {
    PrimitiveType type{};
    Value entries;
    bool taken = false;  // each array belongs to one member, so memory stays in step with the bytes
};

// Two names suffice, since primitiveType() lets no other type through.
const char* typeName(PrimitiveType type) { return type == PrimitiveType::Int32 ? "Int32" : "Boolean"; }

class Parser {
public:
    explicit Parser(std::span<const unsigned char> bytes) : in_(bytes) {}

    // The loop ends at the end record or by an exception; each record takes at least its type
    // byte, so it cannot run forever.
    std::optional<Object> root() {
        header();
        while (record()) {
        }
        if (in_.left() > 0) in_.fail(in_.offset(), std::to_string(in_.left()) + " bytes after the end of the stream");
        return resolveRoot();
    }

private:
    void header() {
        if (static_cast<RecordType>(in_.byte()) != RecordType::SerializationHeader) in_.fail(0, "not a serialization header");
        rootId_ = in_.id("root id");
        in_.int32();  // header id, unused
        const std::size_t at = in_.offset();
        const std::int32_t major = in_.int32();
        const std::int32_t minor = in_.int32();
        if (major != 1 || minor != 0) in_.fail(at, "version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }

    // One top-level record; false at the end record.
    bool record() {
        // The default case also refuses a second header and a member reference outside a class
        // record.
        const std::size_t at = in_.offset();
        const auto type = static_cast<RecordType>(in_.byte());
        switch (type) {
            case RecordType::MessageEnd: return false;
            case RecordType::BinaryLibrary: library(); return true;
            case RecordType::ClassWithMembersAndTypes: classRecord(); return true;
            case RecordType::ArraySinglePrimitive: arrayRecord(); return true;
            default: in_.fail(at, "record type " + std::to_string(static_cast<int>(type)) + " is not expected here");
        }
    }

    // Library ids have their own set, so a library and an object may carry the same number.
    void library() {
        const std::size_t at = in_.offset();
        const std::int32_t id = in_.id("library id");
        in_.string();  // the library name locates code; the records are bound by class name alone
        if (!libraries_.insert(id).second) in_.fail(at, "library id " + std::to_string(id) + " appears twice");
    }

    // Classes and arrays share one id set. That keeps a reference unambiguous and means the later
    // emplace calls never meet an occupied key.
    void newObjectId(std::size_t at, std::int32_t id) {
        if (!objectIds_.insert(id).second) in_.fail(at, "object id " + std::to_string(id) + " appears twice");
    }

    // The raw byte is tested before the cast, so the rest of the parser only has to tell Int32
    // from Boolean.
    PrimitiveType primitiveType() {
        const std::size_t at = in_.offset();
        const std::uint8_t type = in_.byte();
        if (type != static_cast<std::uint8_t>(PrimitiveType::Boolean) && type != static_cast<std::uint8_t>(PrimitiveType::Int32))
            in_.fail(at, "primitive type " + std::to_string(type) + " is not supported");
        return static_cast<PrimitiveType>(type);
    }

    // The type of each returned expression picks the variant alternative: int32_t for one, bool
    // for the other.
    Value primitive(PrimitiveType type) {
        if (type == PrimitiveType::Int32) return in_.int32();
        return in_.byte() != 0;
    }

    // Metadata is stored by column: all names, then all binary types, then all primitive types,
    // then the library id, and only then the values. Hence the separate loops over the members,
    // whose order must not change.
    void classRecord() {
        const std::size_t at = in_.offset();
        const std::int32_t id = in_.id("object id");
        newObjectId(at, id);
        PendingClass pending;
        pending.className = in_.string();
        const std::size_t countAt = in_.offset();
        const std::size_t count = in_.count("member count");
        // Each member takes at least three bytes (name length, binary type, primitive type).
        if (count > in_.left() / 3) in_.fail(countAt, "member count " + std::to_string(count) + " runs past the end");
        // Safe to size only after the bound above: with 30 bytes left, 10 members pass and 11 are
        // refused.
        pending.members.resize(count);
        std::set<std::string> names;
        for (PendingMember& member : pending.members) {
            const std::size_t nameAt = in_.offset();
            member.name = in_.string();
            if (!names.insert(member.name).second) in_.fail(nameAt, "member " + member.name + " appears twice");
        }
        for (PendingMember& member : pending.members) {
            const std::size_t typeAt = in_.offset();
            const std::uint8_t binaryType = in_.byte();
            if (binaryType != static_cast<std::uint8_t>(BinaryType::Primitive) && binaryType != static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                in_.fail(typeAt, "member type " + std::to_string(binaryType) + " of " + member.name + " is not supported");
            member.array = binaryType == static_cast<std::uint8_t>(BinaryType::PrimitiveArray);
        }
        for (PendingMember& member : pending.members) member.type = primitiveType();
        const std::size_t libraryAt = in_.offset();
        const std::int32_t library = in_.int32();
        // The library record must come earlier in the stream than the class that uses it.
        if (libraries_.count(library) == 0) in_.fail(libraryAt, "library id " + std::to_string(library) + " is not declared before");
        for (PendingMember& member : pending.members) memberValue(member);
        classes_.emplace(id, std::move(pending));
    }

    // A reference and an inline array both end up as an id in member.reference, so resolve()
    // treats them alike. The id is not looked up here, as its array may still be ahead.
    void memberValue(PendingMember& member) {
        if (!member.array) {
            member.value = primitive(member.type);
            return;
        }
        const std::size_t at = in_.offset();
        const auto type = static_cast<RecordType>(in_.byte());
        if (type == RecordType::MemberReference) {
            member.reference = in_.id("referenced id");
        } else if (type == RecordType::ArraySinglePrimitive) {
            member.reference = arrayRecord();
        } else {
            in_.fail(at, "record type " + std::to_string(static_cast<int>(type)) + " is not an array for member " + member.name);
        }
    }

    // Expects the record type byte to be consumed already, as record() and memberValue() both do.
    // Files the array and returns its id for the inline case.
    std::int32_t arrayRecord() {
        const std::size_t at = in_.offset();
        const std::int32_t id = in_.id("object id");
        newObjectId(at, id);
        const std::size_t lengthAt = in_.offset();
        const std::size_t length = in_.count("array length");
        Array array;
        array.type = primitiveType();
        // Dividing the bytes left avoids overflow in length * entrySize. With 199 bytes left, 199
        // / 4 = 49, so 50 Int32 entries are refused before anything is allocated.
        const std::size_t entrySize = array.type == PrimitiveType::Int32 ? 4 : 1;
        if (length > in_.left() / entrySize) in_.fail(lengthAt, "array of " + std::to_string(length) + " entries runs past the end");
        if (array.type == PrimitiveType::Int32) {
            std::vector<std::int32_t> entries(length);
            for (auto& entry : entries) entry = in_.int32();
            array.entries = std::move(entries);
        } else {
            std::vector<bool> entries(length);
            for (std::size_t i = 0; i < length; ++i) entries[i] = in_.byte() != 0;
            array.entries = std::move(entries);
        }
        arrays_.emplace(id, std::move(array));
        return id;
    }

    // These errors concern the stream as a whole, so they carry no byte offset. Class objects
    // other than the root are parsed and checked but not returned.
    std::optional<Object> resolveRoot() {
        const auto found = classes_.find(rootId_);
        if (found == classes_.end()) {
            if (arrays_.count(rootId_) != 0) return std::nullopt;
            throw FormatError("the root object " + std::to_string(rootId_) + " is not in the stream");
        }
        Object object;
        object.className = found->second.className;
        for (PendingMember& pending : found->second.members) object.members.push_back({pending.name, resolve(pending)});
        return object;
    }

    // Moves the value out, so it may run only once per member. The array's length is not judged
    // here; that is left to whoever knows the record.
    Value resolve(PendingMember& member) {
        if (!member.array) return std::move(member.value);
        const auto found = arrays_.find(member.reference);
        const std::string target = "member " + member.name + " refers to object " + std::to_string(member.reference);
        if (found == arrays_.end()) throw FormatError(target + ", which is not an array in the stream");
        if (found->second.type != member.type)
            throw FormatError(target + ", an " + typeName(found->second.type) + " array, but is declared " + typeName(member.type) + "[]");
        if (found->second.taken) throw FormatError(target + ", which another member refers to as well");
        // Marked before the move: a second reference would otherwise receive a moved-from vector
        // instead of an error.
        found->second.taken = true;
        return std::move(found->second.entries);
    }

    Input in_;
    std::int32_t rootId_ = 0;
    std::set<std::int32_t> libraries_;
    std::set<std::int32_t> objectIds_;
    std::map<std::int32_t, PendingClass> classes_;
    std::map<std::int32_t, Array> arrays_;
};

}  // namespace

// Each call gets its own Parser, so no ids or arrays carry over from one stream to the next.
std::optional<Object> readRoot(std::span<const unsigned char> bytes) { return Parser(bytes).root(); }

}  // namespace game::nrbf
