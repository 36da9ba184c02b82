// Speech in the real window: libespeak-ng is not mapped before the first F12 and is after it,
// the answer screen keeps every pixel while the samples reach SDL's disk audio driver; without
// the library one line says so, once, and every key goes on working.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "harness.h"
#include "reviews/record_commands.h"
#include "tester_harness.h"
#include "window_program.h"
#include "window_screen.h"
#include "x_session.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;

// These tests run the program in a real window, type key scripts into it and judge it from
// outside: by the picture of its window, its memory map, its audio file and its output. After a
// script that changes the screen they mostly poll the window for a known text at a known cell, so
// that the next keys are not typed too early. The first test compares the recorded sound with what
// the espeak-ng command makes of the same word. The second preloads a shim and checks the whole
// output after the program has ended.
const std::vector<WordPair> kPairs = {{"yes", russian("да")},
                                      {"no", russian("нет")},
                                      {"milk", russian("молоко")},
                                      {"fir", russian("ёлка")}};

// Linux lists each file mapped into a process in its maps file, so a library loaded during the run
// shows up too. The name is cut before the version, so "libespeak-ng.so.1" matches.
bool speechLibraryMapped(pid_t pid) {
  return readFile("/proc/" + std::to_string(pid) + "/maps").find("libespeak-ng.so") !=
         std::string::npos;
}

std::optional<GraphicsScreen> windowScreen(WindowProgram& program) {
  const auto picture = program.client().grab(program.window());
  if (!picture) return std::nullopt;
  return graphicsOfWindow(*picture);
}

// Waits until the window shows `text` at the cell, or the time runs out.
std::optional<GraphicsScreen> waitForText(WindowProgram& program, int row, int column,
                                          const std::string& text) {
  // A failed grab counts as "not yet" and is tried again. The text's size in bytes is also the
  // number of cells read, so it must take one byte per cell.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto screen = windowScreen(program)) {
      if (mixedTextAt(*screen, row, column, static_cast<int>(text.size())) == text) return screen;
    }
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

// The text stands in single quotes in a shell command, so it must hold no apostrophe.
std::string espeakSamples(const std::string& text) {
  std::string wav;
  FILE* pipe = ::popen(("espeak-ng -v ru --stdout '" + text + "'").c_str(), "r");
  if (pipe == nullptr) return "";
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    wav.append(buffer.data(), read);
  ::pclose(pipe);
  // Drops the 44-byte WAV header, leaving bare samples to look for in the device's file; 44 bytes
  // or fewer give an empty string.
  return wav.size() > 44 ? wav.substr(44) : "";
}

