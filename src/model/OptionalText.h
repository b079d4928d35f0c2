#pragma once

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <optional>

// An optional value held in one pointer, read and written like
// std::optional<T>. A task has many optional members that are mostly
// absent (notes, transcript, links to other services, a recurrence rule);
// as std::optional each costs its full size even then. Copies share the
// value; a write through a copy detaches it, so copies stay independent.
template <typename T> class SharedOptional {
public:
    SharedOptional() noexcept = default;
    SharedOptional(std::nullopt_t) noexcept { }
    SharedOptional(const T& value)
        : d(new Box(value))
    {
    }
    SharedOptional(T&& value)
        : d(new Box(std::move(value)))
    {
    }
    SharedOptional(const std::optional<T>& value)
    {
        if (value)
            d = new Box(*value);
    }
    SharedOptional(std::optional<T>&& value)
    {
        if (value)
            d = new Box(*std::move(value));
    }

    SharedOptional& operator=(std::nullopt_t) noexcept
    {
        d.reset();
        return *this;
    }

    bool has_value() const noexcept { return d.constData() != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }

    const T& operator*() const { return d->value; }
    T& operator*() { return d->value; }
    const T* operator->() const { return &d->value; }
    T* operator->() { return &d->value; }

    const T& value() const
    {
        if (!has_value())
            throw std::bad_optional_access();
        return d->value;
    }
    T value_or(const T& fallback) const { return has_value() ? d->value : fallback; }

    void reset() noexcept { d.reset(); }
    T& emplace(T value = {})
    {
        d = new Box(std::move(value));
        return d->value;
    }

    std::optional<T> toOptional() const { return has_value() ? std::optional<T>(d->value) : std::nullopt; }
    operator std::optional<T>() const { return toOptional(); }

    friend bool operator==(const SharedOptional& a, const SharedOptional& b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }
    friend bool operator==(const SharedOptional& a, std::nullopt_t) { return !a.has_value(); }
    friend bool operator==(const SharedOptional& a, const T& b) { return a.has_value() && *a == b; }
    friend bool operator==(const SharedOptional& a, const std::optional<T>& b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }

private:
    struct Box : QSharedData {
        explicit Box(T v)
            : value(std::move(v))
        {
        }
        T value;
    };
    QSharedDataPointer<Box> d;
};

using OptionalText = SharedOptional<QString>;

static_assert(sizeof(OptionalText) == sizeof(void*));
