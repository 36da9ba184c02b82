// The main menu and the file-management menu.
#include "shell/framed_box.h"
#include "shell/menus.h"
#include "shell/screen_text.h"
#include "shell/session.h"
#include "wordlists/new_list.h"

namespace quillow {

// Shows the two top menus, each of which draws its box, waits for a key and returns the next Place
// instead of calling it. Both close all open files on entry, so a screen that leads back here need
// not have done so. Esc goes up one level: from the file menu to the main menu, and from there to
// the end of the program.
Place mainMenu(Session& session) {
  Console& console = session.console;
  // From here on trapError passes errors to programErrorTrap, which throws UnhandledError, even if
  // the tester's trap was active before.
  session.state.trap = ActiveTrap::Program;
  console.CloseAll();
  console.SetColours(15, 3);
  console.ClearScreen();
  drawFramedBox(console, 5, 18, 12, 68);
  printAt(console, 8, 20, "Do you want to");
  printAt(console, 10, 30, "<1> test yourself?");
  printAt(console, 12, 30, "<2> do file management?");
  printAt(console, 14, 30, "<Esc> quit?");
  console.MoveCursor(std::nullopt, std::nullopt, false);
  for (;;) {
    const KeyPress key = console.waitKey();
    if (key.isCharacter('2')) return Place{fileMenu};
    if (key.isCharacter(keys::kEsc)) {
      console.ClearScreen();
      console.CloseAll();
      return kEndProgram;
    }
  }
}

Place fileMenu(Session& session) {
  Console& console = session.console;
  console.CloseAll();
  // Set before drawing because this menu can be reached from a screen in another mode; the box is
  // made of text characters.
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(15, 3);
  console.ClearScreen();
  drawFramedBox(console, 5, 20, 12, 68);
  printAt(console, 7, 20, "Do you want to ");
  printAt(console, 9, 30, "<1> make a new word list?");
  printAt(console, 11, 30, "<2> edit an existing word list?");
  printAt(console, 13, 30, "<3> add to an existing word list?");
  printAt(console, 15, 30, "<4> look at a word list?");
  printAt(console, 17, 30, "<Esc> quit?");
  console.MoveCursor(std::nullopt, std::nullopt, false);
  for (;;) {
    const KeyPress key = console.waitKey();
    if (key.isCharacter('1')) return Place{newList};
    if (key.isCharacter('3')) return Place{addToList};
    if (key.isCharacter(keys::kEsc)) return Place{mainMenu};
  }
}

}  // namespace quillow
