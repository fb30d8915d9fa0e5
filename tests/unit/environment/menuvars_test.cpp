#include "../harness.h"
#include "run/settings.h"
#include "environment/envblock.h"
#include "environment/menuvars.h"
#include "platform/toolkit/upcase.h"

using namespace sim;

class MenuVariables : public SimTest {
 protected:
  std::string Menu(int items) {
    std::string b = "PICK_BAT a %0\r\nREM T\r\n";
    for (int i = 1; i <= items; ++i) b += "REM item " + std::to_string(i) + "\r\n";
    return b + "GOTO X\r\n";
  }
  std::vector<std::string> Shell() { return EnvironmentStrings(L.ShellEnv, 1088); }
  Layout L;
};

TEST_F(MenuVariables, PublishingWritesOneVariablePerLineAtTheEnd) {
  L = StandardMemory({"PATH=C:\\DOS", "A4=T", "MENUA=x", "A5=F", "COMSPEC=C:\\COMMAND.COM"});
  AddKey(kEnter);
  Result r = RunMenu(Menu(3), " a MENU X2");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(Shell(), (std::vector<std::string>{"PATH=C:\\DOS", "COMSPEC=C:\\COMMAND.COM", "A1=F", "A2=T", "A3=F"}));
}

// Every change leaves only zeros behind the used part: where another program
// left bytes behind the closing zero, and where deletions free room.
TEST_F(MenuVariables, PublishingAndClearingLeaveOnlyZerosBehindTheVariables) {
  const std::vector<std::string> before = {"PATH=C:\\DOS", "A1=T", "A2=F", "MENUA=x", "A3=T", "A4=T", "A5=F", "KEEP=1"};
  struct Case {
    const char* Tail;
    std::vector<std::string> After;
  };
  const Case cases[] = {{" a MENU X2", {"PATH=C:\\DOS", "KEEP=1", "A1=F", "A2=T", "A3=F"}},
                        {" !a", {"PATH=C:\\DOS", "KEEP=1"}}};
  for (const Case& c : cases) {
    for (bool junk : {false, true}) {
      Reset();
      L = StandardMemory(before);
      uint16_t closing = 0;
      for (const std::string& v : before) closing = static_cast<uint16_t>(closing + v.size() + 1);
      for (uint16_t at = closing + 1; junk && at < 1088; ++at) Poke(L.ShellEnv, at, static_cast<uint8_t>(0xA0 + at % 7));
      AddKey(kEnter);
      SCOPED_TRACE(std::string(c.Tail) + (junk ? ", bytes behind the closing zero" : ""));
      EXPECT_EQ(RunMenu(Menu(3), c.Tail).Status, 0);
      ASSERT_EQ(Shell(), c.After);
      uint16_t used = 0;
      for (const std::string& v : c.After) used = static_cast<uint16_t>(used + v.size() + 1);
      std::string behind;
      for (uint16_t at = used; at < 1088; ++at) behind += static_cast<char>(Peek(L.ShellEnv, at));
      EXPECT_EQ(behind, std::string(1088 - used, '\0'));
    }
  }
}

