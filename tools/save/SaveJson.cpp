/*
 * Converts save records between the stream's object form and JSON, in both directions. A class
 * name read at run time selects a record type, and that type's layout then decides member order,
 * kinds and array lengths. Reading a stream is lenient: an object that does not fit is still
 * shown, with a problem text. Writing one is strict and throws BadRecord on any mismatch, before
 * bytes are returned.
 */
#include "SaveJson.h"

#include <limits>

#include "game/progress/DataAds.h"
#include "game/progress/DataCoins.h"
#include "game/progress/DataLevels.h"
#include "game/progress/DataPoints.h"
#include "game/progress/DataSprite.h"
#include "game/progress/NrbfWriter.h"

namespace savetool {

namespace {

using game::nrbf::Object;
using game::nrbf::Value;
using Json = nlohmann::ordered_json;

// Calls visit.template operator()<R>() for the record class named className; false if none.
template <class Visit>
bool forRecordClass(const std::string& className, Visit&& visit) {
    // Shared by all calls of the lambda below: it stops further matches after the first and
    // becomes the result.
    bool found = false;
    auto one = [&]<class R>() {
        if (found || className != game::RecordLayout<R>::className) return;
        found = true;
        visit.template operator()<R>();
    };
    // A new record class needs a line here, and the messages in toJson and streamFromJson that
    // count or list the classes must follow.
    one.template operator()<game::DataAds>();
    one.template operator()<game::DataCoins>();
    one.template operator()<game::DataLevels>();
    one.template operator()<game::DataPoints>();
    one.template operator()<game::DataSprite>();
    return found;
}

Json valueToJson(const Value& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

// The ordered JSON type keeps members in the order they are inserted, so the output follows
// object.members instead of the alphabet.
Json objectToJson(const Object& object) {
    Json members = Json::object();
    for (const auto& member : object.members) members[member.name] = valueToJson(member.value);
    return Json{{"class", object.className}, {"members", members}};
}

// Unsigned values are tested first, as uint64: read as int64, 18446744073709551615 would turn into
// -1 and pass. Numbers with a fraction part, even 1.0, are not integers here and fail.
bool isInt32(const Json& j) {
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// The JSON value as a stream value of the same kind as `like`, or why it cannot be one.
Value jsonToValue(const Json& j, const Value& like, const std::string& name) {
    const std::string wanted = game::nrbf::describe(like);
    const auto wrong = [&] { return BadRecord("member " + name + " is " + j.dump() + ", not " + wanted); };
    // The overload is chosen by the kind held in `like`, not by the JSON. For scalars the value in
    // `like` is ignored; for arrays its length counts, so 3 entries fail where `like` has 4.
    struct Convert {
        const Json& j;
        const decltype(wrong)& fail;
        Value operator()(std::int32_t) const {
            if (!isInt32(j)) throw fail();
            return j.get<std::int32_t>();
        }
        Value operator()(bool) const {
            if (!j.is_boolean()) throw fail();
            return j.get<bool>();
        }
        Value operator()(const std::vector<std::int32_t>& entries) const {
            if (!j.is_array() || j.size() != entries.size() || !std::all_of(j.begin(), j.end(), isInt32)) throw fail();
            return j.get<std::vector<std::int32_t>>();
        }
        Value operator()(const std::vector<bool>& entries) const {
            const auto isBool = [](const Json& e) { return e.is_boolean(); };
            if (!j.is_array() || j.size() != entries.size() || !std::all_of(j.begin(), j.end(), isBool)) throw fail();
            return j.get<std::vector<bool>>();
        }
    };
    return std::visit(Convert{j, wrong}, like);
}

// A default-constructed R serves as the template for names, order, kinds and array lengths.
// Members may come in any order in the JSON, but the object is built in the template's order.
template <class R>
Object objectFromJson(const Json& members) {
    const Object layout = game::recordToObject(R{});
    // This pass rejects names the template lacks and the later one rejects names the JSON lacks,
    // so together they demand exactly the same set.
    for (const auto& [name, value] : members.items())
        if (!layout.find(name)) throw BadRecord(std::string(game::RecordLayout<R>::className) + " has no member " + name);
    Object object;
    object.className = layout.className;
    for (const auto& member : layout.members) {
        if (!members.contains(member.name)) throw BadRecord("member " + member.name + " is missing");
        object.members.push_back({member.name, jsonToValue(members.at(member.name), member.value, member.name)});
    }
    return object;
}

// Written by hand because dump() gives either no spaces between items or, with an indent, line
// breaks. Nested values recurse, and empty containers come out as {} and [].
void printTo(std::string& out, const Json& j) {
    if (j.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : j.items()) {
            if (!first) out += ", ";
            first = false;
            // Dumping the key as a JSON string adds the quotes and escapes. The replace handler
            // substitutes invalid UTF-8 where the default would throw.
            out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + ": ";
            printTo(out, value);
        }
        out += '}';
    } else if (j.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (i > 0) out += ", ";
            printTo(out, j[i]);
        }
        out += ']';
    } else {
        out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

// A known object is decoded to its record and encoded again, which puts the members in declaration
// order. If the class is unknown or decoding fails, the object is converted as it stands.
Json toJson(const Object& object, std::string& problem) {
    problem.clear();
    Json json;
    const bool known = forRecordClass(object.className, [&]<class R>() {
        const auto decoded = game::recordFromObject<R>(object);
        if (decoded.record) {
            json = objectToJson(game::recordToObject(*decoded.record));
        } else {
            problem = decoded.problem;
        }
    });
    if (!known) problem = object.className + " is not one of the five record classes";
    if (!problem.empty()) json = objectToJson(object);
    return json;
}

std::vector<unsigned char> streamFromJson(const Json& json) {
    // The size test comes on top of the two required keys, so a third key beside "class" and
    // "members" is refused.
    if (!json.is_object() || !json.contains("class") || !json.at("class").is_string() || !json.contains("members") ||
        !json.at("members").is_object() || json.size() != 2)
        throw BadRecord(R"(expected {"class": NAME, "members": {...}})");
    const std::string className = json.at("class").get<std::string>();
    std::vector<unsigned char> bytes;
    const bool known = forRecordClass(className, [&]<class R>() {
        const Object object = objectFromJson<R>(json.at("members"));
        // Relies on objectFromJson having matched every member to R's layout, since the decoded
        // record is used without a further test. The bytes are then written from the record, not
        // from the JSON's own order.
        bytes = game::nrbf::write(game::recordToObject(*game::recordFromObject<R>(object).record));
    });
    if (!known) throw BadRecord("class " + className + " is not one of DataAds, DataCoins, DataLevels, DataPoints, DataSprite");
    return bytes;
}

std::string print(const Json& json) {
    std::string out;
    printTo(out, json);
    return out;
}

}  // namespace savetool
