// Renders the shared controls at the design size (375 x 812) for looking at. The PNGs go to
// $TOVRA_SCREENSHOT_DIR when it is set, else to a temporary folder.
#include "widgets/animation/animated_text.h"
#include "widgets/animation/carousel_slider_widget.h"
#include "widgets/animation/ripple_anim_widget.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/copy_button.h"
#include "widgets/controls/dash.h"
#include "widgets/controls/dash_line.h"
#include "widgets/controls/default_popup_menu.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/list_social_button.h"
#include "widgets/controls/or_divider.h"
#include "widgets/controls/platform_switch.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/triangle_clipper.h"
#include "widgets/controls/vertical_dash_line.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/inputs/input_suggestion.h"
#include "widgets/inputs/rounded_text_form_field.h"
#include "widgets/lists/nested_scroll_view.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/toast.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/lists/virtual_list_view.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/states/empty_state_list_view.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/states/refresh_footer_indicator.h"
#include "widgets/states/refresh_header_indicator.h"
#include "widgets/states/skeleton_loader.h"

#include "widgets/controls/controls_test_env.h"
#include "widgets/controls/list_test_model.h"

#include "support/picture_checks.h"
#include "support/screenshot_folder.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tovra {
namespace {

// A page of the design size with one column, filled from the top down. Widgets added to the column
// become the page's children, so a test that keeps the page on the stack deletes none of them.
class ScreenPage : public QWidget
{
public:
    ScreenPage()
    {
        // Fixed, so that tall content cannot stretch the page: `snap` expects a picture of exactly
        // this size.
        setFixedSize(375, 812);
        setAutoFillBackground(true);
        // `palette()` is read-only, so a copy is changed and set back.
        QPalette p = palette();
        p.setColor(QPalette::Window, ctl::scaffoldBackgroundColor());
        setPalette(p);
        column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(10);
    }

    // Adds its label at the present end of the column, so it heads whatever is added next; call it
    // before the widgets it names.
    void caption(const QString &text)
    {
        auto *label = new QLabel(text, this);
        label->setFont(ctl::bodySmall());
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, ctl::unselectedControlColor());
        label->setPalette(p);
        column->addWidget(label);
    }

    // Made in the constructor and owned by the page; the tests add their widgets to it directly.
    QVBoxLayout *column = nullptr;
};

// Shows the page, lets it run, then grabs it, checks that it is not blank and saves it as `name`.
// The checks are EXPECTs, so a picture that fails one is still written and can be looked at.
void snap(QWidget &page, const QString &name)
{
    page.show();
    // The condition never holds, so this runs events for the full 400 ms, time for layout and
    // running animations; the false it returns is of no interest.
    test::waitUntil([] { return false; }, 400);
    const QImage image = page.grab().toImage();
    // `grab()` gives device pixels, so this size holds at a device pixel ratio of 1.
    EXPECT_EQ(image.size(), QSize(375, 812));
    EXPECT_TRUE(test::showsSomething(image)) << name.toStdString() << " is blank";
    // Qt picks the image format from the suffix, so `name` has to end in one it knows, such as
    // .png.
    EXPECT_TRUE(image.save(test::screenshotFolder() + QLatin1Char('/') + name));
}

// Makes a button without a parent; the layout it is added to hands it to the page. Colours are set
// for the bordered kind alone, the others keep the defaults of `Args`.
RoundedTovraButton *button(const QString &title, bool disabled = false, bool bordered = false)
{
    RoundedTovraButton::Args args;
    args.title = title;
    args.onPressed = [] {};
    args.disabled = disabled;
    args.bordered = bordered;
    if (bordered) {
        // The same colour as the page's background, so that only the border and the text stand
        // out.
        args.fillColor = ctl::scaffoldBackgroundColor();
        args.textColor = ctl::primaryColor();
    }
    return new RoundedTovraButton(args);
}

// Lines the items up from left to right in a new widget. The layout makes them children of that
// holder, which in turn belongs to the page once it is added there.
QWidget *row(std::initializer_list<QWidget *> items)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget *item : items)
        layout->addWidget(item);
    // Takes the spare width at the end, so that the items stand together on the left instead of
    // spreading out.
    layout->addStretch();
    return holder;
}

