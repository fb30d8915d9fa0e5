// Reads the DOS program's sources the way the compiler sees them and refuses
// what the DOS build cannot run right, each fault with its file and line:
// - a routine whose STACK_ARGUMENTS mark and stack arguments disagree
//   (platform/stackargs.h says why the mark matters); it reads the source,
//   not the image, so a routine is judged whether or not the compiler inlines
//   it, and a template by each instance the source uses;
// - floating point: a 386 without a 387 cannot run it, and the program has no
//   library that would stand in for one;
// - a calling convention of a routine's own (regparm, cdecl, ...): every
//   routine keeps the build's one convention, which both checks know;
// - a 64-bit division, a call into the compiler's library, which the program
//   does not link.
//
// The DOS build passes arguments as g++ does with -mregparm=3 -freg-struct-return,
// measured on g++-12 by reading its "ret n" for each kind of signature:
// - in order, a hidden pointer for a record returned in memory, the object of
//   a method or constructor, then the parameters; a record is returned in
//   registers only when it is 1, 2, 4 or 8 bytes, has no own copy or
//   destructor, and each of its members (or array elements) is such a value
//   too: an array of 3 or 6 bytes inside it sends it to memory;
// - each takes its size in 4-byte words (a record with its own copy or
//   destructor goes by reference: one word); three words go in registers;
//   the first that does not fit, and every one after it, goes on the stack;
// - floating point always goes on the stack; a variable argument list is all
//   on the stack, with the caller dropping it, which a 16-bit near call cannot
//   serve at all.
//
// usage: stackargs [--deps FILE TARGET] CLANG-OPTION... -- SOURCE...
// Prints "file:line: ..." for each fault and exits 1 if there is one. With
// --deps it writes FILE, a make rule that has TARGET depend on every file the
// sources read, so that the check reruns whenever one of them changes.
#include <clang-c/Index.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <fstream>
#include <map>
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

// Whether g++ gives a value a machine mode of its own (an integer of 1, 2, 4
// or 8 bytes, a pointer, ...), which is what lets a record come back in
// registers: an array only of 1, 2, 4 or 8 bytes (or of one element) of such
// values, a record only of such members and bases.
bool HasRegisterMode(CXType type);

CXChildVisitResult FindMemberWithoutMode(CXCursor c, CXCursor, CXClientData data) {
  CXCursorKind kind = clang_getCursorKind(c);
  if ((kind == CXCursor_FieldDecl || kind == CXCursor_CXXBaseSpecifier) && !HasRegisterMode(clang_getCursorType(c))) {
    *static_cast<bool*>(data) = true;
    return CXChildVisit_Break;
  }
  return CXChildVisit_Continue;
}

bool IsRegisterSize(long long size) { return size == 1 || size == 2 || size == 4 || size == 8; }

bool HasRegisterMode(CXType type) {
  CXType t = clang_getCanonicalType(type);
  switch (t.kind) {
    case CXType_ConstantArray: {
      CXType element = clang_getArrayElementType(t);
      if (!HasRegisterMode(element)) return false;
      return clang_getArraySize(t) == 1 || IsRegisterSize(clang_Type_getSizeOf(t));
    }
    case CXType_Record: {
      if (GoesByReference(t) || !IsRegisterSize(clang_Type_getSizeOf(t))) return false;
      bool without = false;
      clang_visitChildren(clang_getTypeDeclaration(t), FindMemberWithoutMode, &without);
      return !without;
    }
    default:
      return true;
  }
}

