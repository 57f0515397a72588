#pragma once
// A refused request: the HTTP status and the text of the JSON error answer.

#include <stdexcept>
#include <string>

namespace server {

class HttpError : public std::runtime_error {
 public:
  HttpError(int status, const std::string& message)
      : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace server
