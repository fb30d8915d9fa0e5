# Near calls for the program's own code, given to the assembler before each
# unit the compiler writes. In -m16 code a call is 32-bit: a prefix, the
# opcode and a 4-byte offset, and a return pops 4 bytes. The program lives in
# one 64 KiB segment, so a call here is a 16-bit near call (3 bytes) and a
# return a 16-bit one (1 byte). The compiler expects stack arguments above a
# 4-byte return address: a routine that takes them is marked (stackargs.h),
# the compiler puts a "nop" at its entry, and that becomes a second copy of
# the return offset; its return drops the copy with the arguments. The link
# checks that marks and stack arguments agree (scripts/check-near-calls.sh).
	.ifndef .Lnear_calls
	.set .Lnear_calls, 1
	.macro call target:vararg
	.set .Lnear_register, 0
	.irp r,ax,bx,cx,dx,si,di,bp
	.ifc "\target","*%e\r"
	.set .Lnear_register, 1
	callw *%\r
	.endif
	.endr
	.if .Lnear_register == 0
	callw \target
	.endif
	.endm
	.macro nop
	pushw (%esp)
	.endm
	.macro ret count
	.ifb \count
	retw
	.else
	retw \count+2
	.endif
	.endm
	.endif
