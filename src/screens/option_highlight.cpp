#include "screens/option_highlight.h"

#include "numbered.h"
#include "program.h"
#include "render/page_flip.h"
#include "screens/option_rows.h"

namespace molvex {

namespace {

constexpr int kFillLeft = 148;
constexpr int kFillRight = 474;
constexpr int kEdgeLeft = 147;
constexpr int kEdgeRight = 475;
constexpr int kEdgeColour = 12;
constexpr int kFillColour = 13;

// Pixel row of step s (2..25) of a slide over row 1..7.
int StepY(int row, int step) { return 97 + 25 * (row - 1) + step; }

void XorLine(GraphicsDevice& gfx, int colour, int left, int right, int y) {
  gfx.SetColor(colour);
  gfx.Line(left, y, right, y);
}

// Paces the slide at about 3 ms a step, so a row takes about 0.15 s, but no
// step waits while a key is queued, so a player who holds an arrow key is not
// kept waiting. The pace is kept on the clock, step k ending k x 3 ms after
// the slide began, because asking for a key may itself sleep a millisecond or
// so when none is waiting; counting 1 ms delays would run slow.
class SlidePacer {
 public:
  explicit SlidePacer(Platform& platform)
      : platform(platform), stepEnd(platform.MonotonicMicros()) {}

  void AfterStep() {
    stepEnd += kStepMicros;
    while (platform.MonotonicMicros() < stepEnd) {
      if (platform.KeyAvailable()) {
        stepEnd = platform.MonotonicMicros();
        return;
      }
    }
  }

 private:
  static constexpr uint64_t kStepMicros = 3000;
  Platform& platform;
  uint64_t stepEnd;
};

// The outgoing pass: an edge line runs through the old bar in the direction of
// travel and wipes the fill behind it.
void LeaveStep(GraphicsDevice& gfx, int y, int direction) {
  XorLine(gfx, kEdgeColour, kFillLeft, kFillRight, y - direction);
  XorLine(gfx, kFillColour, kFillLeft, kFillRight, y);
  XorLine(gfx, kEdgeColour, kEdgeLeft, kEdgeRight, y);
}

// The incoming pass: an edge line runs through the new bar and leaves its fill
// and side edges behind. The first step has no edge line of its own to remove.
void EnterStep(GraphicsDevice& gfx, int y, int direction, bool firstStep) {
  XorLine(gfx, kEdgeColour, kEdgeLeft, kEdgeRight, y);
  if (firstStep) XorLine(gfx, kEdgeColour, kFillLeft, kFillRight, y);
  XorLine(gfx, kFillColour, kFillLeft, kFillRight, y);
  XorLine(gfx, kEdgeColour, kFillLeft, kFillRight, y + direction);
}

// The bar leaves its row in one pass and enters the next row in another.
enum class SlideHalf { Leaving, Entering };

void SlidePass(Program& program, SlidePacer& pacer, int row, int direction, SlideHalf half) {
  const int first = direction > 0 ? 2 : 25;
  const int last = direction > 0 ? 25 : 2;
  for (int step = first;; step += direction) {
    int y = StepY(row, step);
    if (half == SlideHalf::Leaving) {
      LeaveStep(program.gfx, y, direction);
    } else {
      EnterStep(program.gfx, y, direction, step == first);
    }
    pacer.AfterStep();
    if (step == last) break;
  }
}

}  // namespace

int SteppedOptionValue(int value, int step, int count) {
  int next = value + step;
  if (next >= count) return 0;
  if (next < 0) return count - 1;
  return next;
}

void SlideHighlight(Program& program, int& row, int direction) {
  GraphicsDevice& gfx = program.gfx;
  // The drawing page is the one with the bar: show it while the bar moves.
  FlipPage(program.display);
  gfx.SetVisualPage(1 - program.display.render.visiblePage);
  gfx.SetWriteMode(XORPut);

  SlidePacer pacer(program.platform);
  SlidePass(program, pacer, row, direction, SlideHalf::Leaving);
  const int lastY = StepY(row, direction > 0 ? 25 : 2);
  row += direction;
  XorLine(gfx, kEdgeColour, kFillLeft, kFillRight, lastY);
  SlidePass(program, pacer, row, direction, SlideHalf::Entering);

  gfx.SetWriteMode(CopyPut);
  gfx.SetVisualPage(program.display.render.visiblePage);
  FlipPage(program.display);
}

void ChangeOption(Program& program, int row, int step) {
  GraphicsDevice& gfx = program.gfx;
  const OptionRow& option = Numbered(kOptionRows, row);
  OptionTexts texts = FormatOptionValues(program.settings);
  const std::string oldText = Numbered(texts, row);
  int8_t& value = program.settings.*option.field;
  value = static_cast<int8_t>(SteppedOptionValue(value, step, option.count));
  // A new game type makes the last piece sequence meaningless for a replay.
  if (option.field == &Settings::gameType) program.sequence[0] = kNoSequence;
  texts = FormatOptionValues(program.settings);
  const std::string newText = Numbered(texts, row);
  const int y = OptionRowY(row);

  // The bar page: the old text blends into the bar, the new one shows XORed.
  FlipPage(program.display);
  gfx.SetVisualPage(1 - program.display.render.visiblePage);
  gfx.SetTextJustify(RightText, TopText);
  gfx.SetColor(13);
  gfx.OutTextXY(kOptionValueRightX, y, oldText);
  gfx.SetColor(6);
  gfx.OutTextXY(kOptionValueRightX, y, newText);

  // The plain page: the old text is erased and the new one drawn normally.
  gfx.SetVisualPage(program.display.render.visiblePage);
  FlipPage(program.display);
  gfx.SetColor(0);
  gfx.OutTextXY(kOptionValueRightX, y, oldText);
  gfx.SetColor(11);
  gfx.OutTextXY(kOptionValueRightX, y, newText);
}

}  // namespace molvex
