#pragma once
// Persistent integer settings under text keys (being written).
#include <map>
#include <string>
#include <string_view>

namespace eng {
class SettingsStore {
 public:
  int getInt(std::string_view key, int defaultValue = 0) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? defaultValue : it->second;
  }
  void setInt(std::string_view key, int value) { values_[std::string(key)] = value; }
  void flush() {}
  const std::map<std::string, int>& all() const { return values_; }

 private:
  std::map<std::string, int> values_;
};
}  // namespace eng
