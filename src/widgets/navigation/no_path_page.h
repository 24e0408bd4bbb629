#pragma once

#include <QWidget>

class QLabel;

namespace tovra {

/// The bare page (no app bar) shown for a route that has no page: its text centred.
class NoPathPage final : public QWidget
{
    Q_OBJECT

public:
    explicit NoPathPage(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;

private:
    QLabel *m_label = nullptr;
};

} // namespace tovra
