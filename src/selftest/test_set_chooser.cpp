// The TestSetChooser: the first and the last list number of a test.
#include <optional>
#include <string>

#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"
#include "wordlists/directory_listing.h"
#include "wordlists/list_size.h"
#include "wordlists/number_text.h"

namespace quillow {

namespace {

// Asks for the first and last list numbers of a test and leaves them in the visit for loadTestSet.
// readListNumberField handles one field and reports through FieldEnd how it ended, and
// testSetChooser turns that into the next step. Unusable input is not corrected in place: the
// chooser returns itself as the next Place, and both fields are asked again.
enum class FieldEnd { Accepted, StartOver, Listing, Cancelled };

struct FieldResult {
  // This default is what makes a plain empty return in readListNumberField mean starting over.
  FieldEnd end = FieldEnd::StartOver;
  double value = 0;
};

constexpr int kFieldColumn = 51;
constexpr int kMaxFieldLength = 3;

// One number field: echoes printable characters, Backspace, Enter, F1 and Esc; any other key,
// a fourth character or an invalid number starts the chooser over.
FieldResult readListNumberField(Console& console, int row) {
  std::string field;
  int column = kFieldColumn;
  console.MoveCursor(row, column, true);
  for (;;) {
    // The length is tested after a character has been echoed and added, so a fourth one appears
    // briefly before the field is given up.
    if (static_cast<int>(field.size()) > kMaxFieldLength) return {};
    const KeyPress key = console.WaitKey();
    if (isDirectoryKey(key)) return {FieldEnd::Listing, 0};
    if (key.isCharacter(keys::kEsc)) return {FieldEnd::Cancelled, 0};
    if (key.isCharacter(keys::kBackspace)) {
      // With nothing left to erase, Backspace starts the chooser over; this also keeps pop_back
      // off an empty string.
      if (field.empty()) return {};
      --column;
      printAt(console, row, column, " ");
      console.MoveCursor(row, column);
      field.pop_back();
      continue;
    }
    if (key.isCharacter(keys::kEnter)) {
      const double value = readNumber(field);
      if (value < 1.0 || value > kLastListNumber) return {};
      return {FieldEnd::Accepted, value};
    }
    if (key.bytes.size() == 1 && key.first() >= 32) {
      printAt(console, row, column, key.bytes);
      ++column;
      field += key.bytes;
      continue;
    }
    return {};
  }
}

}  // namespace

Place testSetChooser(Session& session) {
  Console& console = session.console;
  TesterState& tester = session.tester;
  tester.loadCancelled = false;
  tester.testedBefore = true;
  // loadTestSet appends from the current count, so it has to be 0 before loading.
  tester.testSet.wordCount = 0;
  console.SetColours(colour::kBlack, colour::kCyan);
  console.ClearScreen();
  printAt(console, 3, 23, "Choose the files to be tested.");
  printAt(console, 24, 23, "Press <F1> to see the directory.");
  drawFramedBox(console, 8, 19, 15, 60);
  printAt(console, 10, 22, "Enter beginning file number: ");

  std::optional<double> first;
  for (int row : {10, 15}) {
    if (row == 15) printAt(console, 15, 22, "Enter ending file number: ");
    const FieldResult field = readListNumberField(console, row);
    switch (field.end) {
      case FieldEnd::Accepted:
        break;
      case FieldEnd::StartOver:
        return Place{testSetChooser};
      case FieldEnd::Listing:
        DirectoryListing(console);
        // A beginning number already entered is lost here, since it lives only in this call.
        return Place{testSetChooser};
      case FieldEnd::Cancelled:
        tester.loadCancelled = true;
        return Place{testMenu};
    }
    // The first pass stores its value and goes round again; only the second reaches the checks
    // below, so the visit gets its range when both fields have been accepted.
    if (!first) {
      first = field.value;
      continue;
    }
    // Rounding comes before the comparison, with halves going to even: 2.5 becomes 2 and 3.5
    // becomes 4. Equal numbers are allowed and test a single list.
    const int beginning = roundHalfToEven(*first);
    const int ending = roundHalfToEven(field.value);
    if (beginning > ending) return Place{testSetChooser};
    tester.visit.firstList = beginning;
    tester.visit.lastList = ending;
  }
  return Place{loadTestSet};
}

}  // namespace quillow
