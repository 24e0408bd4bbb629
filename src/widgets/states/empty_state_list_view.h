#pragma once

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;

namespace tovra {

/// The placeholder of an empty list: a picture and a message (or the given controls), placed
/// one third down the free height.
class EmptyStateListView final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::optional<QString> message;
        QList<QWidget *> children;
        QString imageAsset = QStringLiteral("marketplace/images/empty_search.png");
    };

    explicit EmptyStateListView(Args args, QWidget *parent = nullptr);

    /// The message label, or null when child controls were given.
    [[nodiscard]] QLabel *messageLabel() const { return m_message; }

private:
    QLabel *m_message = nullptr;
};

} // namespace tovra
