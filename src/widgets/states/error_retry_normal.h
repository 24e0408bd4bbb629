#pragma once

#include <QWidget>

#include <exception>
#include <functional>

namespace tovra {

/// The error block of a screen whose loading failed: picture, description, "Thử lại" button.
class ErrorRetryNormal final : public QWidget
{
    Q_OBJECT

public:
    ErrorRetryNormal(std::function<void()> onRetry, std::exception_ptr error,
                     QWidget *parent = nullptr);
    /// An error that is no exception, shown by its text form.
    ErrorRetryNormal(std::function<void()> onRetry, const QString &errorText,
                     QWidget *parent = nullptr);

    /// The translated description of an error.
    [[nodiscard]] static QString description(std::exception_ptr error);
    [[nodiscard]] static QString description(const QString &errorText);
    [[nodiscard]] QString shownDescription() const { return m_description; }

private:
    void build(std::function<void()> onRetry);

    QString m_description;
};

} // namespace tovra
