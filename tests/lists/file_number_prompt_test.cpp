// The file-number prompt of the four workflows: its layout, its keys and the refused texts.
#include "wordlists/file_number_prompt.h"

#include <gtest/gtest.h>

#include <optional>

#include "console/errors.h"
#include "kit/box_characters.h"
#include "word_list_fixture.h"

namespace quillow::testing {
namespace {

// Feeds scripted keys to the file-number prompt and checks the screen, the result and the number
// text it leaves in the session state. Each test builds a fresh session and hands its keys to the
// helper below, which runs the prompt until it returns or the keys run out. Running out is used on
// purpose: it freezes the prompt while it waits, so its drawing and cursor can be examined.
struct PromptRun {
  std::optional<bool> result;  // nothing: the keys ran out while the prompt waited
  std::string numberText;
};

PromptRun runPrompt(DirectSession& s, FileWorkflow workflow, const std::string& keys) {
  s.keys(keys);
  PromptRun run;
  try {
    run.result = runFileNumberPrompt(s.session, workflow);
  } catch (const ProgramExit&) {
  }
  // Read after the catch, so the text is reported even when the prompt never returned.
  run.numberText = s.state.wordLists.numberText;
  return run;
}

TEST(FileNumberPrompt, EachWorkflowDrawsItsBoxTextHintAndInputPosition) {
  // The input column is listed separately because it does not always follow the text. For NewList
  // 16 + 46 characters gives 62, but for LookAt 21 + 36 gives 57 while input starts at 56, on the
  // last trailing blank.
  const struct {
    FileWorkflow workflow;
    int left, right, column;
    std::string text;
    int input;
    std::optional<EntryMode> mode;
  } cases[] = {
      {FileWorkflow::NewList, 12, 68, 16, "What number file do you want this file to be? ", 62,
       EntryMode::NewList},
      {FileWorkflow::Edit, 12, 68, 22, "Which file do you want to edit?  ", 55, EntryMode::Change},
      {FileWorkflow::AddTo, 10, 68, 22, "Which file do you want to add to?  ", 57,
       EntryMode::AddTo},
      {FileWorkflow::LookAt, 10, 69, 21, "Which file do you want to look at?  ", 56, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DirectSession s;
    s.state.wordLists.entryMode = EntryMode::Change;
    // Starting in graphics shows that the prompt itself switches to the text screen.
    s.console.SetScreenMode(ScreenMode::GraphicsScreen);
    // No keys at all, so the prompt stops at its first wait, still active.
    runPrompt(s, c.workflow, "");
    const TextScreen& t = s.text();
    EXPECT_EQ(s.console.screenMode(), ScreenMode::TextScreen);
    EXPECT_EQ(t.cell(8, c.left).character, box::kDoubleTopLeft);
    EXPECT_EQ(t.cell(12, c.right).character, box::kDoubleBottomRight);
    EXPECT_EQ(t.cell(13, c.right + 2).background, colour::kBlack);  // the shadow
    EXPECT_EQ(textAt(t, 10, c.column, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(t.cell(10, c.column).foreground, colour::kWhite);
    EXPECT_EQ(t.cell(10, c.column).background, colour::kBlue);
    EXPECT_EQ(textAt(t, 24, 24, 32), "Press <F1> to see the directory.");
    EXPECT_EQ(t.cell(24, 24).foreground, colour::kBlack);
    EXPECT_EQ(t.cell(24, 24).background, colour::kCyan);
    EXPECT_EQ(t.cell(2, 2).background, colour::kCyan);
    EXPECT_EQ(t.cursorRow, 10);
    EXPECT_EQ(t.cursorColumn, c.input);
    EXPECT_TRUE(t.cursorVisible);
    EXPECT_TRUE(s.state.wordLists.numberPromptActive);
    // LookAt has no mode of its own and must leave the Change set above untouched.
    EXPECT_EQ(s.state.wordLists.entryMode, c.mode.value_or(EntryMode::Change));
  }
}

TEST(FileNumberPrompt, KeysEditAcceptRefuseAndLeave) {
  // Accepted text is kept as typed, so 007 keeps its zeros and 7x its letter. In the 1000 row the
  // fourth character has already emptied the field, so Enter meets an empty text. The last five
  // rows leave with false and drop the digits typed.
  const struct {
    std::string keys;
    std::optional<bool> result;
    std::string numberText;
  } cases[] = {
      {"1{Enter}", true, "1"},
      {"999{Enter}", true, "999"},
      {"007{Enter}", true, "007"},
      {"7x{Enter}", true, "7x"},
      {"{BS}{BS}5{Enter}", true, "5"},  // Backspace on an empty field does nothing
      {"12{BS}3{Enter}", true, "13"},
      {"12349{Enter}", true, "9"},         // the fourth character empties the field
      {"12{F1}{Esc}3{Enter}", true, "3"},  // typed digits are lost with the listing
      {"{Enter}4{Enter}", true, "4"},      // each refused text brings the prompt back empty
      {"0{Enter}4{Enter}", true, "4"},
      {"1000{Enter}4{Enter}", true, "4"},
      {"-5{Enter}4{Enter}", true, "4"},
      {"abc{Enter}4{Enter}", true, "4"},
      {"1.5{Enter}4{Enter}", true, "4"},
      {"1.{Enter}4{Enter}", true, "4"},
      {"1 2{Enter}4{Enter}", true, "4"},
      {"1/{Enter}4{Enter}", true, "4"},
      {"12{Esc}", false, ""},
      {"1{Tab}", false, ""},
      {"1{Up}", false, ""},
      {"1{F2}", false, ""},
      {"1{C-a}", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    DirectSession s;
    s.folder.write("RUSS1.DAT", "");  // a list, so that F1 shows the listing
    const PromptRun run = runPrompt(s, FileWorkflow::NewList, c.keys);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.numberText, c.numberText);
    // Guards against an early return: had the empty text in {Enter}4{Enter} been accepted, two
    // keys would be left over.
    EXPECT_EQ(s.display.keysLeft(), 0u);
  }
}

// A refused text and a fourth character leave the prompt drawn afresh, empty, no message.
TEST(FileNumberPrompt, RefusalRedrawsAnEmptyPrompt) {
  // Four routes to the same empty prompt: a refused zero, a refused fraction, a fourth character,
  // and plain erasing.
  for (const std::string keys : {"0{Enter}", "1.5{Enter}", "1234", "12{BS}{BS}"}) {
    SCOPED_TRACE(keys);
    DirectSession s;
    runPrompt(s, FileWorkflow::AddTo, keys);
    const TextScreen& t = s.text();
    // The 39 columns run from 22 to 60: 35 of text, then four blanks from the input column 57,
    // enough for three digits and the one that overflows.
    EXPECT_EQ(textAt(t, 10, 22, 39), "Which file do you want to add to?      ");
    EXPECT_EQ(t.cursorColumn, 57);
    EXPECT_EQ(textAt(t, 24, 1, 80),
              std::string(23, ' ') + "Press <F1> to see the directory." + std::string(25, ' '));
    // Rows 8 to 13 hold the box and its shadow and row 24 the hint, so they are not in this blank
    // list.
    for (int row : {1, 2, 3, 5, 6, 7, 14, 15, 16, 20, 25})
      EXPECT_EQ(textAt(t, row, 1, 80), std::string(80, ' ')) << row;
  }
}

TEST(FileNumberPrompt, TypedCharactersEchoAtTheInputPosition) {
  DirectSession s;
  // The erased 4 must leave no trace: 1 and 2 land in columns 56 and 57, and the cursor rests on
  // 58.
  runPrompt(s, FileWorkflow::LookAt, "4{BS}12");
  EXPECT_EQ(textAt(s.text(), 10, 56, 3), "12 ");
  EXPECT_EQ(s.text().cursorColumn, 58);
}

}  // namespace
}  // namespace quillow::testing
