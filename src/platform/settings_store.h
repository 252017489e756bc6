#pragma once
// The per-user settings store, as the program sees it: text values by
// section and key. The window's build keeps them in QSettings; tests keep
// them in memory.
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace velmora {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or nothing when the value is missing or unreadable.
    virtual std::optional<std::string> read(const std::string& section, const std::string& key) const = 0;
    virtual void write(const std::string& section, const std::string& key, const std::string& value) = 0;
};

class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::string> read(const std::string& section, const std::string& key) const override {
        auto it = values_.find({section, key});
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void write(const std::string& section, const std::string& key, const std::string& value) override {
        values_[{section, key}] = value;
    }
    size_t size() const { return values_.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace velmora
