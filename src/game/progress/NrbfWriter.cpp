/*
 * Appends an object's records to one byte vector in a single pass, with write() fixing their
 * order. The helpers each walk the members in the same order: one for the metadata, one for the
 * inline values, one for the arrays. The last two count array ids separately from the same start,
 * so a reference matches its array only while both treat the same members as arrays. RecordImage
 * computes its offsets from the end of this layout, so inline values, arrays and the one-byte end
 * record must stay last.
 */
#include "game/progress/NrbfWriter.h"

#include <limits>

namespace game::nrbf {

namespace {

constexpr std::int32_t rootId = 1;
constexpr std::int32_t libraryId = 2;
// Array ids count up from here, so it must stay above the other ids; the reader refuses an object
// id used twice.
constexpr std::int32_t firstArrayId = 3;

class Output {
public:
    void byte(std::uint8_t b) { bytes_.push_back(b); }
    void record(RecordType type) { byte(static_cast<std::uint8_t>(type)); }
    // Low byte first whatever the machine's own order; -1 becomes FF FF FF FF.
    void int32(std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) byte(static_cast<std::uint8_t>(u >> shift));
    }
    // LengthPrefixedString: the byte count in 7-bit groups, low group first, then the bytes.
    void string(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::length_error("string too long for a stream");
        auto length = static_cast<std::uint32_t>(text.size());
        // Example: 300 is 0x12C, so the first byte is AC (low seven bits plus the continuation
        // bit) and the rest, 2, follows as 02. An empty string skips the loop and writes a single
        // 0.
        while (length >= 0x80) {
            byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        byte(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    // Moves the buffer out, so it is the last call on an Output.
    std::vector<unsigned char> take() { return std::move(bytes_); }

private:
    std::vector<unsigned char> bytes_;
};

bool isArray(const Value& value) { return std::holds_alternative<std::vector<std::int32_t>>(value) || std::holds_alternative<std::vector<bool>>(value); }

BinaryType binaryType(const Value& value) { return isArray(value) ? BinaryType::PrimitiveArray : BinaryType::Primitive; }

// An array reports the type of its entries; whether it is an array is told separately by
// binaryType().
PrimitiveType primitiveType(const Value& value) {
    const bool isInt = std::holds_alternative<std::int32_t>(value) || std::holds_alternative<std::vector<std::int32_t>>(value);
    return isInt ? PrimitiveType::Int32 : PrimitiveType::Boolean;
}

// Stops after the library id. The record is complete only once writeInlineValues() has run, so
// nothing may be written between the two.
void writeClassRecord(Output& out, const Object& object) {
    out.record(RecordType::ClassWithMembersAndTypes);
    out.int32(rootId);
    out.string(object.className);
    out.int32(static_cast<std::int32_t>(object.members.size()));
    for (const Member& member : object.members) out.string(member.name);
    for (const Member& member : object.members) out.byte(static_cast<std::uint8_t>(binaryType(member.value)));
    for (const Member& member : object.members) out.byte(static_cast<std::uint8_t>(primitiveType(member.value)));
    out.int32(libraryId);
}

// Values carry no name or tag and are told apart by the types already written: four bytes for an
// Int32, one for a Boolean, five for a reference. Members of type Int32, Boolean[], Int32[] give
// the value, then references to 3 and 4.
void writeInlineValues(Output& out, const Object& object) {
    std::int32_t nextArrayId = firstArrayId;
    for (const Member& member : object.members) {
        if (const auto* i = std::get_if<std::int32_t>(&member.value)) {
            out.int32(*i);
        } else if (const auto* b = std::get_if<bool>(&member.value)) {
            out.byte(*b ? 1 : 0);
        } else {
            out.record(RecordType::MemberReference);
            out.int32(nextArrayId++);
        }
    }
}

void writeArrays(Output& out, const Object& object) {
    std::int32_t nextArrayId = firstArrayId;
    for (const Member& member : object.members) {
        if (!isArray(member.value)) continue;
        out.record(RecordType::ArraySinglePrimitive);
        out.int32(nextArrayId++);
        if (const auto* ints = std::get_if<std::vector<std::int32_t>>(&member.value)) {
            out.int32(static_cast<std::int32_t>(ints->size()));
            out.byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
            for (std::int32_t entry : *ints) out.int32(entry);
        } else {
            // std::get cannot throw here, because isArray() and the failed get_if leave only this
            // alternative.
            const auto& bools = std::get<std::vector<bool>>(member.value);
            out.int32(static_cast<std::int32_t>(bools.size()));
            out.byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
            for (bool entry : bools) out.byte(entry ? 1 : 0);
        }
    }
}

}  // namespace

std::vector<unsigned char> write(const Object& object) {
    Output out;
    out.record(RecordType::SerializationHeader);
    out.int32(rootId);
    out.int32(-1);  // header id
    out.int32(1);   // major version
    out.int32(0);   // minor version
    // The library precedes the class record because the reader accepts only a library id it has
    // already seen.
    out.record(RecordType::BinaryLibrary);
    out.int32(libraryId);
    out.string(libraryName);
    writeClassRecord(out, object);
    writeInlineValues(out, object);
    writeArrays(out, object);
    out.record(RecordType::MessageEnd);
    return out.take();
}

}  // namespace game::nrbf
