#pragma once

#include <QCoroTask>
#include <QString>

namespace tovra {

/// The one place that keeps downloaded documents (PDFs). A document is stored under a name made
/// from a hash of its whole address, so the address's query (storage URLs carry an access token
/// there) never reaches the file system, the name is valid everywhere, and two addresses never
/// share a file.
class DocumentDownloads
{
public:
    /// Keeps its files in `folder`; by default the "documents" folder of the application data.
    explicit DocumentDownloads(QString folder = defaultFolder());

    /// "documents" in the data folder set at start-up, else in the platform's application data.
    [[nodiscard]] static QString defaultFolder();
    /// Start-up names the application's data folder; documents go below it from then on.
    static void setDataFolder(const QString &dataFolder);
    /// The hexadecimal SHA-256 of `address` and the extension of its path ("pdf" when it has
    /// none that is short and alphanumeric), e.g. "3f2a….pdf".
    [[nodiscard]] static QString fileNameFor(const QString &address);

    [[nodiscard]] const QString &folder() const { return m_folder; }
    /// Where `address` is (or would be) stored.
    [[nodiscard]] QString localPath(const QString &address) const;

    /// The local path of the document at `address`: a file already stored is reused, otherwise
    /// the document is fetched and written in one piece. A failed request, a body that broke off
    /// or an answer other than 2xx throws and leaves nothing behind.
    [[nodiscard]] QCoro::Task<QString> download(QString address) const;

private:
    QString m_folder;
};

} // namespace tovra
