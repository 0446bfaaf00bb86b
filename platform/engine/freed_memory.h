// ReturnFreedMemory: hands the system back what the allocator keeps of memory already freed.
#pragma once

namespace Platform {

// Work done beside the frame (a tune, a sound, a picture) frees its scratch on a thread's own heap,
// which the C library keeps for that thread rather than giving back: returned at once, it is not
// still held when the next such work, or the driver, asks for more. A no-op where the library keeps
// nothing back.
void ReturnFreedMemory();

}  // namespace Platform
