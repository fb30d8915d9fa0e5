// Reads the DOS program's sources the way the compiler sees them and lists
// every routine whose STACK_ARGUMENTS mark and stack arguments disagree
// (platform/stackargs.h says why the mark matters). It reads the source, not
// the image, so a routine is judged whether or not the compiler inlines it.
//
// The DOS build passes arguments as g++ does with -mregparm=3 -freg-struct-return,
// measured on g++-12 by reading its "ret n" for each kind of signature:
// - in order, a hidden pointer for a record returned in memory (any size but
//   1, 2, 4 or 8 bytes, or one with its own copy or destructor), the object
//   of a method or constructor, then the parameters;
// - each takes its size in 4-byte words (a record with its own copy or
//   destructor goes by reference: one word); three words go in registers;
//   the first that does not fit, and every one after it, goes on the stack;
// - floating point always goes on the stack; a variable argument list is all
//   on the stack, with the caller dropping it, which a 16-bit near call cannot
//   serve at all.
//
// usage: stackargs CLANG-OPTION... -- SOURCE...
// Prints "file:line: Name(...) ..." for each fault and exits 1 if there is one.
#include <clang-c/Index.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const char kMark[] = "STACK_ARGUMENTS";

std::string Take(CXString s) {
  const char* c = clang_getCString(s);
  std::string r = c ? c : "";
  clang_disposeString(s);
  return r;
}

// Arguments as they are handed over: three words of registers, then the stack.
struct Passing {
  unsigned RegistersLeft = 3;
  bool OnStack = false;
  bool Unknown = false;  // a size the source does not fix (a template's)
};

void PassWords(Passing& p, long long bytes) {
  if (bytes < 0) {
    p.Unknown = true;
    return;
  }
  unsigned words = bytes == 0 ? 1 : static_cast<unsigned>((bytes + 3) / 4);
  if (words <= p.RegistersLeft) {
    p.RegistersLeft -= words;
  } else {
    p.OnStack = true;
    p.RegistersLeft = 0;
  }
}

bool IsRecord(CXType t) { return t.kind == CXType_Record; }

// A record with its own copy, move or destructor (or a virtual method), or
// one holding such a record, is handed over through a pointer.
bool GoesByReference(CXType t);

CXChildVisitResult FindOwnCopy(CXCursor c, CXCursor, CXClientData data) {
  bool& own = *static_cast<bool*>(data);
  switch (clang_getCursorKind(c)) {
    case CXCursor_Destructor:
      if (!clang_CXXMethod_isDefaulted(c)) own = true;
      break;
    case CXCursor_Constructor:
      if ((clang_CXXConstructor_isCopyConstructor(c) || clang_CXXConstructor_isMoveConstructor(c)) &&
          !clang_CXXMethod_isDefaulted(c))
        own = true;
      break;
    case CXCursor_CXXMethod:
      if (clang_CXXMethod_isVirtual(c)) own = true;
      break;
    case CXCursor_CXXBaseSpecifier:
    case CXCursor_FieldDecl: {
      CXType member = clang_getCanonicalType(clang_getCursorType(c));
      while (member.kind == CXType_ConstantArray) member = clang_getCanonicalType(clang_getArrayElementType(member));
      if (IsRecord(member) && GoesByReference(member)) own = true;
      break;
    }
    default:
      break;
  }
  return own ? CXChildVisit_Break : CXChildVisit_Continue;
}

bool GoesByReference(CXType t) {
  bool own = false;
  clang_visitChildren(clang_getTypeDeclaration(t), FindOwnCopy, &own);
  return own;
}

void PassParameter(Passing& p, CXType type) {
  CXType t = clang_getCanonicalType(type);
  switch (t.kind) {
    case CXType_LValueReference:
    case CXType_RValueReference:
      PassWords(p, 4);
      return;
    case CXType_Float:
    case CXType_Double:
    case CXType_LongDouble:
      p.OnStack = true;
      return;
    case CXType_Record:
      if (GoesByReference(t)) {
        PassWords(p, 4);
        return;
      }
      break;
    default:
      break;
  }
  PassWords(p, clang_Type_getSizeOf(t));
}

