# Near calls for the program's own code, given to the assembler before each
# unit the compiler writes. In -m16 code a call is 32-bit: a prefix, the
# opcode and a 4-byte offset. The program lives in one 64 KiB segment, so a
# call pushes CS as the upper word of a 4-byte return address (1 byte) and
# calls with a 16-bit offset (3 bytes); a routine returns with a 16-bit
# return that drops that upper word. The frame stays 4 bytes, so arguments sit
# where the compiler expects them. A call through memory keeps the 32-bit call,
# since the push would move an ESP-based operand; its upper word (0) is dropped
# the same way. Assembly called from this code must return with "retw $2".
	.ifndef .Lnear_calls
	.set .Lnear_calls, 1
	.macro call target:vararg
	.set .Lnear_first, 1
	.set .Lnear_indirect, 0
	.irpc c,\target
	.if .Lnear_first
	.ifc "\c","*"
	.set .Lnear_indirect, 1
	.endif
	.set .Lnear_first, 0
	.endif
	.endr
	.if .Lnear_indirect
	.irp r,ax,bx,cx,dx,si,di,bp
	.ifc "\target","*%e\r"
	.set .Lnear_indirect, 2
	pushw %cs
	callw *%\r
	.endif
	.endr
	.if .Lnear_indirect == 1
	calll \target
	.endif
	.else
	pushw %cs
	callw \target
	.endif
	.endm
	.macro ret count
	.ifb \count
	retw $2
	.else
	retw \count+2
	.endif
	.endm
	.endif
