// ReturnFreedMemory: glibc's malloc_trim, which also gives back the free pages inside each heap.
#include "platform/engine/freed_memory.h"

#include <cstdlib>  // which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace Platform
