/*
 * Opens dialogs, sheets and overlays one at a time over a fixed backdrop page and saves a picture
 * of the host window for each. A table pairs a file name with a closure that opens the route, and
 * one loop opens, captures and pops, then checks that only the backdrop is left. The tasks
 * returned by the opening calls are stored without being awaited, because nothing here reads their
 * results. After the loop one more picture is taken, of the page that a link without a registered
 * page leads to, and that route stays on the stack.
 */
#include "frame_fixture.h"

#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/dialogs/reversed_confirm_dialog_widget.h"
#include "widgets/navigation/no_path_page.h"
#include "widgets/sheets/ios_date_picker.h"
#include "widgets/sheets/ios_time_picker.h"
#include "widgets/theme/theme_model.h"

#include "support/run_task.h"
#include "support/screenshot_folder.h"

#include <QLabel>
#include <QPixmap>
#include <QSvgWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace tovra {

namespace {

// Builds the page that lies under the shots: four white cards on the theme's canvas colour, so the
// area around an overlay has content to show. The widget has no parent; the caller hands it to
// pushPage.
QWidget *screenshotBackdropPage()
{
    auto *page = new QWidget;
    // A plain child widget paints no background of its own. With auto-fill it paints the palette's
    // Window colour, so this call and the palette change below work only together.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, ThemeModel::current().canvasColor);
    page->setPalette(palette);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 56, 16, 16);
    // The literals hold UTF-8, so they have to go through fromUtf8; fromLatin1 would turn each
    // accented letter into several wrong characters.
    for (const char *text : {"Tài sản", "Danh mục đầu tư", "Lệnh đang chờ", "Tin tức thị trường"}) {
        auto *label = new QLabel(QString::fromUtf8(text), page);
        // setStyleSheet replaces the whole sheet, so the theme's text style and the card's own
        // rules are joined into one string.
        label->setStyleSheet(
            ThemeModel::current().headlineMedium.styleSheet() +
            QStringLiteral("background: white; padding: 24px; border-radius: 8px;"));
        layout->addWidget(label);
    }
    // The stretch takes the height left over and keeps the cards together at the top instead of
    // spread over the page.
    layout->addStretch(1);
    return page;
}

} // namespace

