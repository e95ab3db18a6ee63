#pragma once
// Save records as JSON in the shape of the stream vectors:
//   {"class": "DataAds", "members": {"numAnuncio": 0}}
// members in declaration order, integers as numbers, bools as true/false, arrays as arrays.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "game/progress/NrbfStream.h"

namespace savetool {

class BadRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The object as JSON. A record of one of the five classes gets its members in declaration
// order; anything else keeps the stream's order and `problem` says why it is not a record.
nlohmann::ordered_json toJson(const game::nrbf::Object& object, std::string& problem);

// The stream the game writes for the record the JSON describes; throws BadRecord when the
// JSON is not exactly one record of the five classes.
std::vector<unsigned char> streamFromJson(const nlohmann::ordered_json& json);

// One line, with ", " and ": " between items, as the vectors are written.
std::string print(const nlohmann::ordered_json& json);

}  // namespace savetool
