ENTRY(_start)
SECTIONS {
  . = 0x100;
  .text : { *(.text.start) *(.text*) }
  .rodata : { *(.rodata*) }
  .data : { *(.data*) }
  /* The start-up clears .bss; .noinit holds buffers that are written before they are read. */
  .bss : { . = ALIGN(4); __bss_start = .; *(.bss .bss.*) *(COMMON) . = ALIGN(4); __clear_end = .;
           *(.noinit) __bss_end = .; }
  /* Code to run before or after the program, which the start-up never
     calls: kept outside the image, where scripts/check-start-code.sh finds it. */
  .init_array 0 (INFO) : { KEEP(*(.init_array* .ctors*)) }
  .fini_array 0 (INFO) : { KEEP(*(.fini_array* .dtors*)) }
  /DISCARD/ : { *(.eh_frame*) *(__patchable_function_entries) *(.comment) *(.note*) }
}
/* The stack below the top of our block: the program's own deepest use (3.2 KiB,
   clearing every identifier) and close to 3 KiB for what BIOS, DOS, interrupt
   handlers and the mouse driver push on it. The start-up refuses to run in
   less room than code, data and this; the link refuses a build without it. */
__stack_floor = 0x1800;
__memory_need = __bss_end + __stack_floor;
ASSERT(__memory_need <= 0x10000, "code, data and the stack floor do not fit in 64 KiB")
