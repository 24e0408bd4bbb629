/*
 * Fills the file storage from the fixtures folder and serves the public PDF documents. Seeding
 * stores each readable fixture file as an object through `putStorageObject`. A document is built
 * anew at each request from a JSON list of paragraphs, so an edited fixture shows at the next
 * download.
 */
#include "sandbox_fixture_files.h"

#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_pdf.h"
#include "sandbox_stored_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

constexpr char kFixtureBucket[] = "tovra.appspot.com";

// Goes by the last extension alone, in any letter case, and never looks at the bytes.
QByteArray fixtureContentType(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    if (suffix == QLatin1String("svg"))
        return "image/svg+xml";
    if (suffix == QLatin1String("pdf"))
        return "application/pdf";
    if (suffix == QLatin1String("mp3"))
        return "audio/mpeg";
    return "application/octet-stream";
}

// A name that does not fit and a fixture that is not there get the same answer.
HttpResponse publicNotFound()
{
    return HttpResponse::raw(404, "not found", "text/plain; charset=utf-8");
}

} // namespace

// Without a "storage" folder there is nothing to seed. A file that cannot be read or stored is
// passed over and the rest still go in.
void seedStorageFiles(SandboxContext &context)
{
    const QDir root(QDir(context.fixturesDir).filePath(QStringLiteral("storage")));
    if (!root.exists())
        return;
    QDirIterator files(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        (void)putStorageObject(context, QString::fromLatin1(kFixtureBucket),
                               root.relativeFilePath(path), fixtureContentType(path),
                               file.readAll());
    }
}

HttpResponse handlePublicDocumentRequest(const SandboxContext &context, const HttpRequest &request)
{
    if (request.method != "GET")
        return HttpResponse::raw(405, "method not allowed", "text/plain; charset=utf-8");
    // The name picks a fixture: only plain names, never a path.
    static const QRegularExpression kName(QStringLiteral("^/public/([a-z0-9_]+)\\.pdf$"));
    // "/public/terms_2.pdf" captures "terms_2" and leads to "public/terms_2.json"; a capital
    // letter, a dot or a further "/" in the name ends in 404.
    const QRegularExpressionMatch match = kName.match(request.path);
    if (!match.hasMatch())
        return publicNotFound();
    QFile source(
        QDir(context.fixturesDir)
            .filePath(QStringLiteral("public/") + match.captured(1) + QStringLiteral(".json")));
    if (!source.open(QIODevice::ReadOnly))
        return publicNotFound();
    // Parsing runs without exceptions: broken JSON gives a discarded value, which is not an array
    // and so ends in the 500 below.
    const auto paragraphs = nlohmann::ordered_json::parse(source.readAll(), nullptr, false);
    if (!paragraphs.is_array())
        return HttpResponse::raw(500, "unreadable document", "text/plain; charset=utf-8");
    QList<PdfParagraph> content;
    for (const auto &item : paragraphs) {
        PdfParagraph paragraph;
        paragraph.text = QString::fromStdString(item.value("text", std::string()));
        // A paragraph without "size" or "gap" keeps the default that `PdfParagraph` sets.
        paragraph.size = item.value("size", paragraph.size);
        paragraph.gapBefore = item.value("gap", paragraph.gapBefore);
        content.append(paragraph);
    }
    return HttpResponse::raw(200, writeTextPdf(content), "application/pdf");
}

} // namespace tovra::sandbox
