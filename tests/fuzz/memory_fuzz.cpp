// A memory image (control block chain, PSPs, environment blocks, possibly
// damaged) with a name and a value: locate, find, set, delete, publish, clear.
//
// Input: operation, environments, item count, three bytes of check marks, the
// first control block's segment, the program's PSP segment, a counted name, a
// counted value, then the image, laid from segment 0100h on.
#include <algorithm>
#include <vector>
#include "run/settings.h"
#include "driver/setup.h"
#include "environment/menuvars.h"
#include "fuzz.h"
#include "menufile/menu.h"
#include "platform/keys.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/upcase.h"

namespace {

enum Operation : uint8_t { kLocate, kSet, kDelete, kPublish, kClear, kClearAll, kOperations };

const uint32_t kImageStart = 0x01000;
const uint32_t kImageMax = 0x10000;
const uint64_t kChainWalkReads = 4096 * 8 + 32 * 8 + 64;  // the chain's and the parent links' bounds

Text ToText(const std::string& s) {
  Text t;
  TextClear(t);
  for (char c : s) TextAppendChar(t, c);
  return t;
}

// What the program can pass as a name: a word of the command tail (126 bytes at most).
std::string Word(const std::string& s) {
  std::string w;
  for (char c : s)
    if (static_cast<uint8_t>(c) > 0x20 && w.size() < 126) w += c;
  return w;
}

// The strings of a block as DOS reads them, and whether its closing empty string lies inside it.
struct Strings {
  std::vector<std::string> List;
  bool Closed = false;
};

Strings Read(const EnvBlock& b) {
  Strings s;
  uint32_t at = 0;
  while (at < b.Size) {
    std::string one;
    while (at < b.Size && sim::Peek(b.Segment, static_cast<uint16_t>(at)) != 0) one += static_cast<char>(sim::Peek(b.Segment, static_cast<uint16_t>(at++)));
    if (at >= b.Size) {
      if (!one.empty()) s.List.push_back(one);
      break;
    }
    ++at;
    if (one.empty()) {
      s.Closed = true;
      break;
    }
    s.List.push_back(one);
  }
  return s;
}

std::string Key(const std::string& name) {
  Text t = ToText(name);
  UpCaseText(t);
  std::string k(t.Chars, t.Length);
  if (k.empty() || k.back() != '=') k += '=';
  return k;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

int FirstMatch(const Strings& s, const std::string& key) {
  for (size_t i = 0; i < s.List.size(); ++i)
    if (StartsWith(s.List[i], key)) return static_cast<int>(i);
  return -1;
}

// The block's bytes after a change: the strings, each with its zero, then zeros.
std::vector<uint8_t> Bytes(const std::vector<std::string>& list, uint16_t size) {
  std::vector<uint8_t> bytes(size, 0);
  size_t at = 0;
  for (const std::string& s : list) {
    std::copy(s.begin(), s.end(), bytes.begin() + static_cast<long>(at));
    at += s.size() + 1;
  }
  return bytes;
}

std::vector<uint8_t> BlockBytes(const EnvBlock& b) {
  std::vector<uint8_t> bytes(b.Size);
  for (uint32_t i = 0; i < b.Size; ++i) bytes[i] = sim::Peek(b.Segment, static_cast<uint16_t>(i));
  return bytes;
}


// Master, command and current, as located before the operation, and every
// byte that locating them read.
struct Located {
  EnvBlock Blocks[3];
  std::vector<uint32_t> Read;
};

Located CheckLocating() {
  Located l;
  uint64_t reads = sim::PC.MemoryReads;
  sim::PC.ReadLog = &l.Read;
  l.Blocks[0] = MasterEnv();
  l.Blocks[1] = CommandEnv();
  l.Blocks[2] = CurrentEnv();
  sim::PC.ReadLog = nullptr;
  fuzz::Check(sim::PC.MemoryReads - reads <= 3 * kChainWalkReads, "the chain walks stay inside their bounds");
  for (const EnvBlock& b : l.Blocks) fuzz::Check(b.Segment != 0 || b.Size == 0, "a missing block has size 0");
  return l;
}

bool Inside(uint32_t linear, const EnvBlock& b) {
  uint32_t start = static_cast<uint32_t>(b.Segment) << 4;
  return b.Segment != 0 && ((linear - start) & 0xFFFFF) < b.Size;
}

// Conventional memory outside the image: every paragraph starts with "Z", so
// that a chain which leaves the image ends there (a long walk of zero-sized
// blocks would cost each run a millisecond). Inside the image anything goes.
void Background() {
  for (uint32_t paragraph = 0x0050; paragraph < 0xA000; ++paragraph) sim::PC.Memory[paragraph * 16] = 'Z';
}

// Find, set or delete one variable in one block, against a model of the block's strings.
void OneVariable(Operation op, const EnvBlock& block, const std::string& name, std::string value) {
  if (op == kDelete) value.clear();
  if (op == kSet && value.empty()) value = "T";
  std::string key = Key(name);
  Strings before = Read(block);
  int match = FirstMatch(before, key);
  uint64_t reads = sim::PC.MemoryReads;
  uint64_t bound = 8ull * block.Size + 4 * 256;
  if (op == kLocate) {
    Text got;
    EnvGetVar(block, ToText(name), got);
    std::string want = (match < 0 || name.empty()) ? "" : before.List[match].substr(key.size(), 255);
    fuzz::Check(std::string(got.Chars, got.Length) == want, "a lookup gives the first entry's value");
    fuzz::Check(sim::PC.MemoryReads - reads <= bound, "a lookup walks the block once");
    return;
  }
  std::vector<uint8_t> old = BlockBytes(block);
  bool done = EnvSetVar(block, ToText(name), ToText(value));
  fuzz::Check(sim::PC.MemoryReads - reads <= bound, "a change walks the block a few times at most");
  std::vector<std::string> list = before.List;
  bool room = block.Segment != 0 && !name.empty() && before.Closed;
  if (room && !value.empty()) {
    size_t used = 0;
    for (const std::string& s : list) used += s.size() + 1;
    size_t oldLength = match < 0 ? 0 : list[match].size();
    room = used + key.size() + value.size() + (match < 0 ? 1 : 0) < block.Size + oldLength;
  }
  fuzz::Check(done == room, "a change is made exactly when the block has room for it");
  if (!done) {
    fuzz::Check(BlockBytes(block) == old, "a refused change leaves the block as it was");
    return;
  }
  if (match >= 0) list.erase(list.begin() + match);
  if (!value.empty()) list.push_back(key + value);
  fuzz::Check(BlockBytes(block) == Bytes(list, block.Size),
              "a change removes the first entry, appends the new one at the end and clears the rest");
}

// Names that publishing or clearing these identifiers may delete.
bool Deletable(const std::string& entry, const std::vector<std::string>& identifiers) {
  for (const std::string& id : identifiers) {
    if (StartsWith(entry, Key("MENU" + id))) return true;
    for (int n = 1; n <= 23; ++n)
      if (StartsWith(entry, Key(id + std::to_string(n)))) return true;
  }
  return false;
}

// The block after publishing or clearing: every entry that is not a menu
// variable of these identifiers stays in its order, then the first `written`
// of the published variables follow.
bool Explained(const Strings& before, const Strings& after, const std::vector<std::string>& published, size_t written,
               const std::vector<std::string>& identifiers) {
  if (after.List.size() < written) return false;
  size_t kept = after.List.size() - written, k = 0;
  for (size_t n = 0; n < written; ++n)
    if (after.List[kept + n] != published[n]) return false;
  for (const std::string& s : before.List) {
    if (k < kept && s == after.List[k]) ++k;
    else if (!Deletable(s, identifiers)) return false;
  }
  return k == kept;
}

bool Overlap(const EnvBlock& a, const EnvBlock& b) {
  uint32_t a0 = static_cast<uint32_t>(a.Segment) << 4, b0 = static_cast<uint32_t>(b.Segment) << 4;
  return a.Segment != b.Segment && a0 < b0 + b.Size && b0 < a0 + a.Size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartMachine(Background);
  fuzz::Reader in{data, size};
  Operation op = static_cast<Operation>(in.Byte() % kOperations);
  uint8_t environments = in.Byte();
  uint8_t count = static_cast<uint8_t>(in.Byte() % kMaxItems + 1);
  uint32_t marks = in.Byte() | (in.Byte() << 8) | (in.Byte() << 16);
  sim::PC.FirstMcb = in.Word();
  sim::PC.OwnPsp = in.Word();
  std::string name = Word(in.Counted());
  std::string value = in.Counted();
  value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
  std::string image = in.Rest().substr(0, kImageMax);
  for (size_t i = 0; i < image.size(); ++i) fuzz::PutStartByte(kImageStart + static_cast<uint32_t>(i), static_cast<uint8_t>(image[i]));

  ToolkitStart();
  SetDefaults();
  sim::AddKey(kEnter, 100);  // answers an error's key wait
  Located located = CheckLocating();

  if (op == kLocate || op == kSet || op == kDelete) {
    EnvBlock block = located.Blocks[environments % 3];
    fuzz::AllowBlock(block);
    OneVariable(op, block, name, value);
    fuzz::CheckMemoryOutsideAllowed();
    return 0;
  }

  // Publish and clear: the environments that option V selects.
  static const char kV[] = {0, 'M', 'U', 'A', 'O'};
  char v = kV[environments % 5];
  bool selected[] = {v == 'M' || v == 'A', v != 'M' && v != 'U', v == 'U' || v == 'A'};
  uint8_t chosen = static_cast<uint8_t>(selected[0] * kUseMasterEnv | selected[1] * kUseCommandEnv | selected[2] * kUseCurrentEnv);
  std::vector<EnvBlock> blocks;
  std::vector<Strings> before;
  for (uint8_t e = 0; e < 3; ++e) {
    if (!selected[e]) continue;
    EnvBlock b = located.Blocks[e];
    if (b.Segment == 0 || std::any_of(blocks.begin(), blocks.end(), [&](const EnvBlock& o) { return o.Segment == b.Segment; }))
      continue;
    blocks.push_back(b);
    before.push_back(Read(b));
    fuzz::AllowBlock(b);
  }

  std::vector<std::string> identifiers;
  int status = -1;
  try {
    if (op == kPublish) {
      if (name.empty()) name = "A";
      identifiers.push_back(name);
      bool ticks[kMaxItems + 1] = {};
      for (uint8_t n = 1; n <= kMaxItems; ++n) ticks[n] = (marks >> (n - 1)) & 1;
      PublishCheckMarks(ToText(name), ticks, count, chosen);
    } else {
      std::string argument = "!" + (op == kClearAll ? name.substr(0, std::min<size_t>(name.size(), 1)) : name);
      if (argument == "!" || argument == "!+" || argument == "!-")
        for (int c = 33; c <= 254; ++c) identifiers.push_back(std::string(1, static_cast<char>(c)));
      for (size_t i = 1; i < argument.size(); ++i) identifiers.push_back(argument.substr(i, 1));
      RunClearMode(ToText(argument), chosen);
    }
  } catch (const sim::Exit& e) {
    status = e.Status;
  }
  fuzz::Check(status == -1 || status == 0 || (op == kPublish && (status == 90 || status == 91)),
              "publish ends with 90 or 91 when it fails; clear always ends with 0");
  fuzz::Check(op != kPublish || status != -1 || !blocks.empty(), "publishing into no environment fails");

  // A damaged chain may run through an environment block: writing the block
  // then changes what the next look finds, and the program trusts the chain.
  // Judge the writes only where no byte that locating read lies in a block.
  for (uint32_t at : located.Read)
    for (const EnvBlock& b : blocks)
      if (Inside(at, b)) return 0;
  fuzz::CheckMemoryOutsideAllowed();
  // Overlapping blocks change each other's strings.
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t j = 0; j < blocks.size(); ++j)
      if (Overlap(blocks[i], blocks[j])) return 0;
  std::vector<std::string> published;
  for (uint8_t n = 0; op == kPublish && n < count; ++n)
    published.push_back(Key(name + std::to_string(n + 1)) + ((marks >> n) & 1 ? "T" : "F"));
  for (size_t i = 0; i < blocks.size(); ++i) {
    Strings after = Read(blocks[i]);
    fuzz::Check(!before[i].Closed || after.Closed, "an environment keeps its closing empty string");
    // A failed publish leaves what it wrote before the refusal.
    bool explained = Explained(before[i], after, published, published.size(), identifiers);
    for (size_t written = 0; status != -1 && !explained && written < published.size(); ++written)
      explained = Explained(before[i], after, published, written, identifiers);
    fuzz::Check(explained, "only menu variables are deleted, and the published ones end the block in order");
  }
  return 0;
}
