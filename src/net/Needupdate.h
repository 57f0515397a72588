#pragma once
// The update notice's two buttons: one opens the update page in the browser, the other
// downloads the app's package file into the data folder (stored only: it is neither opened nor
// installed). The download streams to a temporary file and replaces the file there only when it
// completed, showing its progress meanwhile; it is capped in size and fails when it stalls.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace platform {
class CurlMulti;
}

namespace net {

class Needupdate : public engine::Component {
 public:
  engine::Button* openUrlButton = nullptr;
  engine::Button* downloadButton = nullptr;
  std::string url;      // the setting update_page_url
  std::string fileUrl;  // the setting update_file_url
  std::string saveFilePath;
  engine::Text* progressText = nullptr;  // what the download has come to
  /// A package larger than this is refused (the setting update_max_bytes).
  long long maxFileBytes = 0;
  /// A download that receives nothing for this long fails.
  long stallSeconds = 20;

  Needupdate();
  ~Needupdate() override;
  void Awake() override;
  /// Takes the file's place in the data folder and binds the two buttons.
  void Start() override;
  /// A download cut off with the screen may be started again.
  void OnDisable() override { downloading_ = false; }

  void OpenSpecifiedURL();
  void StartDownload();
  engine::Routine DownloadFile(std::string fileUrl, std::string path);

 private:
  std::unique_ptr<platform::CurlMulti> http_;
  bool downloading_ = false;
};

}  // namespace net
