/*
 * On glibc, fixes the mmap threshold; elsewhere apply() does nothing.
 */
#include "data/api/allocator_setup.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void AllocatorSetup::apply() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(largeBlockBytes));
#endif
}
