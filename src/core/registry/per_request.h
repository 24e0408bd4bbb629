#pragma once

// moc cannot parse concepts; it needs none of this.
#ifndef Q_MOC_RUN
#include <concepts>
#endif

namespace tovra {

/// The mark of a type the registry makes anew at each request. Declared (never defined) beside
/// the type, in its namespace: `PerRequest registryKind(const Type *);`. The container takes such
/// a type only through `registerFactory` and hands it out only through `create`; everything else
/// is shared and reached through `get`. Asking the wrong way does not compile.
struct PerRequest
{};

#ifndef Q_MOC_RUN
template<class T>
concept MadePerRequest = requires(const T *type)
{
    {
        registryKind(type)
        } -> std::same_as<PerRequest>;
};

/// One instance for every request: a singleton or a lazy singleton.
template<class T>
concept SharedInstance = !MadePerRequest<T>;
#endif

} // namespace tovra
