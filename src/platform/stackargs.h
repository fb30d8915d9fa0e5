// The DOS build calls with 16-bit near calls (platform/dos/nearcall.s), so a
// routine that takes arguments on the stack (more than three in all, a
// method's object counting as one) must make room at its entry for the 4-byte
// return address the compiler expects. Mark each such routine; the DOS link
// refuses an image where a routine with stack arguments lacks the mark, or a
// marked one takes none.
#pragma once
#if defined(__i386__)
#define STACK_ARGUMENTS __attribute__((patchable_function_entry(1)))
#else
#define STACK_ARGUMENTS
#endif
