/*
 * Checks how a batch file is searched for, and the path and environment helpers that search rests
 * on, against a simulated PC. A test lays out files, drives and current directories, builds memory
 * with the program's environment, starts the toolkit and then asks the search directly or makes a
 * whole run. The simulated PC is shared state that the fixture resets once per test, so loops that
 * lay out new files call Reset themselves at the head of each pass.
 */
#include "../harness.h"
#include "menufile/lookup.h"
#include "platform/toolkit/toolkit.h"

using namespace sim;

class Lookup : public SimTest {
 protected:
  // Memory is built first and the toolkit started on top of it. Calling this again within a test
  // swaps the environment, while files, drives and current directories stay as they were.
  void Prepare(const std::vector<std::string>& vars, const std::string& programPath = "C:\\UTIL\\PICK_BAT.COM") {
    StandardMemory(vars, 1088, programPath);
    ToolkitStart();
  }
  // Returns the path text even when the search fails; the tests then expect the name as it was
  // given. addedBat says that the ".bat" in the name was appended and not typed.
  std::string Found(const char* name, bool* found = nullptr, bool addedBat = false) {
    Text n, path;
    TextSet(n, name);
    bool f = FindBatchFile(n, path, addedBat);
    if (found) *found = f;
    return std::string(path.Chars, path.Length);
  }
};

static std::string S(const Text& t) { return std::string(t.Chars, t.Length); }

TEST_F(Lookup, SearchOrderIsCurrentDirectoryThenProgramDirectoryThenPath) {
  PutFile("C:\\MENU.BAT", "x");
  PutFile("C:\\UTIL\\MENU.BAT", "x");
  PutFile("C:\\BAT\\MENU.BAT", "x");
  PutFile("C:\\BAT\\ONLY.BAT", "x");
  PutFile("C:\\UTIL\\TOOL.BAT", "x");
  // The empty entry between the two semicolons must not end the search, and the backslash closing
  // the last entry must not be doubled: ONLY.BAT comes back as C:\BAT\ONLY.BAT.
  Prepare({"PATH=C:\\DOS;;C:\\BAT\\"});
  EXPECT_EQ(Found("MENU.BAT"), "MENU.BAT");
  EXPECT_EQ(Found("TOOL.BAT"), "C:\\UTIL\\TOOL.BAT");
  EXPECT_EQ(Found("ONLY.BAT"), "C:\\BAT\\ONLY.BAT");
  // Starts as true, so the false expected below can only come from the call.
  bool found = true;
  EXPECT_EQ(Found("NONE.BAT", &found), "NONE.BAT");
  EXPECT_FALSE(found);
}

TEST_F(Lookup, PathEntriesAreUsedAsWritten) {
  PutFile("C:\\BAT\\MENU.BAT", "x");
  MakeDirectory("C:\\WORK");
  PutFile("C:\\WORK\\DOT.BAT", "x");
  PC.CurrentDir['C'] = "WORK";
  Prepare({"PATH=C:\\DOS; C:\\BAT"}, "");
  EXPECT_EQ(Found("MENU.BAT"), "MENU.BAT") << "a blank behind the ; stays and the candidate is not found";
  Prepare({"PATH=C:\\BAT;C:"});
  EXPECT_EQ(Found("MENU.BAT"), "C:\\BAT\\MENU.BAT");
  // D is a folder within C's host folder, so files put on D: need no other place on the host.
  PC.Drives['D'] = HostFolder('C') + "/d";
  PutFile("D:\\SUB\\TOP.BAT", "x");
  PC.CurrentDir['D'] = "SUB";
  Prepare({"PATH=C:\\DOS;D:"}, "");
  // The entry D: is joined without a backslash. D:\TOP.BAT would name the root, while the file
  // lies in SUB, the drive's current directory.
  EXPECT_EQ(Found("TOP.BAT"), "D:TOP.BAT") << "the current directory of D";
  Prepare({"PATH=C:\\DOS;."}, "");
  // C:\WORK is current and holds DOT.BAT, so the first step of the search finds it and the name
  // comes back bare.
  EXPECT_EQ(Found("DOT.BAT"), "DOT.BAT");
}

