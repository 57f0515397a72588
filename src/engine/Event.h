#pragma once
// A list of listeners called in the order they were added, like a widget's click event.

#include <functional>
#include <map>

namespace engine {

template <class... Args>
class Event {
 public:
  /// Adds a listener; returns its id for RemoveListener.
  int AddListener(std::function<void(Args...)> fn) {
    int id = next_++;
    listeners_.emplace(id, std::move(fn));
    return id;
  }
  void RemoveListener(int id) { listeners_.erase(id); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  /// Calls every listener; one added or removed by a listener takes effect from the next call.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, fn] : copy) fn(args...);
  }

 private:
  std::map<int, std::function<void(Args...)>> listeners_;
  int next_ = 1;
};

}  // namespace engine