bool ReturnedInMemory(CXType type) {
  CXType t = clang_getCanonicalType(type);
  return IsRecord(t) && !HasRegisterMode(t);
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

std::string Relative(const std::string& path);

Fault At(CXCursor c, const std::string& text) {
  CXFile file;
  unsigned line, column, offset;
  clang_getExpansionLocation(clang_getCursorLocation(c), &file, &line, &column, &offset);
  return Fault{Relative(Take(clang_getFileName(file))), line, text};
}

// A template's instances, as the sources use them: the template has one
// mark for all of them.
struct Instances {
  Fault Where;  // the template, with its name in Text
  bool Marked = false;
  bool Lambda = false;
  std::string WithStack, WithoutStack;  // an instance of each kind, as its type
};

struct Reader {
  CXTranslationUnit Unit = nullptr;
  std::set<Fault> Faults;
  std::map<Fault, Instances> Templates;
  std::set<std::string> Files;  // every file the source read
};

Passing DefinitionPassing(CXCursor c) {
  Passing p;
  CXType result = clang_getCursorResultType(c);
  if (clang_Type_getSizeOf(result) == CXTypeLayoutError_Dependent) p.Unknown = true;
  else if (ReturnedInMemory(result)) PassWords(p, 4);
  if (TakesAnObject(c)) PassWords(p, 4);
  PassParameters(p, c);
  return p;
}

// An instance of a template, from its type: every size is known.
Passing InstancePassing(CXCursor instance) {
  Passing p;
  CXType type = clang_getCursorType(instance);
  if (ReturnedInMemory(clang_getResultType(type))) PassWords(p, 4);
  if (TakesAnObject(instance)) PassWords(p, 4);
  for (int i = 0, n = clang_getNumArgTypes(type); i < n; ++i) PassParameter(p, clang_getArgType(type, i));
  return p;
}

void JudgeRoutine(Reader& r, CXCursor c) {
  std::string name = QualifiedName(c) + "(...) ";
  CXType type = clang_getCursorType(c);
  if (clang_isFunctionTypeVariadic(type)) {
    r.Faults.insert(At(c, name + "takes a variable argument list, which a 16-bit near call cannot hand over: give it fixed arguments"));
    return;
  }
  Passing p = DefinitionPassing(c);
  bool marked = IsMarked(c);
  if (p.Unknown) return;  // judged by its instances
  if (p.OnStack && !marked) {
    r.Faults.insert(At(c, name + "takes stack arguments: mark it " + kMark + " (platform/stackargs.h)"));
  } else if (!p.OnStack && marked) {
    r.Faults.insert(At(c, name + "is marked " + kMark + " but takes no stack arguments: take the mark off"));
  }
}

bool IsLambdaMember(CXCursor c) {
  CXCursor parent = clang_getCursorSemanticParent(c);
  return Take(clang_getTypeSpelling(clang_getCursorType(parent))).find("(lambda at ") == 0;
}

// A use of a template's instance (a call, its address taken): where the
// template's parameters depend on its arguments, the instance says what it takes.
void NoteInstance(Reader& r, CXCursor use) {
  CXCursor instance = clang_getCursorReferenced(use);
  if (clang_Cursor_isNull(instance)) return;
  switch (clang_getCursorKind(instance)) {
    case CXCursor_FunctionDecl:
    case CXCursor_CXXMethod:
    case CXCursor_Constructor:
    case CXCursor_ConversionFunction:
      break;
    default:
      return;
  }
  CXCursor tmpl = clang_getSpecializedCursorTemplate(instance);
  if (clang_Cursor_isNull(tmpl) || clang_Location_isInSystemHeader(clang_getCursorLocation(tmpl))) return;
  if (!DefinitionPassing(tmpl).Unknown) return;  // judged as it stands
  bool lambda = IsLambdaMember(tmpl);
  Fault where = At(tmpl, lambda ? "a lambda" : QualifiedName(tmpl));
  Instances& i = r.Templates[where];
  i.Where = where;
  i.Lambda = lambda;
  i.Marked = IsMarked(tmpl);
  std::string as = Take(clang_getTypeSpelling(clang_getCursorType(instance)));
  (InstancePassing(instance).OnStack ? i.WithStack : i.WithoutStack) = as;
}

std::set<Fault> JudgeInstances(const std::map<Fault, Instances>& templates) {
  std::set<Fault> faults;
  for (const auto& t : templates) {
    const Instances& i = t.second;
    Fault f = i.Where;
    if (i.Lambda) {
      if (!i.WithStack.empty())
        f.Text = "a lambda takes stack arguments as " + i.WithStack + ": make it a routine marked " + kMark +
                 " (platform/stackargs.h)";
    } else if (!i.WithStack.empty() && !i.WithoutStack.empty()) {
      f.Text += "(...) takes stack arguments as " + i.WithStack + " and none as " + i.WithoutStack +
                ", and one mark cannot serve both: give it fixed types";
    } else if (!i.WithStack.empty() && !i.Marked) {
      f.Text += "(...) takes stack arguments as " + i.WithStack + ": mark it " + kMark + " (platform/stackargs.h)";
    } else if (!i.WithoutStack.empty() && i.Marked) {
      f.Text += std::string("(...) is marked ") + kMark + " but takes no stack arguments as " + i.WithoutStack + ": take the mark off";
    }
    if (f.Text != i.Where.Text) faults.insert(f);
  }
  return faults;
}

bool IsFloating(CXType type) {
  CXType t = clang_getCanonicalType(type);
  switch (t.kind) {
    case CXType_Float:
    case CXType_Double:
    case CXType_LongDouble:
    case CXType_Half:
    case CXType_Float16:
    case CXType_Float128:
    case CXType_BFloat16:
    case CXType_Ibm128:
    case CXType_Complex:
      return true;
    case CXType_ConstantArray:
    case CXType_IncompleteArray:
      return IsFloating(clang_getArrayElementType(t));
    default:
      return false;
  }
}

bool Is64Bit(CXType type) {
  CXType t = clang_getCanonicalType(type);
  switch (t.kind) {
    case CXType_LongLong:
    case CXType_ULongLong:
    case CXType_Int128:
    case CXType_UInt128:
    case CXType_Long:
    case CXType_ULong:
      return clang_Type_getSizeOf(t) >= 8;
    default:
      return false;
  }
}

unsigned OffsetOf(CXSourceLocation l) {
  unsigned offset;
  clang_getExpansionLocation(l, nullptr, nullptr, nullptr, &offset);
  return offset;
}

// The operator of a binary expression: the first token behind its left operand.
std::string OperatorOf(CXTranslationUnit unit, CXCursor c, CXCursor left) {
  unsigned after = OffsetOf(clang_getRangeEnd(clang_getCursorExtent(left)));
  CXToken* tokens;
  unsigned n;
  clang_tokenize(unit, clang_getCursorExtent(c), &tokens, &n);
  std::string op;
  for (unsigned i = 0; i < n && op.empty(); ++i)
    if (clang_getTokenKind(tokens[i]) == CXToken_Punctuation && OffsetOf(clang_getTokenLocation(unit, tokens[i])) >= after)
      op = Take(clang_getTokenSpelling(unit, tokens[i]));
  clang_disposeTokens(unit, tokens, n);
  return op;
}

void JudgeDivision(Reader& r, CXCursor c) {
  std::vector<CXCursor> operands;
  clang_visitChildren(
      c,
      [](CXCursor o, CXCursor, CXClientData d) {
        static_cast<std::vector<CXCursor>*>(d)->push_back(o);
        return CXChildVisit_Continue;
      },
      &operands);
  if (operands.size() != 2 || !(Is64Bit(clang_getCursorType(operands[0])) || Is64Bit(clang_getCursorType(operands[1]))))
    return;
  std::string op = OperatorOf(r.Unit, c, operands[0]);
  if (op == "/" || op == "%" || op == "/=" || op == "%=")
    r.Faults.insert(At(c, "a 64-bit division, which calls a routine of the compiler's library (__udivdi3 and its kin) that "
                          "the program does not link: divide 32-bit values"));
}

const char kFloating[] =
    "floating point, which a 386 without a 387 cannot run and the program has no library for: use integers";

CXChildVisitResult Visit(CXCursor c, CXCursor, CXClientData data) {
  Reader& r = *static_cast<Reader*>(data);
  if (clang_Location_isInSystemHeader(clang_getCursorLocation(c))) return CXChildVisit_Continue;
  CXCursorKind kind = clang_getCursorKind(c);
  if (kind == CXCursor_FloatingLiteral || ((clang_isExpression(kind) || clang_isDeclaration(kind)) &&
                                           IsFloating(clang_getCursorResultType(c).kind == CXType_Invalid
                                                          ? clang_getCursorType(c)
                                                          : clang_getCursorResultType(c))))
    r.Faults.insert(At(c, kFloating));
  switch (kind) {
    case CXCursor_FunctionDecl:
    case CXCursor_CXXMethod:
    case CXCursor_Constructor:
    case CXCursor_Destructor:
    case CXCursor_ConversionFunction:
    case CXCursor_FunctionTemplate:
      if (clang_isCursorDefinition(c)) JudgeRoutine(r, c);
      break;
    case CXCursor_LambdaExpr: {
      // The call operator takes the lambda as its object; it cannot carry a
      // mark. A generic lambda is judged by the calls of it.
      Passing p;
      PassWords(p, 4);
      PassParameters(p, c);
      if (p.OnStack)
        r.Faults.insert(At(c, std::string("a lambda takes stack arguments: make it a routine marked ") + kMark +
                                  " (platform/stackargs.h)"));
      break;
    }
    case CXCursor_DeclRefExpr:
    case CXCursor_MemberRefExpr:
    case CXCursor_CallExpr:
      NoteInstance(r, c);
      break;
    case CXCursor_BinaryOperator:
    case CXCursor_CompoundAssignOperator:
      JudgeDivision(r, c);
      break;
    default:
      break;
  }
  return CXChildVisit_Recurse;
}

// The conventions a routine could be given of its own, as GCC and clang
// spell them in an attribute (with or without the underscores).
bool IsConvention(std::string name) {
  static const char* const kConventions[] = {"regparm", "cdecl",  "stdcall",  "fastcall",  "thiscall",
                                             "ms_abi",  "sysv_abi", "vectorcall", "regcall"};
  while (!name.empty() && name[0] == '_') name.erase(0, 1);
  if (name.size() > 2 && name.compare(name.size() - 2, 2, "__") == 0) name.resize(name.size() - 2);
  for (const char* c : kConventions)
    if (name == c) return true;
  return false;
}

// Every attribute in a file's tokens (__attribute__((...)) and [[...]]), also
// in a macro's definition: a convention of its own where it is written.
void FindConventions(Reader& r, CXFile file) {
  size_t size = 0;
  if (!clang_getFileContents(r.Unit, file, &size)) return;
  CXSourceRange whole = clang_getRange(clang_getLocationForOffset(r.Unit, file, 0),
                                       clang_getLocationForOffset(r.Unit, file, static_cast<unsigned>(size)));
  CXToken* tokens;
  unsigned n;
  clang_tokenize(r.Unit, whole, &tokens, &n);
  std::vector<std::string> spelling(n);
  for (unsigned i = 0; i < n; ++i) spelling[i] = Take(clang_getTokenSpelling(r.Unit, tokens[i]));
  for (unsigned i = 0; i < n; ++i) {
    unsigned depth = 0, end = i;
    if (spelling[i] == "__attribute__" || spelling[i] == "__attribute") {
      for (end = i + 1; end < n; ++end) {
        if (spelling[end] == "(") ++depth;
        else if (spelling[end] == ")" && --depth == 0) break;
      }
    } else if (spelling[i] == "[" && i + 1 < n && spelling[i + 1] == "[") {
      for (end = i + 2; end + 1 < n && !(spelling[end] == "]" && spelling[end + 1] == "]"); ++end) {
      }
    }
    for (unsigned k = i + 1; k < end && k < n; ++k) {
      if (clang_getTokenKind(tokens[k]) != CXToken_Identifier && clang_getTokenKind(tokens[k]) != CXToken_Keyword) continue;
      if (!IsConvention(spelling[k])) continue;
      unsigned line;
      clang_getSpellingLocation(clang_getTokenLocation(r.Unit, tokens[k]), nullptr, &line, nullptr, nullptr);
      Fault f{Relative(Take(clang_getFileName(file))), line, ""};
      f.Text = "a calling convention of the routine's own (" + spelling[k] +
               "): every routine keeps the build's one, which the 16-bit calls and both checks rely on: take it off";
      r.Faults.insert(f);
    }
    if (end > i) i = end;
  }
  clang_disposeTokens(r.Unit, tokens, n);
}

std::string Relative(const std::string& path) {
  char real[PATH_MAX], here[PATH_MAX];
  if (!realpath(path.c_str(), real) || !getcwd(here, sizeof here)) return path;
  std::string p = real;
  size_t n = strlen(here);
  return p.compare(0, n, here) == 0 && p[n] == '/' ? p.substr(n + 1) : p;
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
    r.Unit = unit;
    if (ok) {
      clang_visitChildren(clang_getTranslationUnitCursor(unit), Visit, &r);
      // Every file read, the source first: for the conventions and the rule
      // that reruns the check.
      std::vector<CXFile> files;
      clang_getInclusions(
          unit,
          [](CXFile file, CXSourceLocation*, unsigned, CXClientData d) {
            static_cast<std::vector<CXFile>*>(d)->push_back(file);
          },
          &files);
      for (CXFile file : files) {
        if (clang_Location_isInSystemHeader(clang_getLocationForOffset(unit, file, 0))) continue;
        r.Files.insert(Relative(Take(clang_getFileName(file))));
        FindConventions(r, file);
      }
    }
    r.Unit = nullptr;
    clang_disposeTranslationUnit(unit);
  } else {
    errors += "stackargs: clang could not read " + source + "\n";
  }
  clang_disposeIndex(index);
  return ok;
}

