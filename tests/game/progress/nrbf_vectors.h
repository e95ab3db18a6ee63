/*
 * Turns a folder of paired .bin and .json fixtures into parameters for value-parameterized tests.
 * The listing functions run while test suites are being instantiated and yield just names and
 * paths. A test then loads its own pair, the stream as raw bytes and the JSON as the object
 * expected from it. Member order is kept from the JSON text through to that object, because the
 * writer's output is compared byte for byte.
 */
#pragma once
// The reference streams of tests/fixtures/nrbf: each NAME.bin with the values of its
// NAME.json ({"class": ..., "members": {...}}, members in declaration order).
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/progress/NrbfStream.h"
#include "support/Harness.h"

namespace vectors {

struct Vector {
    std::string name;  // "DataCoins_varied" or "variants/DataCoins_renumbered"
    std::string binPath;
    std::string jsonPath;
};

inline std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<Vector> list(const std::string& folder) {
    const std::string root = support::fixturePath("nrbf");
    std::vector<Vector> found;
    // The iterator does not descend, so listing the root leaves out the streams inside variants/.
    for (const auto& entry : std::filesystem::directory_iterator(root + "/" + folder)) {
        if (entry.path().extension() != ".bin") continue;
        const std::string stem = entry.path().stem().string();
        std::filesystem::path json = entry.path();
        json.replace_extension(".json");
        found.push_back({folder.empty() ? stem : folder + "/" + stem, entry.path().string(), json.string()});
    }
    // Directory order is unspecified; sorting keeps the test order the same on each machine.
    std::sort(found.begin(), found.end(), [](const Vector& a, const Vector& b) { return a.name < b.name; });
    return found;
}

inline std::vector<Vector> topLevel() { return list(""); }
inline std::vector<Vector> variants() { return list("variants"); }

inline game::nrbf::Value valueFromJson(const nlohmann::ordered_json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<std::int32_t>();
    // The first entry decides the element type, so [true, false] becomes a bool vector. The empty
    // check must come first, since front() needs an entry; an empty array falls through to the int
    // vector.
    if (!j.empty() && j.front().is_boolean()) return j.get<std::vector<bool>>();
    return j.get<std::vector<std::int32_t>>();
}

// The object the .json describes, members in its (declaration) order.
inline game::nrbf::Object objectFromJson(const std::string& path) {
    const auto bytes = readBytes(path);
    // ordered_json keeps members as the file lists them, where plain json would sort them by name.
    const auto j = nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
    game::nrbf::Object object;
    object.className = j.at("class").get<std::string>();
    for (const auto& [name, value] : j.at("members").items()) object.members.push_back({name, valueFromJson(value)});
    return object;
}

inline std::string nameOf(const testing::TestParamInfo<Vector>& info) {
    std::string name = info.param.name;
    // Test names may not contain a slash, so "variants/DataCoins_renumbered" becomes
    // "variants_DataCoins_renumbered".
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

}  // namespace vectors