// The parameters in order, as the routine's (or lambda's) children.
void PassParameters(Passing& p, CXCursor routine) {
  clang_visitChildren(
      routine,
      [](CXCursor a, CXCursor, CXClientData d) {
        if (clang_getCursorKind(a) == CXCursor_ParmDecl)
          PassParameter(*static_cast<Passing*>(d), clang_getCursorType(a));
        return CXChildVisit_Continue;
      },
      &p);
}

bool ReturnedInMemory(CXType type) {
  CXType t = clang_getCanonicalType(type);
  if (!IsRecord(t)) return false;
  if (GoesByReference(t)) return true;
  long long size = clang_Type_getSizeOf(t);
  return size != 1 && size != 2 && size != 4 && size != 8;
}

bool TakesAnObject(CXCursor c) {
  switch (clang_getCursorKind(c)) {
    case CXCursor_Constructor:
    case CXCursor_Destructor:
    case CXCursor_ConversionFunction:
      return true;
    case CXCursor_CXXMethod:
      return !clang_CXXMethod_isStatic(c);
    case CXCursor_FunctionTemplate:
      switch (clang_getCursorKind(clang_getCursorSemanticParent(c))) {
        case CXCursor_StructDecl:
        case CXCursor_ClassDecl:
        case CXCursor_UnionDecl:
        case CXCursor_ClassTemplate:
        case CXCursor_ClassTemplatePartialSpecialization:
          return !clang_CXXMethod_isStatic(c);
        default:
          return false;
      }
    default:
      return false;
  }
}

CXChildVisitResult FindMark(CXCursor c, CXCursor, CXClientData data) {
  if (clang_getCursorKind(c) == CXCursor_AnnotateAttr && Take(clang_getCursorSpelling(c)) == kMark) {
    *static_cast<bool*>(data) = true;
    return CXChildVisit_Break;
  }
  return CXChildVisit_Continue;
}

bool IsMarked(CXCursor c) {
  bool marked = false;
  clang_visitChildren(c, FindMark, &marked);
  return marked;
}

std::string QualifiedName(CXCursor c) {
  std::string name = Take(clang_getCursorSpelling(c));
  for (CXCursor p = clang_getCursorSemanticParent(c); !clang_Cursor_isNull(p);
       p = clang_getCursorSemanticParent(p)) {
    CXCursorKind k = clang_getCursorKind(p);
    if (k == CXCursor_TranslationUnit) break;
    std::string part = Take(clang_getCursorSpelling(p));
    if (!part.empty()) name = part + "::" + name;
  }
  return name;
}

// A fault where it stands: file (relative to the current folder), line, text.
struct Fault {
  std::string File;
  unsigned Line;
  std::string Text;
  bool operator<(const Fault& o) const {
    return File != o.File ? File < o.File : Line != o.Line ? Line < o.Line : Text < o.Text;
  }
};

Fault At(CXCursor c, const std::string& text) {
  CXFile file;
  unsigned line, column, offset;
  clang_getExpansionLocation(clang_getCursorLocation(c), &file, &line, &column, &offset);
  std::string path = Take(clang_getFileName(file));
  char real[PATH_MAX], here[PATH_MAX];
  if (realpath(path.c_str(), real) && getcwd(here, sizeof here)) {
    size_t n = strlen(here);
    path = real;
    if (path.compare(0, n, here) == 0 && path[n] == '/') path = path.substr(n + 1);
  }
  return Fault{path, line, text};
}

struct Reader {
  std::set<Fault> Faults;
};

void JudgeRoutine(Reader& r, CXCursor c) {
  std::string name = QualifiedName(c) + "(...) ";
  CXType type = clang_getCursorType(c);
  if (clang_isFunctionTypeVariadic(type)) {
    r.Faults.insert(At(c, name + "takes a variable argument list, which a 16-bit near call cannot hand over: give it fixed arguments"));
    return;
  }
  Passing p;
  if (ReturnedInMemory(clang_getCursorResultType(c))) PassWords(p, 4);
  if (TakesAnObject(c)) PassWords(p, 4);
  PassParameters(p, c);
  bool marked = IsMarked(c);
  if (p.Unknown) {
    if (!marked)
      r.Faults.insert(At(c, name + "may take stack arguments (a parameter's size depends on a template): give it fixed types"));
  } else if (p.OnStack && !marked) {
    r.Faults.insert(At(c, name + "takes stack arguments: mark it " + kMark + " (platform/stackargs.h)"));
  } else if (!p.OnStack && marked) {
    r.Faults.insert(At(c, name + "is marked " + kMark + " but takes no stack arguments: take the mark off"));
  }
}

