// The assembler puts the table file into the object as it is: a C++ initializer of millions of
// bytes would cost every compiler of the project (the sanitizer and fuzz builds too) minutes and
// gigabytes. This file holds nothing else, so that the section switch cannot disturb the compiler's
// own output; datum/embedded_grid_table.h takes the bytes.
#ifndef QUORVANE_GRID_TABLE_PATH
#error "QUORVANE_GRID_TABLE_PATH must name the grid table that the build made"
#endif

#if defined(_WIN32)
// PE: read-only data is .rdata, and symbols have no leading underscore on x86-64.
#define QUORVANE_TABLE_SECTION ".section .rdata,\"dr\"\n"
#define QUORVANE_TABLE_SECTION_END ".text\n"
#define QUORVANE_HIDDEN_SYMBOL(name) ""
#else
#define QUORVANE_TABLE_SECTION ".pushsection .rodata\n"
#define QUORVANE_TABLE_SECTION_END ".popsection\n"
#define QUORVANE_HIDDEN_SYMBOL(name) ".hidden " name "\n"
#endif

asm(QUORVANE_TABLE_SECTION
    ".balign 16\n"
    ".globl quorvane_tky2jgd_table\n" QUORVANE_HIDDEN_SYMBOL("quorvane_tky2jgd_table")
    "quorvane_tky2jgd_table:\n"
    ".incbin \"" QUORVANE_GRID_TABLE_PATH "\"\n"
    "quorvane_tky2jgd_table_end:\n"
    ".balign 8\n"
    ".globl quorvane_tky2jgd_table_size\n" QUORVANE_HIDDEN_SYMBOL("quorvane_tky2jgd_table_size")
    "quorvane_tky2jgd_table_size:\n"
    ".quad quorvane_tky2jgd_table_end - quorvane_tky2jgd_table\n" QUORVANE_TABLE_SECTION_END);
