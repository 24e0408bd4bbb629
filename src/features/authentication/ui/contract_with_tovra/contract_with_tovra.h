#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovra {
class PdfPane;
}

namespace tovra::authentication {

/// The page that downloads a contract (PDF) from an address and shows it.
class ContractWithTovra final : public QWidget
{
    Q_OBJECT

public:
    ContractWithTovra(QString address, std::function<void()> onBack, QWidget *parent = nullptr);

    [[nodiscard]] const QString &address() const { return m_address; }
    /// The stored document, once it is on disk.
    [[nodiscard]] const std::optional<QString> &localPath() const { return m_localPath; }

Q_SIGNALS:
    /// The download ended; `ok` is false when the page stays empty.
    void downloadFinished(bool ok);

private:
    QString m_address;
    std::optional<QString> m_localPath;
    PdfPane *m_pane = nullptr;
};

} // namespace tovra::authentication