TEST(ControlsScreenshots, ButtonsCardsAndInputs)
{
    ScreenPage page;
    page.caption(QStringLiteral("RoundedTovraButton: enabled, disabled, bordered"));
    page.column->addWidget(button(QStringLiteral("Đăng nhập")));
    page.column->addWidget(button(QStringLiteral("Tiếp tục"), true));
    page.column->addWidget(button(QStringLiteral("Đăng ký"), false, true));
    page.caption(QStringLiteral("Copy, info, switch, triangle"));
    // A label without text, filled with one colour, so that the only shape to be seen is the one
    // the clipper cuts out of it.
    auto *triangle = new QLabel;
    triangle->setAutoFillBackground(true);
    QPalette tp = triangle->palette();
    tp.setColor(QPalette::Window, ctl::primaryColor());
    triangle->setPalette(tp);
    auto *clip = new TriangleClipper(TriangleClipperType::down, triangle);
    clip->setFixedSize(20, 10);
    // Both states of the switch stand side by side, so that one picture shows them together.
    page.column->addWidget(
        row({new CopyButton({}, 1.3), new InfoButton({}), new PlatformSwitch(true, {}),
             new PlatformSwitch(false, {}), clip}));
    page.column->addWidget(new OrDivider);
    page.column->addWidget(new ListSocialButton({}, {}, {}, {}));
    page.column->addWidget(new DashLine);
    // The last figure of the second colour is its alpha: 0x19 is 25 of 255, about a tenth, so it
    // is a faint one.
    page.column->addWidget(row({new Dash({ctl::unselectedControlColor(), 311, 3, 16.0 / 3, 1, 0}),
                                new VerticalDashLine(3, 2, QColor(0x01, 0x12, 0x22, 0x19))}));
    auto *cardText = new QLabel(QStringLiteral("ShadowDefaultCard\nSố dư khả dụng 12.500.000đ"));
    cardText->setFont(ctl::titleSmall());
    page.column->addWidget(new ShadowDefaultCard({cardText}));
    // Repeats the two values given to the widget below; change them together.
    page.caption(QStringLiteral("InputSuggestion for \"12\", max 2.000.000"));
    page.column->addWidget(
        new InputSuggestion(QStringLiteral("12"), 2000000, NumberType::Dollar, {}));
    RoundedTextFormField::Args email;
    email.header = QStringLiteral("Email");
    email.hint = QStringLiteral("Nhập email");
    email.errorText = QStringLiteral("Email không hợp lệ");
    // The initial value has no @, so it fails this check and the field has an error to show.
    email.validator = [](const QString &t) { return t.contains(QLatin1Char('@')); };
    email.initialValue = QStringLiteral("nguyen.van.a");
    auto *emailField = new RoundedTextFormField(email);
    page.column->addWidget(emailField);
    // The field never had the focus, so leaving it is played by an event sent by hand. `sendEvent`
    // delivers at once and takes no ownership, which is why the event may live on the stack.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(emailField->lineEdit(), &out);
    RoundedTextFormField::Args password;
    password.header = QStringLiteral("Mật khẩu");
    password.hint = QStringLiteral("Nhập mật khẩu");
    password.obscureText = true;
    // A value is needed here, or there would be nothing to obscure.
    password.initialValue = QStringLiteral("secret12");
    page.column->addWidget(new RoundedTextFormField(password));
    // Takes the height left over, so that the widgets above keep to the top instead of being
    // spread over the page.
    page.column->addStretch();
    snap(page, QStringLiteral("controls_buttons_inputs.png"));
}

