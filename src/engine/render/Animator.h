#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Holds named bool parameters that the device's animations read (for example "ExitAnim").
class Animator : public Component {
public:
    const std::string& className() const override;
    bool getBool(const std::string& name) const;
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    const std::map<std::string, bool>& bools() const { return bools_; }

private:
    std::map<std::string, bool> bools_;
};

}  // namespace engine
