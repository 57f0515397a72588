#pragma once
// Parameters and triggers of an animated object, as data a front end or a test reads.

#include <map>
#include <set>
#include <string>

#include "engine/Component.h"

namespace engine {

class Animator : public Component {
 public:
  float speed = 1;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0 : it->second;
  }
  void SetBool(const std::string& name, bool v) { bools_[name] = v; }
  bool GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  /// Sets a trigger; it stays set until consumed by ConsumeTrigger or reset.
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
  /// True once for a set trigger, which is then cleared.
  bool ConsumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }
  /// Jumps to a named state.
  void Play(const std::string& state) { state_ = state; }
  const std::string& state() const { return state_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, bool> bools_;
  std::set<std::string> triggers_;
  std::string state_;
};

}  // namespace engine
