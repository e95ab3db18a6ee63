#pragma once
// One save record to and from its stream without building an object tree. Every stream our
// writer makes for a record class has the same bytes apart from the values: the header, the
// library, the class record, the member references, the array headers and the end record
// never change. So each class keeps one image of its stream (built once by the general
// writer from a default record) and the offset of every value in it:
//
// - writeRecord copies the image and stores the values at their offsets;
// - readRecord accepts a stream that has the image's size and all its constant bytes (the
//   prefix up to the first value in one comparison, then the few short pieces between
//   values) and takes the values from their offsets. Any other stream (renumbered ids,
//   another library name, members or arrays in another order, bad bytes) goes to the general
//   reader, so what it accepts, with which values, and what it rejects does not change.
//
// Both give exactly what the general writer and reader give for the same record or bytes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

#include "game/progress/NrbfReader.h"
#include "game/progress/NrbfWriter.h"
#include "game/progress/RecordLayout.h"

namespace game::nrbf {

namespace image {

template <class T>
struct Shape {
    static constexpr bool isArray = false;
    static constexpr std::size_t entries = 1;
    static constexpr std::size_t entryBytes = std::is_same_v<T, bool> ? 1 : 4;
};
template <class E, std::size_t N>
struct Shape<std::array<E, N>> {
    static constexpr bool isArray = true;
    static constexpr std::size_t entries = N;
    static constexpr std::size_t entryBytes = std::is_same_v<E, bool> ? 1 : 4;
};

// Inline bytes of a member in the class record: the value, or a MemberReference (type, id).
template <class T>
constexpr std::size_t inlineBytes = Shape<T>::isArray ? 5 : Shape<T>::entryBytes;
// An ArraySinglePrimitive record: type, id, length, primitive type, then the entries.
constexpr std::size_t arrayHeaderBytes = 10;

inline void storeInt(unsigned char* at, int value) {
    const auto u = static_cast<std::uint32_t>(value);
    at[0] = static_cast<unsigned char>(u);
    at[1] = static_cast<unsigned char>(u >> 8);
    at[2] = static_cast<unsigned char>(u >> 16);
    at[3] = static_cast<unsigned char>(u >> 24);
}

inline int loadInt(const unsigned char* at) {
    return static_cast<int>(static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                            static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
}

template <class T>
void store(unsigned char* at, const T& value) {
    if constexpr (std::is_same_v<T, int>) {
        storeInt(at, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        *at = value ? 1 : 0;
    } else if constexpr (std::is_same_v<typename T::value_type, bool>) {
        for (std::size_t i = 0; i < value.size(); ++i) at[i] = value[i] ? 1 : 0;
    } else if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, value.data(), value.size() * 4);
    } else {
        for (std::size_t i = 0; i < value.size(); ++i) storeInt(at + 4 * i, value[i]);
    }
}

// A Boolean is true for any non-zero byte, as in the general reader.
template <class T>
void load(const unsigned char* at, T& value) {
    if constexpr (std::is_same_v<T, int>) {
        value = loadInt(at);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = *at != 0;
    } else if constexpr (std::is_same_v<typename T::value_type, bool>) {
        for (std::size_t i = 0; i < value.size(); ++i) value[i] = at[i] != 0;
    } else if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(value.data(), at, value.size() * 4);
    } else {
        for (std::size_t i = 0; i < value.size(); ++i) value[i] = loadInt(at + 4 * i);
    }
}

struct Piece {
    std::size_t offset;
    std::size_t length;
};

}  // namespace image

template <class R>
class RecordImage {
public:
    static const RecordImage& get() {
        static const RecordImage instance;
        return instance;
    }

    std::vector<unsigned char> write(const R& record) const {
        std::vector<unsigned char> out(bytes_);
        forEachField([&](const auto& field, std::size_t offset) { image::store(out.data() + offset, record.*field.member); });
        return out;
    }

