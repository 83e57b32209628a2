#pragma once

#include <QIconEngine>

#include <memory>
#include <utility>
#include <vector>

class QSvgRenderer;

// An icon drawn from SVG images, each meant for one size; any size is rendered sharply from
// the image whose size fits best, so icons stay crisp when the display is scaled.
class CSvgIconEngine : public QIconEngine {
public:
    struct Image {
        int size = 0; // the square size the drawing is made for
        std::shared_ptr<QSvgRenderer> renderer;
    };

    explicit CSvgIconEngine(std::vector<Image> images);

    // An engine with the drawings at the given resource paths; none when a drawing is invalid.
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
