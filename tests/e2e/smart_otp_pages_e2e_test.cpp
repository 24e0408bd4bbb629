// The Smart OTP enrolment pages as a user drives them, against the in-process sandbox.

#include "e2e_pages.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/totp_injector.h"
#include "widgets/documents/pdf_pane.h"

#include <QCheckBox>
#include <QPushButton>

namespace tovra::test {
namespace {

const QString kOtpDemo = QStringLiteral("demo@tovra.vn");

class SmartOtpPagesE2E : public PagesE2E
{};

TEST_F(SmartOtpPagesE2E, TermsShowTheSandboxDocumentAndOnlyATickedBoxContinues)
{
    launch(kOtpDemo);
    open(QStringLiteral("/totp/rules"));
    QWidget *page = topPage();
    auto *terms = page->findChild<PdfPane *>();
    ASSERT_NE(terms, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return terms->state() == PdfPane::State::shown; }))
        << "the terms document never loaded";
    EXPECT_GE(terms->pageCount(), 1);

    RoundedTovraButton *confirm = pagesButton(page, QStringLiteral("Xác nhận"));
    auto *agree = page->findChild<QCheckBox *>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(agree, nullptr);
    pagesTap(confirm);
    finishRequestsInFlight(); // whatever the tap sent has been answered
    EXPECT_EQ(topPageName(), QStringLiteral("/totp/rules")) << "an unticked box goes nowhere";

    pagesTap(agree);
    ASSERT_TRUE(agree->isChecked());
    pagesTap(confirm);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/totp/setting"); }))
        << "on top: " << topPageName().toStdString();
}

TEST_F(SmartOtpPagesE2E, MailedCodeOnTheConfirmationPageCompletesTheEnrolment)
{
    launch(kOtpDemo);
    totp::TotpService &service = totp::totpInjector().get<totp::TotpService>();
    runTask(service.init());
    const QString pinHash = runTask(service.hashPinCode(QStringLiteral("123456")));
    service.saveHashPin(pinHash);
    const int mailsBefore = mailCount(kOtpDemo);

    open(QStringLiteral("/totp/verify"),
         totp::EmailConfirmTotpArguments{.pinHash = pinHash, .email = kOtpDemo});
    QWidget *page = topPage();
    const QString code = mailedCode(kOtpDemo, mailsBefore);
    ASSERT_EQ(code.size(), 6);
    QWidget *cells = page->findChild<QWidget *>(QStringLiteral("code"));
    auto *confirm = page->findChild<QPushButton *>(QStringLiteral("confirm"));
    ASSERT_NE(cells, nullptr);
    ASSERT_NE(confirm, nullptr);

    // The user taps the cells and types on the keyboard; five digits confirm nothing.
    ASSERT_TRUE(pagesWaitFor([&] { return cells->isVisible(); }));
    pagesTap(cells);
    pagesTypeIntoFocus(page, code.left(5));
    pagesTap(confirm);
    finishRequestsInFlight(); // whatever the tap sent has been answered
    EXPECT_EQ(topPageName(), QStringLiteral("/totp/verify"));
    EXPECT_NE(service.status(), totp::SmartOtpStatus::completed);

    // The button took the focus: back to the cells for the last digit.
    pagesTap(cells);
    pagesTypeIntoFocus(page, code.right(1));
    pagesTap(confirm);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("totp_success"); }))
        << "on top: " << topPageName().toStdString();
    EXPECT_EQ(service.status(), totp::SmartOtpStatus::completed);
    EXPECT_TRUE(service.secretKey().has_value());
}

} // namespace
} // namespace tovra::test
