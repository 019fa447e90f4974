#pragma once

#include <QtGlobal>

// How the client sets up the C allocator, once at start, before any thread but the main one runs.
//
// Blocks from largeBlockBytes on always get mappings of their own, which are returned whole when freed.
// glibc would otherwise raise that threshold after the first large free (up to 32 MB), and a reload's
// parse buffers and answer texts would then land between the records read with them, where they can no
// longer be given back: each reload's peak stood higher than the last.
class AllocatorSetup {
public:
    static constexpr qsizetype largeBlockBytes = 4 * 1024 * 1024;

    AllocatorSetup() = delete;

    static void apply();
};