TEST(ControlsScreenshots, LoadingEmptyAndErrorStates)
{
    ScreenPage page;
    page.caption(
        QStringLiteral("Spinners, refresh header (refreshing) and footer (idle, loading)"));
    auto *header = new RefreshHeaderIndicator;
    // The states are set by hand, so the indicators can be drawn without a list that really
    // refreshes.
    header->setStatus(RefreshStatus::refreshing);
    auto *footerIdle = new RefreshFooterIndicator;
    auto *footerLoading = new RefreshFooterIndicator;
    footerLoading->setStatus(LoadStatus::loading);
    // Of the 343 between the margins, the fixed widths 60 + 60 + 80 and four gaps of 12 leave 95
    // for the two spinners.
    footerIdle->setFixedWidth(60);
    footerLoading->setFixedWidth(60);
    header->setFixedWidth(80);
    page.column->addWidget(
        row({new PlatformLoadingIndicator(30), new PlatformLoadingIndicator(20, Qt::gray), header,
             footerIdle, footerLoading}));
    page.caption(QStringLiteral("BoxSkeleton and SkeletonLoader"));
    BoxSkeleton::Args pill;
    pill.width = 200;
    pill.height = 16;
    page.column->addWidget(new BoxSkeleton(pill));
    // No width is given here, unlike the pill's 200, so the picture holds a skeleton of each kind.
    BoxSkeleton::Args box;
    box.height = 60;
    box.cornerRadius = 12;
    page.column->addWidget(new BoxSkeleton(box));
    // 343 is the page's 375 less its two margins of 16; the height below allows 72 for each of the
    // three rows.
    auto *skeleton = new SkeletonLoader(SkeletonLoader::listRows(3, 343));
    skeleton->setFixedHeight(3 * 72);
    page.column->addWidget(skeleton);
    page.caption(QStringLiteral("EmptyStateListView / ErrorRetryNormal"));
    auto *states = new QWidget;
    auto *split = new QHBoxLayout(states);
    split->setContentsMargins(0, 0, 0, 0);
    split->addWidget(new EmptyStateListView({QStringLiteral("Không tìm thấy kết quả"), {}}));
    split->addWidget(new ErrorRetryNormal([] {}, QStringLiteral("Không tải được dữ liệu")));
    // A set height for both views, which share the width; what is left of the page goes to the
    // stretch.
    states->setFixedHeight(300);
    page.column->addWidget(states);
    page.column->addStretch();
    snap(page, QStringLiteral("controls_states.png"));
}

TEST(ControlsScreenshots, NestedScrollTabsListRefreshAndToast)
{
    // A plain widget rather than a `ScreenPage`, as the scroll view has to reach the edges; the
    // size must still be the one `snap` expects.
    QWidget page;
    page.setFixedSize(375, 812);
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *nested = new NestedScrollView;
    auto *title = new QLabel(QStringLiteral("  Danh mục theo dõi"));
    title->setFont(ctl::font(20, 700));
    title->setAutoFillBackground(true);
    QPalette tp = title->palette();
    tp.setColor(QPalette::Window, QColor(0xEE, 0xF6, 0xFC));
    title->setPalette(tp);
    nested->addHeader(title, NestedScrollView::HeaderMode::collapsing, 120, 56);
    auto *tabs = new TovraTabBar(
        {QStringLiteral("Cổ phiếu"), QStringLiteral("Chứng quyền"), QStringLiteral("Phái sinh")});
    test::TextListModel model(2000);
    auto *list = new VirtualListView;
    list->setRowHeight(48);
    // Rows are made on demand through this factory, as children of the parent the list passes in.
    list->setRowFactory([](QWidget *parent) { return new test::TextRow(parent); });
    list->setModel(&model);
    RefreshController controller;
    // The refresher gets the list and the controller here and is put in no layout; it is the list
    // itself that becomes the tab's page below.
    auto *refresher = new SmartRefresher(list, controller, SmartRefresher::Options{true, true});
    Q_UNUSED(refresher);
    // One page for each of the three tabs; bare labels do for the two that are not the subject of
    // the picture.
    nested->setTabPages(
        tabs, {list, new QLabel(QStringLiteral("trang 2")), new QLabel(QStringLiteral("trang 3"))});
    layout->addWidget(nested);
    page.show();
    // Comes after `show()`, when the layout has given the views their sizes and there is a range
    // to scroll in.
    nested->scrollBy(40);
    controller.requestRefresh();
    // 5000 ms outlast the 400 that `snap` waits, so the toast is still up when the page is
    // grabbed.
    Toast::show(&page, QStringLiteral("Đã sao chép mã giới thiệu"), 5000);
    snap(page, QStringLiteral("controls_lists.png"));
}

