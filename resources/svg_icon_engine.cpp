#include "resources/svg_icon_engine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>

CSvgIconEngine::Drawing::Drawing(QString path) : m_path(std::move(path)) {}

CSvgIconEngine::Drawing::~Drawing() = default;

QSvgRenderer& CSvgIconEngine::Drawing::Renderer() {
    if (!m_renderer)
        m_renderer = std::make_unique<QSvgRenderer>(m_path);
    return *m_renderer;
}

CSvgIconEngine::CSvgIconEngine(std::vector<Image> images) : m_images(std::move(images)) {
    // ImageFor takes the first drawing that is large enough, which is the smallest only in this
    // order.
    std::sort(m_images.begin(), m_images.end(),
              [](const Image& a, const Image& b) { return a.size < b.size; });
}

std::unique_ptr<CSvgIconEngine>
CSvgIconEngine::FromFiles(const std::vector<std::pair<int, QString>>& files) {
    std::vector<Image> images;
    for (const auto& [size, path] : files) {
        if (size <= 0)
            return nullptr;
        images.push_back({size, std::make_shared<Drawing>(path)});
    }
    if (images.empty())
        return nullptr;
    return std::make_unique<CSvgIconEngine>(std::move(images));
}

// The shorter side decides: with drawings of 16, 32 and 48, a request of 20x24 looks for 20 and
// gets 32, while 64x64 falls through to 48. The list must not be empty.
const CSvgIconEngine::Image& CSvgIconEngine::ImageFor(const QSize& size) const {
    // The smallest drawing at least as large as asked keeps detail meant for that size.
    const int wanted = std::min(size.width(), size.height());
    for (const Image& image : m_images) {
        if (image.size >= wanted)
            return image;
    }
    return m_images.back();
}

void CSvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) {
    painter->save();
    if (mode == QIcon::Disabled)
        painter->setOpacity(painter->opacity() * 0.4);
    ImageFor(rect.size()).drawing->Renderer().render(painter, QRectF(rect));
    painter->restore();
}

QPixmap CSvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show around the drawing.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image it draws on is moved away.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    }
    return QPixmap::fromImage(std::move(image));
}

QSize CSvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    return size;
}

QList<QSize> CSvgIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const Image& image : m_images)
        sizes.append(QSize(image.size, image.size));
    return sizes;
}

QIconEngine* CSvgIconEngine::clone() const {
    // The copy has its own list but shares the renderers.
    return new CSvgIconEngine(m_images);
}

QString CSvgIconEngine::key() const {
    return QStringLiteral("CSvgIconEngine");
}