// A make rule: the target depends on every file read; each file also as a
// rule of its own, so that a header taken away leaves no rule broken.
bool WriteDependencies(const std::string& path, const std::string& target, const std::set<std::string>& files) {
  std::ofstream out(path);
  out << target << ":";
  for (const std::string& f : files) out << " \\\n  " << f;
  out << "\n";
  for (const std::string& f : files) out << "\n" << f << ":\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> options;
  int i = 1;
  std::string depsFile, depsTarget;
  if (argc > 3 && strcmp(argv[1], "--deps") == 0) {
    depsFile = argv[2];
    depsTarget = argv[3];
    i = 4;
  }
  for (; i < argc && strcmp(argv[i], "--") != 0; ++i) options.push_back(argv[i]);
  options.push_back("-DSTACK_ARGUMENTS_CHECK");
  std::vector<std::string> sources(argv + (i < argc ? i + 1 : argc), argv + argc);
  if (sources.empty()) {
    fprintf(stderr, "usage: stackargs [--deps FILE TARGET] CLANG-OPTION... -- SOURCE...\n");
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
  std::map<Fault, Instances> templates;
  std::set<std::string> files;
  for (size_t s = 0; s < sources.size(); ++s) {
    if (!read[s]) {
      fputs(errors[s].c_str(), stderr);
      ok = false;
    }
    faults.insert(readers[s].Faults.begin(), readers[s].Faults.end());
    files.insert(readers[s].Files.begin(), readers[s].Files.end());
    for (const auto& t : readers[s].Templates) {
      Instances& all = templates[t.first];
      all.Where = t.second.Where;
      all.Marked = t.second.Marked;
      all.Lambda = t.second.Lambda;
      if (!t.second.WithStack.empty()) all.WithStack = t.second.WithStack;
      if (!t.second.WithoutStack.empty()) all.WithoutStack = t.second.WithoutStack;
    }
  }
  std::set<Fault> instances = JudgeInstances(templates);
  faults.insert(instances.begin(), instances.end());
  for (const Fault& f : faults) fprintf(stderr, "%s:%u: %s\n", f.File.c_str(), f.Line, f.Text.c_str());
  if (!depsFile.empty() && !WriteDependencies(depsFile, depsTarget, files)) {
    fprintf(stderr, "stackargs: cannot write %s\n", depsFile.c_str());
    return 2;
  }
  return ok && faults.empty() ? 0 : 1;
}