/// Renders every dialog and sheet over a page at the 375 x 812 design size. The pictures go to
/// $TOVRA_SCREENSHOT_DIR when it is set, else to a temporary folder.
class FrameScreenshots : public test::FrameFixture
{
protected:
    // Handles pending events, grabs the whole host and writes it as a PNG. Both checks are
    // non-fatal, so one bad picture is reported and the remaining shots are still taken.
    void capture(const QString &name)
    {
        test::drainEvents(5);
        const QString folder = test::screenshotFolder();
        const QPixmap picture = m_host->grab();
        // A pixmap's size is in device pixels, so this holds at a device pixel ratio of 1; at a
        // ratio of 2 the same window would give 750 x 1624.
        EXPECT_EQ(picture.size(), QSize(375, 812));
        EXPECT_TRUE(picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // The picker tasks are kept until the fixture object is destroyed, which is after their
    // dialogs have been popped.
    std::vector<QCoro::Task<std::optional<QDate>>> m_dateTasks;
    std::vector<QCoro::Task<std::optional<QTime>>> m_timeTasks;
};

TEST_F(FrameScreenshots, EveryDialogAndSheet)
{
    // Declared before the table because its closures capture these vectors by reference and append
    // to them while the loop runs.
    std::vector<QCoro::Task<std::any>> pending;
    std::vector<QCoro::Task<bool>> pendingBool;
    pending.push_back(m_nav->pushPage(screenshotBackdropPage()));

    struct Shot
    {
        const char *name;
        std::function<void()> show;
    };
    // Each shot starts from the backdrop alone, so entries do not depend on their order. Names
    // have to differ, since a second shot under the same name would overwrite the first one's
    // file.
    const Shot shots[] = {
        {"confirm_dialog",
         [&] {
             pendingBool.push_back(
                 m_nav->showConfirmDialog(QStringLiteral("Bạn có chắc muốn hủy lệnh này?"),
                                          QStringLiteral("Lệnh mua 100 cổ phiếu FPT sẽ bị hủy.")));
         }},
        {"confirm_dialog_title_only",
         [&] {
             pendingBool.push_back(
                 m_nav->showConfirmDialog(QStringLiteral("Đăng xuất khỏi tài khoản?")));
         }},
        {"message_dialog",
         [&] {
             m_nav->showMessageDialog(QStringLiteral(
                 "Bạn chưa thiết lập mã PIN giao dịch. Vui lòng thiết lập để tiếp tục."));
         }},
        {"simple_alert_dialog",
         [&] {
             m_nav->showSimpleAlertDialog(
                 QStringLiteral("Đăng nhập sinh trắc học"),
                 QStringLiteral("Thiết bị chưa đăng ký vân tay hoặc khuôn mặt."),
                 QStringLiteral("Đóng"), [this] { m_nav->pop(); });
         }},
        {"exception_dialog",
         [&] {
             m_nav->showExceptionDialog(
                 std::make_exception_ptr(std::runtime_error("error_network")));
         }},
        {"reversed_confirm_dialog",
         [&] {
             auto *image = new QSvgWidget(assetsDir() +
                                          QStringLiteral("/images/dailog/exception_dialog.svg"));
             // Without a fixed size the widget would ask for the drawing's own default size, and
             // the dialog's layout would follow the asset.
             image->setFixedSize(160, 120);
             pendingBool.push_back(m_nav->showDialogPage(new ReversedConfirmDialogWidget(
                 {}, {}, image, QStringLiteral("Rút tiền trước hạn?"),
                 QStringLiteral("Bạn sẽ nhận lãi suất không kỳ hạn cho khoản tiết kiệm này."),
                 QStringLiteral("Đồng ý"), QStringLiteral("Để sau"), m_host.get())));
         }},
        {"image_modal_dialog_horizontal",
         [&] {
             ImageModalDialog::Args args;
             args.svgPath = QStringLiteral("assets/images/dailog/exception_dialog.svg");
             args.title = QStringLiteral("Hết phiên đăng nhập");
             args.description = QStringLiteral("Vui lòng đăng nhập lại để tiếp tục giao dịch.");
             args.confirmTitle = QStringLiteral("Đăng nhập");
             args.cancelTitle = QStringLiteral("Để sau");
             pendingBool.push_back(m_nav->showDialogPage(new ImageModalDialog(args, m_host.get())));
         }},
        {"image_modal_dialog_single",
         [&] {
             // No picture path, axis, colour or cancel title is set, so this shot shows the dialog
             // with its defaults and a confirm title only.
             ImageModalDialog::Args args;
             args.title = QStringLiteral("Đặt lệnh thành công");
             args.description = QStringLiteral("Lệnh của bạn đã được gửi lên sàn.");
             args.confirmTitle = QStringLiteral("Tiếp tục");
             pendingBool.push_back(m_nav->showDialogPage(new ImageModalDialog(args, m_host.get())));
         }},
        {"image_modal_dialog_vertical",
         [&] {
             ImageModalDialog::Args args;
             args.axis = Qt::Vertical;
             // Read as red 0xDD = 221, green 0x39 = 57 and blue 0x47 = 71. This QColor constructor
             // ignores the alpha byte and gives an opaque colour.
             args.color = QColor(0xFFDD3947);
             args.imagePath = QStringLiteral("assets/images/buysell/ic_empty_passcode.png");
             args.title = QStringLiteral("Xóa tài khoản ngân hàng?");
             args.description = QStringLiteral("Bạn sẽ không thể rút tiền về tài khoản này.");
             args.confirmTitle = QStringLiteral("Xóa");
             args.cancelTitle = QStringLiteral("Hủy");
             pendingBool.push_back(m_nav->showDialogPage(new ImageModalDialog(args, m_host.get())));
         }},
        {"action_sheet",
         [&] {
             // The three entries differ in their two flags: the first only, neither, and the
             // second only. The separate last action leaves both at their defaults.
             m_nav->showAlertActionSheetDailog(
                 {AlerActionSheetAction{{}, QStringLiteral("Chụp ảnh"), true, false},
                  AlerActionSheetAction{{}, QStringLiteral("Chọn từ thư viện"), false, false},
                  AlerActionSheetAction{{}, QStringLiteral("Xóa ảnh"), false, true}},
                 AlerActionSheetAction{{}, QStringLiteral("Hủy")});
         }},
        {"loading", [&] { m_nav->showLoading(); }},
        {"snack_bar", [&] { m_nav->showSnackBar(QStringLiteral("Đã sao chép mã giới thiệu")); }},
        {"message_bottom_sheet",
         [&] {
             m_nav->showMessageBottomSheet(
                 QStringLiteral("Vui lòng xác thực tài khoản để sử dụng tính năng này."));
         }},
        {"ios_date_picker",
         [&] {
             pending.push_back(m_nav->modalBottomPage(
                 new IosDatePicker(QDateTime(QDate(1995, 8, 20), QTime(0, 0)), std::nullopt,
                                   std::nullopt, {}, m_host.get())));
         }},
        {"ios_time_picker",
         [&] {
             // Fixed dates and times keep the picture the same from run to run; the current time
             // would change it.
             const QDateTime now(QDate(2026, 5, 10), QTime(9, 15));
             pending.push_back(
                 m_nav->modalBottomPage(new IosTimePicker(now, now, {}, m_host.get())));
         }},
        {"date_picker_dialog",
         [&] {
             auto task = m_nav->openDatePicker(QDate(2026, 5, 10), QDate(2026, 12, 31));
             m_dateTasks.push_back(std::move(task));
         }},
        {"time_picker_dialog",
         [&] {
             auto task =
                 m_nav->openTimePicker(QDateTime(QDate(2026, 5, 10), QTime(14, 30)), QDateTime());
             m_timeTasks.push_back(std::move(task));
         }},
    };
    for (const Shot &shot : shots) {
        shot.show();
        capture(QString::fromLatin1(shot.name));
        m_nav->pop();
        // A leftover route would show beneath all later pictures, so this check is fatal and ends
        // the test at the first one, naming the shot.
        ASSERT_EQ(m_nav->routeCount(), 1) << shot.name;
    }
    // Pushed after the loop because it is not popped again: with it on the stack, the count of 1
    // checked there could not hold.
    pending.push_back(m_nav->pushLink(QStringLiteral("web_view")));
    capture(QStringLiteral("no_path_page"));
}

} // namespace tovra
