// The peer of the start-up and idle benchmarks: the least a Qt Widgets program does before its
// first frame (one window with one label), reporting that frame on its output as the application
// does and exiting; with --stay it stays open, as idle as a window gets.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

class FirstPaintExit final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            std::printf("first-frame 0 minimal\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(540, 1080);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Tovra"), &window));
    FirstPaintExit probe;
    if (!QCoreApplication::arguments().contains(QStringLiteral("--stay")))
        window.installEventFilter(&probe);
    window.show();
    return QApplication::exec();
}
