// Entry point of the browser build: the graphics device and the web backend
// on the page's storage, and the same program as on the desktop.

#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"
#include "program.h"
#include "shell/run_program.h"

namespace {

// Tells the page the bindings and the screen whenever they change.
class GameViewPublisher {
 public:
  explicit GameViewPublisher(const molvex::Program& program) : program(program) {}

  void operator()() {
    std::array<uint8_t, molvex::KeyBindings::kCount> bindings{};
    for (int i = 0; i < molvex::KeyBindings::kCount; ++i) {
      bindings[static_cast<std::size_t>(i)] = program.keyBindings.Slot(i);
    }
    if (published && bindings == lastBindings && lastScreen == program.screen) return;
    published = true;
    lastBindings = bindings;
    lastScreen = program.screen;
    molvex::web::PublishGameView(bindings.data(), program.screen);
  }

 private:
  const molvex::Program& program;
  bool published = false;
  std::array<uint8_t, molvex::KeyBindings::kCount> lastBindings{};
  std::string lastScreen;
};

}  // namespace

int main() {
  // HIGH.MLV lives in the current directory, which is the browser's storage.
  molvex::web::MountStorage();
  molvex::GraphicsDevice gfx;
  molvex::WebPlatform platform(gfx);
  molvex::Program program(platform, gfx);
  platform.SetWaitObserver(GameViewPublisher(program));
  int status = 0;
  try {
    status = molvex::RunProgram(program);
  } catch (const molvex::ProgramExit& exit) {
    status = exit.status;
  }
  molvex::web::ProgramEnded(status);
  return status;
}
