#pragma once

#include <QIcon>
#include <QSize>

#include <cstdint>
#include <vector>

// Images of one size for the rows of a list.
class CImageList {
public:
    CImageList() = default;
    CImageList(int width, int height, std::uint32_t flags, int initial, int grow);

    bool IsNull() const { return m_size.isEmpty(); }
    QSize ImageSize() const { return m_size; }
    // Appends the icon rendered at the list's size; its index, or -1 when it is null.
    int AddIcon(const QIcon& icon);
    int Count() const { return static_cast<int>(m_images.size()); }
    QIcon Image(int index) const;

private:
    QSize m_size;
    std::vector<QIcon> m_images;
};
