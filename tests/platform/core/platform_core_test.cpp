#include "platform/core/platform_core.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/fake_machine.h"
#include "platform/keys.h"

namespace molvex {
namespace {

constexpr uint64_t kMs = 1000;
constexpr uint64_t kStart = 5000000;  // FakeMachine's clock at start-up

Keystroke Plain(char c) { return {{static_cast<uint8_t>(c), 0}, 1}; }

class PlatformCoreTest : public ::testing::Test {
 protected:
  PlatformCoreTest() { StartCore(); }
  // The core asks the machine how its screen is paced when it starts.
  void StartCore() { core = std::make_unique<PlatformCore>(gfx, machine); }
  void OpenDisplay() {
    std::string error;
    ASSERT_TRUE(core->InitGraph(error));
    gfx.SetGraphMode();
    gfx.SetActivePage(0);
    gfx.SetVisualPage(0);
  }
  void TypeAt(uint64_t micros, char c) {
    machine.At(micros, [c](InputSink& sink) { sink.TypeKeystroke(Plain(c)); });
  }
  std::vector<uint64_t> PresentTimes() const {
    std::vector<uint64_t> times;
    for (const auto& present : machine.presents) times.push_back(present.first - kStart);
    return times;
  }

  GraphicsDevice gfx;
  FakeMachine machine;
  std::unique_ptr<PlatformCore> core;
};

TEST_F(PlatformCoreTest, TonesOf18HzOrLessLeaveTheSoundingToneOn) {
  core->StartTone(440);
  core->DelayMs(5);
  core->StartTone(18);
  core->StartTone(0);
  core->DelayMs(1);
  core->StartTone(19);
  core->StopTone();
  core->DelayMs(2);
  core->StopTone();
  const std::vector<FakeMachine::Tone> expected = {
      {kStart, 440}, {kStart + 6 * kMs, 19}, {kStart + 6 * kMs, 0}, {kStart + 8 * kMs, 0}};
  EXPECT_EQ(machine.tones, expected);
}

TEST_F(PlatformCoreTest, TheTonesOfASoundKeepTheirLengthsWhenSleepsWakeLate) {
  // The lock sound's shape after some silence; every sleep wakes 300 us
  // late, or later than can be made up (25 ms). workMicros passes between the
  // delays, with a key poll (the game's own work) or without (the machine
  // kept the game from its next line).
  const struct {
    const char* name;
    uint64_t oversleep, workMicros, toneMicros;
    bool polls;
    std::vector<uint64_t> lengths;  // of the four tones, then the silence after
  } cases[] = {
      // Each tone change is stamped where the delay before it was due to
      // end, and the next delay runs from that stamp, so late wake-ups
      // shorten nothing and lengthen nothing, the first tone included.
      {"late wake-ups", 300, 0, 0, false, {1000, 1000, 2000, 2000, 30000}},
      // A backend slow to take a tone change (a browser's first calls) costs
      // no tone any time.
      {"slow tone changes", 300, 0, 400, false, {1000, 1000, 2000, 2000, 30000}},
      // Work between the delays is the game's time, not a late wake-up:
      // here 500 us and a key poll, which naps a millisecond and wakes as
      // late as every sleep. The silence at the end follows its delay
      // directly.
      {"work between", 300, 500, 0, true, {3100, 3100, 4100, 4100, 30000}},
      // A busy machine that keeps the game from the line after a delay costs
      // no tone any time either, however long, up to what can be made up.
      {"a busy machine between", 300, 3000, 0, false, {1000, 1000, 2000, 2000, 30000}},
      // A stall too long to make up: every tone keeps its length after it.
      {"stall", 25000, 0, 0, false, {26000, 26000, 27000, 27000, 55000}},
  };
  const uint16_t hz[] = {1800, 1000, 300, 600, 0};
  const uint16_t ms[] = {1, 1, 2, 2, 30};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeMachine fake;
    PlatformCore platform(gfx, fake);
    platform.DelayMs(40);
    fake.oversleepMicros = c.oversleep;
    fake.toneMicros = c.toneMicros;
    for (int i = 0; i < 5; ++i) {
      fake.now += c.workMicros;
      if (c.polls) platform.KeyAvailable();
      if (hz[i] != 0) {
        platform.StartTone(hz[i]);
      } else {
        platform.StopTone();
      }
      platform.DelayMs(ms[i]);
    }
    platform.StopTone();
    ASSERT_EQ(fake.tones.size(), 6u);
    std::vector<uint64_t> lengths;
    for (size_t i = 0; i + 1 < fake.tones.size(); ++i) {
      lengths.push_back(fake.tones[i + 1].micros - fake.tones[i].micros);
    }
    EXPECT_EQ(lengths, c.lengths);
  }
}

TEST_F(PlatformCoreTest, DelaysAndTheClockCountFromStartUp) {
  FakeMachine fake;
  PlatformCore fresh(gfx, fake);
  EXPECT_EQ(fresh.MonotonicMicros(), 0u);
  fresh.DelayMs(1234);
  EXPECT_EQ(fresh.MonotonicMicros(), 1234 * kMs);
  EXPECT_EQ(fresh.TimeOfDayMs(), 1234u);
  // The machine hears of it: it is the game's seed.
  EXPECT_EQ(fake.timesOfDayRead, (std::vector<uint32_t>{1234}));
  EXPECT_EQ(fresh.ClockHundredths(), 23);
  fresh.WaitUntilMicros(2000 * kMs + 7);
  EXPECT_EQ(fresh.MonotonicMicros(), 2000 * kMs + 7);
  fresh.WaitUntilMicros(5);
  EXPECT_EQ(fresh.MonotonicMicros(), 2000 * kMs + 7);
}

TEST_F(PlatformCoreTest, RefreshesComeAtSixtyHertzAndPresentOnlyChanges) {
  OpenDisplay();
  gfx.PutPixel(3, 4, 12);
  core->DelayMs(50);
  EXPECT_EQ(PresentTimes(), (std::vector<uint64_t>{16666}));

  // A hidden page's drawing is not shown.
  gfx.SetActivePage(1);
  gfx.PutPixel(3, 4, 9);
  core->DelayMs(100);
  EXPECT_EQ(machine.presents.size(), 1u);

  gfx.SetVisualPage(1);
  core->DelayMs(17);
  ASSERT_EQ(machine.presents.size(), 2u);
  EXPECT_EQ(machine.presents.back().second, 1);

  gfx.SetRGBPalette(HardwareColourOfIndex(9), 63, 0, 0);
  core->DelayMs(17);
  EXPECT_EQ(machine.presents.size(), 3u);
}

TEST_F(PlatformCoreTest, NothingIsPresentedWhileTheDisplayIsClosed) {
  gfx.PutPixel(0, 0, 5);
  core->DelayMs(100);
  EXPECT_TRUE(machine.presents.empty());
  OpenDisplay();
  core->DelayMs(17);
  EXPECT_EQ(machine.presents.size(), 1u);
  core->CloseGraph();
  gfx.PutPixel(0, 0, 6);
  core->DelayMs(100);
  EXPECT_EQ(machine.presents.size(), 1u);
}

TEST_F(PlatformCoreTest, ALostPictureIsPresentedAgainUnchanged) {
  OpenDisplay();
  core->DelayMs(20);
  ASSERT_EQ(machine.presents.size(), 1u);
  machine.At(machine.now + 5 * kMs, [](InputSink& sink) { sink.InvalidateDisplay(); });
  core->DelayMs(30);
  EXPECT_EQ(PresentTimes(), (std::vector<uint64_t>{16666, 33333}));
}

TEST_F(PlatformCoreTest, SecondFlipInOneRefreshWaitsForTheNextRefresh) {
  core->DelayMs(2);
  core->BeforeFlip();
  EXPECT_EQ(core->MonotonicMicros(), 2 * kMs);
  core->AfterFlip();
  core->BeforeFlip();
  EXPECT_EQ(core->MonotonicMicros(), 16666u);
  core->AfterFlip();
  // A refresh passed since that flip: no wait.
  core->DelayMs(20);
  const uint64_t before = core->MonotonicMicros();
  core->BeforeFlip();
  EXPECT_EQ(core->MonotonicMicros(), before);
}

TEST_F(PlatformCoreTest, APresentAtOnceNeverComesWithinAFrameOfTheLast) {
  machine.presentsAtOnce = true;
  StartCore();
  OpenDisplay();
  core->DelayMs(5);
  // The first picture goes at once, not at the grid's first refresh.
  EXPECT_EQ(PresentTimes(), (std::vector<uint64_t>{0}));
  core->DelayMs(20);
  gfx.PutPixel(1, 1, 3);
  core->AfterFlip();
  core->DelayMs(1);
  // Twenty-five milliseconds after the last present: shown at once.
  EXPECT_EQ(PresentTimes(), (std::vector<uint64_t>{0, 25000}));
  // That refresh showed the flip: the next flip goes ahead, but its picture
  // waits a frame from the last present, and so does a third flip.
  gfx.PutPixel(2, 2, 3);
  core->BeforeFlip();
  EXPECT_EQ(core->MonotonicMicros(), 26000u);
  core->AfterFlip();
  core->BeforeFlip();
  EXPECT_EQ(core->MonotonicMicros(), 25000u + 16666u);
  EXPECT_EQ(PresentTimes(), (std::vector<uint64_t>{0, 25000, 41666}));
}

// A present that would overrun a delay waits for the delay's end. Through a
// run of delays shorter than a present (the sweep after a row wipe is one of
// 1 ms delays) it still comes within a frame of its refresh, on the grid as
// on a screen that paces itself.
TEST(PlatformCoreDeferral, APresentPutOffThroughShortDelaysIsNeverAFrameLate) {
  for (const bool screenPaced : {false, true}) {
    SCOPED_TRACE(screenPaced ? "a screen of its own pace" : "the grid");
    GraphicsDevice gfx;
    FakeMachine machine;
    machine.screenPaced = screenPaced;
    machine.screenMoments = {0, kStart + 10 * kMs};
    machine.presentMicros = 2 * kMs;
    PlatformCore core(gfx, machine);
    std::string error;
    ASSERT_TRUE(core.InitGraph(error));
    gfx.SetGraphMode();
    gfx.SetActivePage(0);
    gfx.SetVisualPage(0);
    // The first picture, which measures what a present costs.
    core.DelayMs(40);
    ASSERT_EQ(machine.presents.size(), 1u);
    gfx.PutPixel(1, 1, 3);
    const uint64_t changedAt = machine.now;
    for (int delay = 0; delay < 300; ++delay) core.DelayMs(1);
    ASSERT_GE(machine.presents.size(), 2u) << "the change was not shown during the delays";
    // Its refresh within a frame of the change, the present within a frame of that.
    EXPECT_LE(machine.presents[1].first - changedAt, 2 * 16667u);
  }
}

TEST_F(PlatformCoreTest, KeyPollSleepsAMillisecondOrWakesForTheKey) {
  TypeAt(kStart + 1500, 'a');
  EXPECT_FALSE(core->KeyAvailable());
  EXPECT_EQ(core->MonotonicMicros(), 1 * kMs);
  EXPECT_TRUE(core->KeyAvailable());
  EXPECT_EQ(core->MonotonicMicros(), 1500u);
  EXPECT_TRUE(core->KeyAvailable());
  EXPECT_EQ(core->MonotonicMicros(), 1500u);
  EXPECT_EQ(core->ReadKeyCode(), 'a');
}

// The play loop's shape: read the hundredths, poll the keys, then act on
// what was read. It must act the moment the hundredths change, and sleep
// through each hundredth in one go.
TEST_F(PlatformCoreTest, ALoopWatchingTheHundredthsActsAtEachChangeAndWakesOncePerHundredth) {
  FakeMachine fake;
  fake.startTimeOfDayMs = 12 * 3600 * 1000 + 3;  // the hundredths change at 7 ms, 17 ms...
  PlatformCore watched(gfx, fake);
  std::vector<uint64_t> actedAt;
  int last = -1;
  while (fake.now - kStart < 100 * kMs) {
    const int seen = watched.ClockHundredths();
    EXPECT_FALSE(watched.KeyAvailable());
    if (last >= 0 && seen != last) actedAt.push_back(fake.now - kStart);
    last = seen;
  }
  const std::vector<uint64_t> changes{7000,  17000, 27000, 37000, 47000,
                                      57000, 67000, 77000, 87000, 97000};
  EXPECT_EQ(actedAt, changes);
  // The first poll naps a millisecond, not knowing the loop yet; then one
  // sleep to each change, the last one past the end.
  EXPECT_EQ(fake.sleeps, 1u + changes.size() + 1u);
}

// The play loop with its fall timer: it says when the timer runs out, and its
// polls sleep through the hundredths before then, waking for a key.
TEST_F(PlatformCoreTest, ALoopThatSaysWhenItActsSleepsUntilThenOrUntilAKey) {
  FakeMachine fake;
  fake.startTimeOfDayMs = 12 * 3600 * 1000 + 3;
  fake.At(kStart + 20 * kMs, [](InputSink& sink) { sink.TypeKeystroke(Plain('a')); });
  PlatformCore watched(gfx, fake);
  constexpr int kStepWait = 4;
  std::vector<uint64_t> actedAt;
  std::vector<uint64_t> keysAt;
  int base = watched.ClockHundredths();
  while (fake.now - kStart < 100 * kMs) {
    const int elapsed = (watched.ClockHundredths() - base + 100) % 100;
    watched.ClockActsIn(kStepWait + 1 - elapsed);
    if (watched.KeyAvailable()) {
      keysAt.push_back(fake.now - kStart);
      watched.ReadKeyCode();
    }
    if (elapsed > kStepWait) {
      actedAt.push_back(fake.now - kStart);
      base = (base + elapsed) % 100;
    }
  }
  EXPECT_EQ(keysAt, (std::vector<uint64_t>{20 * kMs}));
  EXPECT_EQ(actedAt, (std::vector<uint64_t>{47 * kMs, 97 * kMs}));
  // A nap to learn the loop, the sleep the key ends, a nap after it, then
  // one sleep to each action and one past the end.
  EXPECT_EQ(fake.sleeps, 6u);
}

TEST_F(PlatformCoreTest, PauseFreezesEverythingUntilTheNextKeyWhichIsSwallowed) {
  core->StartTone(440);
  machine.At(kStart + 10 * kMs, [](InputSink& sink) { sink.PressPause(); });
  TypeAt(kStart + 500 * kMs, 'p');
  TypeAt(kStart + 600 * kMs, 'b');
  core->DelayMs(20);
  // 10 ms before the pause and 10 ms after it; the clock did not see it.
  EXPECT_EQ(machine.now, kStart + 510 * kMs);
  EXPECT_EQ(core->MonotonicMicros(), 20 * kMs);
  EXPECT_EQ(core->ReadKeyCode(), 'b');
  EXPECT_FALSE(core->Paused());
  // The tone stops for the pause and sounds again after it.
  const std::vector<FakeMachine::Tone> expected = {
      {kStart, 440}, {kStart + 10 * kMs, 0}, {kStart + 500 * kMs, 440}};
  EXPECT_EQ(machine.tones, expected);
}

TEST_F(PlatformCoreTest, PauseHoldsAKeyPollAndAPendingKeyAlike) {
  TypeAt(kStart, 'a');
  machine.At(kStart, [](InputSink& sink) { sink.PressPause(); });
  // A second Pause ends the pause, as any key does.
  machine.At(kStart + 300 * kMs, [](InputSink& sink) { sink.PressPause(); });
  EXPECT_TRUE(core->KeyAvailable());
  EXPECT_EQ(machine.now, kStart + 300 * kMs);
  EXPECT_EQ(core->MonotonicMicros(), 0u);
  EXPECT_EQ(core->ReadKeyCode(), 'a');
  EXPECT_FALSE(core->KeyAvailable());
}

TEST_F(PlatformCoreTest, AQuitRequestEndsTheNextWait) {
  machine.At(kStart + 5 * kMs, [](InputSink& sink) { sink.RequestQuit(); });
  EXPECT_THROW(core->DelayMs(10), QuitRequest);
  EXPECT_EQ(core->MonotonicMicros(), 5 * kMs);
  EXPECT_THROW(core->KeyAvailable(), QuitRequest);
  EXPECT_THROW(core->ReadKeyCode(), QuitRequest);
}

TEST_F(PlatformCoreTest, AScreenThatPacesItselfReplacesTheGrid) {
  machine.screenPaced = true;
  machine.screenMoments = {0, kStart + 10 * kMs};
  StartCore();
  OpenDisplay();
  gfx.PutPixel(1, 1, 3);
  core->DelayMs(25);
  EXPECT_EQ(PresentTimes(), (std::vector<uint64_t>{10 * kMs}));
  // The flip waits for the screen's next refresh, not the grid's.
  core->AfterFlip();
  core->BeforeFlip();
  EXPECT_EQ(core->MonotonicMicros(), 30 * kMs);
}

TEST_F(PlatformCoreTest, LosingTheFocusPausesUntilTheFirstKeyAfterItComesBack) {
  OpenDisplay();
  machine.showsPause = true;
  // The page is on screen; from here on only the pause can make a present.
  core->DelayMs(40);
  machine.presents.clear();
  const uint64_t base = machine.now;
  core->StartTone(440);
  machine.At(base + 10 * kMs, [](InputSink& sink) { sink.ChangeFocus(false); });
  machine.At(base + 400 * kMs, [](InputSink& sink) { sink.ChangeFocus(true); });
  TypeAt(base + 700 * kMs, 'p');
  TypeAt(base + 800 * kMs, 'b');
  core->DelayMs(20);
  EXPECT_EQ(machine.now, base + 710 * kMs);
  EXPECT_EQ(core->MonotonicMicros(), 60 * kMs);
  EXPECT_TRUE(core->Focused());
  EXPECT_EQ(core->ReadKeyCode(), 'b');
  const std::vector<FakeMachine::Tone> tones = {
      {base, 440}, {base + 10 * kMs, 0}, {base + 700 * kMs, 440}};
  EXPECT_EQ(machine.tones, tones);
  // The screen says so while it lasts, and the page is shown again at the
  // first refresh after its start and its end, although it did not change.
  const std::vector<std::pair<uint64_t, bool>> shown = {{base + 10 * kMs, true},
                                                        {base + 700 * kMs, false}};
  EXPECT_EQ(machine.pauseShown, shown);
  ASSERT_EQ(machine.presents.size(), 2u);
  EXPECT_GE(machine.presents[0].first, base + 10 * kMs);
  EXPECT_LE(machine.presents[0].first, base + 10 * kMs + RefreshGrid::kFrameMicros);
  EXPECT_GE(machine.presents[1].first, base + 700 * kMs);
  EXPECT_LE(machine.presents[1].first, base + 700 * kMs + RefreshGrid::kFrameMicros);
}

TEST_F(PlatformCoreTest, FocusLostDuringAPauseLeavesItAsItIs) {
  machine.At(kStart + 10 * kMs, [](InputSink& sink) { sink.PressPause(); });
  machine.At(kStart + 20 * kMs, [](InputSink& sink) { sink.ChangeFocus(false); });
  machine.At(kStart + 30 * kMs, [](InputSink& sink) { sink.ChangeFocus(true); });
  TypeAt(kStart + 100 * kMs, 'p');
  TypeAt(kStart + 200 * kMs, 'b');
  // One pause, ended by the first key: the focus did not end it or start a
  // second one.
  EXPECT_EQ(core->ReadKeyCode(), 'b');
  EXPECT_EQ(core->MonotonicMicros(), 110 * kMs);
  EXPECT_EQ(machine.pauseShown.size(), 2u);
}

}  // namespace
}  // namespace molvex
