#pragma once

#include <QIconEngine>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QSvgRenderer;

// An icon drawn from SVG images, each meant for one size; any size is rendered sharply from
// the image whose size fits best, so icons stay crisp when the display is scaled.
class CSvgIconEngine : public QIconEngine {
public:
    // One drawing, read when it is first drawn: an icon that is never drawn (the window icon
    // where the window system takes it from the desktop entry) costs no reading at start.
    class Drawing {
    public:
        explicit Drawing(QString path);
        ~Drawing();
        QSvgRenderer& Renderer();

    private:
        QString m_path;
        std::unique_ptr<QSvgRenderer> m_renderer;
    };

    struct Image {
        int size = 0; // the square size the drawing is made for
        std::shared_ptr<Drawing> drawing;
    };

    explicit CSvgIconEngine(std::vector<Image> images);

    // An engine with the drawings at the given resource paths, each read when first drawn;
    // none without a drawing or with a size that is not positive.
    static std::unique_ptr<CSvgIconEngine>
    FromFiles(const std::vector<std::pair<int, QString>>& files);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    const Image& ImageFor(const QSize& size) const;

    std::vector<Image> m_images; // ascending by size, never empty
};