// Clearing walks a block once; what it leaves must be, byte for byte, what
// deleting MENU<identifier> and <identifier>1 to 23 one name at a time leaves:
// only the first of two equal names goes, near misses stay, the tail is zero.
TEST_F(MenuVariables, ClearingLeavesWhatDeletingEachNameLeaves) {
  struct Case {
    std::string Identifier;
    std::vector<std::string> Strings;
  };
  const Case cases[] = {
      {"a",
       {"PATH=C:\\DOS", "A1=T", "A1=second", "MENUA=x", "A10=T", "MENUA=y", "A01=T", "A0=T", "A24=T", "A23=x", "A1",
        "a2=T", "A2X=1", "AA1=T", "MENUA1=z", "=A1=", "A=1", "A100=F", "A230=T", "A2=", "A23=again", "MENUA"}},
      {"M", {"MENUM=1", "M1=T", "MENU=5", "MENUM1=2", "MENUMENUM=3", "M12=F", "MENUM=again"}},
      {"=", {"MENU=x", "MENU==y", "=1=T", "=1==", "MENU", "=23=F", "=24=F", "MENU=again"}},
      {"ab", {"AB1=T", "AB12=F", "A1=T", "MENUAB=1", "ab1=x", "AB=1", "AB7=F"}},
      {"\x82", {"E1=T", "\x82" "1=T", "MENUE=1"}},  // upper-cased through the code page table
      {"B", {"B01=T", "B0=F", "B257=T", "B1=T", "B2=T"}},
      {"A", {"A3=T", "A2=T", "A1=T", "A3=F", "A2=F", "A1=F", "KEEP=1"}},
      {"A", {}},
  };
  for (const Case& c : cases) {
    for (bool junk : {false, true}) {
      SCOPED_TRACE("identifier " + c.Identifier + (junk ? ", bytes behind the closing zero" : ""));
      std::string bytes[2];
      for (int way = 0; way < 2; ++way) {
        Reset();
        ResetUpCaseTable();
        L = StandardMemory(c.Strings);
        for (uint16_t at = 0; junk && at < 1088; ++at)
          if (Peek(L.ShellEnv, at) == 0 && (at == 0 || Peek(L.ShellEnv, at - 1) == 0)) {
            for (uint16_t j = at + 1; j < 1088; ++j) Poke(L.ShellEnv, j, static_cast<uint8_t>(0xA0 + j % 7));
            break;
          }
        Text id;
        TextSet(id, c.Identifier.c_str());
        if (way == 0) {
          ClearMenuVariables(id, kUseCommandEnv);
        } else {
          EnvBlock b = CommandEnv();
          Text name, empty;
          TextClear(empty);
          TextSet(name, ("MENU" + c.Identifier).c_str());
          EnvSetVar(b, name, empty);
          for (int n = 1; n <= 23; ++n) {
            TextSet(name, (c.Identifier + std::to_string(n)).c_str());
            EnvSetVar(b, name, empty);
          }
        }
        for (uint16_t at = 0; at < 1088; ++at) bytes[way] += static_cast<char>(Peek(L.ShellEnv, at));
      }
      EXPECT_EQ(bytes[0], bytes[1]);
    }
  }
  // A block without its closing zero is left as it is.
  L = StandardMemory({});
  for (uint16_t at = 0; at < 1088; ++at) Poke(L.ShellEnv, at, 'A');
  Poke(L.ShellEnv, 1, '1');
  Poke(L.ShellEnv, 2, '=');
  Text id;
  TextSet(id, "A");
  ClearMenuVariables(id, kUseCommandEnv);
  EXPECT_EQ(Peek(L.ShellEnv, 0), 'A');
  EXPECT_EQ(Peek(L.ShellEnv, 3), 'A');
  EXPECT_EQ(Peek(L.ShellEnv, 1087), 'A');
}

TEST_F(MenuVariables, TwelveLinesNeed63Bytes) {
  struct Case {
    int Free;
    int Status;
  };
  for (Case c : {Case{60, 90}, Case{62, 90}, Case{63, 0}}) {
    Reset();
    // The shell's block: 1088 bytes; PATH=... takes 12; a filler leaves c.Free.
    std::string filler = "F=" + std::string(1088 - 1 - 12 - 3 - c.Free, 'x');
    L = StandardMemory({"PATH=C:\\DOS", filler});
    AddKey(kEnter);
    AddKey(kEnter, 500);
    Result r = RunMenu(Menu(12), " A MENU X");
    EXPECT_EQ(r.Status, c.Status) << c.Free << " bytes free";
    if (c.Status == 90) {
      SCREEN_TRACE();
      EXPECT_NE(ScreenText().find("THERE IS NOT SUFFICIENT ENVIRONMENT SPACE!!!"), std::string::npos);
    } else {
      EXPECT_EQ(Shell().back(), "A12=T");
    }
  }
}

