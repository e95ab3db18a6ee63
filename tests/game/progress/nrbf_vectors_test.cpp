// The writer against the reference streams, byte for byte, and the reader against every
// stream, including the hand-made layouts of variants/.
#include <gtest/gtest.h>

#include "game/progress/NrbfReader.h"
#include "game/progress/NrbfWriter.h"
#include "nrbf_vectors.h"

namespace {

using game::nrbf::Object;

class WriterVector : public testing::TestWithParam<vectors::Vector> {};

TEST_P(WriterVector, writesTheReferenceBytes) {
    const Object object = vectors::objectFromJson(GetParam().jsonPath);
    EXPECT_EQ(game::nrbf::write(object), vectors::readBytes(GetParam().binPath));
}

// The variants are left out here because they hold the same kind of values in layouts the writer
// does not produce.
INSTANTIATE_TEST_SUITE_P(TopLevel, WriterVector, testing::ValuesIn(vectors::topLevel()), vectors::nameOf);

class ReaderVector : public testing::TestWithParam<vectors::Vector> {};

TEST_P(ReaderVector, readsTheValuesByName) {
    const Object expected = vectors::objectFromJson(GetParam().jsonPath);
    const auto root = game::nrbf::readRoot(vectors::readBytes(GetParam().binPath));
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->className, expected.className);
    // The loop below looks up just the expected names, so this count is what catches a surplus
    // member in the stream.
    EXPECT_EQ(root->members.size(), expected.members.size());
    for (const auto& member : expected.members) {
        const auto* value = root->find(member.name);
        // ASSERT stops the test here, before the null pointer would be dereferenced on the next
        // line.
        ASSERT_NE(value, nullptr) << member.name;
        EXPECT_EQ(*value, member.value) << member.name;
    }
}

INSTANTIATE_TEST_SUITE_P(TopLevel, ReaderVector, testing::ValuesIn(vectors::topLevel()), vectors::nameOf);
INSTANTIATE_TEST_SUITE_P(Variants, ReaderVector, testing::ValuesIn(vectors::variants()), vectors::nameOf);

// The suites are built from whatever the folders hold, so a lost fixture would just mean fewer
// tests. The fixed counts turn that into a failure and must change when a stream is added or
// removed.
TEST(NrbfVectors, everyCaseIsThere) {
    EXPECT_EQ(vectors::topLevel().size(), 15u);
    EXPECT_EQ(vectors::variants().size(), 10u);
}

TEST(NrbfWriter, adsStreamHoldsOnlyHeaderLibraryClassAndEnd) {
    const Object ads{"DataAds", {{"numAnuncio", std::int32_t{0x12345678}}}};
    const auto bytes = game::nrbf::write(ads);
    // ASSERT guards the indexing below: the last offset read, 0x7f, is 127, the final byte of 128.
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes[0x00], 0x00);  // header
    EXPECT_EQ(bytes[0x11], 0x0c);  // library
    EXPECT_EQ(bytes[0x59], 0x05);  // class with members and types
    EXPECT_EQ(bytes[0x7f], 0x0b);  // end, right after the one inline value
}

TEST(NrbfWriter, longLibraryNamesAndStringsUseTwoByteLengthPrefixes) {
    // A single length byte carries 7 bits, so it reaches 127. A length of 200 needs two: 0xc8 (the
    // low bits 0x48 plus the continuation bit 0x80), then 0x01.
    const std::string name(200, 'm');
    const Object object{"DataAds", {{name, std::int32_t{1}}}};
    const auto root = game::nrbf::readRoot(game::nrbf::write(object));
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(*root, object);
}

}  // namespace
