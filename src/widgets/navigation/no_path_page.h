#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tovra {

/// The bare page (no app bar) shown for a route that has no page: its text centred.
class NoPathPage final : public QWidget
{
    Q_OBJECT

public:
    /// `onBack` is the app bar's back (no back button without one).
    NoPathPage(const QString &text, std::function<void()> onBack, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;

private:
    QLabel *m_label = nullptr;
};

} // namespace tovra