TEST(ControlsScreenshots, CarouselImagesAnimationsAndPopup)
{
    ScreenPage page;
    // Lets the carousels span the whole width; the rows below bring back the 16 at the sides with
    // margins of their own.
    page.column->setContentsMargins(0, 0, 0, 0);
    // First the carousel built with no campaigns and its second argument true, then one with three
    // campaigns, to compare the two.
    page.column->addWidget(new CarouselSliderWidget({}, true, {}));
    page.column->addWidget(new CarouselSliderWidget(
        {{QString(), true}, {QString(), false}, {QString(), false}}, false, {}));
    auto *images = new QWidget;
    auto *imageRow = new QHBoxLayout(images);
    imageRow->setContentsMargins(16, 0, 16, 0);
    imageRow->addWidget(new ImageCircleCompany(QStringLiteral("FPT"), 34));
    imageRow->addWidget(new CircleNetworkImage(QString(), 40));
    auto *banner = new NetworkImageWithTovraHolder(std::nullopt, ImageFit::cover, 8);
    banner->setFixedSize(120, 40);
    imageRow->addWidget(banner);
    imageRow->addWidget(new ImageCloudStorage({QString(), nullptr, 40, std::nullopt}));
    auto *ripple = new RippleAnimWidget(new InfoButton({}), ctl::primaryColor(), 3000);
    ripple->setFixedSize(100, 100);
    imageRow->addWidget(ripple);
    imageRow->addStretch();
    page.column->addWidget(images);
    auto *amount = new AnimatedText(0, 12500000, 100, ctl::font(20, 700), ctl::textColor(),
                                    ValueType::balance);
    amount->setContentsMargins(16, 0, 0, 0);
    page.column->addWidget(amount);
    PopupMenuBuilder::Args args;
    args.initialValue = QStringLiteral("Tuần");
    args.screenPadding = QMarginsF(16, 16, 16, 16);
    args.anchorBuilder = [](const QVariant &value, std::function<void()> open, QWidget *parent) {
        auto *chip = new QPushButton(value.toString() + QStringLiteral(" ▾"), parent);
        // `open` is copied into the slot, since the parameter is gone once the builder returns;
        // the chip as context ends the connection when it is deleted.
        QObject::connect(chip, &QPushButton::clicked, chip, [open] { open(); });
        return chip;
    };
    // The value and the callback for a choice are ignored: the items are plain labels, there to be
    // looked at and not to be picked.
    args.menuBuilder = [](const QVariant &, std::function<void(const QVariant &)>, QWidget *) {
        QList<QWidget *> items;
        for (const auto *text : {"Ngày", "Tuần", "Tháng này và tháng trước"}) {
            // The narrow literals hold UTF-8, so they are decoded as such to keep the accents.
            auto *item = new QLabel(QString::fromUtf8(text));
            item->setContentsMargins(12, 8, 12, 8);
            items.append(item);
        }
        return new DefaultPopupMenu(items, QColor(0xE8, 0xEA, 0xEE));
    };
    auto *menu = new PopupMenuBuilder(args);
    auto *menuRow = new QWidget;
    auto *menuLayout = new QHBoxLayout(menuRow);
    menuLayout->setContentsMargins(16, 0, 16, 0);
    // The stretch comes before the menu here, which pushes the chip to the right edge.
    menuLayout->addStretch();
    menuLayout->addWidget(menu);
    page.column->addWidget(menuRow);
    page.column->addStretch();
    page.show();
    // Time for the page to be laid out, so that the chip has its final place before the menu
    // opens.
    test::waitUntil([] { return false; }, 200);
    // Opens the menu without a click; `snap` then leaves it 400 ms before the picture is taken.
    menu->pushMenu();
    snap(page, QStringLiteral("controls_carousel_images.png"));
}

} // namespace
} // namespace tovra
