#pragma once

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <optional>

// An optional text held in one pointer, read and written like
// std::optional<QString>. A task has fourteen of them (notes, transcript,
// links to other services) and most are absent; as std::optional each costs
// 32 bytes even then, a third of a task's size. Copies share the text; a
// write through a copy detaches it, so copies stay independent values.
class OptionalText {
public:
    OptionalText() noexcept = default;
    OptionalText(std::nullopt_t) noexcept { }
    OptionalText(const QString& text)
        : d(new Box(text))
    {
    }
    OptionalText(QString&& text)
        : d(new Box(std::move(text)))
    {
    }
    OptionalText(const std::optional<QString>& text)
    {
        if (text)
            d = new Box(*text);
    }
    OptionalText(std::optional<QString>&& text)
    {
        if (text)
            d = new Box(*std::move(text));
    }

    OptionalText& operator=(std::nullopt_t) noexcept
    {
        d.reset();
        return *this;
    }

    bool has_value() const noexcept { return d.constData() != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }

    const QString& operator*() const { return d->text; }
    QString& operator*() { return d->text; }
    const QString* operator->() const { return &d->text; }
    QString* operator->() { return &d->text; }

    const QString& value() const
    {
        if (!has_value())
            throw std::bad_optional_access();
        return d->text;
    }
    QString value_or(const QString& fallback) const { return has_value() ? d->text : fallback; }

    void reset() noexcept { d.reset(); }
    QString& emplace(QString text = {})
    {
        d = new Box(std::move(text));
        return d->text;
    }

    std::optional<QString> toOptional() const { return has_value() ? std::optional<QString>(d->text) : std::nullopt; }
    operator std::optional<QString>() const { return toOptional(); }

    friend bool operator==(const OptionalText& a, const OptionalText& b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }
    friend bool operator==(const OptionalText& a, std::nullopt_t) { return !a.has_value(); }
    friend bool operator==(const OptionalText& a, const QString& b) { return a.has_value() && *a == b; }
    friend bool operator==(const OptionalText& a, const std::optional<QString>& b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }

private:
    struct Box : QSharedData {
        explicit Box(QString t)
            : text(std::move(t))
        {
        }
        QString text;
    };
    QSharedDataPointer<Box> d;
};

static_assert(sizeof(OptionalText) == sizeof(void*));
