// ITypedElement: the type key a template carries so that the pools registry can file it.
#pragma once

#include <string>

namespace Tessel {

class ITypedElement {
public:
    virtual ~ITypedElement() = default;
    virtual std::string TypeAsString() const = 0;
};

}  // namespace Tessel
