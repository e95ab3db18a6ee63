#pragma once
// The part of the MS-NRBF binary format the save files use, as plain values: one object of a
// class whose members are Int32 or Boolean values or single-dimension arrays of them.
// NrbfWriter turns an object into a stream, NrbfReader turns a stream back into its root
// object. Both are pure (bytes in, bytes out) so the fuzzer can build them on their own.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game::nrbf {

// The stream is not one MS-NRBF stream this reader understands (truncated, malformed,
// inconsistent, or using records the save files never hold).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RecordType : std::uint8_t {
    SerializationHeader = 0,
    ClassWithMembersAndTypes = 5,
    MemberReference = 9,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

enum class BinaryType : std::uint8_t { Primitive = 0, PrimitiveArray = 7 };

enum class PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8 };

using Value = std::variant<std::int32_t, bool, std::vector<std::int32_t>, std::vector<bool>>;

struct Member {
    std::string name;
    Value value;
    friend bool operator==(const Member&, const Member&) = default;
};

struct Object {
    std::string className;
    std::vector<Member> members;  // in stream order

    // The value of the member with this name, or nullptr.
    const Value* find(std::string_view name) const {
        for (const Member& member : members)
            if (member.name == name) return &member.value;
        return nullptr;
    }
    friend bool operator==(const Object&, const Object&) = default;
};

// "Int32", "Boolean", "Int32[50]", "Boolean[18]": for messages.
inline std::string describe(const Value& value) {
    struct Describe {
        std::string operator()(std::int32_t) const { return "Int32"; }
        std::string operator()(bool) const { return "Boolean"; }
        std::string operator()(const std::vector<std::int32_t>& a) const { return "Int32[" + std::to_string(a.size()) + "]"; }
        std::string operator()(const std::vector<bool>& a) const { return "Boolean[" + std::to_string(a.size()) + "]"; }
    };
    return std::visit(Describe{}, value);
}

}  // namespace game::nrbf
