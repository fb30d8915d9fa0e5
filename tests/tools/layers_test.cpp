// The program is built in layers, bottom up: the platform, run, environment,
// menufile, ui, driver. A source file includes headers of its own layer or of
// those below it; only the two entry points (the DOS start and the simulated
// PC's) reach the driver from the platform.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

static int Layer(const fs::path& file) {
  static const std::map<std::string, int> kLayers = {{"platform", 0}, {"run", 1},      {"environment", 2},
                                                     {"menufile", 3}, {"ui", 4},       {"driver", 5}};
  fs::path relative = fs::relative(file, fs::path(SOURCE_DIR) / "src");
  auto found = kLayers.find(relative.begin()->string());
  return found == kLayers.end() ? -1 : found->second;
}

TEST(Layers, NoSourceIncludesAHeaderOfALayerAboveItsOwn) {
  const std::set<std::string> kEntryPoints = {"src/platform/dos/entry.cpp", "src/platform/sim/machine.cpp"};
  const std::regex include("#include \"([^\"]+)\"");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(SOURCE_DIR) / "src")) {
    fs::path file = entry.path();
    if (file.extension() != ".cpp" && file.extension() != ".h") continue;
    std::string name = fs::relative(file, SOURCE_DIR).string();
    if (kEntryPoints.count(name)) continue;
    ++files;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    for (std::sregex_iterator m(s.begin(), s.end(), include), end; m != end; ++m) {
      fs::path header = fs::weakly_canonical(file.parent_path() / (*m)[1].str());
      EXPECT_LE(Layer(header), Layer(file)) << name << " includes " << (*m)[1].str();
    }
  }
  EXPECT_GT(files, 0) << "no sources under " << SOURCE_DIR;
}
