// The app's command line in window mode: a screenshot of a frame without a display (after a
// script, when one is given), and the one-line answer when a window is asked for where there is
// no display.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct Outcome {
  int code = -1;
  std::string output;
};

// Runs the app with these arguments in an environment without a display (and without the local
// server it would start); stdout and stderr.
Outcome App(const std::string& args) {
  std::string cmd =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u "
      "SDL_RENDER_DRIVER "
      "-u SDL_FRAMEBUFFER_ACCELERATION CORVEX_EMBEDDED_SERVER=false '" +
      std::string(CORVEX_APP_BIN) + "' " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(AppCommand, ScreenshotWritesAPngOfTheLogicalScreenWithoutADisplay) {
  testing_support::TempDir dir;
  std::string shot = dir.File("intro.png");
  Outcome r = App("--data '" + dir.path().string() + "' --screenshot '" + shot + "' --frames 3");
  ASSERT_EQ(r.code, 0) << r.output;
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 1080);
  EXPECT_EQ(s->h, 1920);
  SDL_FreeSurface(s);
}

TEST(AppCommand, AScreenshotAfterAScriptIsTakenOnlyWhenTheScriptPasses) {
  struct Case {
    const char* name;
    const char* script;  // nullptr: no such file
    int code;
    bool picture;
  };
  const Case cases[] = {
      {"passes", "wait 2\nscene Register\nframes 1\n", 0, true},
      {"an assertion fails", "wait 2\nscene Mainscen\n", 1, false},
      {"does not parse", "wait soon\n", 2, false},
      {"cannot be read", nullptr, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const std::string script = dir.File("steps.cvx"), shot = dir.File("after.png");
    if (c.script) std::ofstream(script) << c.script;
    Outcome r = App("--data '" + dir.path().string() + "' --script '" + script +
                    "' --screenshot '" + shot + "' --frames 2");
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_EQ(std::filesystem::exists(shot), c.picture);
    if (c.code == 0) {
      EXPECT_NE(r.output.find("all 3 steps passed"), std::string::npos) << r.output;
    }
  }
}

TEST(AppCommand, WithoutADisplayTheWindowSaysSoInOneLineAndPointsToHeadless) {
  testing_support::TempDir dir;
  Outcome r = App("--data '" + dir.path().string() + "' --seconds 1");
  EXPECT_EQ(r.code, 1);
  ASSERT_FALSE(r.output.empty());
  EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(AppCommand, OptionsThatDoNotFitTogetherAreRefused) {
  for (const char* args :
       {"--frames 0 --screenshot x.png", "--frames 2", "--headless --screenshot x.png",
        "--script x.txt", "--scene Nowhere --headless --seconds 0.1"}) {
    Outcome r = App(args);
    EXPECT_EQ(r.code, 2) << args << ": " << r.output;
  }
}

}  // namespace
