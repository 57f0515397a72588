/*
 * Binds two buttons, one to opening a page and the other to a coroutine that downloads a file to
 * disk. Awake reads the settings and creates the HTTP client, then Start fixes the target path and
 * attaches the listeners. The flag downloading_ links the steps: StartDownload does nothing while
 * it is set, and DownloadFile clears it once the answer comes, good or bad.
 */
#include "net/Needupdate.h"

#include <optional>

#include "engine/Log.h"
#include "engine/Widgets.h"
#include "platform/DataFolder.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "platform/net/CurlMulti.h"

namespace net {

Needupdate::Needupdate() = default;
Needupdate::~Needupdate() = default;

void Needupdate::Awake() {
  const platform::Settings& s = platform::AppSettings();
  url = s.Get("update_page_url");
  fileUrl = s.Get("update_file_url");
  // The fallback 256 << 20 is 268435456 bytes, or 256 MiB.
  maxFileBytes = s.GetInt("update_max_bytes", 256 << 20);
  http_ = std::make_unique<platform::CurlMulti>();
}

void Needupdate::Start() {
  saveFilePath = platform::PersistentDataPath() + "/Corvex.apk";
  if (downloadButton) downloadButton->onClick.AddListener([this] { StartDownload(); });
  if (openUrlButton) openUrlButton->onClick.AddListener([this] { OpenSpecifiedURL(); });
}

void Needupdate::OpenSpecifiedURL() {
  platform::System::OpenURL(url);
}

void Needupdate::StartDownload() {
  if (downloading_) return;  // one download at a time; a second press waits for it
  StartCoroutine(DownloadFile(fileUrl, saveFilePath));
}

engine::Routine Needupdate::DownloadFile(std::string from, std::string path) {
  downloading_ = true;
  auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
  platform::HttpRequest request;
  request.url = from;
  request.saveTo = path;
  request.timeoutMs = 10 * 60 * 1000;
  request.maxDownloadBytes = maxFileBytes;
  request.stallSeconds = stallSeconds;
  // The callback holds a checked reference, so a report that comes after the label is destroyed is
  // ignored.
  engine::Ref<engine::Text> progress(progressText);
  request.onProgress = [progress](long long received, long long total) {
    if (!progress) return;
    // With a known total, 50 of 200 bytes gives 25%. A total of 0 would divide by zero, so the
    // count is shown instead: 3072 bytes read as 3 KiB.
    progress->text = total > 0 ? std::to_string(received * 100 / total) + "%"
                               : std::to_string(received / 1024) + " KiB";
  };
  http_->Send(std::move(request), [answer](platform::HttpResponse r) { *answer = std::move(r); });
  co_await engine::WaitUntil{[answer = answer.get()] { return answer->has_value(); }};
  downloading_ = false;
  const platform::HttpResponse& r = **answer;
  if (r.ok()) {
    engine::Debug::Log("File downloaded successfully to " + path);
    if (progressText) progressText->text = "100%";
  } else {
    engine::Debug::LogError("Error downloading file: " + r.error);
    if (progressText) progressText->text = "";
  }
}

}  // namespace net
