/* sirvane4.dll: the search-core library. Finds relative matches of a word in a
 * ROM file (8-bit and 16-bit) and formats the detail view's hex and text lines.
 *
 * Paths and words are NUL-terminated Windows-1252 bytes; the library never
 * writes into them. Every call opens the file, reads what it needs and closes
 * it again; nothing stays open between calls. Nothing is thrown.
 *
 * Relative matching
 *   - Capitals (A-Z), small letters (a-z) and digits (0-9) are three classes.
 *     Within a class, the bytes standing for two characters of the word differ
 *     exactly as the characters' codes do, as integers on 0..255: no
 *     wrap-around, so "AB" never matches the bytes FF 00.
 *   - Characters of no class (space, punctuation, accented letters, anything
 *     else) match any byte. A class with a single character in the word
 *     constrains nothing: only pairs within a class matter. So a word without
 *     any such pair ("A", "x", "?!", "A1") matches at every position where the
 *     whole word fits in the file.
 *   - cercasedicibit (16 bits): character k is the 2-byte unit at p + 2k. The
 *     first bytes obey the rules above; within each class the second bytes
 *     of the units must also be equal to each other (capitals may use one
 *     second byte and small letters another).
 *
 * Search calls: cercainrom(path, word, start, end), cercasedicibit(...)
 *   - Test every start p with start <= p < end whose whole word lies in the
 *     file (p + word bytes <= file size; word bytes = length, x2 in 16 bits);
 *     they read up to end - 1 + word bytes, so a match that starts before end
 *     and reaches past it is found. Pieces laid end to end (the next starting
 *     at this one's end) therefore lose no match and report none twice.
 *   - Result: the first such p, else -1.
 *   - -1 also for: start > end, start == end, an empty word, a missing,
 *     unreadable or empty file, a file shorter than the word, a null pointer.
 *     A negative start counts as 0.
 *   - Positions are signed 32-bit: in files of 2 GiB or more only starts below
 *     2^31 - 1 can be reported; reads use 64-bit offsets.
 *
 * Line calls: hexline(path, buffer, position), asciiline(...)
 *   - One line of up to 16 bytes from position. hexline writes two upper-case
 *     hex digits per byte separated by single spaces ("4F 6B 20"; 16 bytes give
 *     47 characters); asciiline writes each byte as Windows-1252 shows it, '.'
 *     for bytes below 32, 127 and the undefined 81, 8D, 8F, 90, 9D.
 *   - The text starts at buffer[0] on every call (a buffer may be passed again
 *     for the next line) and is followed by NULs up to exactly 49 bytes
 *     (hexline; buffers are 50) or 17 bytes (asciiline; buffers are 20); the
 *     bytes beyond are never touched.
 *   - Near the end of the file the line is shorter; at or past the end, for a
 *     negative position or a missing file it is empty.
 *   - Result: the number of bytes shown (0..16); callers may ignore it.
 *
 * Calling convention: plain C names; on 32-bit Windows __stdcall, exported as
 * "cercainrom@16", "cercasedicibit@16", "hexline@12" and "asciiline@12".
 */
#ifndef SIRVANE4_H
#define SIRVANE4_H

#include <stdint.h>

#if defined(_WIN32) && (defined(_M_IX86) || defined(__i386__))
#define SIRVANE4_CALL __stdcall
#define SIRVANE4_API /* exported through sirvane4.def under the decorated names */
#elif defined(_WIN32)
#define SIRVANE4_CALL
#if defined(SIRVANE4_BUILDING)
#define SIRVANE4_API __declspec(dllexport)
#else
#define SIRVANE4_API
#endif
#else
#define SIRVANE4_CALL
#define SIRVANE4_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

SIRVANE4_API int32_t SIRVANE4_CALL cercainrom(const char* path, const char* word, int32_t start,
                                              int32_t end);
SIRVANE4_API int32_t SIRVANE4_CALL cercasedicibit(const char* path, const char* word,
                                                  int32_t start, int32_t end);
SIRVANE4_API int32_t SIRVANE4_CALL hexline(const char* path, char* buffer, int32_t position);
SIRVANE4_API int32_t SIRVANE4_CALL asciiline(const char* path, char* buffer, int32_t position);

/* Pointer types for binding the functions by name at run time. */
typedef int32_t(SIRVANE4_CALL* sirvane4_search_fn)(const char*, const char*, int32_t, int32_t);
typedef int32_t(SIRVANE4_CALL* sirvane4_line_fn)(const char*, char*, int32_t);

#ifdef __cplusplus
}
#endif

#endif /* SIRVANE4_H */
