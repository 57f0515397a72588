#pragma once
// What stands before the API for a browser: the app's built files served from a folder (the
// server_web_root setting; off when empty), so one address serves the game and its API, and the
// answers to cross-origin requests from the origins a setting lists (server_cors_origins).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Api.h"

namespace server {

class WebFront {
 public:
  /// `root` empty: no files are served. `origins`: exact origins ("https://play.example.com")
  /// whose pages may call the API.
  WebFront(std::string root, std::vector<std::string> origins);

  /// The answer to a request that is not the API's: a preflight (OPTIONS; 204 with the allowed
  /// methods and headers for a listed origin, 403 for any other), or a GET of a file under
  /// the root (404 for a path outside it or missing). Nothing for every other request.
  std::optional<ApiReply> Answer(const ApiRequest& request) const;
  /// Adds the cross-origin headers to an API answer when the request's Origin is listed.
  void Decorate(const ApiRequest& request, ApiReply& reply) const;
  /// True for the requests Answer takes (they only read a file).
  bool Takes(const ApiRequest& request) const;

  /// The file under `root` that a request path names ("/" and folders: their index.html), or
  /// nothing when the path is malformed, leaves the root (by "..", an encoded slash or a link)
  /// or names no regular file.
  static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                      const std::string& requestPath);
  /// The Content-Type of a file by its extension (application/octet-stream when unknown).
  static std::string ContentType(const std::filesystem::path& file);

 private:
  bool Listed(std::string_view origin) const;

  std::filesystem::path root_;
  std::vector<std::string> origins_;
};

}  // namespace server
