// The DOS build calls with 16-bit near calls (platform/dos/nearcall.s), so a
// routine that takes arguments on the stack (more than three in all, a
// method's object counting as one) must make room at its entry for the 4-byte
// return address the compiler expects. Mark each such routine. The DOS link
// refuses an image where a routine that returns with stack arguments lacks the
// mark, where a marked one returns without them, or where a jump (a call that
// ends its caller) leads to a marked routine's entry; for the last, keep that
// call a call: __attribute__((optimize("no-optimize-sibling-calls"))) on the
// caller. The link cannot see the stack arguments of a routine that never
// returns: such a routine takes at most three arguments, or is marked.
#pragma once
#if defined(__i386__)
#define STACK_ARGUMENTS __attribute__((patchable_function_entry(1)))
#else
#define STACK_ARGUMENTS
#endif
