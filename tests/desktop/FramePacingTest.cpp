// One frame pacing for everything on the virtual clock: a script's frames and the screenshot
// frames after it are 1/60 s each, also in a scene that asks for another frame rate (the stack
// scenes ask for 300).

#include <fstream>
#include <sstream>

#include "DesktopFixture.h"
#include "engine/Time.h"
#include "support/TempDir.h"

namespace desktop_test {
namespace {

class FramePacing : public DesktopTest {};

TEST_F(FramePacing, AScriptAndTheScreenshotFramesAfterItTakeASixtiethOfASecondEach) {
  struct Case {
    const char* scene;
    int askedFrameRate;
  };
  for (Case c : {Case{"FreeStack", 300}, Case{"World", 60}}) {
    SCOPED_TRACE(c.scene);
    testing_support::TempDir dir;
    const std::string script = dir.File("pace.cvx");
    // 1 s of waiting, then 30 frames: 1.5 s on the script's clock.
    std::ofstream(script) << "wait 1\nframes 30\n";
    shell::DesktopOptions options;
    options.scriptPath = script;
    options.screenshotPath = dir.File("shot.png");
    options.frames = 120;  // 2 s more
    const double before = h_.runtime().clock().unscaledTime;
    std::ostringstream out, err;
    ASSERT_EQ(shell::RunDesktop(*app_, options, c.scene, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(engine::Application::targetFrameRate(), c.askedFrameRate);
    EXPECT_NEAR(h_.runtime().clock().unscaledTime - before, 3.5, 1.0 / 120);
  }
}

}  // namespace
}  // namespace desktop_test
