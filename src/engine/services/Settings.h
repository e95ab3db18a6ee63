#pragma once
// Settings: integers under string keys that last across launches, 0 when absent. Kept in
// settings.json in the config folder ($XDG_CONFIG_HOME/dropshaft, else ~/.config/dropshaft,
// or --config-dir), replaced atomically and compact on every write, never past the
// reader's maxFileBytes (such a change lasts until the game quits). A file that is not a JSON object
// of integers gives one warning and empty settings; the first write then keeps it as
// settings.json.bad. A file that cannot be read (no permission, not a regular file) is
// never replaced: changes last until the game quits.
#include <map>
#include <string>

#include "engine/services/FileKeeper.h"

namespace engine {

class Log;

class Settings {
public:
    // An empty folder keeps the settings in memory only (tests).
    Settings(std::string folder, Log& log);
    static std::string defaultFolder();

    int getInt(const std::string& key) const;
    void setInt(const std::string& key, int value);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    const std::string& filePath() const { return file_; }

    static constexpr std::size_t maxFileBytes = 1 << 20;

private:
    void load();
    void save();
    std::string folder_;
    std::string file_;
    Log& log_;
    FileKeeper keeper_;
    bool refusalLogged_ = false;
    std::map<std::string, int> values_;
};

}  // namespace engine
