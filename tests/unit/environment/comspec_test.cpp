#include "../harness.h"

using namespace sim;

// What SvarCOM's resident part would load after the program: the string at
// the offset it keeps, in its environment; "boot drive" for offset 0.
static std::string Reloads(uint16_t resident, uint16_t env) {
  uint16_t at = PeekW(resident, kSvarComComspecWord);
  if (at == 0) return "boot drive";
  std::string s;
  for (uint8_t c; (c = Peek(env, at)) != 0 && s.size() < 128; ++at) s += static_cast<char>(c);
  return s;
}

class SvarComShell : public SimTest {};

// SvarCOM writes COMSPEC last after every program: what PICK_BAT removes or
// shortens in front of it moves it down.
TEST_F(SvarComShell, EveryClearAndPublishLeavesTheShellReloadable) {
  const std::vector<std::string> shell = {"PATH=A:\\", "A1=T", "A2=F", "A3=T", "MENUA=LONGER", "COMSPEC=A:\\COMMAND.COM",
                                          "KEEP=1"};
  struct Case {
    const char* Tail;
    bool Secondary;
    std::vector<std::string> Primary, Command;  // the environments afterwards
  } cases[] = {
      {" !A", false, {"PATH=A:\\", "COMSPEC=A:\\COMMAND.COM", "KEEP=1"}, {}},
      {" !", false, {"PATH=A:\\", "COMSPEC=A:\\COMMAND.COM", "KEEP=1"}, {}},
      {" A MENU X1", false, {"PATH=A:\\", "COMSPEC=A:\\COMMAND.COM", "KEEP=1", "A1=T", "A2=F"}, {}},
      {" A MENU X1", true, shell, {"COMSPEC=A:\\COMMAND.COM", "A1=T", "A2=F"}},
      {" A MENU X1 VM", true, {"PATH=A:\\", "COMSPEC=A:\\COMMAND.COM", "KEEP=1", "A1=T", "A2=F"},
       {"A1=F", "COMSPEC=A:\\COMMAND.COM"}},
      {" A MENU X1 VA", true, {"PATH=A:\\", "COMSPEC=A:\\COMMAND.COM", "KEEP=1", "A1=T", "A2=F"},
       {"COMSPEC=A:\\COMMAND.COM", "A1=T", "A2=F"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Tail) + (c.Secondary ? " in COMMAND /C" : ""));
    Reset();
    SvarComLayout l = SvarComMemory(shell, c.Secondary, {"A1=F", "COMSPEC=A:\\COMMAND.COM"});
    // The resident parts' stacks, down from 1CCh, hold what the calls and interrupts left.
    for (uint16_t at = 0x180; at < 0x1CC; ++at) {
      Poke(l.Primary, at, static_cast<uint8_t>(at * 7));
      if (c.Secondary) Poke(l.Secondary, at, static_cast<uint8_t>(at * 5));
    }
    AddKey(kEnter);
    EXPECT_EQ(RunMenu(Items(2), c.Tail).Status, 0);
    EXPECT_EQ(EnvironmentStrings(l.PrimaryEnv, 1024), c.Primary);
    EXPECT_EQ(Reloads(l.Primary, l.PrimaryEnv), "A:\\COMMAND.COM");
    if (c.Secondary) {
      EXPECT_EQ(EnvironmentStrings(l.SecondaryEnv, 64), c.Command);
      EXPECT_EQ(Reloads(l.Secondary, l.SecondaryEnv), "A:\\COMMAND.COM");
    }
  }
}

TEST_F(SvarComShell, WithoutComspecItReloadsFromTheBootDrive) {
  SvarComLayout l = SvarComMemory({"A1=T", "PATH=A:\\"});
  EXPECT_EQ(Start(" !A").Status, 0);
  EXPECT_EQ(EnvironmentStrings(l.PrimaryEnv, 1024), (std::vector<std::string>{"PATH=A:\\"}));
  EXPECT_EQ(Reloads(l.Primary, l.PrimaryEnv), "boot drive");
}

// A resident part of another layout keeps the offset elsewhere: nothing is
// edited, and the run says so.
TEST_F(SvarComShell, AnUnknownResidentPartIsRefusedAndNothingChanges) {
  const std::vector<std::string> shell = {"A1=T", "COMSPEC=A:\\COMMAND.COM"};
  for (const char* tail : {" !A", " A MENU X1"}) {
    SCOPED_TRACE(tail);
    Reset();
    SvarComLayout l = SvarComMemory(shell);
    // An older layout: other bytes behind the offset's place than the shell it falls back on.
    for (uint16_t i = 0; i < 16; ++i) Poke(l.Primary, static_cast<uint16_t>(kSvarComComspecWord + 2 + i), 'x');
    AddKey(kEnter);
    AddKey(kEnter, 1000);
    Result r = RunMenu(Items(2), tail);
    EXPECT_EQ(r.Status, 92);
    EXPECT_NE(r.Screen.find("ERROR in Pick_Bat press any key to continue!"), std::string::npos) << r.Screen;
    EXPECT_EQ(r.Screen.find("All Environments have been cleared."), std::string::npos) << r.Screen;
    EXPECT_EQ(EnvironmentStrings(l.PrimaryEnv, 1024), shell);
    EXPECT_EQ(PeekW(l.Primary, kSvarComComspecWord), 13);
  }
}

// Another shell's bytes where SvarCOM keeps its offset are not touched.
TEST_F(SvarComShell, OtherShellsAreLeftAsTheyAre) {
  Layout l = StandardMemory({"A1=T", "COMSPEC=C:\\COMMAND.COM"});
  PokeW(l.ShellPsp, kSvarComComspecWord, 0x1234);
  EXPECT_EQ(Start(" !A").Status, 0);
  EXPECT_EQ(EnvironmentStrings(l.ShellEnv, 1088), (std::vector<std::string>{"COMSPEC=C:\\COMMAND.COM"}));
  EXPECT_EQ(PeekW(l.ShellPsp, kSvarComComspecWord), 0x1234);
}
