// The main menu and the file-management menu.
#include "app/menus.h"
#include "app/program_error_trap.h"
#include "kit/framed_box.h"
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "wordlists/edit_list.h"
#include "wordlists/look_at_list.h"
#include "wordlists/new_list.h"

namespace quillow {

// Each menu closes the open files, draws its screen and returns the Place that the pressed key
// stands for instead of calling it, so menus don't nest however often the user goes back and
// forth. Other keys are ignored and the wait goes on. Esc ends the program here, but in the file
// menu it only leads back here.
Place mainMenu(Session& session) {
  Console& console = session.console;
  // Set on every entry, so a different trap left in the routes by an earlier place does not stay
  // in force.
  session.routes.trap = programErrorTrap;
  console.CloseAll();
  drawMenuScreen(console, 5, 18, 12, 68,
                 {{8, 20, "Do you want to"},
                  {10, 30, "<1> test yourself?"},
                  {12, 30, "<2> do file management?"},
                  {14, 30, "<Esc> quit?"}});
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter('1')) return Place{runTester};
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
  // programErrorTrap comes here on Esc after drawing its message in whatever mode was active, so
  // text mode is set again before the menu is drawn.
  console.SetScreenMode(ScreenMode::TextScreen);
  drawMenuScreen(console, 5, 20, 12, 68,
                 {{7, 20, "Do you want to "},
                  {9, 30, "<1> make a new word list?"},
                  {11, 30, "<2> edit an existing word list?"},
                  {13, 30, "<3> add to an existing word list?"},
                  {15, 30, "<4> look at a word list?"},
                  {17, 30, "<Esc> quit?"}});
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter('1')) return Place{newList};
    if (key.isCharacter('2')) return Place{editList};
    if (key.isCharacter('3')) return Place{addToList};
    if (key.isCharacter('4')) return Place{lookAtList};
    if (key.isCharacter(keys::kEsc)) return Place{mainMenu};
  }
}

}  // namespace quillow
