/*
 * Stores each mail as a small text file and reads the whole folder back. The writer and the reader
 * share one layout: header lines, the first empty line, then the body. A change to a header name
 * or to the separator must be made on both sides. File names carry the time, which is what lets
 * the reader order mails without opening them.
 */
#include "sandbox_mail_folder.h"

#include "sandbox_context.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace tovra::sandbox {

namespace {

QString mailFolder(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("mail"));
}

// `name` includes the colon and must match in case; a line that starts otherwise gives an empty
// text.
QString headerValue(const QString &line, QLatin1String name)
{
    return line.startsWith(name) ? line.mid(name.size()).trimmed() : QString();
}

} // namespace

void keepMailFile(const QString &dataDir, const SandboxMail &mail)
{
    const QDir folder(mailFolder(dataDir));
    // Creates the folder and its missing parents, and succeeds when it is already there. On
    // failure the mail is not kept, and the caller is not told.
    if (!folder.mkpath(QStringLiteral(".")))
        return;
    // The time first, so that names sort as the mails were sent; a counter parts mails of the
    // same millisecond.
    QString path;
    // The empty path starts the loop, and n rises until a name is free: 1700000000000-0.txt, then
    // 1700000000000-1.txt. Padding to 13 digits keeps text order equal to number order for smaller
    // times.
    for (int n = 0; path.isEmpty() || QFile::exists(path); ++n)
        path = folder.filePath(
            QStringLiteral("%1-%2.txt").arg(mail.createdAtMs, 13, 10, QLatin1Char('0')).arg(n));
    // The text goes to a temporary file that commit() renames into place, so a reader finds either
    // no mail or a whole one. Without commit() nothing would stay.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QString text =
        QStringLiteral("To: ") + mail.to + QStringLiteral("\nSubject: ") + mail.subject +
        QStringLiteral("\nDate: ") +
        QDateTime::fromMSecsSinceEpoch(mail.createdAtMs, Qt::UTC).toString(Qt::ISODateWithMs) +
        QStringLiteral("\nCode: ") + mail.code + QStringLiteral("\n\n") + mail.body +
        QLatin1Char('\n');
    file.write(text.toUtf8());
    file.commit();
}

std::vector<SandboxMail> readMailFiles(const QString &dataDir)
{
    const QDir folder(mailFolder(dataDir));
    QStringList names = folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    std::reverse(names.begin(), names.end());
    std::vector<SandboxMail> mails;
    mails.reserve(names.size());
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // Only the first empty line separates; later ones belong to the body.
        const qsizetype blank = text.indexOf(QStringLiteral("\n\n"));
        SandboxMail mail;
        // Without an empty line `blank` is -1, and left(-1) gives the whole text, so the headers
        // are still read.
        for (const QString &line : text.left(blank).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("To:")))
                mail.to = headerValue(line, QLatin1String("To:"));
            else if (line.startsWith(QLatin1String("Subject:")))
                mail.subject = headerValue(line, QLatin1String("Subject:"));
            else if (line.startsWith(QLatin1String("Code:")))
                mail.code = headerValue(line, QLatin1String("Code:"));
            else if (line.startsWith(QLatin1String("Date:")))
                mail.createdAtMs = QDateTime::fromString(headerValue(line, QLatin1String("Date:")),
                                                         Qt::ISODateWithMs)
                                       .toMSecsSinceEpoch();
        }
        // Steps over both line breaks; trimming also takes off the one the writer puts at the end.
        mail.body = blank < 0 ? QString() : text.mid(blank + 2).trimmed();
        mails.push_back(std::move(mail));
    }
    return mails;
}

} // namespace tovra::sandbox
