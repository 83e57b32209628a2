#pragma once

#include <QIcon>
#include <QSize>

#include <cstdint>
#include <vector>

// Images of one size for the rows of a list. The size is given in pixels at 96 dpi; the
// images are drawn at that size scaled to the display, as the text is.
class CImageList {
public:
    CImageList() = default;
    CImageList(int width, int height, std::uint32_t flags, int initial, int grow);

    bool IsNull() const { return m_size.isEmpty(); }
    QSize ImageSize() const { return m_size; }
    // The size the images are drawn at on this display.
    QSize DisplaySize() const { return m_displaySize; }
    // Appends the icon rendered at the list's size; its index, or -1 when it is null.
    int AddIcon(const QIcon& icon);
    int Count() const { return static_cast<int>(m_images.size()); }
    QIcon Image(int index) const;

private:
    QSize m_size;
    QSize m_displaySize;
    std::vector<QIcon> m_images;
};
