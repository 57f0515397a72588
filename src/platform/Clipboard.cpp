/*
 * Sends both calls through one process-wide backend, created on first use.
 */
#include "platform/Clipboard.h"

#include <utility>

namespace platform::Clipboard {
namespace {

struct Backend {
  std::function<void(const std::string&)> set;
  std::function<std::string()> get;
  std::string local;  // the in-process clipboard
};

Backend& Current() {
  static Backend backend;
  return backend;
}

}  // namespace

void SetText(const std::string& text) {
  Backend& b = Current();
  if (b.set)
    b.set(text);
  else
    b.local = text;
}

std::string GetText() {
  Backend& b = Current();
  return b.get ? b.get() : b.local;
}

void Install(std::function<void(const std::string&)> set, std::function<std::string()> get) {
  Backend& b = Current();
  // Both functions are needed: with only one, text would be set in one place and read from
  // another.
  if (set && get) {
    b.set = std::move(set);
    b.get = std::move(get);
  } else {
    // The local text is left alone, so what was last copied in-process can be read again.
    b.set = nullptr;
    b.get = nullptr;
  }
}

}  // namespace platform::Clipboard
