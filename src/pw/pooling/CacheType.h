// A pooled type as a value: its identity, its qualified name and a way to
// make one with its parameterless constructor.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "pw/pooling/ICacheable.h"

namespace pw::Pooling {

// "ns::Type", as the compiler spells it.
std::string typeFullName(const std::type_info& type);

struct CacheType {
    std::type_index type;
    std::string fullName;
    std::function<std::shared_ptr<ICacheable>()> create;

    template <class T>
    requires std::derived_from<T, ICacheable> && std::default_initializable<T>
    static CacheType of() {
        return {typeid(T), typeFullName(typeid(T)), [] { return std::make_shared<T>(); }};
    }
};

}  // namespace pw::Pooling
