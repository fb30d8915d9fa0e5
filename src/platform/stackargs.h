// The DOS build calls with 16-bit near calls (platform/dos/nearcall.s), so a
// routine that takes arguments on the stack must make room at its entry for
// the 4-byte return address the compiler expects. Mark each such routine,
// inlined or not. A routine takes stack arguments when its arguments need
// more than three 4-byte words: a method's object counts as one, a hidden
// pointer for a record returned in memory (any size but 1, 2, 4 or 8 bytes)
// as one, a 64-bit or a record argument as its size in words; the first that
// does not fit in the words left and all after it go on the stack. Every DOS
// build checks the marks against the source (tools/stackargs) and the image
// (scripts/check-near-calls.sh), and refuses a routine whose mark and stack
// arguments disagree.
#pragma once
#if defined(STACK_ARGUMENTS_CHECK)
#define STACK_ARGUMENTS __attribute__((annotate("STACK_ARGUMENTS")))
#elif defined(__i386__)
#define STACK_ARGUMENTS __attribute__((patchable_function_entry(1)))
#else
#define STACK_ARGUMENTS
#endif
