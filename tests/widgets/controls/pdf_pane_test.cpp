/*
 * Runs a PdfPane against an HTTP server on the loopback address and against files in a temporary
 * folder. The fixture points document downloads at that folder and serves one good PDF and one
 * 404. Downloads end later, so those tests wait on a signal spy, while a local file is checked
 * straight after the call.
 */
#include "widgets/documents/pdf_pane.h"

#include "platform/downloads/document_downloads.h"
#include "support/run_task.h"
#include "widgets/states/error_retry_normal.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovra {
namespace {

QByteArray onePagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(QPoint(100, 100), QStringLiteral("Điều khoản"));
    // Ending the painter makes the writer finish the document in the buffer, which has to happen
    // before the bytes are handed out.
    painter.end();
    return bytes;
}

class PdfPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Set before a pane exists, so downloads land in this test's own folder, which is removed
        // with the fixture.
        DocumentDownloads::setDataFolder(m_dir.path());
        m_server.route(QStringLiteral("/terms.pdf"),
                       [] { return QHttpServerResponse("application/pdf", onePagePdf()); });
        m_server.route(QStringLiteral("/missing.pdf"), [] {
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        });
        // With no port given the system picks a free one; 0 means that listening failed.
        m_port = m_server.listen(QHostAddress::LocalHost);
        ASSERT_NE(m_port, 0);
    }

    [[nodiscard]] QString url(const QString &path) const
    {
        // The path goes in last, so a percent sequence inside it is not taken for a placeholder.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }

    [[nodiscard]] QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(m_dir.filePath(name));
        // An ASSERT would not compile here, because it returns without a value. The file is
        // flushed and closed when it goes out of scope, so the caller's path names a complete
        // file.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir m_dir;
    QHttpServer m_server;
    quint16 m_port = 0;
};

TEST_F(PdfPaneTest, DownloadsThroughTheSharedDocumentsUnderAHashedName)
{
    PdfPane pane({});
    QSignalSpy shown(&pane, &PdfPane::documentShown);
    const QString address = url(QStringLiteral("/terms.pdf?token=secret"));
    pane.download(address);
    EXPECT_EQ(pane.state(), PdfPane::State::loading);
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(pane.state(), PdfPane::State::shown);
    // A separate DocumentDownloads object has to arrive at the same path from the address alone,
    // query included.
    EXPECT_EQ(pane.filePath(), DocumentDownloads().localPath(address));
    EXPECT_FALSE(pane.filePath().contains(QStringLiteral("secret")));
    EXPECT_EQ(pane.pageCount(), 1);
    // The pane itself is never shown, so isVisible() would be false; isVisibleTo() asks whether
    // the widget would appear along with the pane.
    EXPECT_TRUE(pane.documentWidget()->isVisibleTo(&pane));
}

TEST_F(PdfPaneTest, FailuresShowTheErrorWithRetryOrAnEmptyBody)
{
    struct Case
    {
        const char *name;
        std::optional<QString> errorText;
    };
    for (const Case &c : {Case{"with retry", QStringLiteral("Error parsing asset file!")},
                          Case{"empty", std::nullopt}}) {
        int retries = 0;
        PdfPane pane({.errorText = c.errorText, .onRetry = [&retries] { ++retries; }});
        QSignalSpy failed(&pane, &PdfPane::documentFailed);
        pane.download(url(QStringLiteral("/missing.pdf")));
        ASSERT_TRUE(failed.wait(5000)) << c.name;
        EXPECT_EQ(pane.state(), PdfPane::State::failed) << c.name;
        auto *retry = pane.findChild<ErrorRetryNormal *>();
        // The retry widget is expected exactly when an error text was given; with nullopt the pane
        // fails without one.
        EXPECT_EQ(retry != nullptr, c.errorText.has_value()) << c.name;
        if (retry) {
            retry->findChild<QAbstractButton *>()->click();
            EXPECT_EQ(retries, 1) << c.name;
        }
    }
}

TEST_F(PdfPaneTest, ALocalFileThatIsNoPdfFails)
{
    PdfPane pane({});
    QSignalSpy failed(&pane, &PdfPane::documentFailed);
    pane.showFile(writeFile(QStringLiteral("broken.pdf"), QByteArrayLiteral("not a pdf")));
    EXPECT_EQ(pane.state(), PdfPane::State::failed);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(pane.filePath().isEmpty());

    // The same pane then gets a good file, so an earlier failure must not stick.
    QSignalSpy shown(&pane, &PdfPane::documentShown);
    pane.showFile(writeFile(QStringLiteral("good.pdf"), onePagePdf()));
    EXPECT_EQ(pane.state(), PdfPane::State::shown);
    EXPECT_EQ(shown.count(), 1);
}

} // namespace
} // namespace tovra
