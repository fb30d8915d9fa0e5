// The menu reader's fixture: a whole run reads the menu, which the tests
// then look at in the reader's records.
#pragma once
#include "../harness.h"
#include "run/settings.h"
#include "menufile/menu.h"

class MenuReader : public SimTest {
 protected:
  // Reads the menu through a whole run that ends at once with Enter.
  sim::Result Read(const std::string& batch, const std::string& options = "",
                   std::vector<std::string> vars = {"PATH=C:\\DOS"}) {
    sim::StandardMemory(vars);
    sim::AddKey(kEnter);
    return RunMenu(batch, " A MENU " + options);
  }
  std::string Item(uint8_t k) { return std::string(MenuItem(k).Chars, MenuItem(k).Length); }
  std::string Title() { return std::string(MenuTitle().Chars, MenuTitle().Length); }
};
