#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tovra {

/// An image kept in the file storage, addressed by its storage path. Until it shows, the
/// placeholder (or nothing) stands in its place.
class ImageCloudStorage final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString path;
        /// Shown while there is no image; owned by this control.
        QWidget *placeholder = nullptr;
        std::optional<int> width;
        std::optional<int> height;
    };

    enum class Stage : quint8 { noAddress, loading, shown, failed };

    explicit ImageCloudStorage(Args args, QWidget *parent = nullptr);

    void setPath(const QString &path);
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] std::optional<QString> address() const { return m_address; }
    [[nodiscard]] Stage stage() const { return m_stage; }
    /// Since the last path was set.
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    /// The path's picture could not be had: no address, or every address failed to load. What
    /// shows stays as described above; owners that must say so listen here.
    void loadFailed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void getUrl();
    void showAddress(const QString &url, bool fresh);
    void buildImageFromNetwork();
    void setStage(Stage stage);
    void reportFailure();

    QString m_path;
    QPointer<QWidget> m_placeholder;
    std::optional<int> m_width;
    std::optional<int> m_height;
    std::optional<QString> m_address;
    QImage m_image;
    Stage m_stage = Stage::noAddress;
    int m_generation = 0;
    bool m_failed = false;
};

} // namespace tovra
