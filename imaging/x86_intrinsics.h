#pragma once
// The x86 vector intrinsics, where the compiler offers them per function (target attributes):
// VELMORA_X86_INTRINSICS is defined then.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define VELMORA_X86_INTRINSICS 1
// GCC 12's AVX-512 intrinsics start from an "undefined" vector that its own flow analysis then
// reports as uninitialised; the headers are sound.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif
