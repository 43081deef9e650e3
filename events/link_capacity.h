/* How many entries the table of links has: read by the table (link_record.h)
 * and by the stubs that are the entries' procedures (entry_stubs.S), which
 * the assembler preprocesses, so the two always agree. Preprocessor only. */
#pragma once

#define LINK_CAPACITY 256
