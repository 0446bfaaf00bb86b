// ReturnFreedMemory: glibc's malloc_trim, which also gives back the free pages inside each heap. Under a
// sanitizer the sanitizer's allocator serves every allocation and glibc's heaps were never set up.
#include "platform/engine/freed_memory.h"

#include <cstdlib>  // which C library this is

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SNOWFIGHT_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SNOWFIGHT_OWN_ALLOCATOR 1
#endif

#if defined(__GLIBC__) && !defined(SNOWFIGHT_OWN_ALLOCATOR)
#include <malloc.h>
#define SNOWFIGHT_TRIM_HEAPS 1
#endif

namespace Platform {

void ReturnFreedMemory() {
#if defined(SNOWFIGHT_TRIM_HEAPS)
    malloc_trim(0);
#endif
}

}  // namespace Platform