    // The record when the bytes are the image with other values; nullopt otherwise.
    std::optional<R> read(std::span<const unsigned char> bytes) const {
        if (bytes.size() != bytes_.size()) return std::nullopt;
        for (const image::Piece& piece : constant_)
            if (std::memcmp(bytes.data() + piece.offset, bytes_.data() + piece.offset, piece.length) != 0) return std::nullopt;
        std::optional<R> record(std::in_place);
        forEachField([&](const auto& field, std::size_t offset) { image::load(bytes.data() + offset, (*record).*field.member); });
        return record;
    }

private:
    static constexpr std::size_t fieldCount = std::tuple_size_v<std::remove_cv_t<decltype(RecordLayout<R>::fields)>>;

    RecordImage() : bytes_(nrbf::write(recordToObject(R{}))) {
        // The inline values and the arrays end the stream, before the one-byte end record.
        std::size_t inlineSize = 0, arraysSize = 0;
        std::apply([&](const auto&... field) { (measure(field, inlineSize, arraysSize), ...); }, RecordLayout<R>::fields);
        std::size_t inlineAt = bytes_.size() - 1 - arraysSize - inlineSize;
        std::size_t arrayAt = inlineAt + inlineSize;
        std::vector<image::Piece> values;
        std::size_t index = 0;
        auto place = [&](const auto& field) {
            using T = std::remove_cvref_t<decltype(R{}.*field.member)>;
            using S = image::Shape<T>;
            if constexpr (S::isArray) {
                offsets_[index] = arrayAt + image::arrayHeaderBytes;
                arrayAt += image::arrayHeaderBytes + S::entries * S::entryBytes;
            } else {
                offsets_[index] = inlineAt;
            }
            inlineAt += image::inlineBytes<T>;
            values.push_back({offsets_[index], S::entries * S::entryBytes});
            ++index;
        };
        std::apply([&](const auto&... field) { (place(field), ...); }, RecordLayout<R>::fields);
        std::sort(values.begin(), values.end(), [](const image::Piece& a, const image::Piece& b) { return a.offset < b.offset; });
        std::size_t at = 0;
        for (const image::Piece& value : values) {
            if (value.offset > at) constant_.push_back({at, value.offset - at});
            at = value.offset + value.length;
        }
        constant_.push_back({at, bytes_.size() - at});
    }

    template <class Field>
    static void measure(const Field& field, std::size_t& inlineSize, std::size_t& arraysSize) {
        using T = std::remove_cvref_t<decltype(R{}.*field.member)>;
        using S = image::Shape<T>;
        inlineSize += image::inlineBytes<T>;
        if constexpr (S::isArray) arraysSize += image::arrayHeaderBytes + S::entries * S::entryBytes;
    }

    template <class F>
    void forEachField(F&& f) const {
        std::size_t index = 0;
        std::apply([&](const auto&... field) { (f(field, offsets_[index++]), ...); }, RecordLayout<R>::fields);
    }

    std::vector<unsigned char> bytes_;
    std::array<std::size_t, fieldCount> offsets_{};
    std::vector<image::Piece> constant_;  // everything but the values, in stream order
};

// The stream of the record, byte for byte what write(recordToObject(record)) gives.
template <class R>
std::vector<unsigned char> writeRecord(const R& record) {
    return RecordImage<R>::get().write(record);
}

// The record in the stream, or why it is not one (as recordFromObject says); throws
// FormatError when the bytes are not a readable stream, as readRoot does.
template <class R>
DecodedRecord<R> readRecord(std::span<const unsigned char> bytes) {
    if (std::optional<R> record = RecordImage<R>::get().read(bytes)) return {std::move(record), {}};
    const std::optional<Object> root = readRoot(bytes);
    if (!root) return {std::nullopt, "its root is an array, not a record"};
    return recordFromObject<R>(*root);
}

}  // namespace game::nrbf