TEST_F(MenuVariables, VuWritesOnlyTheProgramsOwnCopy) {
  L = StandardMemory({"PATH=C:\\DOS"});
  AddKey(kEnter);
  Result r = RunMenu(Menu(3), " A MENU X VU");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(Shell(), (std::vector<std::string>{"PATH=C:\\DOS"}));
  EXPECT_EQ(EnvironmentStrings(L.ProgramEnv, 0x21 * 16).back(), "A3=T");
}

TEST_F(MenuVariables, VaWithOneInterpreterWritesItsBlockOnceAndSucceeds) {
  // 5 bytes free after the first pass would fail a second estimate of 15: the block is written once.
  std::string filler = "F=" + std::string(1088 - 1 - 12 - 3 - 20, 'x');
  L = StandardMemory({"PATH=C:\\DOS", filler});
  AddKey(kEnter);
  Result r = RunMenu(Menu(3), " A MENU X1 VA");
  EXPECT_EQ(r.Status, 0);
  std::vector<std::string> shell = Shell();
  EXPECT_EQ(std::vector<std::string>(shell.end() - 3, shell.end()), (std::vector<std::string>{"A1=T", "A2=F", "A3=F"}));
}

TEST_F(MenuVariables, APublishIntoAMissingEnvironmentIs90) {
  L = StandardMemory({"PATH=C:\\DOS"});
  MakeMcb(0x0300, 'Z', 0x0201, 0x44);  // the shell's environment no longer belongs to a chain block
  MakePsp(0x0201, 0x0201, 0x0301);
  MakeMcb(0x0200, 'M', 0x0999, 0xFF);  // the shell's PSP starts no block of its own
  PC.OwnPsp = 0x9000;                   // no parent links to follow
  MakePsp(0x9000, 0x9000, 0);
  AddKey(kEnter);
  AddKey(kEnter, 500);
  EXPECT_EQ(RunMenu(Menu(2), " A MENU X").Status, 90);
}

TEST_F(MenuVariables, ClearAllFindsOneCharacterIdentifiersWithALineOneVariable) {
  L = StandardMemory({"PATH=C:\\DOS", "A1=T", "A2=F", "MENUA=X", "B1=F", "AB1=T", "Q2=T", "z1=T"});
  Result r = Start(" !");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(RowText(3, 1, 35), "All Environments have been cleared.");
  EXPECT_EQ(Shell(), (std::vector<std::string>{"PATH=C:\\DOS", "AB1=T", "Q2=T", "z1=T"}));
}

TEST_F(MenuVariables, ClearAllWalksADamagedChainOncePerEnvironment) {
  // The chain runs into zeroed memory with no last block: each walk takes 4096
  // blocks before the parent links find the shell. 222 walks would take seconds on a 386.
  MakeMcb(0x0200, 'M', 0x0201, 0x00FF);
  MakePsp(0x0201, 0x0201, 0x0301);
  MakeMcb(0x0300, 'M', 0x0201, 0x0010);
  MakeEnvironment(0x0301, {"PATH=C:\\DOS", "A1=T", "B1=F"}, "");
  MakeMcb(0x8FFF, 'M', 0x9000, 0x0010);
  MakePsp(0x9000, 0x0201, 0);
  PC.FirstMcb = 0x2000;
  PC.OwnPsp = 0x9000;
  PC.MemoryReads = 0;
  EXPECT_EQ(Start(" !").Status, 0);
  EXPECT_EQ(EnvironmentStrings(0x0301, 256), (std::vector<std::string>{"PATH=C:\\DOS"}));
  EXPECT_LT(PC.MemoryReads, 1000000u) << "bytes read";
}

TEST_F(MenuVariables, ClearListedIdentifiersAndTheIgnoredParameters) {
  L = StandardMemory({"A1=T", "B1=T", "C1=T", "-1=T", "MENUB=1"});
  EXPECT_EQ(Start(" !A-B MENU.BAT X").Status, 0);
  EXPECT_EQ(Shell(), (std::vector<std::string>{"C1=T"}));
}

