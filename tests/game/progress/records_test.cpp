// The five records against the reference streams: each stream decodes to its record, the
// record encodes back to the same bytes, and every layout variant decodes to the same values;
// the per-class image codec (NrbfRecord.h) agrees with the general writer and reader.
#include <gtest/gtest.h>

#include "game/progress/DataAds.h"
#include "game/progress/DataCoins.h"
#include "game/progress/DataLevels.h"
#include "game/progress/DataPoints.h"
#include "game/progress/DataSprite.h"
#include "game/progress/NrbfReader.h"
#include "game/progress/NrbfRecord.h"
#include "game/progress/NrbfWriter.h"
#include "nrbf_vectors.h"

namespace {

using game::nrbf::Object;

template <class R>
bool sameRecord(const R& a, const R& b) {
    return std::apply([&](const auto&... field) { return ((a.*field.member == b.*field.member) && ...); }, game::RecordLayout<R>::fields);
}

// Calls check.template operator()<R>() for the record class named className.
template <class Check>
void forRecordClass(const std::string& className, Check&& check) {
    bool found = false;
    auto one = [&]<class R>() {
        if (className != game::RecordLayout<R>::className) return;
        found = true;
        check.template operator()<R>();
    };
    one.template operator()<game::DataAds>();
    one.template operator()<game::DataCoins>();
    one.template operator()<game::DataLevels>();
    one.template operator()<game::DataPoints>();
    one.template operator()<game::DataSprite>();
    EXPECT_TRUE(found) << "no record class " << className;
}

template <class R>
R decoded(const std::vector<unsigned char>& bytes) {
    const auto root = game::nrbf::readRoot(bytes);
    if (!root) throw std::runtime_error("the root is not an object");
    auto result = game::recordFromObject<R>(*root);
    if (!result.record) throw std::runtime_error(result.problem);
    return *result.record;
}

class RecordVector : public testing::TestWithParam<vectors::Vector> {};

TEST_P(RecordVector, decodesToTheValuesAndEncodesToTheReferenceBytes) {
    const Object expected = vectors::objectFromJson(GetParam().jsonPath);
    const auto bytes = vectors::readBytes(GetParam().binPath);
    const bool topLevel = GetParam().name.find('/') == std::string::npos;
    forRecordClass(expected.className, [&]<class R>() {
        const R record = decoded<R>(bytes);
        EXPECT_EQ(game::recordToObject(record), expected);
        const auto fast = game::nrbf::readRecord<R>(bytes);
        ASSERT_TRUE(fast.record.has_value()) << fast.problem;
        EXPECT_EQ(game::recordToObject(*fast.record), expected);
        // The image takes exactly the writer's layout; the variants go to the general reader.
        EXPECT_EQ(game::nrbf::RecordImage<R>::get().read(bytes).has_value(), topLevel);
        if (topLevel) {
            EXPECT_EQ(game::nrbf::write(game::recordToObject(record)), bytes);
            EXPECT_EQ(game::nrbf::writeRecord(record), bytes);
        }
    });
}

std::string text(const Object& object) {
    std::string out = object.className;
    for (const auto& member : object.members) {
        out += " " + member.name + "=";
        std::visit([&](const auto& v) {
            if constexpr (std::is_integral_v<std::decay_t<decltype(v)>>) {
                out += std::to_string(v);
            } else {
                for (auto entry : v) out += std::to_string(entry) + ",";
            }
        }, member.value);
    }
    return out;
}

// What the general reader makes of the bytes: the record, why it is not one, or that the
// stream is unreadable.
template <class R>
std::string generalOutcome(const std::vector<unsigned char>& bytes) {
    try {
        const auto root = game::nrbf::readRoot(bytes);
        if (!root) return "array root";
        const auto result = game::recordFromObject<R>(*root);
        return result.record ? text(game::recordToObject(*result.record)) : result.problem;
    } catch (const game::nrbf::FormatError&) {
        return "unreadable";
    }
}

template <class R>
std::string imageOutcome(const std::vector<unsigned char>& bytes) {
    try {
        const auto result = game::nrbf::readRecord<R>(bytes);
        if (!result.record && result.problem == "its root is an array, not a record") return "array root";
        return result.record ? text(game::recordToObject(*result.record)) : result.problem;
    } catch (const game::nrbf::FormatError&) {
        return "unreadable";
    }
}

// Every byte of every reference stream changed in turn: the image codec must accept, reject
// and decode exactly as the general reader does, so no stream reads differently through it.
TEST_P(RecordVector, anyChangedByteReadsAsTheGeneralReaderReadsIt) {
    const Object expected = vectors::objectFromJson(GetParam().jsonPath);
    const auto original = vectors::readBytes(GetParam().binPath);
    forRecordClass(expected.className, [&]<class R>() {
        for (std::size_t at = 0; at < original.size(); ++at) {
            for (unsigned char to : {static_cast<unsigned char>(original[at] ^ 1), static_cast<unsigned char>(0), static_cast<unsigned char>(0xff)}) {
                auto bytes = original;
                bytes[at] = to;
                ASSERT_EQ(imageOutcome<R>(bytes), generalOutcome<R>(bytes)) << "byte " << at << " set to " << int(to);
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(TopLevel, RecordVector, testing::ValuesIn(vectors::topLevel()), vectors::nameOf);
INSTANTIATE_TEST_SUITE_P(Variants, RecordVector, testing::ValuesIn(vectors::variants()), vectors::nameOf);

// Values that show byte order, sign and entry positions, different in every member.
template <class T>
void fill(T& member, int seed) {
    if constexpr (std::is_same_v<T, int>) {
        member = static_cast<int>(static_cast<std::uint32_t>(seed) * 0x01020304u + 0x81000000u);
    } else if constexpr (std::is_same_v<T, bool>) {
        member = seed % 2 == 1;
    } else {
        for (std::size_t i = 0; i < member.size(); ++i) fill(member[i], seed + static_cast<int>(i * i));
    }
}

template <class R>
R patterned(int seed) {
    R record;
    std::apply([&](const auto&... field) { (fill(record.*field.member, seed++), ...); }, game::RecordLayout<R>::fields);
    return record;
}

TEST(Records, everyRecordSurvivesAWriteAndARead) {
    const std::size_t sizes[] = {128, 287, 217, 385, 172};
    int index = 0;
    for (const char* name : {"DataAds", "DataCoins", "DataLevels", "DataPoints", "DataSprite"}) {
        const std::size_t size = sizes[index++];
        forRecordClass(name, [&]<class R>() {
            for (int seed : {1, 2, 77}) {
                const R record = patterned<R>(seed);
                const auto bytes = game::nrbf::write(game::recordToObject(record));
                EXPECT_EQ(bytes.size(), size) << name;
                EXPECT_TRUE(sameRecord(decoded<R>(bytes), record)) << name << " seed " << seed;
            }
        });
    }
}

TEST(Records, anotherClassIsNotARecord) {
    const auto levels = game::nrbf::write(game::recordToObject(patterned<game::DataLevels>(3)));
    const auto result = game::recordFromObject<game::DataCoins>(*game::nrbf::readRoot(levels));
    EXPECT_FALSE(result.record.has_value());
    EXPECT_EQ(result.problem, "holds a DataLevels object, not a DataCoins record");
}

}  // namespace
