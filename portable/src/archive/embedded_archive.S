/* The page archive, placed in the read-only data of the program file. */
#if defined(__MINGW32__) && !defined(__x86_64__)
#define SYM(x) _##x
#else
#define SYM(x) x
#endif
#if defined(__ELF__)
  .section .rodata
#else
  .section .rdata,"dr"
#endif
  .balign 16
  .globl SYM(zarvel_archive_begin)
  .globl SYM(zarvel_archive_end)
SYM(zarvel_archive_begin):
  .incbin ZARVEL_ARCHIVE_PATH
SYM(zarvel_archive_end):
  .byte 0
#if defined(__ELF__)
  .section .note.GNU-stack,"",@progbits
#endif
