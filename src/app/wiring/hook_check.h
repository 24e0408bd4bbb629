#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tovra::wiring {

/// Every hook left empty since start-up, as "type.field" paths; the wiring test holds it
/// against the table of hooks that wait for an unbuilt feature.
[[nodiscard]] const QStringList &emptyHooks();
void reportEmptyHook(const QString &path);
/// Drops `path` if it was reported at `from` or later.
void forgetEmptyHook(const QString &path, qsizetype from);

/// Hook sets the application builds only when a page opens; the wiring test builds each once.
void addDeferredHooks(std::function<void()> build);
void buildDeferredHooks();

namespace detail {

struct AnyField
{
    template<class T> operator T &() const &&;
};

template<class T, std::size_t... I> constexpr bool takesFields(std::index_sequence<I...>)
{
    return requires
    {
        T{(void(I), AnyField{})...};
    };
}

template<class T, std::size_t N = 0> constexpr std::size_t fieldCount()
{
    if constexpr (takesFields<T>(std::make_index_sequence<N + 1>{}))
        return fieldCount<T, N + 1>();
    else
        return N;
}

#define TOVRA_TIE(...)                                                                             \
    {                                                                                              \
        auto &[__VA_ARGS__] = value;                                                               \
        return std::tie(__VA_ARGS__);                                                              \
    }

// A hook set is a plain aggregate; its fields are reached by structured binding.
template<class T> constexpr auto tieFields(T &value)
{
    constexpr std::size_t n = fieldCount<std::remove_const_t<T>>();
    static_assert(n <= 16, "a hook set of more than 16 fields: widen tieFields");
    if constexpr (n == 1)
        TOVRA_TIE(a)
    else if constexpr (n == 2)
        TOVRA_TIE(a, b)
    else if constexpr (n == 3)
        TOVRA_TIE(a, b, c)
    else if constexpr (n == 4)
        TOVRA_TIE(a, b, c, d)
    else if constexpr (n == 5)
        TOVRA_TIE(a, b, c, d, e)
    else if constexpr (n == 6)
        TOVRA_TIE(a, b, c, d, e, f)
    else if constexpr (n == 7)
        TOVRA_TIE(a, b, c, d, e, f, g)
    else if constexpr (n == 8)
        TOVRA_TIE(a, b, c, d, e, f, g, h)
    else if constexpr (n == 9)
        TOVRA_TIE(a, b, c, d, e, f, g, h, i)
    else if constexpr (n == 10)
        TOVRA_TIE(a, b, c, d, e, f, g, h, i, j)
    else if constexpr (n == 11)
        TOVRA_TIE(a, b, c, d, e, f, g, h, i, j, k)
    else if constexpr (n == 12)
        TOVRA_TIE(a, b, c, d, e, f, g, h, i, j, k, l)
    else if constexpr (n == 13)
        TOVRA_TIE(a, b, c, d, e, f, g, h, i, j, k, l, m)
    else if constexpr (n == 14)
        TOVRA_TIE(a, b, c, d, e, f, g, h, i, j, k, l, m, o)
    else if constexpr (n == 15)
        TOVRA_TIE(a, b, c, d, e, f, g, h, i, j, k, l, m, o, p)
    else
        TOVRA_TIE(a, b, c, d, e, f, g, h, i, j, k, l, m, o, p, q)
}

#undef TOVRA_TIE

// Field names come from the compiler's spelling of a pointer to the field of an object that
// is declared, never defined.
template<class T> struct Holder
{
    const T value;
};
template<class T> extern const Holder<T> declaredOnly;
template<class P> struct FieldPointer
{
    P pointer;
};
template<auto P> constexpr std::string_view spelling()
{
    return __PRETTY_FUNCTION__;
}

template<class T, std::size_t I> std::string_view fieldName()
{
    constexpr std::string_view text =
        spelling<FieldPointer<decltype(&std::get<I>(tieFields(declaredOnly<T>.value)))>{
            &std::get<I>(tieFields(declaredOnly<T>.value))}>();
    constexpr std::size_t end = text.rfind(")}");
    constexpr std::size_t start = text.rfind("::", end) + 2;
    return text.substr(start, end - start);
}

template<class T> struct IsFunction : std::false_type
{};
template<class S> struct IsFunction<std::function<S>> : std::true_type
{};
template<class T> struct IsOwner : std::false_type
{};
template<class E> struct IsOwner<std::shared_ptr<E>> : std::true_type
{};
template<class E> struct IsOwner<std::unique_ptr<E>> : std::true_type
{};
template<class T> struct IsVector : std::false_type
{};
template<class E> struct IsVector<std::vector<E>> : std::true_type
{};

template<class T> void checkValue(const T &value, const QString &path);

template<class T, std::size_t... I>
void checkFields(const T &value, const QString &path, std::index_sequence<I...>)
{
    const auto fields = tieFields(value);
    (checkValue(std::get<I>(fields),
                path + QLatin1Char('.') +
                    QLatin1String(fieldName<T, I>().data(), qsizetype(fieldName<T, I>().size()))),
     ...);
}

template<class T> void checkValue(const T &value, const QString &path)
{
    // A callback, an interface the feature calls or a plain function: each must be there.
    if constexpr (IsFunction<T>::value || IsOwner<T>::value ||
                  (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>)) {
        if (!value)
            reportEmptyHook(path);
    } else if constexpr (IsVector<T>::value) {
        // A menu's entries go by their title key.
        for (std::size_t i = 0; i < value.size(); ++i) {
            if constexpr (requires { QString(value[i].titleKey); })
                checkValue(value[i],
                           path + QLatin1Char('[') + value[i].titleKey + QLatin1Char(']'));
            else
                checkValue(value[i], path + QStringLiteral("[%1]").arg(i));
        }
    } else if constexpr (std::is_aggregate_v<T> && std::is_class_v<T>) {
        checkFields(value, path, std::make_index_sequence<fieldCount<T>()>{});
    }
}

} // namespace detail

/// Hands `hooks` on after noting each of its empty hooks (nested sets and lists included)
/// under `name`.
template<class Hooks> Hooks required(const char *name, std::type_identity_t<Hooks> hooks)
{
    detail::checkValue(hooks, QLatin1String(name));
    return hooks;
}

/// The same for a set whose `filledByPage` fields the feature's page sets itself.
template<class Hooks>
Hooks required(const char *name, std::type_identity_t<Hooks> hooks,
               std::initializer_list<const char *> filledByPage)
{
    const qsizetype before = emptyHooks().size();
    detail::checkValue(hooks, QLatin1String(name));
    for (const char *field : filledByPage)
        forgetEmptyHook(QLatin1String(name) + QLatin1Char('.') + QLatin1String(field), before);
    return hooks;
}

} // namespace tovra::wiring
