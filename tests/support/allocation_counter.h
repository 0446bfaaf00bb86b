// Counts heap allocations made through the global operator new while a counter is armed.
#pragma once

#include <cstddef>

namespace Testing {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    size_t Count() const;
};

}  // namespace Testing
