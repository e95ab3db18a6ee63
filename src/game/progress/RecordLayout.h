#pragma once
// How a save record maps to a stream object. Each record lists its members once, in
// declaration order (which is also their order in the file), in a RecordLayout
// specialisation next to the record; writing and reading both walk that one list.
//
// Reading takes members by name and ignores members the record does not have. A member
// that is missing, of another type, or an array of another length makes the object "not a
// record of this class", as does another class name.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "game/progress/NrbfStream.h"

namespace game {

static_assert(sizeof(int) == sizeof(std::int32_t), "records keep their integers as 32-bit int");

template <class R, class T>
struct RecordField {
    std::string_view name;
    T R::*member;
};

template <class R, class T>
constexpr RecordField<R, T> recordField(std::string_view name, T R::*member) {
    return {name, member};
}

// Specialised by each record: static constexpr className and fields (a tuple of RecordField).
template <class R>
struct RecordLayout;

// The record, or why the object is not one of its class.
template <class R>
struct DecodedRecord {
    std::optional<R> record;
    std::string problem;
};

namespace recordValues {

inline nrbf::Value toValue(int value) { return std::int32_t{value}; }
inline nrbf::Value toValue(bool value) { return value; }
template <std::size_t N>
nrbf::Value toValue(const std::array<bool, N>& entries) {
    return std::vector<bool>(entries.begin(), entries.end());
}
template <std::size_t N>
nrbf::Value toValue(const std::array<int, N>& entries) {
    return std::vector<std::int32_t>(entries.begin(), entries.end());
}

// Copies the value into the member when it has the member's type and length.
template <class T>
bool assign(const nrbf::Value& value, T& member) {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool>) {
        using Stored = std::conditional_t<std::is_same_v<T, int>, std::int32_t, bool>;
        const auto* stored = std::get_if<Stored>(&value);
        if (!stored) return false;
        member = *stored;
        return true;
    } else {
        using Entry = typename T::value_type;
        using Stored = std::vector<std::conditional_t<std::is_same_v<Entry, int>, std::int32_t, bool>>;
        const auto* stored = std::get_if<Stored>(&value);
        if (!stored || stored->size() != member.size()) return false;
        for (std::size_t i = 0; i < member.size(); ++i) member[i] = (*stored)[i];
        return true;
    }
}

}  // namespace recordValues

template <class R>
nrbf::Object recordToObject(const R& record) {
    nrbf::Object object;
    object.className = RecordLayout<R>::className;
    std::apply([&](const auto&... field) { (object.members.push_back({std::string(field.name), recordValues::toValue(record.*field.member)}), ...); },
               RecordLayout<R>::fields);
    return object;
}

template <class R>
DecodedRecord<R> recordFromObject(const nrbf::Object& object) {
    const std::string className(RecordLayout<R>::className);
    if (object.className != className) return {std::nullopt, "holds a " + object.className + " object, not a " + className + " record"};
    R record{};
    std::string problem;
    auto take = [&](const auto& field) {
        if (!problem.empty()) return;
        const nrbf::Value* value = object.find(field.name);
        const std::string name(field.name);
        if (!value) {
            problem = "not a " + className + " record: no member " + name;
        } else if (!recordValues::assign(*value, record.*field.member)) {
            const std::string wanted = nrbf::describe(recordValues::toValue(record.*field.member));
            problem = "not a " + className + " record: member " + name + " is " + nrbf::describe(*value) + ", not " + wanted;
        }
    };
    std::apply([&](const auto&... field) { (take(field), ...); }, RecordLayout<R>::fields);
    if (!problem.empty()) return {std::nullopt, problem};
    return {record, {}};
}

}  // namespace game