CXChildVisitResult Visit(CXCursor c, CXCursor, CXClientData data) {
  Reader& r = *static_cast<Reader*>(data);
  if (clang_Location_isInSystemHeader(clang_getCursorLocation(c))) return CXChildVisit_Continue;
  switch (clang_getCursorKind(c)) {
    case CXCursor_FunctionDecl:
    case CXCursor_CXXMethod:
    case CXCursor_Constructor:
    case CXCursor_Destructor:
    case CXCursor_ConversionFunction:
    case CXCursor_FunctionTemplate:
      if (clang_isCursorDefinition(c)) JudgeRoutine(r, c);
      break;
    case CXCursor_LambdaExpr: {
      // The call operator takes the lambda as its object; it cannot carry a mark.
      Passing p;
      PassWords(p, 4);
      PassParameters(p, c);
      if (p.OnStack || p.Unknown)
        r.Faults.insert(At(c, std::string("a lambda takes stack arguments: make it a routine marked ") + kMark +
                                  " (platform/stackargs.h)"));
      break;
    }
    default:
      break;
  }
  return CXChildVisit_Recurse;
}

// Reads one source; false when clang cannot read it as it stands.
bool ReadSource(const std::string& source, const std::vector<const char*>& options, Reader& r, std::string& errors) {
  CXIndex index = clang_createIndex(0, 0);
  CXTranslationUnit unit = nullptr;
  CXErrorCode status = clang_parseTranslationUnit2(index, source.c_str(), options.data(),
                                                   static_cast<int>(options.size()), nullptr, 0,
                                                   CXTranslationUnit_None, &unit);
  bool ok = status == CXError_Success && unit;
  if (ok) {
    for (unsigned i = 0, n = clang_getNumDiagnostics(unit); i < n; ++i) {
      CXDiagnostic d = clang_getDiagnostic(unit, i);
      if (clang_getDiagnosticSeverity(d) >= CXDiagnostic_Error) {
        errors += Take(clang_formatDiagnostic(d, clang_defaultDiagnosticDisplayOptions())) + "\n";
        ok = false;
      }
      clang_disposeDiagnostic(d);
    }
    if (ok) clang_visitChildren(clang_getTranslationUnitCursor(unit), Visit, &r);
    clang_disposeTranslationUnit(unit);
  } else {
    errors += "stackargs: clang could not read " + source + "\n";
  }
  clang_disposeIndex(index);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> options;
  int i = 1;
  for (; i < argc && strcmp(argv[i], "--") != 0; ++i) options.push_back(argv[i]);
  options.push_back("-DSTACK_ARGUMENTS_CHECK");
  std::vector<std::string> sources(argv + (i < argc ? i + 1 : argc), argv + argc);
  if (sources.empty()) {
    fprintf(stderr, "usage: stackargs CLANG-OPTION... -- SOURCE...\n");
    return 2;
  }
  // One source a thread: each has its own index and unit.
  std::vector<Reader> readers(sources.size());
  std::vector<std::string> errors(sources.size());
  std::vector<char> read(sources.size());
  std::vector<std::thread> threads;
  for (size_t s = 0; s < sources.size(); ++s)
    threads.emplace_back([&, s] { read[s] = ReadSource(sources[s], options, readers[s], errors[s]); });
  for (std::thread& t : threads) t.join();
  bool ok = true;
  std::set<Fault> faults;
  for (size_t s = 0; s < sources.size(); ++s) {
    if (!read[s]) {
      fputs(errors[s].c_str(), stderr);
      ok = false;
    }
    faults.insert(readers[s].Faults.begin(), readers[s].Faults.end());
  }
  for (const Fault& f : faults) fprintf(stderr, "%s:%u: %s\n", f.File.c_str(), f.Line, f.Text.c_str());
  return ok && faults.empty() ? 0 : 1;
}