TEST_F(MenuVariables, AnExclamationMarkAmongTheOptionsClearsInsteadOfShowingTheMenu) {
  L = StandardMemory({"A1=T", "B1=T", "B7=F"});
  Result r = RunMenu(Menu(3), " A MENU X !B");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(Shell(), (std::vector<std::string>{"A1=T"}));
  EXPECT_EQ(ScreenText().find("item"), std::string::npos);
}

// A name that holds "=" ends at its first "=": PATH=1=T would read as PATH,
// and MENU plus "=" is the name MENU.
TEST_F(MenuVariables, AnIdentifierHoldingEqualsIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* Tail;
    int Status;
  };
  const Case cases[] = {
      {" PATH= MENU X", 30},
      {" != MENU", 30},
      {" A MENU !B=", 30},
      {" !", 0},  // clears A1, and no identifier "=" through the variable =1
      {" PATH= MENU", 1},  // a plain choice names no variable
  };
  const std::vector<std::string> variables = {"PATH=C:\\DOS", "MENU=keep", "=1=odd", "A1=T"};
  for (const Case& c : cases) {
    Reset();
    L = StandardMemory(variables);
    AddKey(kEnter, 100);
    PutFile("C:\\MENU.BAT", "PICK_BAT PATH= %0\r\nREM T\r\nREM item 1\r\nREM item 2\r\nGOTO X\r\n");
    Result r = Start(c.Tail);
    SCREEN_TRACE();
    EXPECT_EQ(r.Status, c.Status) << c.Tail;
    std::vector<std::string> expected = variables;
    if (c.Status == 0) expected.pop_back();
    EXPECT_EQ(Shell(), expected) << c.Tail;
    if (c.Status != 30) continue;
    EXPECT_EQ(RowText(4, 1, 61), "The identifier must not hold \"=\" in check-box or clear mode. ") << c.Tail;
    EXPECT_EQ(RowText(5, 1, 44), "ERROR in Pick_Bat press any key to continue!") << c.Tail;
  }
}

TEST_F(MenuVariables, ClearModeWithNothingToClearStillSaysSo) {
  L = StandardMemory({"PATH=C:\\DOS"});
  EXPECT_EQ(Start(" !+").Status, 0);
  EXPECT_EQ(RowText(3, 1, 35), "All Environments have been cleared.");
}

TEST_F(MenuVariables, VaWritesCommandThenMasterAndAFailingMasterKeepsTheCommandWrites) {
  // A primary shell with a tiny environment and a secondary one that runs the batch file.
  MakeMcb(0x0100, 'M', 0x0101, 0x00FF);
  MakePsp(0x0101, 0x0101, 0x0201);
  MakeMcb(0x0200, 'M', 0x0101, 0x0001);  // 16 bytes: too small for three lines
  MakeEnvironment(0x0201, {"P=1"}, "");
  MakeMcb(0x0202, 'M', 0x0203, 0x0050);
  MakePsp(0x0203, 0x0203, 0x0254);
  MakeMcb(0x0253, 'M', 0x0203, 0x0020);
  MakeEnvironment(0x0254, {"S=2"}, "");
  MakeMcb(0x0274, 'M', 0x027A, 0x0004);  // the program's environment
  MakeEnvironment(0x0275, {"S=2"}, "C:\\PICK_BAT.COM");
  MakeMcb(0x0279, 'Z', 0x027A, 0x1000);  // the program
  MakePsp(0x027A, 0x0203, 0x0275);
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = 0x027A;
  AddKey(kEnter);
  AddKey(kEnter, 500);
  Result r = RunMenu(Menu(3), " A MENU X2 VA");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 90);
  EXPECT_EQ(EnvironmentStrings(0x0254, 0x200), (std::vector<std::string>{"S=2", "A1=F", "A2=T", "A3=F"}));
  EXPECT_EQ(EnvironmentStrings(0x0201, 16), (std::vector<std::string>{"P=1"}));
}
