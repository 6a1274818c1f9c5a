/*
 * Carries calls from the program to the page's script object and brings its answers back. The
 * script functions at the top run in JavaScript and see plain numbers and addresses in the
 * program's memory; the wrappers below give them C++ types, turning strings into pointers and
 * flags into 0 or 1. Most calls return at once, but waiting, mounting and syncing storage suspend
 * the program until the page's promise settles, and the browser runs meanwhile.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

// The page's script puts its object at Module.molvexPage before the program
// starts (web/page.js).

// clang-format off
EM_JS(int, molvex_take_input, (), { return Module.molvexPage.takeInput(); });
// WebMachine::Sleep passes -1 for a wait that has no deadline.
EM_ASYNC_JS(void, molvex_wait, (double ms, int precise), {
  await Module.molvexPage.wait(ms, precise !== 0);
});
EM_JS(uint32_t, molvex_frame_count, (), { return Module.molvexPage.frameCount; });
EM_JS(void, molvex_request_frame, (), { Module.molvexPage.requestFrame(); });
// The subarray is a view of the program's memory, not a copy, and spans the whole 640 by 350
// picture at 4 bytes a pixel (896000 bytes); the rectangle only says which part to show.
EM_JS(void, molvex_present, (const uint32_t* pixels, int x, int y, int width, int height), {
  Module.molvexPage.present(HEAPU8.subarray(pixels, pixels + 640 * 350 * 4), x, y, width, height);
});
EM_JS(void, molvex_set_tone, (int hz, double atMs), { Module.molvexPage.setTone(hz, atMs); });
EM_JS(void, molvex_write_console, (int colour, const char* text), {
  Module.molvexPage.writeConsole(colour, UTF8ToString(text));
});
EM_JS(void, molvex_write_error, (const char* text), {
  Module.molvexPage.writeError(UTF8ToString(text));
});
EM_JS(void, molvex_show_paused, (int paused), { Module.molvexPage.showPaused(paused !== 0); });
EM_JS(double, molvex_start_time_of_day, (), { return Module.molvexPage.startTimeOfDayMs(); });
EM_JS(void, molvex_note_time_of_day, (uint32_t ms), { Module.molvexPage.noteTimeOfDay(ms); });
EM_ASYNC_JS(int, molvex_mount_storage, (), { 
  return await Module.molvexPage.mountStorage(FS, IDBFS);
});
EM_ASYNC_JS(int, molvex_sync_storage, (), { return await Module.molvexPage.syncStorage(); });
// HEAP32 is indexed in 4-byte steps, so the byte address is shifted: 4096 becomes index 1024, and
// the ten values end at 1033. Their order here must match the order in which GameView's progress
// is filled. Array.from and UTF8ToString copy everything, so the page may keep the view after the
// program changes its own.
EM_JS(void, molvex_publish_view, (const uint8_t* bindings, const int32_t* progress,
                                  const char* well, const char* box, const char* screen), {
  const values = Array.from(HEAP32.subarray(progress >> 2, (progress >> 2) + 10));
  Module.molvexPage.publishGameView(Array.from(HEAPU8.subarray(bindings, bindings + 7)),
                                    UTF8ToString(screen), {
    score: values[0], level: values[1], lines: values[2], pieceRow: values[3],
    pieceColumn: values[4], sequenceIndex: values[5], gameOver: values[6] !== 0,
    keysRead: values[7], menuChoice: values[8], readingKey: values[9] !== 0,
    well: UTF8ToString(well), box: UTF8ToString(box)
  });
});
EM_JS(void, molvex_program_ended, (int status), { Module.molvexPage.programEnded(status); });
// clang-format on

namespace molvex::web {

int TakeInput() { return molvex_take_input(); }
void WaitForEvent(double ms, bool precise) { molvex_wait(ms, precise ? 1 : 0); }
uint32_t FrameCount() { return molvex_frame_count(); }
void RequestFrame() { molvex_request_frame(); }
void PresentRgba(const uint32_t* pixels, int x, int y, int width, int height) {
  molvex_present(pixels, x, y, width, height);
}
void SetTone(uint16_t hz, double atMs) { molvex_set_tone(hz, atMs); }
void WriteConsole(int colour, const std::string& text) {
  molvex_write_console(colour, text.c_str());
}
void WriteError(const std::string& text) { molvex_write_error(text.c_str()); }
void ShowPaused(bool paused) { molvex_show_paused(paused ? 1 : 0); }
double StartTimeOfDayMs() { return molvex_start_time_of_day(); }
void NoteTimeOfDayRead(uint32_t ms) { molvex_note_time_of_day(ms); }
bool MountStorage() { return molvex_mount_storage() != 0; }
int SyncStorage() { return molvex_sync_storage(); }
// The pointers into view need to hold only for this call, which copies what they point to before
// it returns.
void PublishGameView(const GameView& view, const char* screen) {
  molvex_publish_view(view.bindings.data(), view.progress.data(), view.well.c_str(),
                      view.box.c_str(), screen);
}
void ProgramEnded(int status) { molvex_program_ended(status); }

}  // namespace molvex::web