// A macro, because GTEST_SKIP and ASSERT_TRUE return only from the function they stand in; the
// variable arguments let braced lists with commas through.
#define START_SPEECH_WINDOW(program, ...)                                            \
  do {                                                                               \
    if (xsession::findXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed";       \
    std::string why_;                                                                \
    ASSERT_TRUE((program).start(why_, __VA_ARGS__)) << why_;                         \
    std::this_thread::sleep_for(500ms);                                              \
    ASSERT_TRUE(typeScript(program, "{Enter}", why_)) << why_;                       \
    std::this_thread::sleep_for(2s); /* the letters load; keys typed now are lost */ \
  } while (false)

TEST(WindowSpeech, F12MapsTheLibraryKeepsEveryPixelAndItsSamplesReachTheDevice) {
  if (::system("command -v espeak-ng >/dev/null") != 0) GTEST_SKIP() << "no espeak-ng command";
  TempFolder folder;
  folder.write("RUSS1.DAT", listFile(kPairs));
  TempFolder sound;
  const std::string audioFile = (sound.path() / "audio.raw").string();
  WindowProgram program(folder.path());
  START_SPEECH_WINDOW(program, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audioFile}});
  std::string why;
  // A typed test from Russian to English, answered wrong: the wrong-answer screen.
  ASSERT_TRUE(typeScript(program, "111{Enter}1{Enter}21", why)) << why;
  ASSERT_TRUE(waitForText(program, 7, 6, "Translate:")) << "no question";
  // "x" is the English of no pair, so the answer is wrong whichever one was asked.
  ASSERT_TRUE(typeScript(program, "x{Enter}", why)) << why;
  const std::optional<GraphicsScreen> before = waitForText(program, 6, 9, "wrong");
  ASSERT_TRUE(before) << "no answer screen";
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(speechLibraryMapped(program.pid())) << "mapped before anything was spoken";
  // Finds which pair was asked from the screen itself. No Russian word here begins with another,
  // so at most one matches.
  const WordPair* shown = nullptr;
  for (const WordPair& pair : kPairs) {
    if (mixedTextAt(*before, 11, 39, static_cast<int>(pair.russian.size())) == pair.russian)
      shown = &pair;
  }
  ASSERT_NE(shown, nullptr) << "the prompt is none of the pairs' Russian";

  ASSERT_TRUE(typeScript(program, "{F12}", why)) << why;
  const std::string expected = espeakSamples(russianText(shown->russian));
  // Also guards the search below: an empty needle would be found in any file, and a shorter one
  // would prove less.
  ASSERT_GT(expected.size(), 4000u);
  std::string played;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    // The file grows while the word plays, so it is read afresh each time; the first 4000 bytes
    // suffice, wherever they start.
    played = readFile(audioFile);
    if (played.find(expected.substr(0, 4000)) != std::string::npos) break;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(speechLibraryMapped(program.pid())) << "not mapped after F12";
  EXPECT_NE(played.find(expected.substr(0, 4000)), std::string::npos)
      << "the device got " << played.size() << " bytes, without espeak-ng's samples";
  const std::optional<GraphicsScreen> after = windowScreen(program);
  ASSERT_TRUE(after);
  EXPECT_EQ(before->pixels(), after->pixels()) << "F12 changed the answer screen";
  // The next key is taken at once: the next question.
  ASSERT_TRUE(typeScript(program, "{Enter}", why)) << why;
  EXPECT_TRUE(waitForText(program, 7, 6, "Translate:")) << "Enter after F12 went nowhere";
}

TEST(WindowSpeech, WithoutTheLibraryF12SaysSoOnceAndEveryKeyGoesOn) {
  TempFolder folder;
  std::vector<WordPair> pairs;
  // Repeats the four pairs, so k = 5 gives "no" again, to make a listing that needs a second page.
  for (int k = 0; k < 20; ++k) pairs.push_back(kPairs[static_cast<std::size_t>(k % 4)]);
  folder.write("RUSS1.DAT", listFile(pairs));
  WindowProgram program(folder.path());
  // The shim comes before the sanitizers' runtime in a sanitized build, which is no fault.
  const char* asan = std::getenv("ASAN_OPTIONS");
  START_SPEECH_WINDOW(program, {{"LD_PRELOAD", QUILLOW_NO_SPEECH_LIBRARY_SHIM},
                                {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") +
                                                     ":verify_asan_link_order=0"}});
  std::string why;
  ASSERT_TRUE(typeScript(program, "241{Enter}", why)) << why;
  ASSERT_TRUE(waitForText(program, 24, 21, "Press <Enter> to see more")) << "no first page";
  // Two presses here and one on the second page make three chances to repeat the message.
  ASSERT_TRUE(typeScript(program, "{F12}{F12}{Enter}", why)) << why;
  ASSERT_TRUE(waitForText(program, 24, 19, "Press <Enter> to return")) << "no second page";
  ASSERT_TRUE(typeScript(program, "{F12}{Enter}{Esc}{Esc}", why)) << why;
  EXPECT_EQ(program.waitForExit(20s), 0) << program.output();
  // Compares the whole output, so a second copy of the line or any other message fails.
  EXPECT_EQ(program.output(),
            "Quillow's speech needs libespeak-ng.so.1: install the Debian package "
            "libespeak-ng1.\n");
}

}  // namespace
}  // namespace quillow::testing