// A PATH may be longer than one text, as 4DOS and DOSBox allow: every entry
// is tried, and an entry too long for a path finds nothing.
TEST_F(Lookup, EveryEntryOfALongPathIsTried) {
  std::string dirs;
  // An entry such as C:\D101; takes 8 characters, so 59 of them make 472, and C:\BAT brings the
  // value to 478, well past the 255 one Text holds.
  for (int i = 1; i <= 59; ++i) dirs += "C:\\D" + std::to_string(100 + i) + ";";
  struct Case {
    const char* What;
    std::string Path;
  };
  const Case cases[] = {
      {"60 entries, 478 characters", dirs + "C:\\BAT"},
      {"behind an entry of 300 characters", "C:\\DOS;" + std::string(300, 'x') + ";C:\\BAT;C:\\UTIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Reset();
    PutFile("C:\\BAT\\MENU.BAT", "x");
    Prepare({"PATH=" + c.Path}, "");
    bool found = false;
    EXPECT_EQ(Found("MENU.BAT", &found), "C:\\BAT\\MENU.BAT");
    EXPECT_TRUE(found);
  }
}

TEST_F(Lookup, DirectoriesAndLabelsArePassedOverHiddenFilesFound) {
  MakeDirectory("C:\\MENU.BAT");
  PutFile("C:\\UTIL\\MENU.BAT", "x");
  PutFile("C:\\UTIL\\SECRET.BAT", "x");
  // Read-only, hidden and system together; such a file must still be found. The 0x08 further down
  // marks a volume label, which must not be.
  SetAttributes("C:\\UTIL\\SECRET.BAT", 0x07);
  PutFile("C:\\LABEL.BAT", "x");
  SetAttributes("C:\\LABEL.BAT", 0x08);
  Prepare({"PATH="});
  EXPECT_EQ(Found("MENU.BAT"), "C:\\UTIL\\MENU.BAT");
  EXPECT_EQ(Found("SECRET.BAT"), "C:\\UTIL\\SECRET.BAT");
  bool found = true;
  Found("LABEL.BAT", &found);
  EXPECT_FALSE(found);
}

TEST_F(Lookup, ProgramDirectoryIsLeftOutBelowDos3AndRootGivesBackslash) {
  PutFile("C:\\MENU.BAT", "x");
  MakeDirectory("C:\\WORK");
  // Moves the current directory off the root, so that C:\MENU.BAT can only be reached through the
  // program's directory.
  PC.CurrentDir['C'] = "WORK";
  Prepare({}, "C:\\PICK_BAT.COM");
  EXPECT_EQ(Found("MENU.BAT"), "C:\\MENU.BAT");
  // The high byte is the major version, so this is DOS 2.20. The program path still stands behind
  // the environment from the set-up above; the version alone must keep it from being used.
  PC.DosVersion = 0x0214;
  bool found = true;
  EXPECT_EQ(Found("MENU.BAT", &found), "MENU.BAT");
  EXPECT_FALSE(found);
}

// 4DOS runs NAME.BTM before NAME.BAT in each place it looks; its %0 is the
// name as typed, so only a name that came without an extension may be a .BTM.
TEST_F(Lookup, UnderFourDosABareNamesBtmComesFirstInEachPlace) {
  struct Case {
    const char* What;
    std::vector<const char*> Files;
    const char* Name;
    bool AddedBat, FourDos;
    uint16_t Version;
    const char* Expected;
  };
  // Lower-case "bat" stands for the added extension, and the expected "btm" keeps that case. Both
  // extensions are tried in one place before the next place is looked at, so a .BAT in the current
  // directory beats a .BTM on PATH.
  const Case cases[] = {
      {"beside its .BAT", {"C:\\MENU.BTM", "C:\\MENU.BAT"}, "MENU.bat", true, true, 0x0700, "MENU.btm"},
      {"in the program's directory", {"C:\\UTIL\\MENU.BTM", "C:\\UTIL\\MENU.BAT"}, "MENU.bat", true, true, 0x0700,
       "C:\\UTIL\\MENU.btm"},
      {"on PATH", {"C:\\BAT\\MENU.BTM"}, "MENU.bat", true, true, 0x0700, "C:\\BAT\\MENU.btm"},
      {"an earlier place's .BAT wins", {"C:\\MENU.BAT", "C:\\BAT\\MENU.BTM"}, "MENU.bat", true, true, 0x0700,
       "MENU.bat"},
      {"with a directory", {"C:\\SUB\\MENU.BTM"}, "SUB\\MENU.bat", true, true, 0x0700, "SUB\\MENU.btm"},
      {"a name with .BAT", {"C:\\MENU.BTM", "C:\\MENU.BAT"}, "MENU.BAT", false, true, 0x0700, "MENU.BAT"},
      {"another shell", {"C:\\MENU.BTM", "C:\\MENU.BAT"}, "MENU.bat", true, false, 0x0700, "MENU.bat"},
      {"another shell, no .BAT", {"C:\\MENU.BTM"}, "MENU.bat", true, false, 0x0700, "MENU.bat"},
      {"DOS 2", {"C:\\MENU.BTM"}, "MENU.bat", true, true, 0x0214, "MENU.bat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Without this, files of earlier cases would remain: the C:\MENU.BAT of the first case would
    // win over the .BTM on PATH in the third.
    Reset();
    for (const char* f : c.Files) PutFile(f, "x");
    PC.FourDos = c.FourDos;
    PC.DosVersion = c.Version;
    Prepare({"PATH=C:\\BAT"});
    EXPECT_EQ(Found(c.Name, nullptr, c.AddedBat), c.Expected);
  }
}

// A whole run: the menu that 4DOS runs is the one shown, and the messages
// name the file as received, with its ".bat".
TEST_F(Lookup, FourDosShowsTheBtmsMenuAndNamesTheBatInMessages) {
  // The two menus differ in title and items but have the same call line, so the text on the screen
  // tells which file was read.
  const std::string btm = Batch({"PICK_BAT A %0", "REM From the BTM", "REM One", "REM Two", "X"});
  const std::string bat = Batch({"PICK_BAT A %0", "REM From the BAT", "REM Uno", "REM Dos", "X"});
  struct Case {
    const char* What;
    bool FourDos, Btm, Bat;
    const char* Tail;
    int Status;
    const char* Seen;
  };
  const Case cases[] = {
      {"the .BTM beside its .BAT", true, true, true, " A MENU", 2, "From the BTM"},
      {"the .BTM alone", true, true, false, " A MENU", 2, "From the BTM"},
      {"named with .BAT", true, true, true, " A MENU.BAT", 2, "From the BAT"},
      {"another shell", false, true, true, " A MENU", 2, "From the BAT"},
      {"another shell, no .BAT", false, true, false, " A MENU", 26, "File C:\\MENU.BAT not found."},
      {"neither", true, false, false, " A MENU", 26, "File C:\\MENU.BAT not found."},
      {"no call line in the .BTM", true, true, true, " B MENU", 27, "Did not find \"Pick_Bat B\" in C:\\MENU.BAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Reset();
    if (c.Btm) PutFile("C:\\MENU.BTM", btm);
    if (c.Bat) PutFile("C:\\MENU.BAT", bat);
    PC.FourDos = c.FourDos;
    // Down and Enter choose the second item, which gives the status 2 of the cases that show a
    // menu.
    AddKey(kDown);
    AddKey(kEnter, 100);
    AddKey(kEnter, 500);  // the error's key wait
    Result r = Start(c.Tail);
    EXPECT_EQ(r.Status, c.Status);
    EXPECT_NE(r.Screen.find(c.Seen), std::string::npos) << r.Screen;
  }
}

TEST_F(Lookup, DirectoryPartAndJoinPathFollowTheirTables) {
  Prepare({});
  // A root keeps its backslash, because C: alone means the drive's current directory; for the same
  // reason C:PROG.EXE gives C: and no backslash.
  const char* parts[][2] = {{"PROG.EXE", ""}, {"\\PROG.EXE", "\\"}, {"C:\\UTIL\\PROG.EXE", "C:\\UTIL"},
                            {"C:\\PROG.EXE", "C:\\"}, {"C:PROG.EXE", "C:"}};
  for (auto& p : parts) {
    Text in, out;
    TextSet(in, p[0]);
    DirectoryPart(in, out);
    EXPECT_EQ(S(out), p[1]) << p[0];
  }
  // A backslash is put between the parts only when the directory is not empty and does not already
  // end in a colon or a backslash.
  const char* joins[][3] = {{"", "MENU.BAT", "MENU.BAT"}, {"C:", "MENU.BAT", "C:MENU.BAT"},
                            {"C:\\BAT", "MENU.BAT", "C:\\BAT\\MENU.BAT"}, {"C:\\BAT\\", "MENU.BAT", "C:\\BAT\\MENU.BAT"},
                            {"C:\\UTIL", "SUB\\MENU.BAT", "C:\\UTIL\\SUB\\MENU.BAT"}};
  for (auto& j : joins) {
    Text dir, name, out;
    TextSet(dir, j[0]);
    TextSet(name, j[1]);
    JoinPath(dir, name, out);
    EXPECT_EQ(S(out), j[2]) << j[0] << " + " << j[1];
  }
}

TEST_F(Lookup, ExpandFullPathMakesUpperCaseAbsolutePaths) {
  PC.Drives['D'] = HostFolder('C') + "/d";
  PC.CurrentDir['C'] = "WORK";
  PC.CurrentDir['D'] = "GAMES\\OLD";
  Prepare({});
  // Dots are resolved against the drive's current directory: .\a\..\b.bat goes from C:\WORK to
  // C:\WORK\A, back to C:\WORK, and ends as C:\WORK\B.BAT. One .. too many, as in the case with
  // \x\y, stops at the root.
  const char* cases[][2] = {
      {"menu.bat", "C:\\WORK\\MENU.BAT"},   {"..\\menu.bat", "C:\\MENU.BAT"},
      {"d:menu.bat", "D:\\GAMES\\OLD\\MENU.BAT"}, {".\\a\\..\\b.bat", "C:\\WORK\\B.BAT"},
      {"\\x\\y\\..\\..\\..\\z.bat", "C:\\Z.BAT"}, {"c:\\", "C:\\"},
      {"e:x.bat", "E:\\X.BAT"},  // an unknown drive has no current directory
  };
  for (auto& c : cases) {
    Text in, out;
    TextSet(in, c[0]);
    ExpandFullPath(in, out);
    EXPECT_EQ(S(out), c[1]) << c[0];
  }
}

TEST_F(Lookup, OwnEnvValueUpperCasesOnlyTheQuery) {
  // The query "path" becomes PATH, so it passes over the lower-case name stored first and matches
  // the second string. The 300 characters of LONG are cut to 255.
  Prepare({"path=lower", "PATH=C:\\DOS", "LONG=" + std::string(300, 'v')});
  Text name, value;
  TextSet(name, "path");
  OwnEnvValue(name, value);
  EXPECT_EQ(S(value), "C:\\DOS");
  TextSet(name, "LONG");
  OwnEnvValue(name, value);
  EXPECT_EQ(value.Length, 255);
  // The value still holds 255 characters from the query before, so a length of 0 shows that an
  // empty name also clears the result.
  TextSet(name, "");
  OwnEnvValue(name, value);
  EXPECT_EQ(value.Length, 0);
}

// The lookup, the %NAME% references and a publish with VU read the one block
// the program's PSP names, and only when its control block is the program's own.
TEST_F(Lookup, TheProgramsEnvironmentIsTrustedByOneRule) {
  struct Case {
    const char* What;
    char Signature;
    bool OwnedByTheShell;
    size_t Filler;  // bytes of a variable before V
    bool Trusted;
  };
  const Case cases[] = {
      {"its own M block", 'M', false, 0, true},
      {"a block owned by the shell", 'M', true, 0, false},
      {"a block marked Z", 'Z', false, 0, false},
      {"its own block of more than 32 KiB", 'M', false, 33000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Reset();
    PutFile("C:\\BAT\\ONLY.BAT", "PICK_BAT A ONLY\r\nREM T\r\nREM %V%\r\nX\r\n");
    PutFile("C:\\UTIL\\TOOL.BAT", "x");
    std::vector<std::string> vars = {"PATH=C:\\BAT"};
    // 33000 bytes in front of V put it and the program path beyond offset 32767, where an offset
    // held as a signed 16-bit number would turn negative.
    if (c.Filler) vars.push_back("F=" + std::string(c.Filler, 'f'));
    vars.push_back("V=value");
    // Prepare is not used here, because the control block has to be altered between building the
    // memory and starting the toolkit.
    Layout l = StandardMemory(vars, 34000);
    // A control block is the paragraph just below its memory block, with the signature in byte 0
    // and the owner's PSP in the word at offset 1.
    uint16_t mcb = static_cast<uint16_t>(l.ProgramEnv - 1);
    Poke(mcb, 0, static_cast<uint8_t>(c.Signature));
    if (c.OwnedByTheShell) PokeW(mcb, 1, l.ShellPsp);
    ToolkitStart();

    Text name, value, program;
    TextSet(name, "v");
    OwnEnvValue(name, value);
    EXPECT_EQ(S(value), c.Trusted ? "value" : "");
    ProgramPath(program);
    EXPECT_EQ(S(program), c.Trusted ? "C:\\UTIL\\PICK_BAT.COM" : "");
    // When the block is refused, the program's directory and PATH are both lost, which leaves the
    // current directory, where neither file lies.
    EXPECT_EQ(Found("TOOL.BAT"), c.Trusted ? "C:\\UTIL\\TOOL.BAT" : "TOOL.BAT");
    EXPECT_EQ(Found("ONLY.BAT"), c.Trusted ? "C:\\BAT\\ONLY.BAT" : "ONLY.BAT");

    AddKey(kEnter);
    // Answers the key wait of the error in the cases that end with 26.
    AddKey(kEnter, 500);
    Result r = Start(" A ONLY");
    // ONLY.BAT is reachable only through PATH, so a refused block ends as file not found.
    // Otherwise Enter takes item 1, whose %V% is shown as "value".
    EXPECT_EQ(r.Status, c.Trusted ? 1 : 26);
    if (c.Trusted) {
      EXPECT_NE(r.Screen.find("value"), std::string::npos) << r.Screen;
    }
  }
}
